#include "TfrmMain.h"
#include "documents/DocumentDesk.h"
#include "fiscal/FiscalWindows.h"
#include "reports/PriceReportWindows.h"
#include "reports/ReportWindows.h"
#include "reports/SalesReportWindows.h"
#include "reports/StockReportWindows.h"
#include "service/TfrmWelcome.h"
#include "shell/Program.h"
#include "shell/Session.h"

#include <QTimer>

int main(int argc, char *argv[])
{
    KalApplication app(argc, argv, QStringLiteral("kalseller"));
    Session &session = app.session();
    ReportWindows::init();
    seller::TfrmMain window(session);

    // The welcome window follows the login's loading steps.
    TfrmWelcome welcome(&window);
    QObject::connect(&window, &seller::TfrmMain::loadingStarted, &welcome, [&welcome]() { welcome.start(15); });
    QObject::connect(&window, &seller::TfrmMain::loadingStep, &welcome, &TfrmWelcome::setStep);
    QObject::connect(&window, &seller::TfrmMain::loadingFinished, &window, [&session]() { session.DMNomenk().openAll(); });
    QObject::connect(&window, &seller::TfrmMain::loadingFinished, &welcome, [&welcome]() {
        QTimer::singleShot(250, &welcome, &QWidget::close);
    });

    // The reports of the seller: modal dialogs on the current warehouse.
    window.setReport(QStringLiteral("acReportRealiz"), 6, [&session](QWidget *parent) {
        return new TfrmRpRealiz(session, TfrmRpSimple::Variant::Modal, parent);
    });
    window.setReport(QStringLiteral("acReportNalich"), 10, [&session](QWidget *parent) {
        return new TfrmRpNalich(session, TfrmRpSimple::Variant::Modal, parent);
    });
    window.setReport(QStringLiteral("acReportCennik"), 14, [&session](QWidget *parent) {
        return new TfrmRpCennik(session, TfrmRpSimple::Variant::Modal, parent);
    });

    // The register: receipts from the sales' editors, the settings page's
    // register buttons, and after login the receipts whose documents lost
    // their mark.
    FiscalWindows fiscal(session, window);
    fiscal.attach();
    fiscal.followDesk(window.desk());
    window.setRegisterTools(&fiscal);
    QObject::connect(&window, &seller::TfrmMain::loadingFinished, &fiscal, &FiscalWindows::offerUnmarkedReceipts);

    window.show();
    return app.exec();
}
