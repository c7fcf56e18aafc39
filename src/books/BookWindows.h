#pragma once

#include <QString>

class QWidget;
class Session;
class WindowHost;

// The reference books a program opens from its actions: one window per book,
// brought forward when open. The host checks the book's right first.
class BookWindows
{
public:
    BookWindows(Session &session, WindowHost &host);

    // Attaches the books built so far to the host's actions.
    void attach();
    // Opens book number's window (once); nullptr when it cannot open.
    QWidget *open(int number);

private:
    QWidget *create(int number);

    Session &m_session;
    WindowHost &m_host;
};
