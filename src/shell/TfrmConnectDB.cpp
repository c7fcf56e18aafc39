/*
 * The login dialog. prepare loads a Target into the read-only database field and the editable user
 * and password fields. Ok runs Login::run with the target's connection parameters and the typed
 * name and password, and the dialog accepts only on Outcome::Connected. When that login requires a
 * new password, askNewPassword loops over TfrmChangePassword until Login::ChangePassword succeeds,
 * or abandons the login if the user cancels. Status text for the main window goes out through
 * statusText.
 */
#include "TfrmConnectDB.h"
#include "Session.h"

#include "Login.h"
#include "TfrmChangePassword.h"
#include "platform/data/DatabaseError.h"
#include "common/Language.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/MessageBoxApp.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmConnectDB::TfrmConnectDB(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmConnectDB"));
    setWindowTitle(QStringLiteral("Подключение к базе данных"));

    m_database = new QLineEdit(this);
    m_database->setObjectName(QStringLiteral("edDatabaseName"));
    m_database->setReadOnly(true);
    m_userName = new QComboBox(this);
    m_userName->setObjectName(QStringLiteral("cbUserName"));
    m_userName->setEditable(true);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("edPassword"));
    m_password->setEchoMode(QLineEdit::Password);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("База данных:"), m_database);
    form->addRow(QStringLiteral("Пользователь:"), m_userName);
    form->addRow(QStringLiteral("Пароль:"), m_password);
    form->labelForField(m_database)->setObjectName(QStringLiteral("lbDatabaseName"));
    form->labelForField(m_userName)->setObjectName(QStringLiteral("lbUserName"));
    form->labelForField(m_password)->setObjectName(QStringLiteral("lbPassword"));

    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *help = new QPushButton(QStringLiteral("Справка"), this);
    help->setObjectName(QStringLiteral("BitBtn1"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    connect(ok, &QPushButton::clicked, this, &TfrmConnectDB::tryLogin);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this]() { ShowHelpTopic(QStringLiteral("_db_connect.htm"), this); });
    TranslateForm(this);
}

void TfrmConnectDB::prepare(const Target &target)
{
    // The target is kept because tryLogin passes its params and databaseText to Login::run, not
    // what the edit shows.
    m_target = target;
    m_database->setText(target.databaseText);
    m_userName->setEditText(target.defaultUserName);
    m_password->setText(target.defaultPassword);
    // Focus goes to the password, usually the one field the user still has to type.
    m_password->setFocus();
}

bool TfrmConnectDB::askNewPassword()
{
    TfrmChangePassword dialog(this);
    // The password just used to log in becomes the old password, so TfrmChangePassword refuses a
    // new one equal to it.
    dialog.setConfirmation(QStringLiteral("Пользователь %1 входит впервые с паролем, заданным при создании базы данных. "
                                          "Задайте новый пароль: он понадобится при следующем входе.")
                               .arg(m_session.TGL.UserLogin),
                           m_password->text());
    // Each failed change reopens the dialog, whose showEvent empties both edits. The loop returns
    // true on success and falls through when the user cancels.
    while (dialog.exec() == QDialog::Accepted) {
        try {
            Login::ChangePassword(m_session, dialog.password());
            return true;
        } catch (const DatabaseError &error) {
            MessageBoxApp(QStringLiteral("Пароль не изменен.\n") + error.message(), QMessageBox::Ok, QMessageBox::Critical,
                          QMessageBox::Ok, this);
        }
    }
    // Cancelling calls Login::Abandon before the notice, and the caller gets false.
    Login::Abandon(m_session);
    MessageBoxApp(QStringLiteral("Вход не выполнен: сначала нужно задать новый пароль."), QMessageBox::Ok,
                  QMessageBox::Information, QMessageBox::Ok, this);
    return false;
}

void TfrmConnectDB::tryLogin()
{
    emit statusText(QStringLiteral("Подключение к базе данных..."));
    // The wait cursor is pushed before the blocking login and popped right after it, before any
    // message box opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Login::Result result = Login::run(m_session, m_target.params, m_target.databaseText,
                                            m_userName->currentText(), m_password->text());
    QApplication::restoreOverrideCursor();
    emit statusText(QString());

    switch (result.outcome) {
    case Login::Outcome::Connected:
        // Declining the new password breaks out to the refocus below instead of accepting.
        if (result.mustChangePassword && !askNewPassword())
            break;
        accept();
        return;
    case Login::Outcome::ConnectFailed:
    // Each outcome picks its icon: connection and general failures are critical, a newer database
    // is informational, and an older database, an unknown user or a wrong password is a warning.
    case Login::Outcome::Failed:
        MessageBoxApp(result.message, QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, this);
        break;
    case Login::Outcome::DatabaseNewer:
        MessageBoxApp(result.message, QMessageBox::Ok, QMessageBox::Information, QMessageBox::Ok, this);
        break;
    case Login::Outcome::DatabaseOlder:
    case Login::Outcome::UserNotFound:
    case Login::Outcome::WrongPassword:
        MessageBoxApp(result.message, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, this);
        break;
    }
    // After any failure the password is focused and selected, so the next keystrokes replace it.
    m_password->setFocus();
    m_password->selectAll();
}
