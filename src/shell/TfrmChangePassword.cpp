/*
 * A modal dialog that asks for a password. Without setConfirmation it has one edit and Ok accepts
 * whatever is typed. setConfirmation shows the caption and the repeat edit, and makes tryAccept
 * check the input through Refusal before accepting. showEvent empties both edits on every show, so
 * each exec starts blank, and password() reads the first edit after Ok.
 */
#include "TfrmChangePassword.h"

#include "common/Language.h"
#include "platform/ui/MessageBoxApp.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmChangePassword::TfrmChangePassword(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChangePassword"));
    setWindowTitle(QStringLiteral("Изменить пароль"));
    setModal(true);

    m_prompt = new QLabel(this);
    m_prompt->setObjectName(QStringLiteral("lbPrompt"));
    m_prompt->setWordWrap(true);
    // Stays hidden until setConfirmation gives it a caption that is not empty.
    m_prompt->hide();
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("edPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_repeated = new QLineEdit(this);
    m_repeated->setObjectName(QStringLiteral("edPassword2"));
    m_repeated->setEchoMode(QLineEdit::Password);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &TfrmChangePassword::tryAccept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_form = new QFormLayout;
    m_form->addRow(QStringLiteral("Пароль"), m_password);
    m_form->addRow(QStringLiteral("Еще раз"), m_repeated);
    m_form->labelForField(m_password)->setObjectName(QStringLiteral("lbPassword"));
    m_form->labelForField(m_repeated)->setObjectName(QStringLiteral("lbPassword2"));
    // The repeat row stays hidden in the plain mode, where Ok takes the first edit alone.
    m_form->setRowVisible(m_repeated, false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addLayout(m_form);
    layout->addLayout(buttons);
    TranslateForm(this);
}

void TfrmChangePassword::setConfirmation(const QString &prompt, const QString &oldPassword)
{
    // From here on Ok goes through Refusal; nothing in this class clears the flag, so the dialog
    // stays in confirm mode.
    m_confirm = true;
    m_oldPassword = oldPassword;
    m_prompt->setText(prompt);
    m_prompt->setVisible(!prompt.isEmpty());
    m_form->setRowVisible(m_repeated, true);
    // Widened so the word-wrapped caption has room next to the two rows.
    setMinimumWidth(380);
}

QString TfrmChangePassword::password() const
{
    return m_password->text();
}

QString TfrmChangePassword::Refusal(const QString &password, const QString &repeated, const QString &oldPassword)
{
    // The checks run in order and the first failure wins. For password "abc" and repeated "abd"
    // the result is the mismatch text. With an empty oldPassword the last check is skipped, so any
    // matching pair that is not empty passes and the returned string is empty.
    if (password.isEmpty())
        return QStringLiteral("Введите новый пароль.");
    if (password != repeated)
        return QStringLiteral("Пароли не совпадают. Введите новый пароль два раза одинаково.");
    if (!oldPassword.isEmpty() && password == oldPassword)
        return QStringLiteral("Новый пароль должен отличаться от прежнего.");
    return QString();
}

void TfrmChangePassword::tryAccept()
{
    // In the plain mode Ok accepts at once, even with an empty edit.
    if (m_confirm) {
        const QString refusal = Refusal(m_password->text(), m_repeated->text(), m_oldPassword);
        if (!refusal.isEmpty()) {
            // On a refusal both edits are cleared, so the user types the pair again from the
            // start, and the dialog stays open.
            MessageBoxApp(refusal, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, this);
            m_password->clear();
            m_repeated->clear();
            m_password->setFocus();
            return;
        }
    }
    accept();
}

void TfrmChangePassword::showEvent(QShowEvent *event)
{
    // Clearing on each show keeps a password typed during an earlier exec out of the edits.
    m_password->clear();
    m_repeated->clear();
    m_password->setFocus();
    QDialog::showEvent(event);
}
