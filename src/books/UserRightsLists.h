#pragma once

#include "platform/data/DataSet.h"

class Session;

// The four lists of a user's rights as the users book edits them: per
// warehouse, per document kind, per reference book and per report. The
// database makes their rows when the user is made; only levels and flags
// change here.
class UserRightsLists
{
public:
    explicit UserRightsLists(Session &session);

    DataSet warehouses; // USERDOST: SKLAD_NAME, DOSTUP_NAME, DOSTUP_COMMENT
    DataSet documents;  // USERDOCDOST: KINDDOC_NAME, DOSTUPD_NAME, DOP
    DataSet books;      // DOSTUPBOOKS: BOOK_NAME
    DataSet reports;    // DOSTUPREPORTS: REPORT_NAME

    QList<DataSet *> all() { return {&warehouses, &documents, &books, &reports}; }

    // Opens the four lists of the user.
    void open(int userId);
    // Drops every change not stored and closes the lists.
    void close();
    // Posts the row being edited in each list.
    void postEdits();

    // The rows of a list whose flag is 'T'.
    static int countEnabled(const DataSet &list, const QString &flagField);
    // "В-Р-У" for the operations allowed at level 2 (two spaces for one not
    // allowed); empty at other levels.
    static QString operationMarks(int level, bool insert, bool edit, bool remove);

private:
    Session &m_session;
};
