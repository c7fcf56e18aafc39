#pragma once

#include <QDialog>

class QFormLayout;
class QLabel;
class QLineEdit;

// Asks for a new password. The edits are emptied every time the dialog shows,
// so an earlier password is never shown again. For a user's own new password
// (setConfirmation) it is typed twice and Ok takes only a password that is not
// empty, typed the same both times and, when set, different from the old one.
class TfrmChangePassword : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmChangePassword(QWidget *parent = nullptr);

    // The second edit, the checks on Ok and the caption above the edits.
    void setConfirmation(const QString &prompt, const QString &oldPassword = QString());

    // What was typed (meaningful after Ok).
    QString password() const;

    // Why Ok does not take what is typed; empty when it does.
    static QString Refusal(const QString &password, const QString &repeated, const QString &oldPassword);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void tryAccept();

    QFormLayout *m_form = nullptr;
    QLabel *m_prompt = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_repeated = nullptr;
    bool m_confirm = false;
    QString m_oldPassword;
};
