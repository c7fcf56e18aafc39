#include "ServiceWindows.h"

#include "TfrmPeriodMan.h"
#include "shell/WindowHost.h"

ServiceWindows::ServiceWindows(Session &session, WindowHost &host, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_host(host)
{
}

void ServiceWindows::attach()
{
    m_host.setOpener(QStringLiteral("acPeriodMan"), [this]() { openPeriods(); });
}

void ServiceWindows::openPeriods()
{
    m_host.openChild(QStringLiteral("periods"), [this]() -> QWidget * {
        auto *window = new TfrmPeriodMan(m_session, &m_host);
        connect(window, &TfrmPeriodMan::currentPeriodChanged, this, &ServiceWindows::periodChanged);
        return window;
    });
}
