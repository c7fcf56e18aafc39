#pragma once

#include <QDialog>

class QLineEdit;

// Asks for a new server password. The edit is emptied every time the dialog
// shows, so an earlier password is never shown again.
class TfrmChangePassword : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmChangePassword(QWidget *parent = nullptr);

    // What was typed (meaningful after Ok).
    QString password() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_password = nullptr;
};
