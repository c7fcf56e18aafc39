#include "ReportWindows.h"

#include "CommonReportFunctions.h"
#include "ReportCatalog.h"
#include "TDMRC.h"
#include "TfrmSelectRep.h"

#include "common/Language.h"
#include "platform/report/ReportWindowHook.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/TfrmMain.h"

#include <QHash>

namespace ReportWindows {

namespace {

QHash<int, Factory> &factories()
{
    static QHash<int, Factory> table;
    return table;
}

} // namespace

void init()
{
    registerCommonReportFunctions();
    // The preview and the designer speak the interface language too.
    setReportWindowHook([](QWidget *window) { TranslateForm(window, QString(), true); });
    DMRC();
}

void registerWindow(int number, Factory factory)
{
    factories().insert(number, std::move(factory));
}

bool isBuilt(int number)
{
    return factories().contains(number);
}

QString notBuiltText(int number)
{
    const ReportInfo *info = ReportCatalog::find(number);
    return GetText(QStringLiteral("MLMSG_report_not_built"),
                   QStringLiteral("Отчет «%1» появится в одной из следующих версий программы."))
        .arg(info ? info->title() : QString::number(number));
}

void open(int number, TfrmMain &main)
{
    const Factory factory = factories().value(number);
    if (!factory) {
        MessageBoxApp(notBuiltText(number), QMessageBox::Ok, QMessageBox::Information, QMessageBox::Ok, &main);
        return;
    }
    main.openChild(QStringLiteral("report:%1").arg(number), factory);
}

void attach(TfrmMain &main)
{
    for (const ReportInfo &info : ReportCatalog::reports())
        main.setOpener(QLatin1String(info.action), [&main, number = info.number]() { open(number, main); });
    main.setOpener(QStringLiteral("acReport_Designer"), [&main]() {
        TfrmSelectRep dialog(&main);
        dialog.exec();
    });
}

} // namespace ReportWindows
