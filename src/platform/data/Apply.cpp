/*
 * Turns each dataset's pending changes into INSERT, UPDATE and DELETE statements against its
 * update table and runs them in one transaction. applyUpdates posts open edits, opens the
 * transaction, runs before, makes one RowWriter per dataset that has changes and writes each
 * change in the order pendingChanges gives. It then runs after and commits. Any refusal throws
 * ApplyError before the commit, and change logs are merged only once the commit has succeeded.
 */
#include "Apply.h"

#include "DataSet.h"
#include "Query.h"
#include "SqlText.h"
#include "Transaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

QString quoted(const QString &identifier)
{
    // Upper-cases the name before quoting, so "name" becomes "NAME" and matches a name the server
    // keeps in upper case.
    return QLatin1Char('"') + identifier.toUpper() + QLatin1Char('"');
}

bool comparable(const Field *field)
{
    return field->type() != FieldType::Blob && field->type() != FieldType::Memo;
}

bool sameStored(const QVariant &a, const QVariant &b)
{
    // A null equals only another null, so a change from null to zero still counts as a change.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

// A readable account of a row for messages: its key-like values first.
QString describeRow(const QList<Field *> &fields, const QVector<QVariant> &values)
{
    QStringList parts;
    for (const Field *f : fields) {
        const QVariant v = values.value(f->index());
        parts << f->name() + QLatin1Char('=') + (v.isNull() ? QStringLiteral("NULL") : f->editTextOf(v));
        // Stops after four columns, taken in the given order; a null shows as NULL.
        if (parts.size() == 4)
            break;
    }
    return parts.join(QStringLiteral(", "));
}

// Builds and runs the statement for one change of one dataset, reusing the column list fixed in
// the constructor for every change of that dataset.
class RowWriter
{
public:
    RowWriter(DataSet *dataSet, const QSqlDatabase &db)
        : m_dataSet(dataSet), m_db(db), m_table(dataSet->updateTable())
    {
        // The table name is pasted into the statement text, so anything but a plain identifier is
        // refused before any SQL is built.
        if (!SqlText::isPlainIdentifier(m_table))
            throw DatabaseError(QStringLiteral("Набор данных %1: не задана таблица для сохранения.").arg(dataSet->objectName()));
        for (Field *f : dataSet->fields()) {
            if (!f->inUpdate())
                continue;
            // Columns read from other tables of a join, and expressions, stay behind.
            if (f->readFromStatement() && f->originTable() != m_table)
                continue;
            // Column names are pasted too; a field whose name is not a plain identifier is left
            // out quietly.
            if (!SqlText::isPlainIdentifier(f->name()))
                continue;
            m_columns << f;
        }
        if (m_columns.isEmpty())
            throw DatabaseError(QStringLiteral("Набор данных %1: нет полей таблицы %2.").arg(dataSet->objectName(), m_table));
    }

    void write(const DataSet::PendingChange &change)
    {
        QStringList parts;
        QVariantList values;
        QString sql;
        using Kind = DataSet::PendingChange::Kind;
        if (change.kind == Kind::Insert) {
            QStringList marks;
            for (const Field *f : std::as_const(m_columns)) {
                parts << quoted(f->name());
                marks << placeholderFor(change.values.at(f->index()));
                values << change.values.at(f->index());
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(m_table), parts.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        } else {
            if (change.kind == Kind::Update) {
                for (const Field *f : std::as_const(m_columns)) {
                    // Only changed columns enter SET. For a change of NAME alone among ID and
                    // NAME, values hold the new NAME, then the old ID and the old NAME from the
                    // WHERE below, in the order of their marks.
                    if (sameStored(change.values.at(f->index()), change.original.at(f->index())))
                        continue;
                    parts << quoted(f->name()) + QStringLiteral(" = ") + placeholderFor(change.values.at(f->index()));
                    values << change.values.at(f->index());
                }
                // When every column compares equal no statement runs, and the row count check is
                // skipped as well.
                if (parts.isEmpty())
                    return;
                sql = QStringLiteral("UPDATE %1 SET %2").arg(quoted(m_table), parts.join(QStringLiteral(", ")));
            } else {
                sql = QStringLiteral("DELETE FROM %1").arg(quoted(m_table));
            }
            // Update and delete find the row by every original value except blobs and memos, using
            // IS NULL for nulls, since = never matches a null.
            QStringList where;
            for (const Field *f : std::as_const(m_columns)) {
                if (!comparable(f))
                    continue;
                const QVariant old = change.original.at(f->index());
                if (old.isNull()) {
                    where << quoted(f->name()) + QStringLiteral(" IS NULL");
                } else {
                    where << quoted(f->name()) + QStringLiteral(" = ") + placeholderFor(old);
                    values << old;
                }
            }
            sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        }

        QSqlQuery query(m_db);
        // Throws ApplyError naming the table, some values of the row (new ones for an insert,
        // original ones otherwise), the kind of change and the reason.
        const auto refuse = [&](const QString &reason, const QString &server) {
            const QString what = change.kind == Kind::Insert ? QStringLiteral("добавлена")
                                 : change.kind == Kind::Update ? QStringLiteral("изменена")
                                                               : QStringLiteral("удалена");
            const QString message = QStringLiteral("Запись таблицы %1 (%2) не %3: %4")
                                        .arg(m_table, describeRow(m_columns, change.kind == Kind::Insert ? change.values : change.original), what, reason);
            throw ApplyError(message, server, m_dataSet, change);
        };
        const auto refuseBy = [&](const QSqlError &error) {
            // The plain message is preferred when one can be extracted; the raw server text is
            // kept either way.
            const QString plain = PlainServerMessage(error.databaseText());
            refuse(plain.isEmpty() ? error.databaseText() : plain, error.databaseText());
        };
        if (!query.prepare(sql))
            refuseBy(query.lastError());
        // Bound by position, so values must keep the order of the marks built above.
        for (const QVariant &value : std::as_const(values))
            query.addBindValue(toBindValue(value));
        if (!query.exec())
            refuseBy(query.lastError());
        const int affected = query.numRowsAffected();
        // An update or delete must match exactly one row. Zero means the row changed since it was
        // read; more than one means duplicates, already touched, and the throw skips the commit.
        if (change.kind != Kind::Insert && affected != 1) {
            // The driver answers -1 when it could not learn the count: the connection is gone.
            const QString reason = affected == 0
                ? QStringLiteral("запись изменена или удалена другим пользователем. Обновите данные и повторите.")
                : affected < 0 ? QStringLiteral("связь с базой данных прервана. Подключитесь заново и повторите.")
                               : QStringLiteral("найдено несколько одинаковых записей.");
            refuse(reason, reason);
        }
    }

private:
    DataSet *m_dataSet;
    QSqlDatabase m_db;
    QString m_table;
    QList<Field *> m_columns;
};

} // namespace

void applyUpdates(const QList<DataSet *> &dataSets, const QSqlDatabase &db, const std::function<void()> &before,
                  const std::function<void()> &after)
{
    // Open edits are posted before the transaction begins, so their rows are among the pending
    // changes.
    for (DataSet *dataSet : dataSets)
        if (dataSet->isEditing())
            dataSet->post();

    Transaction transaction(db);
    if (before) {
        before();
        // before may change the datasets, so edits it leaves open are posted again before the
        // changes are read.
        for (DataSet *dataSet : dataSets)
            if (dataSet->isEditing())
                dataSet->post();
    }
    for (DataSet *dataSet : dataSets) {
        const QList<DataSet::PendingChange> changes = dataSet->pendingChanges();
        if (changes.isEmpty())
            continue;
        // Made only for datasets with changes, so a dataset with none needs no update table.
        RowWriter writer(dataSet, db);
        for (const DataSet::PendingChange &change : changes)
            writer.write(change);
    }
    if (after)
        after();
    transaction.commit();
    // Reached only after a successful commit; a throw above leaves every change log unmerged.
    for (DataSet *dataSet : dataSets)
        dataSet->mergeChangeLog();
}
