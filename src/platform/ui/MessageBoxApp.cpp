/*
 * Shows application message boxes with a fixed title, or passes the request to an installed
 * handler, which then decides the answer instead of any box.
 */
#include "MessageBoxApp.h"

#include <QApplication>

namespace {
MessageBoxHandler &handlerSlot()
{
    static MessageBoxHandler handler;
    return handler;
}
} // namespace

QMessageBox::StandardButton MessageBoxApp(const QString &text, QMessageBox::StandardButtons buttons,
                                          QMessageBox::Icon icon,
                                          QMessageBox::StandardButton defaultButton, QWidget *parent)
{
    MessageBoxRequest request{QStringLiteral("KALMIRA"), text, icon, buttons, defaultButton};
    if (handlerSlot())
        return handlerSlot()(request);

    // Without a parent, the box is tied to the active window so it opens over it.
    QMessageBox box(icon, request.title, text, buttons, parent ? parent : QApplication::activeWindow());
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void setMessageBoxHandler(MessageBoxHandler handler)
{
    handlerSlot() = std::move(handler);
}
