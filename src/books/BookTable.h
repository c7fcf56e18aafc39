#pragma once

#include "BookDefinition.h"

#include "platform/data/DataSet.h"

#include <stdexcept>

class Session;

// A change of a book refused before anything was done; the message says why.
class BookRefusal : public std::runtime_error
{
public:
    explicit BookRefusal(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The user lacks the book's right.
class BookRightError : public BookRefusal
{
public:
    using BookRefusal::BookRefusal;
};

// The rows of a flat reference book and what is done to them, without a
// window: the fields from the book's columns, the orders, the quick search,
// and the start of a new, copied or edited record (the record dialog stores
// it). Every change first checks that the user holds the book's right.
class BookTable
{
public:
    BookTable(Session &session, BookDefinition definition);
    // Over rows another object keeps (and has defined): the goods of the goods card.
    BookTable(Session &session, BookDefinition definition, DataSet &rows);
    virtual ~BookTable() = default;

    const BookDefinition &definition() const { return m_definition; }
    DataSet &rows() { return m_rows; }
    const DataSet &rows() const { return m_rows; }
    Session &session() const { return m_session; }

    // Opens in the first order (when the book has one).
    virtual void open();
    virtual void close();
    int count() const { return m_rows.rowCount(); }

    // The order: its index in the definition's orders; -1 for none.
    int sortOrder() const { return m_sortOrder; }
    void setSortOrder(int index);
    // The field the quick search looks in: the order's first field; empty without an order.
    QString searchField() const;
    // Moves to the first row, in the order shown, whose search field is text or
    // comes after it (the last row when none does); false for an empty book.
    bool quickFind(const QString &text);

    // Reads the rows again and stays on the same ID.
    virtual void reload();

    // Throws BookRightError unless the user may change this book.
    void requireRight() const;
    // A new record in insert state: its ID from the book's procedure, the
    // book's defaults.
    virtual void startNew();
    // A new record with the copied columns of the current one. True when the
    // copy is stored already (the dialog then edits it, and a cancelled copy
    // is deleted with dropCopy).
    virtual bool startCopy();
    virtual void dropCopy() {}
    void startEdit();
    // Throws BookRefusal when the current record may not be deleted (before asking).
    virtual void checkRemovable() const {}
    // Deletes the current record in the database at once. A refusal (ApplyError)
    // leaves the record; the book is read again on the same ID before it is thrown.
    void removeCurrent();

    // The lookups of the refresh list are read again (those open).
    void refreshLookups();

    // A new row's values before the user or a file gives them: the book's
    // defaults, and with withId an ID from the book's procedure.
    virtual void fillDefaults(DataSet &rows, bool withId) const;

private:
    void defineFields();

    Session &m_session;
    BookDefinition m_definition;
    DataSet m_ownRows;
    DataSet &m_rows;
    int m_sortOrder = -1;
};
