#include "documents/DocumentFactory.h"
#include "documents/TfrmDocument.h"
#include "service/TfrmAbout.h"
#include "service/TfrmAssistant.h"
#include "service/TfrmWelcome.h"
#include "service/TipOfDay.h"
#include "shell/ApplicationOptions.h"
#include "shell/Program.h"
#include "shell/TDM.h"
#include "shell/TfrmMain.h"

#include <QDate>
#include <QTimer>

int main(int argc, char *argv[])
{
    KalApplication app(argc, argv, QStringLiteral("kalmanager"));
    TDM dm;
    TfrmMain window(dm);

    // The welcome window follows the login's loading steps.
    TfrmWelcome welcome(&window);
    QObject::connect(&window, &TfrmMain::loadingStarted, &welcome, [&welcome]() { welcome.start(16); });
    QObject::connect(&window, &TfrmMain::loadingStep, &welcome, &TfrmWelcome::setStep);
    QObject::connect(&window, &TfrmMain::loadingFinished, &welcome, [&welcome]() {
        QTimer::singleShot(250, &welcome, &QWidget::close);
    });

    // The assistant: a tip a day, shown at start when the user wants it.
    TfrmAssistant assistant(&window);
    QObject::connect(&window, &TfrmMain::firstShown, &assistant, [&]() {
        assistant.setTipIndex(RunDailyTipAdvance(QDate::currentDate()));
        if (OptionsNV.ShowOnRun)
            QTimer::singleShot(0, &assistant, [&]() { assistant.toggle(&window); });
    });
    QObject::connect(&window, &TfrmMain::placementChanged, &assistant, [&]() { assistant.placeBy(&window); });
    window.setOpener(QStringLiteral("acHelpAssistant"), [&]() { assistant.toggle(&window); });
    window.setOpener(QStringLiteral("acHelpAbout"), [&]() {
        TfrmAbout about(&window);
        about.exec();
    });

    // Every document opens in a child window of its own; a second opening of
    // the same document brings its window forward.
    DocumentWindows().openEditor = [&window](int docId, bool isNew, bool filledOnServer) {
        window.openChild(QStringLiteral("document:%1").arg(docId), [&]() -> QWidget * {
            auto *editor = new TfrmDocument(docId, isNew, filledOnServer);
            if (!editor->load()) {
                delete editor;
                return nullptr;
            }
            return editor;
        });
    };

    window.show();
    return app.exec();
}
