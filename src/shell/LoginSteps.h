#pragma once

#include <QString>
#include <functional>

class QWidget;
class Session;

// The windowed steps of a login and a disconnect that both programs' main
// windows take, with the session's workstation settings as they stand.
namespace LoginSteps {

// For the local kind: when the database file is missing, offers to make the
// sample database there. False when there is no database to log in to.
bool EnsureLocalDatabase(const Session &session, QWidget *parent);

// The login dialog; true when a user is now connected. status(text) shows the
// dialog's progress in the caller's status bar.
bool RunLoginDialog(Session &session, QWidget *parent, const std::function<void(const QString &)> &status);

// Asks whether to disconnect from the current database.
bool ConfirmDisconnect(const Session &session, QWidget *parent);

// The main window's caption: the program title, with the warehouse while connected.
QString WindowTitle(const Session &session);

} // namespace LoginSteps
