/*
 * Drives logging in and out for a main window, which only follows the signals. connectToDatabase
 * offers the sample database, shows the login dialog, applies the sort settings, then starts the
 * session and reports loading progress through signals. Every end of a session goes through stop,
 * which announces the disconnect before the session ends and confirms it afterwards. A refusal
 * from Session::start ends the connect with a message box instead.
 */
#include "LoginController.h"

#include "ApplicationOptions.h"
#include "LoginSteps.h"
#include "Session.h"
#include "platform/data/DatabaseError.h"
#include "platform/ui/MessageBoxApp.h"

#include <QApplication>

namespace {

// The wait cursor for as long as the session loads or ends.
class WaitCursor
{
public:
    // Qt stacks override cursors; each constructor is paired with exactly one restore in the
    // destructor, which also runs when an exception leaves the scope.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is deleted, so a second restore can never happen for one wait.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

LoginController::LoginController(Session &session, QObject *parent)
    : QObject(parent)
    , m_session(session)
{
}

bool LoginController::isConnected() const
{
    return m_session.TGL.Connected;
}

bool LoginController::connectToDatabase(QWidget *window)
{
    // An existing session is kept; no dialog is shown.
    if (isConnected())
        return true;
    // The dialog opens only when a database is available; either step returning false ends the
    // connect with no session.
    if (!LoginSteps::EnsureLocalDatabase(m_session, window)
        || !LoginSteps::RunLoginDialog(m_session, window, [this](const QString &text) { emit status(text); }))
        return false;

    const TMyApplicationOptionsState &options = m_session.TMyApplicationOptions;
    emit loadingStarted();
    QString refusal;
    try {
        const WaitCursor wait;
        // Sorting is set before the session starts, so the lookups loaded during start are ordered
        // by the stored fields.
        m_session.DM().setSorting(options.Postav, options.Pokup, options.Cagent);
        refusal = m_session.start([this](int index, const QString &text) { emit loadingStep(index, text); });
    } catch (const DatabaseError &) {
        stop(QString());
        emit loadingFinished();
        throw;
    }
    emit loadingFinished();
    // A refusal means Session::start already ended the session, so only disconnected is emitted,
    // not aboutToDisconnect.
    if (!refusal.isEmpty()) {
        // The session has ended already.
        emit disconnected();
        MessageBoxApp(refusal, QMessageBox::Ok, QMessageBox::Information, QMessageBox::Ok, window);
        return false;
    }
    emit connected();
    return true;
}

bool LoginController::disconnectFromDatabase(QWidget *window, bool ask)
{
    if (!isConnected())
        return true;
    // With ask false, the disconnect happens without a question.
    if (ask && !LoginSteps::ConfirmDisconnect(m_session, window))
        return false;
    const WaitCursor wait;
    stop(QStringLiteral("Отключение от базы данных"));
    return true;
}

void LoginController::closeProgram()
{
    if (isConnected())
        stop(QStringLiteral("Закрытие программы"));
}

void LoginController::applyOptions()
{
    m_session.applyOptions();
}

// aboutToDisconnect comes before the session ends, so windows can close while the connection is
// still there.
void LoginController::stop(const QString &detail)
{
    emit aboutToDisconnect();
    m_session.stop(detail);
    emit disconnected();
}
