#pragma once

#include <QMessageBox>
#include <functional>

class QWidget;

// What a message box was asked to show; tests read it back.
struct MessageBoxRequest
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Every message box of the programs goes through here, titled "KALMIRA".
QMessageBox::StandardButton MessageBoxApp(const QString &text,
                                          QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                          QMessageBox::Icon icon = QMessageBox::Information,
                                          QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                          QWidget *parent = nullptr);

// Replaces the real box (tests answer and record boxes without a modal loop).
// An empty handler brings the real box back.
using MessageBoxHandler = std::function<QMessageBox::StandardButton(const MessageBoxRequest &)>;
void setMessageBoxHandler(MessageBoxHandler handler);
