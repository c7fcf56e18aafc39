#pragma once

#include "FirebirdConnection.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

// A statement kept as lines of text with named parameters (":NAME"), run on a
// connection. Values are always bound, never pasted into the text.
class Query
{
public:
    explicit Query(const QString &sql = QString(),
                   const QSqlDatabase &db = FirebirdConnection::database());

    QSqlDatabase database() const { return m_db; }
    void setDatabase(const QSqlDatabase &db) { m_db = db; }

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

    // Runs a statement that returns rows; exact NUMERIC values come back as text.
    QSqlQuery select(bool forwardOnly = true) const;
    // Runs a statement without rows; returns the number of rows it changed.
    int exec() const;

    // Prepares without running (checks the text against the database).
    void prepare() const;

private:
    QSqlQuery run(bool forwardOnly) const;

    QSqlDatabase m_db;
    QStringList m_lines;
    QHash<QString, QVariant> m_params;
};

// Binds a value in the form Firebird wants: exact decimals as text, NULL typed.
QVariant toBindValue(const QVariant &value);

// Replaces every line that contains "ORDER BY" with "ORDER BY " + fields.
void SetOrderBy(Query &query, const QString &fields);
// Replaces every line that contains "WHERE" with "WHERE " + condition.
void SetWhere(Query &query, const QString &condition);
// The same on plain line lists.
void SetOrderBy(QStringList &lines, const QString &fields);
void SetWhere(QStringList &lines, const QString &condition);
