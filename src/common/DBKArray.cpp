/*
 * Loads an ID-name list by running the shared ID-name query on a table and keeps it in ID order;
 * NameOf then scans that copy linearly.
 */
#include "DBKArray.h"

#include "CommonStatements.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/SqlText.h"

#include <QSqlQuery>

void DBKArray::Load(const QSqlDatabase &db, const QString &table)
{
    if (!SqlText::isPlainIdentifier(table))
        throw DatabaseError(QStringLiteral("Недопустимое имя таблицы: %1").arg(table));
    const Query query(CommonStatements::namesOf(table), db);
    QVector<DBKRecord> records;
    QSqlQuery rows = query.select();
    while (rows.next())
        records.append(DBKRecord{rows.value(0).toInt(), rows.value(1).toString()});
    // Rows are gathered in a local vector first, so a throw partway through the read leaves the
    // previous list as it was.
    m_records = std::move(records);
}

QString DBKArray::NameOf(int id) const
{
    // A linear scan, so with duplicate IDs the first pair wins.
    for (const DBKRecord &record : m_records)
        if (record.ID == id)
            return record.NAME;
    return QString();
}
