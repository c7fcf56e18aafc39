#pragma once

#include <QObject>

class Session;
class WindowHost;

// The working periods and database service windows on the host's actions.
class ServiceWindows : public QObject
{
    Q_OBJECT
public:
    ServiceWindows(Session &session, WindowHost &host, QObject *parent = nullptr);

    void attach();
    void openPeriods();

signals:
    // The login's current period was closed, reopened or deleted.
    void periodChanged();

private:
    Session &m_session;
    WindowHost &m_host;
};
