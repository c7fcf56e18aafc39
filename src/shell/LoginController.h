#pragma once

#include <QObject>

class Session;
class QWidget;

// Logs in and out for either program's main window: the sample database
// offered when the local file is missing, the login dialog, loading the
// session, the refusal of a user who may not work in this program, the
// disconnect. Windows follow its signals; tests drive it without a window.
class LoginController : public QObject
{
    Q_OBJECT
public:
    explicit LoginController(Session &session, QObject *parent = nullptr);

    Session &session() const { return m_session; }

    bool isConnected() const;

    // The login with everything after it; true when a session is ready.
    // Dialogs belong to window (may be none). A refusal is said in a message
    // box. A database failure while loading leaves the program disconnected
    // and goes on as DatabaseError to the program's error handler.
    bool connectToDatabase(QWidget *window);
    // Asks first when ask; true when the program is disconnected now.
    bool disconnectFromDatabase(QWidget *window, bool ask);
    // The end of the program: the session ends with the log's entry.
    void closeProgram();
    // Changed workstation settings take effect.
    void applyOptions();

signals:
    // The login dialog's progress.
    void status(const QString &text);
    void loadingStarted();
    void loadingStep(int index, const QString &text);
    void loadingFinished();
    void connected();
    // The child windows close before the connection goes.
    void aboutToDisconnect();
    void disconnected();

private:
    void stop(const QString &detail);

    Session &m_session;
};
