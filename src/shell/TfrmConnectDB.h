#pragma once

#include "platform/data/FirebirdConnection.h"

#include <QDialog>

class QComboBox;
class Session;
class QLineEdit;
class QPushButton;

// The login dialog: the database the workstation settings point at, the user
// name and password (filled only with what the user stored in the settings).
// Accepted only when the session's login succeeded; a user who must change
// his password does so first (TfrmChangePassword).
class TfrmConnectDB : public QDialog
{
    Q_OBJECT
public:
    struct Target
    {
        ConnectionParams params;
        QString databaseText; // the file, or server:file
        QString defaultUserName;
        QString defaultPassword;
    };

    explicit TfrmConnectDB(Session &session, QWidget *parent = nullptr);

    // Fills the dialog for a login to target (call before exec()).
    void prepare(const Target &target);

signals:
    // Text for the main window's first status panel ("" clears it).
    void statusText(const QString &text);

private:
    void tryLogin();
    // A user who must change his password at this login: false (and logged out)
    // when he does not.
    bool askNewPassword();

    Session &m_session;
    Target m_target;
    QLineEdit *m_database = nullptr;
    QComboBox *m_userName = nullptr;
    QLineEdit *m_password = nullptr;
};
