/*
 * Calls a stored procedure whose name is checked as a plain identifier and pasted into the SQL
 * text. The declared input names come from the system tables and are cached for the life of the
 * process. Values are bound by position in declared order, so a value set under a name the
 * procedure does not declare is never passed. execute stores the first result row's outputs under
 * upper-cased names, and select goes through Query so scaled 64-bit columns are read exactly.
 */
#include "StoredProc.h"

#include "DatabaseError.h"
#include "Query.h"
#include "SqlText.h"

#include <QSqlError>
#include <QSqlRecord>

namespace {
QHash<QString, QStringList> &inputCache()
{
    // A single cache shared by every StoredProc for the life of the process; entries are never
    // removed.
    static QHash<QString, QStringList> cache;
    return cache;
}
} // namespace

StoredProc::StoredProc(const QString &name, const QSqlDatabase &db)
    : m_name(name.trimmed().toUpper())
    , m_connectionName(db.connectionName())
{
    // The name is checked here because it goes into the SQL text unquoted and unbound.
    if (!SqlText::isPlainIdentifier(m_name))
        throw DatabaseError(QStringLiteral("Недопустимое имя процедуры: %1").arg(name));
}

QSqlDatabase StoredProc::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

void StoredProc::setParam(const QString &name, const QVariant &value)
{
    m_inputs.insert(name.toUpper(), value);
}

QStringList StoredProc::inputNames() const
{
    // The file path tells two databases apart behind connections of the same name.
    const QSqlDatabase db = database();
    // The key has the form connection|file|PROCEDURE, so the same connection name reopened on
    // another file gets its own entry.
    const QString key = m_connectionName + QLatin1Char('|') + db.databaseName() + QLatin1Char('|') + m_name;
    auto &cache = inputCache();
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;

    // A parameter type of 0 selects the inputs; ordering by parameter number gives the order the
    // procedure expects.
    Query query(QStringLiteral("SELECT TRIM(RDB$PARAMETER_NAME) FROM RDB$PROCEDURE_PARAMETERS\n"
                               "WHERE RDB$PROCEDURE_NAME = :NAME AND RDB$PARAMETER_TYPE = 0\n"
                               "ORDER BY RDB$PARAMETER_NUMBER"),
                db);
    query.setParam(QStringLiteral("NAME"), m_name);
    QSqlQuery rows = query.select();
    QStringList names;
    while (rows.next())
        names << rows.value(0).toString();
    // An empty list is cached as well, so a procedure without inputs, or an unknown name, is not
    // looked up again.
    cache.insert(key, names);
    return names;
}

QString StoredProc::callArguments() const
{
    const QStringList inputs = inputNames();
    if (inputs.isEmpty())
        return QString();
    QStringList marks;
    for (const QString &input : inputs)
        marks << placeholderFor(m_inputs.value(input));
    return QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void StoredProc::bindInputs(QSqlQuery &query) const
{
    // Walks the same declared order as callArguments, so each value lands on its own mark.
    for (const QString &input : inputNames())
        query.addBindValue(toBindValue(m_inputs.value(input)));
}

void StoredProc::execute()
{
    const QSqlDatabase db = database();
    if (!db.isOpen())
        throw DatabaseError(QStringLiteral("Нет подключения к базе данных."));
    QSqlQuery query(db);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // Example: inputs A and B, with B a Decimal of scale 2, give "EXECUTE PROCEDURE P(?,
    // CAST(CAST(? AS VARCHAR(24)) AS NUMERIC(18,2)))".
    if (!query.prepare(QStringLiteral("EXECUTE PROCEDURE ") + m_name + callArguments()))
        throw DatabaseError::fromSql(QString(), query.lastError());
    bindInputs(query);
    if (!query.exec())
        throw DatabaseError::fromSql(QString(), query.lastError());
    // The outputs are cleared only after a successful exec; if execute throws, the previous
    // outputs remain.
    m_outputs.clear();
    // Only the first row is read; each of its fields is stored under its upper-cased name.
    if (query.next()) {
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            m_outputs.insert(record.fieldName(i).toUpper(), query.value(i));
    }
}

QVariant StoredProc::output(const QString &name) const
{
    // Looked up upper-cased to match the keys written by execute; a missing name throws instead of
    // returning NULL.
    auto it = m_outputs.constFind(name.toUpper());
    if (it == m_outputs.constEnd())
        throw DatabaseError(QStringLiteral("Процедура %1 не вернула значение %2.").arg(m_name, name));
    return *it;
}

QSqlQuery StoredProc::select(bool forwardOnly) const
{
    // Through a query, so that its money columns are read exactly as well.
    QStringList names;
    for (const QString &input : inputNames())
        names << QLatin1Char(':') + input;
    // Example: inputs A and B give "SELECT * FROM P(:A, :B)"; a procedure without inputs gives
    // "SELECT * FROM P".
    Query query(QStringLiteral("SELECT * FROM ") + m_name
                    + (names.isEmpty() ? QString() : QLatin1Char('(') + names.join(QStringLiteral(", ")) + QLatin1Char(')')),
                database());
    for (const QString &input : inputNames())
        query.setParam(input, m_inputs.value(input));
    return query.select(forwardOnly);
}

int nextId(const QString &procedureName, const QString &outputName, const QSqlDatabase &db)
{
    StoredProc proc(procedureName, db);
    proc.execute();
    const QVariant value = proc.output(outputName);
    bool ok = false;
    // A NULL or non-numeric output makes toInt fail, which throws rather than returning 0.
    const int id = value.toInt(&ok);
    if (!ok)
        throw DatabaseError(QStringLiteral("Процедура %1 не выдала идентификатор.").arg(procedureName));
    return id;
}
