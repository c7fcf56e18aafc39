#pragma once

#include <QSqlDatabase>

// A database transaction that rolls back unless committed.
class Transaction
{
public:
    explicit Transaction(const QSqlDatabase &db); // throws DatabaseError
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit(); // throws DatabaseError; the transaction is over either way

private:
    QSqlDatabase m_db;
    bool m_open = false;
};
