/*
 * Runs the windowed steps of a login and a disconnect: offering a sample database when the local
 * file is missing, showing the login dialog, confirming a disconnect, and building the window
 * caption. Each step reads the session's workstation settings, including the connection values
 * that BuildConnectParams derived. Each step returns whether the caller should go on.
 */
#include "LoginSteps.h"

#include "ApplicationOptions.h"
#include "LocalDatabase.h"
#include "TfrmConnectDB.h"
#include "Session.h"
#include "platform/data/DatabaseError.h"
#include "platform/ui/MessageBoxApp.h"

#include <QApplication>
#include <QFileInfo>

namespace LoginSteps {

bool EnsureLocalDatabase(const Session &session, QWidget *parent)
{
    const TMyApplicationOptionsState &options = session.TMyApplicationOptions;
    const QString path = options.ConnectParams.database;
    // Only connect kind 1 is checked, against the derived ConnectParams.database path; server
    // kinds always pass.
    if (options.DB_ConnectKind != 1 || QFileInfo::exists(path))
        return true;
    const auto answer = MessageBoxApp(QStringLiteral("База данных %1 не найдена.\nСоздать учебную базу данных?").arg(path),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::Yes, parent);
    if (answer != QMessageBox::Yes)
        return false;
    // The wait cursor is restored by hand on both the failure path and the success path.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        LocalDatabase::createSample(path);
    } catch (const DatabaseError &error) {
        QApplication::restoreOverrideCursor();
        // The error is shown here and false is returned, so the login dialog never opens for a
        // database that could not be made.
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, parent);
        return false;
    }
    QApplication::restoreOverrideCursor();
    return true;
}

bool RunLoginDialog(Session &session, QWidget *parent, const std::function<void(const QString &)> &status)
{
    const TMyApplicationOptionsState &options = session.TMyApplicationOptions;
    TfrmConnectDB login(session, parent);
    // The connection's context is the dialog, so status stops receiving text when the dialog is
    // destroyed at the end of this function.
    QObject::connect(&login, &TfrmConnectDB::statusText, &login, status);
    login.prepare({options.ConnectParams, options.ConnectDatabase, options.DB_DefaultUserName, options.DB_DefaultPassword});
    // Both conditions are needed: an accepted dialog counts only if the login really left the
    // session connected.
    return login.exec() == QDialog::Accepted && session.TGL.Connected;
}

bool ConfirmDisconnect(const Session &session, QWidget *parent)
{
    // No is the default button, so pressing Enter keeps the connection.
    return MessageBoxApp(QStringLiteral("Вы действительно хотите отключиться от \nбазы данных ")
                             + session.TMyApplicationOptions.ConnectDatabase + QStringLiteral("?"),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::No, parent)
           == QMessageBox::Yes;
}

QString WindowTitle(const Session &session)
{
    // The program's name comes last: window frames add the display name (the
    // same title) unless the caption already ends with it.
    const TGLState &work = session.TGL;
    // Example: connected, with SkladName "Main" and AppTitle "Shop", the caption is "[Main] -
    // Shop"; while disconnected it is just "Shop".
    return work.Connected ? QLatin1Char('[') + work.SkladName + QStringLiteral("] - ") + work.AppTitle : work.AppTitle;
}

} // namespace LoginSteps
