#pragma once

#include "ChatMessages.h"
#include "shell/TfrmRM_mdiform.h"

#include <functional>

class QPlainTextEdit;
class QPushButton;
class QTextEdit;

// "Чат": every message of the database, oldest first, and the memo of a new
// one. Ctrl+Enter sends as the button does; Enter alone starts a new line.
class TfrmChat : public TfrmRM_mdiform
{
    Q_OBJECT
public:
    explicit TfrmChat(Session &session, QWidget *parent = nullptr);
    ~TfrmChat() override;

    ChatMessages &messages() { return m_messages; }
    // Reads the messages again and shows them.
    void refresh();
    void send();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillView();
    void runGuarded(const std::function<void()> &command);

    ChatMessages m_messages;
    QTextEdit *m_view = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QPushButton *m_send = nullptr;
    bool m_opened = false;
};
