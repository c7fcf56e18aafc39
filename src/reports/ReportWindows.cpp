/*
 * Maps report numbers to window factories and hooks each catalog report's host action to open(). A
 * number with a factory has its window made through the host, while one without shows the
 * not-built message. The action looks the factory up only when it fires, so registerWindow may run
 * before or after attach().
 */
#include "ReportWindows.h"

#include "CommonReportFunctions.h"
#include "ReportCatalog.h"
#include "TfrmSelectRep.h"

#include "common/Language.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/WindowHost.h"

ReportWindows::ReportWindows(Session &session, WindowHost &host)
    : m_session(session)
    , m_host(host)
{
}

void ReportWindows::init()
{
    registerCommonReportFunctions();
}

void ReportWindows::registerWindow(int number, Factory factory)
{
    m_factories.insert(number, std::move(factory));
}

bool ReportWindows::isBuilt(int number) const
{
    return m_factories.contains(number);
}

QString ReportWindows::notBuiltText(int number)
{
    const ReportInfo *info = ReportCatalog::find(number);
    return GetText(QStringLiteral("MLMSG_report_not_built"),
                   QStringLiteral("Отчет «%1» появится в одной из следующих версий программы."))
        .arg(info ? info->title() : QString::number(number));
}

void ReportWindows::open(int number)
{
    // value() gives an empty std::function for an unregistered number, and that tests false.
    const Factory factory = m_factories.value(number);
    if (!factory) {
        MessageBoxApp(notBuiltText(number), QMessageBox::Ok, QMessageBox::Information, QMessageBox::Ok, m_host.dialogParent());
        return;
    }
    // The child key is the number in text, "report:13" for report 13; the factory is handed to the
    // host, which makes the window.
    m_host.openChild(QStringLiteral("report:%1").arg(number), factory);
}

void ReportWindows::attach()
{
    // Each opener captures this and a copy of its own number, so the ReportWindows must outlive
    // the host's openers.
    for (const ReportInfo &info : ReportCatalog::reports())
        m_host.setOpener(QLatin1String(info.action), [this, number = info.number]() { open(number); });
    m_host.setOpener(QStringLiteral("acReport_Designer"), [this]() {
        // A modal dialog on the stack, gone when exec() returns.
        TfrmSelectRep dialog(m_session, m_host.dialogParent());
        dialog.exec();
    });
}
