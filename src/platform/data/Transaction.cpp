/*
 * Ties a database transaction to an object's lifetime: the constructor begins it, commit ends it,
 * and the destructor rolls back any transaction that was begun but never committed.
 */
#include "Transaction.h"

#include "DatabaseError.h"

#include <QSqlError>

Transaction::Transaction(const QSqlDatabase &db)
    : m_db(db)
{
    if (!m_db.isOpen())
        throw DatabaseError(QStringLiteral("Нет подключения к базе данных."));
    if (!m_db.transaction())
        throw DatabaseError::fromSql(QStringLiteral("Не удалось начать транзакцию"), m_db.lastError());
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open)
        m_db.rollback();
}

void Transaction::commit()
{
    // The flag is cleared before committing, so the destructor never rolls back a second time. A
    // failed commit is rolled back here, and its error is kept before the rollback can replace it.
    m_open = false;
    if (!m_db.commit()) {
        const QSqlError error = m_db.lastError();
        m_db.rollback();
        throw DatabaseError::fromSql(QStringLiteral("Не удалось сохранить изменения"), error);
    }
}
