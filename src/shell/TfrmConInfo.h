#pragma once

#include <QDialog>

class Session;
class QPlainTextEdit;

// What the workstation is connected to: the database file, its version and
// how many attachments it has now.
class TfrmConInfo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmConInfo(Session &session, QWidget *parent = nullptr);

    // Reads the facts from the shared connection into the memo.
    void refresh();
    QString text() const;

protected:
    void showEvent(QShowEvent *event) override;

private:

    Session &m_session;
    QPlainTextEdit *m_memo = nullptr;
};
