#pragma once

#include <QWidget>

class QLabel;

// "Напоминание": a small window in the main window's top right corner that
// says a new chat message came; it stays until closed and does not take the
// keyboard focus.
class TfrmChatRemind : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmChatRemind(QWidget *parent = nullptr);

    // Top + 80, right edge 10 pixels inside the window's.
    void placeBy(const QWidget *window);

signals:
    void openChatRequested();
};
