/*
 * Connects book numbers to the host's actions and windows. attach registers an opener for each
 * action, open asks the host for the child keyed by the book number, and create builds a window
 * when the host calls it. Books 10, 5 and 1 have their own windows without reading metadata. Other
 * numbers need the book's metadata; 3 and 4 then get their own windows, and the rest a simple
 * window built from a definition.
 */
#include "BookWindows.h"

#include "TfrmBookCagent.h"
#include "TfrmBookParam.h"
#include "TfrmBookSimple.h"
#include "TfrmBookSlocat.h"
#include "TfrmBookTovar.h"
#include "TfrmBookUser.h"

#include "common/TMETADATA.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Session.h"
#include "shell/WindowHost.h"

namespace {

struct BookAction
{
    int number;
    const char *action;
};

// Ten action names, each paired with the book number it opens.
const BookAction kBooks[] = {{1, "acBookTovar"}, {2, "acBookEdizm"}, {3, "acBookParam"}, {4, "acBookSlocat"}, {5, "acBookCagent"},
                             {6, "acBookSotrud"}, {7, "acBookObekt"}, {8, "acBookCentrzat"}, {9, "acBookFirm"},
                             {10, "acBookUser"}};

} // namespace

BookWindows::BookWindows(Session &session, WindowHost &host)
    : m_session(session)
    , m_host(host)
{
}

void BookWindows::attach()
{
    // The number is captured by value so each action opens its own book.
    for (const BookAction &book : kBooks)
        m_host.setOpener(QLatin1String(book.action), [this, number = book.number]() { open(number); });
}

QWidget *BookWindows::open(int number)
{
    // The key "book:N" lets the host keep one window per book number.
    return m_host.openChild(QStringLiteral("book:%1").arg(number), [this, number]() { return create(number); });
}

QWidget *BookWindows::create(int number)
{
    if (number == 10)
        return new TfrmBookUser(m_session, &m_host);
    if (number == 5)
        return new TfrmBookCagent(m_session, &m_host);
    if (number == 1)
        return new TfrmBookTovar(m_session, &m_host);
    TMTBOOK book;
    const TMETADATA *metadata = m_session.DMMT().Metadata();
    // With no metadata or no description of the book, a warning is shown and nullptr is returned,
    // so no window opens.
    if (!metadata || !metadata->GetBookById(number, book)) {
        MessageBoxApp(QStringLiteral("В базе данных нет описания справочника %1.").arg(number), QMessageBox::Ok,
                      QMessageBox::Warning, QMessageBox::NoButton, m_host.dialogParent());
        return nullptr;
    }
    if (number == 3)
        return new TfrmBookParam(m_session, book, &m_host);
    if (number == 4)
        return new TfrmBookSlocat(m_session, book, &m_host);
    return new TfrmBookSimple(m_session, BookDefinition::fromMetadata(book), &m_host);
}
