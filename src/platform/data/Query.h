#pragma once

#include "FirebirdConnection.h"
#include "SqlText.h"
#include "StatementColumns.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

// A statement kept as lines of text with named parameters (":NAME"), run on a
// connection. Values are always bound, never pasted into the text.
class Query
{
public:
    // A dataset's query: on the programs' shared connection until setDatabase.
    Query();
    Query(const QString &sql, const QSqlDatabase &db);

    // The connection as it stands now (invalid when it is not there).
    QSqlDatabase database() const;
    void setDatabase(const QSqlDatabase &db) { m_connectionName = db.connectionName(); }

    // The text as lines; windows replace whole lines (see SetOrderBy, SetWhere).
    QStringList &lines() { return m_lines; }
    const QStringList &lines() const { return m_lines; }
    void setSql(const QString &sql);
    QString sql() const { return m_lines.join(QLatin1Char('\n')); }

    // Parameter names are case-insensitive; a parameter never set is NULL.
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    void clearParams() { m_params.clear(); }
    QStringList paramNames() const;

    // Runs a statement that returns rows; exact NUMERIC values come back as text,
    // over the whole range of a 64-bit column.
    QSqlQuery select(bool forwardOnly = true) const;
    // The columns of the last select as the statement itself declares them
    // (names, types, scales, tables): select()'s own record may show the
    // 64-bit NUMERIC columns as text.
    QSqlRecord columns() const { return m_columns; }
    // Runs a statement without rows; returns the number of rows it changed.
    int exec() const;

    // Prepares without running (checks the text against the database).
    void prepare() const;

private:
    QSqlQuery run(bool forwardOnly) const;
    QSqlQuery runText(const QString &positionalSql, const QStringList &parameterNames, bool forwardOnly) const;
    SqlText::Positional positional() const;
    void planExactRead(const QString &positionalSql) const;

    // The connection's name, not a copy of it: a query that a data module keeps
    // must not hold the connection past a disconnect, and runs on the
    // connection of that name once it is opened again.
    QString m_connectionName;
    QStringList m_lines;
    QHash<QString, QVariant> m_params;
    // The last select's columns, and the statement that reads it exactly.
    mutable QSqlRecord m_columns;
    mutable QString m_exactFor;
    mutable QString m_exactSql;
    mutable QHash<int, StatementColumn> m_exactColumns; // read as text, by column
};

// Binds a value in the form Firebird wants: exact decimals as text, NULL typed.
QVariant toBindValue(const QVariant &value);
// The placeholder a value is bound through: "?", or for an exact decimal a
// text parameter the server turns into NUMERIC of the value's own scale (the
// driver would pass a NUMERIC parameter through a double, losing kopecks of
// large sums).
QString placeholderFor(const QVariant &value);

// Replaces every line that contains "ORDER BY" with "ORDER BY " + fields.
void SetOrderBy(Query &query, const QString &fields);
// Replaces every line that contains "WHERE" with "WHERE " + condition.
void SetWhere(Query &query, const QString &condition);
// The same on plain line lists.
void SetOrderBy(QStringList &lines, const QString &fields);
void SetWhere(QStringList &lines, const QString &condition);
