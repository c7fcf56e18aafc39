/*
 * Helpers that read integer results from SQL, move a Firebird generator forward, and reopen or
 * partly refresh a DataSet while keeping its current row. The reopen helpers read the current
 * row's key before closing, because close clears every row, and locate that key again after open.
 * RefreshRowsById wraps the dataset's own statement as a subquery filtered by ID. It copies the
 * fresh data values into the matching rows, then merges the change log so the copied values count
 * as loaded rather than pending.
 */
#include "DataRoutines.h"

#include "DataSet.h"
#include "DatabaseError.h"
#include "Query.h"
#include "SqlText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
int columnIndex(const QSqlQuery &rows, const QString &column)
{
    // A column that is not in the result is an error here. A negative index would otherwise reach
    // QSqlQuery::value and give an invalid value for every row.
    const int index = rows.record().indexOf(column);
    if (index < 0)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(column));
    return index;
}
} // namespace

IdList LoadIdList(const Query &query, const QString &column)
{
    QSqlQuery rows = query.select();
    const int index = columnIndex(rows, column);
    IdList result;
    QStringList parts;
    while (rows.next()) {
        // Null values are skipped, so neither list gets an entry for them: rows 1, NULL, 3 give
        // ids {1,3} and text "1,3".
        if (rows.value(index).isNull())
            continue;
        const int id = rows.value(index).toInt();
        result.ids << id;
        parts << QString::number(id);
    }
    result.text = parts.join(QLatin1Char(','));
    return result;
}

IdList LoadIdList(const QSqlDatabase &db, const QString &sql, const QString &column)
{
    return LoadIdList(Query(sql, db), column);
}

int GetSingleInt(const Query &query, const QString &column)
{
    QSqlQuery rows = query.select();
    const int index = columnIndex(rows, column);
    // Only the first row is read. Having no row gives 0, and so does a null value, since toInt of
    // a null QVariant is 0.
    return rows.next() ? rows.value(index).toInt() : 0;
}

int GetSingleInt(const QSqlDatabase &db, const QString &sql, const QString &column)
{
    return GetSingleInt(Query(sql, db), column);
}

void AdvanceGeneratorPast(const QSqlDatabase &db, const QString &generator, qint64 largest)
{
    if (!SqlText::isPlainIdentifier(generator))
        throw DatabaseError(QStringLiteral("Недопустимое имя генератора: %1").arg(generator));
    // The generator name is spliced into the statement text rather than bound, which is why it is
    // checked first.
    QSqlQuery query(db);
    // GEN_ID with step 0 reads the generator without changing it, and a nonzero step adds to it
    // and returns the new value. If the current value is 90 and largest is 100, GEN_ID(g, 10) sets
    // it to 100, so the next value drawn is 101.
    const auto value = [&](qint64 step) {
        if (!query.exec(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator).arg(step)) || !query.next())
            throw DatabaseError(QStringLiteral("Генератор %1 не передвинут: %2").arg(generator, query.lastError().text()),
                                query.lastError().databaseText());
        return query.value(0).toLongLong();
    };
    const qint64 current = value(0);
    // A generator already at or above largest is left alone.
    if (current < largest)
        value(largest - current);
}

bool IntArrayContains(const QVector<int> &values, int value)
{
    return values.contains(value);
}

void Reopen(DataSet &dataSet)
{
    dataSet.close();
    dataSet.open();
}

void ReopenKeepField(DataSet &dataSet, const QString &fieldName)
{
    // With no field named, a closed dataset or no rows, there is nothing to keep, so this is a
    // plain reopen.
    if (fieldName.isEmpty() || !dataSet.isActive() || dataSet.isEmpty()) {
        Reopen(dataSet);
        return;
    }
    // The value is read before Reopen because close clears the rows. If no row has it afterwards,
    // locate fails and open's first row stays current.
    const QVariant kept = dataSet.value(fieldName);
    Reopen(dataSet);
    if (!kept.isNull())
        dataSet.locate(fieldName, kept);
}

void ReopenKeepId(DataSet &dataSet)
{
    ReopenKeepField(dataSet, QStringLiteral("ID"));
}

void RefreshRowsById(DataSet &dataSet, const QList<int> &ids)
{
    if (!dataSet.isActive() || ids.isEmpty())
        return;
    QStringList statement;
    // Lines starting with ORDER BY are dropped; the outer query picks a single row by ID, so order
    // is of no use there.
    for (const QString &line : dataSet.query().lines())
        if (!line.trimmed().startsWith(QLatin1String("ORDER BY"), Qt::CaseInsensitive))
            statement << line;
    DataSet fresh;
    fresh.query().setDatabase(dataSet.query().database());
    // The statement is built once and reopened for each id with a new ID parameter.
    fresh.query().setSql(QStringLiteral("SELECT * FROM (") + statement.join(QLatin1Char('\n'))
                         + QStringLiteral(") R WHERE R.ID = :ID"));
    // The current ID is taken before the loop, because every locate in it moves the current row.
    const QVariant kept = dataSet.isEmpty() ? QVariant() : dataSet.value(QStringLiteral("ID"));
    // While controls are disabled, views get no per-row signals. They get one layoutReset when
    // enableControls runs.
    dataSet.disableControls();
    for (int id : ids) {
        fresh.close();
        fresh.query().setParam(QStringLiteral("ID"), id);
        fresh.open();
        // An id whose row is gone from the database, or that this dataset never held, is skipped.
        if (fresh.isEmpty() || !dataSet.locate(QStringLiteral("ID"), id))
            continue;
        dataSet.edit();
        // Only data fields are copied. Post recalculates calculated fields, and lookup fields are
        // derived on each read.
        for (const Field *field : dataSet.fields())
            if (field->kind() == FieldKind::Data)
                if (const Field *source = fresh.findField(field->name()))
                    dataSet.setValue(field->name(), source->value());
        dataSet.post();
    }
    // mergeChangeLog resets the status of every row and clears the deleted list, not only the
    // refreshed rows, so the copied values are no longer seen as pending.
    dataSet.mergeChangeLog();
    if (!kept.isNull())
        dataSet.locate(QStringLiteral("ID"), kept);
    dataSet.enableControls();
}

void ReopenParamGroup(DataSet &dataSet, const DataSet &master, bool byGroup)
{
    // The current ID is read before close, which empties the dataset.
    const QVariant kept = dataSet.isActive() && !dataSet.isEmpty() ? dataSet.value(QStringLiteral("ID")) : QVariant();
    dataSet.close();
    // PAR_GR becomes -1 when the switch is off, and also when the master is closed or has no row.
    const QVariant group = byGroup && master.isActive() && !master.isEmpty() ? master.value(QStringLiteral("ID")) : QVariant(-1);
    dataSet.query().setParam(QStringLiteral("PAR_GR"), group);
    dataSet.open();
    if (!kept.isNull())
        dataSet.locate(QStringLiteral("ID"), kept);
}
