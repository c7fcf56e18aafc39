#pragma once

#include "ElectronicJournal.h"
#include "platform/data/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <optional>

// A receipt in the register's journal for a document of this database.
struct JournalReceipt
{
    int docId = -1;
    int number = 0;
    QDateTime time;
    Decimal total;
};

// A document whose receipt the register closed but that does not carry the
// mark "Чек распечатан": the program stopped (or the database refused the
// mark) between the two.
struct UnmarkedReceipt
{
    JournalReceipt receipt;
    int kind = 0;
    QString number;
    QDate date;
};

// Finds in the journal what the documents lack, and marks them.
class UnmarkedReceipts
{
public:
    // The database's name as the receipts' references carry it.
    static QString databaseKey(const QSqlDatabase &db);

    // The last receipt closed for the document, if any.
    static std::optional<JournalReceipt> lastFor(const ElectronicJournal &journal, const QString &database, int docId);

    // The documents of db with a closed receipt in the journal and without the
    // mark, one entry per document (its last receipt), in the journal's order.
    static QList<UnmarkedReceipt> find(const ElectronicJournal &journal, const QSqlDatabase &db);

    // Stores the mark on the documents, all or nothing; throws DatabaseError.
    static void mark(const QSqlDatabase &db, const QList<int> &docIds);

    // "Реализация № 4 от 01.02.2026: чек № 7 на сумму 4230.00"
    static QString describe(const UnmarkedReceipt &unmarked, const QString &kindName);
};
