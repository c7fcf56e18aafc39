#include "Query.h"

#include "DatabaseError.h"
#include "Decimal.h"
#include "SqlText.h"

#include <QSqlError>

Query::Query(const QString &sql, const QSqlDatabase &db)
    : m_db(db)
{
    setSql(sql);
}

void Query::setSql(const QString &sql)
{
    m_lines = sql.isEmpty() ? QStringList() : sql.split(QLatin1Char('\n'));
}

void Query::setParam(const QString &name, const QVariant &value)
{
    m_params.insert(name.toUpper(), value);
}

QVariant Query::param(const QString &name) const
{
    return m_params.value(name.toUpper());
}

QStringList Query::paramNames() const
{
    return SqlText::parameterNames(sql());
}

QVariant toBindValue(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QVariant(QMetaType::fromType<QString>());
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().toString();
    if (value.metaType() == QMetaType::fromType<bool>())
        return value.toBool() ? QStringLiteral("T") : QStringLiteral("F");
    return value;
}

QSqlQuery Query::run(bool forwardOnly) const
{
    if (!m_db.isOpen())
        throw DatabaseError(QStringLiteral("Нет подключения к базе данных."));
    const SqlText::Positional positional = SqlText::toPositional(sql());
    QSqlQuery query(m_db);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    query.setForwardOnly(forwardOnly);
    if (!query.prepare(positional.sql))
        throw DatabaseError::fromSql(QString(), query.lastError());
    for (const QString &name : positional.parameterNames)
        query.addBindValue(toBindValue(m_params.value(name)));
    if (!query.exec())
        throw DatabaseError::fromSql(QString(), query.lastError());
    return query;
}

QSqlQuery Query::select(bool forwardOnly) const
{
    return run(forwardOnly);
}

int Query::exec() const
{
    QSqlQuery query = run(true);
    return query.numRowsAffected();
}

void Query::prepare() const
{
    if (!m_db.isOpen())
        throw DatabaseError(QStringLiteral("Нет подключения к базе данных."));
    QSqlQuery query(m_db);
    if (!query.prepare(SqlText::toPositional(sql()).sql))
        throw DatabaseError::fromSql(QString(), query.lastError());
}

void SetOrderBy(QStringList &lines, const QString &fields)
{
    for (QString &line : lines)
        if (line.contains(QStringLiteral("ORDER BY")))
            line = QStringLiteral("ORDER BY ") + fields;
}

void SetWhere(QStringList &lines, const QString &condition)
{
    for (QString &line : lines)
        if (line.contains(QStringLiteral("WHERE")))
            line = QStringLiteral("WHERE ") + condition;
}

void SetOrderBy(Query &query, const QString &fields)
{
    SetOrderBy(query.lines(), fields);
}

void SetWhere(Query &query, const QString &condition)
{
    SetWhere(query.lines(), condition);
}
