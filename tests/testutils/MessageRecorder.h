#pragma once

#include "platform/ui/MessageBoxApp.h"

#include <QList>
#include <QQueue>

// Stands in for the program's message boxes while it lives: records every box
// and answers with the queued buttons, then with the box's default (or its
// first affirmative button) once the queue is empty.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    void answerNext(QMessageBox::StandardButton button) { m_answers.enqueue(button); }

    const QList<MessageBoxRequest> &messages() const { return m_messages; }
    int count() const { return int(m_messages.size()); }
    QString lastText() const { return m_messages.isEmpty() ? QString() : m_messages.last().text; }
    QStringList texts() const;
    void clear() { m_messages.clear(); }

private:
    QMessageBox::StandardButton answer(const MessageBoxRequest &request);

    QList<MessageBoxRequest> m_messages;
    QQueue<QMessageBox::StandardButton> m_answers;
};
