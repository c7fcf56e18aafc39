/*
 * Query keeps a statement as lines of text and its parameters in a hash keyed by upper-cased name.
 * Every run turns the named parameters into positional marks through SqlText::toPositional:
 * placeholderFor picks each mark from the value's type, and toBindValue converts the values, bound
 * in the same order. select also plans an exact read: it describes the statement on the server,
 * wraps scaled 64-bit columns in casts to text and keeps that plan until the positional text
 * changes. It then stores a record with the declared types in m_columns. SetOrderBy and SetWhere
 * rewrite whole lines of the text.
 */
#include "Query.h"

#include "DatabaseError.h"
#include "Decimal.h"
#include "SqlText.h"

#include <QRegularExpression>
#include <QSqlError>

// Starts with no text, on the shared connection.
Query::Query()
    : Query(QString(), FirebirdConnection::database())
{
}

// Only the connection's name is kept; database() looks the connection up again on each call.
Query::Query(const QString &sql, const QSqlDatabase &db)
    : m_connectionName(db.connectionName())
{
    setSql(sql);
}

QSqlDatabase Query::database() const
{
    // The false argument means no attempt to open: the connection is returned as it is registered
    // now, invalid if it has been removed.
    return QSqlDatabase::database(m_connectionName, false);
}

void Query::setSql(const QString &sql)
{
    // Empty text gives no lines at all, rather than the single empty line that splitting an empty
    // string would give.
    m_lines = sql.isEmpty() ? QStringList() : sql.split(QLatin1Char('\n'));
}

void Query::setParam(const QString &name, const QVariant &value)
{
    // Stored upper-cased because toPositional upper-cases the names it finds in the text, so "id",
    // "Id" and ":ID" meet on one key.
    m_params.insert(name.toUpper(), value);
}

QVariant Query::param(const QString &name) const
{
    return m_params.value(name.toUpper());
}

QStringList Query::paramNames() const
{
    // Duplicates are dropped here, keeping the order of first appearance.
    return SqlText::parameterNames(sql());
}

QVariant toBindValue(const QVariant &value)
{
    // A null or invalid value becomes a null QVariant of type QString, so the driver still
    // receives a typed NULL.
    if (value.isNull() || !value.isValid())
        return QVariant(QMetaType::fromType<QString>());
    // A Decimal is bound as its text, which the cast written by placeholderFor turns back into
    // NUMERIC on the server.
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().toString();
    if (value.metaType() == QMetaType::fromType<bool>())
        return value.toBool() ? QStringLiteral("T") : QStringLiteral("F");
    return value;
}

QString placeholderFor(const QVariant &value)
{
    // For a Decimal of scale 2, the mark is CAST(CAST(? AS VARCHAR(24)) AS NUMERIC(18,2)). Any
    // other type, including an unset parameter, gets a bare "?".
    if (value.metaType() != QMetaType::fromType<Decimal>())
        return QStringLiteral("?");
    return QStringLiteral("CAST(CAST(? AS VARCHAR(24)) AS NUMERIC(18,%1))").arg(value.value<Decimal>().scale());
}

SqlText::Positional Query::positional() const
{
    // The mark is chosen from the value stored under the upper-cased name. Because a Decimal's
    // scale changes the text, the positional SQL depends on the current values as well as on the
    // lines.
    return SqlText::toPositional(sql(), [this](const QString &name) { return placeholderFor(m_params.value(name)); });
}

QSqlQuery Query::runText(const QString &positionalSql, const QStringList &parameterNames, bool forwardOnly) const
{
    QSqlQuery query(database());
    // Asks the driver to keep exact numbers exact rather than narrowing them where it can.
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    query.setForwardOnly(forwardOnly);
    if (!query.prepare(positionalSql))
        throw DatabaseError::fromSql(QString(), query.lastError());
    // parameterNames lists a name once for each occurrence, so a name used twice is bound twice,
    // in the same order as its marks.
    for (const QString &name : parameterNames)
        query.addBindValue(toBindValue(m_params.value(name)));
    if (!query.exec())
        throw DatabaseError::fromSql(QString(), query.lastError());
    return query;
}

QSqlQuery Query::run(bool forwardOnly) const
{
    if (!database().isOpen())
        throw DatabaseError(QStringLiteral("Нет подключения к базе данных."));
    const SqlText::Positional positional = this->positional();
    return runText(positional.sql, positional.parameterNames, forwardOnly);
}

namespace {

// Only statements that start with SELECT and carry no WITH LOCK or FOR UPDATE clause are wrapped;
// everything else is read as written.
bool isPlainSelect(const QString &sql)
{
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lock(QStringLiteral("\\bWITH\\s+LOCK\\b|\\bFOR\\s+UPDATE\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return select.match(sql).hasMatch() && !lock.match(sql).hasMatch();
}

QString quotedName(const QString &name)
{
    // Embedded quotes are doubled, so a"b becomes "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

// The Firebird driver hands 64-bit scaled integers (NUMERIC(10..18, n), sums
// of them) over through a double, exact only up to 2^53 units: money of 9·10^13
// and more would lose kopecks. A select with such columns is run wrapped, so
// that they come as the server's own text; the statement is described without
// running it, and the wrapping is kept for the next run of the same text.
void Query::planExactRead(const QString &positionalSql) const
{
    // The plan is tied to this text before anything can fail, so a statement that cannot be
    // described or wrapped is not described again on every run. m_exactSql falls back to the text
    // itself.
    m_exactFor = positionalSql;
    m_exactSql = positionalSql;
    m_exactColumns.clear();
    if (!isPlainSelect(positionalSql))
        return;
    const QSqlDatabase db = database();
    const std::optional<QList<StatementColumn>> columns = DescribeColumns(db, positionalSql);
    if (!columns)
        return;
    QStringList outer, inner;
    for (int i = 0; i < columns->size(); ++i) {
        const StatementColumn &column = columns->at(i);
        // Inner columns are renamed C0, C1, … so the outer select can refer to them even when they
        // are unnamed expressions or share a name.
        const QString name = QStringLiteral("C%1").arg(i);
        inner << name;
        QString item = QStringLiteral("KAL_Q.") + name;
        if (column.scaledInt64) {
            item = QStringLiteral("CAST(KAL_Q.%1 AS VARCHAR(24))").arg(name);
            m_exactColumns.insert(i, column);
        }
        // The statement's own alias is put back on the outer column, so the record keeps the names
        // the caller expects.
        if (!column.name.isEmpty())
            item += QStringLiteral(" AS ") + quotedName(column.name);
        outer << item;
    }
    if (m_exactColumns.isEmpty())
        return;
    // Example: for "SELECT A, SUM(B) AS S FROM T" with S a scaled 64-bit column, the result is
    // SELECT KAL_Q.C0 AS "A", CAST(KAL_Q.C1 AS VARCHAR(24)) AS "S" FROM (…) KAL_Q (C0, C1).
    const QString wrapped = QStringLiteral("SELECT %1 FROM (\n%2\n) KAL_Q (%3)")
                                .arg(outer.join(QStringLiteral(", ")), positionalSql, inner.join(QStringLiteral(", ")));
    // A statement the server does not take as a derived table is read as it is.
    if (DescribeColumns(db, wrapped))
        m_exactSql = wrapped;
    else
        m_exactColumns.clear();
}

QSqlQuery Query::select(bool forwardOnly) const
{
    if (!database().isOpen())
        throw DatabaseError(QStringLiteral("Нет подключения к базе данных."));
    const SqlText::Positional positional = this->positional();
    // Planning happens again only when the positional text changes, for example after setSql or
    // when a Decimal parameter's scale changes.
    if (positional.sql != m_exactFor)
        planExactRead(positional.sql);
    QSqlQuery query = runText(m_exactSql, positional.parameterNames, forwardOnly);
    // The record as the statement itself declares the columns read as text.
    m_columns = query.record();
    // Each column read as text gets back its declared shape: double type, scale as precision,
    // length 8 and its table. Only m_columns carries these; the rows still hold text.
    for (auto it = m_exactColumns.constBegin(); it != m_exactColumns.constEnd(); ++it) {
        QSqlField field = m_columns.field(it.key());
        field.setMetaType(QMetaType::fromType<double>());
        field.setPrecision(it->scale);
        field.setLength(8);
        field.setTableName(it->table);
        m_columns.replace(it.key(), field);
    }
    return query;
}

int Query::exec() const
{
    // A statement without rows is run as written, with no exact-read wrapping.
    QSqlQuery query = run(true);
    return query.numRowsAffected();
}

void Query::prepare() const
{
    const QSqlDatabase db = database();
    if (!db.isOpen())
        throw DatabaseError(QStringLiteral("Нет подключения к базе данных."));
    QSqlQuery query(db);
    // Without a mark function every parameter becomes a bare "?", so the statement is prepared
    // without the Decimal casts.
    if (!query.prepare(SqlText::toPositional(sql()).sql))
        throw DatabaseError::fromSql(QString(), query.lastError());
}

void SetOrderBy(QStringList &lines, const QString &fields)
{
    // The match is a case-sensitive substring test, and the whole line is replaced, so anything
    // else on that line is lost.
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
    // Works on the query's own lines through the non-const lines(), so the next run uses the new
    // text.
    SetOrderBy(query.lines(), fields);
}

void SetWhere(Query &query, const QString &condition)
{
    SetWhere(query.lines(), condition);
}
