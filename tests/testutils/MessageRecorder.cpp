/*
 * Installs itself as the message-box handler and records each box. Each answer comes from the
 * queue first, then from the box's default button, then from an affirmative button.
 */
#include "MessageRecorder.h"

MessageRecorder::MessageRecorder()
{
    setMessageBoxHandler([this](const MessageBoxRequest &request) { return answer(request); });
}

MessageRecorder::~MessageRecorder()
{
    // Resets the handler so that no later box calls this object after it is gone.
    setMessageBoxHandler({});
}

QStringList MessageRecorder::texts() const
{
    QStringList result;
    for (const MessageBoxRequest &request : m_messages)
        result << request.text;
    return result;
}

QMessageBox::StandardButton MessageRecorder::answer(const MessageBoxRequest &request)
{
    m_messages << request;
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    if (request.defaultButton != QMessageBox::NoButton)
        return request.defaultButton;
    // The order decides ties: a box offering Ok and Yes answers Ok.
    for (QMessageBox::StandardButton button : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::Save})
        if (request.buttons.testFlag(button))
            return button;
    return QMessageBox::NoButton;
}
