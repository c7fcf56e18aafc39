#include "books/BookWindows.h"
#include "documents/DocumentDesk.h"
#include "fiscal/FiscalWindows.h"
#include "reports/PriceReportWindows.h"
#include "reports/ReportWindows.h"
#include "reports/SalesReportWindows.h"
#include "reports/StockReportWindows.h"
#include "service/ServiceWindows.h"
#include "service/TfrmAbout.h"
#include "service/TfrmAssistant.h"
#include "service/TfrmWelcome.h"
#include "service/TipOfDay.h"
#include "shell/Program.h"
#include "shell/TfrmMain.h"

#include <QDate>
#include <QTimer>

int main(int argc, char *argv[])
{
    KalApplication app(argc, argv, QStringLiteral("kalmanager"));
    Session &session = app.session();
    ReportWindows::init();
    TfrmMain window(session);
    ReportWindows reports(session, window);
    reports.attach();
    RegisterStockReports(reports, session);
    RegisterSalesReports(reports, session);
    RegisterPriceReports(reports, session);
    BookWindows books(session, window);
    books.attach();

    // The welcome window follows the login's loading steps.
    TfrmWelcome welcome(&window);
    QObject::connect(&window, &TfrmMain::loadingStarted, &welcome, [&welcome]() { welcome.start(16); });
    QObject::connect(&window, &TfrmMain::loadingStep, &welcome, &TfrmWelcome::setStep);
    // The goods catalogue's lists follow the login's shared lookups.
    QObject::connect(&window, &TfrmMain::loadingFinished, &window, [&session]() { session.DMNomenk().openAll(); });
    QObject::connect(&window, &TfrmMain::loadingFinished, &welcome, [&welcome]() {
        QTimer::singleShot(250, &welcome, &QWidget::close);
    });

    // The assistant: a tip a day, shown at start when the user wants it.
    TfrmAssistant assistant(session, &window);
    QObject::connect(&window, &TfrmMain::firstShown, &assistant, [&]() {
        assistant.setTipIndex(RunDailyTipAdvance(session, QDate::currentDate()));
        if (session.OptionsNV.ShowOnRun)
            QTimer::singleShot(0, &assistant, [&]() { assistant.toggle(&window); });
    });
    QObject::connect(&window, &TfrmMain::placementChanged, &assistant, [&]() { assistant.placeBy(&window); });
    window.setOpener(QStringLiteral("acHelpAssistant"), [&]() { assistant.toggle(&window); });
    window.setOpener(QStringLiteral("acHelpAbout"), [&]() {
        TfrmAbout about(session, &window);
        about.exec();
    });

    // Every document opens in a child window of its own; the journal follows
    // new documents, closing editors and the choice of warehouse and period.
    DocumentDesk documents(session, &window);
    documents.attach();
    QObject::connect(&window, &TfrmMain::warehouseChosen, &documents, &DocumentDesk::warehouseChanged);
    QObject::connect(&window, &TfrmMain::periodChosen, &documents, &DocumentDesk::periodChanged);

    // Working periods: closing, reopening or deleting the current one reaches the journal.
    ServiceWindows service(session, window);
    service.attach();
    service.followMainWindow(window);
    QObject::connect(&service, &ServiceWindows::periodChanged, &documents, &DocumentDesk::periodChanged);
    QObject::connect(&service, &ServiceWindows::warehouseChanged, &documents, &DocumentDesk::warehouseChanged);

    // The fiscal register: receipts from the sales' editors, the daily reports,
    // the settings page's register buttons, and after login the receipts whose
    // documents lost their mark.
    FiscalWindows fiscal(session, window);
    fiscal.attach();
    fiscal.followDesk(documents);
    window.setRegisterTools(&fiscal);
    QObject::connect(&window, &TfrmMain::loadingFinished, &fiscal, &FiscalWindows::offerUnmarkedReceipts);

    window.show();
    return app.exec();
}
