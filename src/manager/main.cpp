#include "catalogue/TDMNomenk.h"
#include "catalogue/TfrmSelSklad.h"
#include "common/WorkState.h"
#include "documents/DocumentFactory.h"
#include "documents/TfrmDocument.h"
#include "documents/TfrmJournalDocs.h"
#include "documents/TfrmPoiskTovar.h"
#include "reports/ReportWindows.h"
#include "service/TfrmAbout.h"
#include "service/TfrmAssistant.h"
#include "service/TfrmWelcome.h"
#include "service/TipOfDay.h"
#include "shell/ApplicationOptions.h"
#include "shell/Program.h"
#include "shell/TDM.h"
#include "shell/TfrmMain.h"

#include <QComboBox>
#include <QDate>
#include <QMdiSubWindow>
#include <QTimer>

int main(int argc, char *argv[])
{
    KalApplication app(argc, argv, QStringLiteral("kalmanager"));
    TDM &dm = DM(); // the shared module the windows read their lookups from
    ReportWindows::init();
    TfrmMain window(dm);
    ReportWindows::attach(window);

    // The welcome window follows the login's loading steps.
    TfrmWelcome welcome(&window);
    QObject::connect(&window, &TfrmMain::loadingStarted, &welcome, [&welcome]() { welcome.start(16); });
    QObject::connect(&window, &TfrmMain::loadingStep, &welcome, &TfrmWelcome::setStep);
    // The goods catalogue's lists follow the login's shared lookups.
    QObject::connect(&window, &TfrmMain::loadingFinished, &window, []() { DMNomenk().openAll(); });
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

    // "Fill from stock" asks for the warehouse and the goods; the warehouse is
    // the current one unless all warehouses are chosen.
    DocumentWindows().chooseFillFromStock = [&window](bool warehouseFixed) -> std::optional<FillFromStockChoice> {
        TfrmSelSklad dialog(&window);
        dialog.SkladID = TGL.SkladId;
        if (auto *warehouses = dialog.findChild<QComboBox *>(QStringLiteral("cbSklad")))
            warehouses->setEnabled(!warehouseFixed);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        FillFromStockChoice choice;
        choice.skladId = dialog.SkladID;
        choice.nomenkVar = dialog.Choice.nomenkVar();
        choice.tovarId = dialog.Choice.tovarId();
        choice.tovarGrId = dialog.Choice.tovarGrId();
        choice.sortVar = dialog.SortVar;
        return choice;
    };

    // The journal of documents: one window, which follows new documents,
    // closing editors and the choice of warehouse and period.
    TfrmJournalDocs::ConnectDocumentHooks();
    window.setOpener(QStringLiteral("acDocsJournal"), [&window]() {
        window.openChild(QStringLiteral("journal"), []() -> QWidget * { return new TfrmJournalDocs; });
    });
    // A goods item searched in documents: the chosen document opens in its editor.
    window.setOpener(QStringLiteral("acPoiskTovar"), [&window]() {
        const int id = TfrmPoiskTovar::ChooseDocument(&window);
        if (id >= 0)
            DocumentWindows().openEditor(id, false, false);
    });
    QObject::connect(&window, &TfrmMain::warehouseChosen, &window, []() {
        TfrmJournalDocs *journal = TfrmJournalDocs::instance();
        if (!journal)
            return;
        if (TDOSTUP.DostupId != 0) {
            journal->reloadWorkState();
        } else if (auto *sub = qobject_cast<QMdiSubWindow *>(journal->parentWidget())) {
            sub->close();
        } else {
            journal->close();
        }
    });
    QObject::connect(&window, &TfrmMain::periodChosen, &window, []() {
        if (TfrmJournalDocs *journal = TfrmJournalDocs::instance())
            journal->reloadWorkState();
    });

    window.show();
    return app.exec();
}
