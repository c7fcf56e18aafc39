#pragma once

#include <QObject>
#include <QPointer>

class Session;
class TfrmChatRemind;
class TfrmMain;
class WindowHost;

// The working periods and database service windows on the host's actions.
class ServiceWindows : public QObject
{
    Q_OBJECT
public:
    ServiceWindows(Session &session, WindowHost &host, QObject *parent = nullptr);
    ~ServiceWindows() override;

    void attach();
    // The manager's main window: the exit copy when it closes, the chat
    // reminder when its check finds a new message.
    void followMainWindow(TfrmMain &window);

    void openPeriods();
    void openBackup();
    void openRestore();
    void clearDatabase();
    void openProtocol();
    void openChat();

    // The dated copy of the local database file and the clean-up of old
    // ones, as the settings ask; failures are reported.
    void runExitBackup();
    // Shows the reminder for a message newer than the last one shown.
    void remindOfChat(int newestId);
    TfrmChatRemind *reminder() const;

signals:
    // The login's current period was closed, reopened or deleted.
    void periodChanged();
    // The login's warehouse changed (the database was cleared).
    void warehouseChanged();

private:
    void afterClearing(bool periods, bool places, bool users, const QString &generatorProblem);

    Session &m_session;
    WindowHost &m_host;
    QPointer<QWidget> m_mainWindow;
    QPointer<TfrmChatRemind> m_reminder;
};
