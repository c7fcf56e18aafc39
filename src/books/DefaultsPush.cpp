/*
 * Copies a group's default values from a defaults dataset into the groups or records under it,
 * using SQL UPDATEs. The two factories fix the tables, the descendants procedure, the field list,
 * and whether records are limited to SLUG 'F'. Groups receive every field, while records receive
 * only titled, non-blank ones. The lists and the updates share the same conditions, so a list
 * shows the rows an update touches. :GR is bound to the chosen group in every statement.
 */
#include "DefaultsPush.h"

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/Transaction.h"

#include <QHash>
#include <QSqlQuery>

DefaultsPush::DefaultsPush(const QSqlDatabase &db, QString defaultsTable, QString groupTable, QString recordTable,
                           QString descendants, QList<Field> fields, bool ordinaryRecordsOnly)
    : m_db(db)
    , m_defaultsTable(std::move(defaultsTable))
    , m_groupTable(std::move(groupTable))
    , m_recordTable(std::move(recordTable))
    , m_descendants(std::move(descendants))
    , m_fields(std::move(fields))
    , m_ordinaryOnly(ordinaryRecordsOnly)
{
}

DefaultsPush DefaultsPush::counterparties(const QSqlDatabase &db)
{
    // Only this book limits records to SLUG 'F'. NAME has no title, so it goes to groups only.
    return DefaultsPush(db, QStringLiteral("CAGENTGD"), QStringLiteral("CAGENTGR"), QStringLiteral("CAGENT"),
                        QStringLiteral("GETCHILDREN_CAGENTGR"),
                        {{QStringLiteral("NAME"), QString()},
                         {QStringLiteral("KIND_AG"), QStringLiteral("Тип контрагента")},
                         {QStringLiteral("NDSVAR"), QStringLiteral("Вид НДС")},
                         {QStringLiteral("STAVKANDS"), QStringLiteral("Ставка НДС")},
                         {QStringLiteral("REALIZ_ID"), QStringLiteral("Реализация")}},
                        true);
}

DefaultsPush DefaultsPush::goods(const QSqlDatabase &db)
{
    QList<Field> fields{{QStringLiteral("EAN13"), QString()}, {QStringLiteral("KRNAME"), QString()}, {QStringLiteral("NAME"), QString()},
                        {QStringLiteral("USLUGAF"), QStringLiteral("Услуга")}, {QStringLiteral("DEF_EDIZM_ID"), QStringLiteral("Ед. изм.")},
                        {QStringLiteral("CENA_UCH"), QStringLiteral("Цена учетная")}};
    // Adds PROD_CENA1 through PROD_CENA8, each with a numbered title.
    for (int i = 1; i <= 8; ++i)
        fields << Field{QStringLiteral("PROD_CENA%1").arg(i), QStringLiteral("Цена прод.%1").arg(i)};
    fields << Field{QStringLiteral("PARAM_USEPOS"), QStringLiteral("Параметры")};
    return DefaultsPush(db, QStringLiteral("TOVARGD"), QStringLiteral("TOVARGR"), QStringLiteral("TOVAR"), QStringLiteral("GETCHILDREN_TOVARGR"),
                        fields, false);
}

QString DefaultsPush::groupCondition(bool nested) const
{
    // Nested matches whatever the procedure returns for :GR. Otherwise it matches direct children
    // of the group, excluding the group's own row.
    return nested ? QStringLiteral("GR_ID IN (SELECT ID FROM %1(:GR))").arg(m_descendants)
                  : QStringLiteral("GR_ID IN (SELECT ID FROM %1 WHERE PARENT_ID = :GR AND ID <> :GR)").arg(m_groupTable);
}

QString DefaultsPush::recordCondition(bool nested) const
{
    // Nested adds the group's own records to its descendants' records; otherwise only the group's
    // own records match.
    QString condition = nested ? QStringLiteral("(GR_ID IN (SELECT ID FROM %1(:GR)) OR GR_ID = :GR)").arg(m_descendants)
                               : QStringLiteral("(GR_ID = :GR)");
    if (m_ordinaryOnly)
        condition += QStringLiteral(" AND SLUG = 'F'");
    return condition;
}

// Reads the first two columns of each row as ID and name, in the statement's order.
QList<DefaultsPush::Item> DefaultsPush::list(const QString &sql, int group) const
{
    Query query(sql, m_db);
    query.setParam(QStringLiteral("GR"), group);
    QSqlQuery rows = query.select();
    QList<Item> items;
    while (rows.next())
        items << Item{rows.value(0).toInt(), rows.value(1).toString()};
    return items;
}

QList<DefaultsPush::Item> DefaultsPush::groups(int group, bool nested) const
{
    // The nested form joins the procedure's IDs to the group table to get names, and both forms
    // sort by name.
    return list(nested ? QStringLiteral("SELECT CHL.ID, GRP.NAME FROM %1(:GR) CHL JOIN %2 GRP ON GRP.ID = CHL.ID\nORDER BY GRP.NAME")
                             .arg(m_descendants, m_groupTable)
                       : QStringLiteral("SELECT ID, NAME FROM %1 WHERE PARENT_ID = :GR AND ID <> :GR\nORDER BY NAME").arg(m_groupTable),
                group);
}

QList<DefaultsPush::Item> DefaultsPush::records(int group, bool nested) const
{
    return list(QStringLiteral("SELECT ID, NAME FROM %1 WHERE %2\nORDER BY NAME").arg(m_recordTable, recordCondition(nested)), group);
}

// Lists the titles of the fields intoRecords would write: titled fields whose default is not
// blank.
QStringList DefaultsPush::recordFieldTitles(const DataSet &defaults) const
{
    QStringList titles;
    for (const Field &field : m_fields)
        if (!field.title.isEmpty() && !defaults.field(field.name)->asString().trimmed().isEmpty())
            titles << field.title;
    return titles;
}

int DefaultsPush::update(const QString &table, const QString &condition, int group, const DataSet &defaults, bool skipEmpty) const
{
    QStringList assignments;
    QHash<QString, QVariant> values;
    for (const Field &field : m_fields) {
        if (skipEmpty && field.title.isEmpty())
            continue; // the records take only the fields with a title
        const ::Field *source = defaults.field(field.name);
        // A value of only spaces counts as empty.
        const bool empty = source->isNull() || source->asString().trimmed().isEmpty();
        if (empty && skipEmpty)
            continue;
        assignments << QStringLiteral("%1 = :V_%1").arg(field.name);
        // For groups, an empty default is written as NULL and clears the target. For records, such
        // a field is skipped and keeps its value. For example, KIND_AG "  " nulls the groups but
        // leaves the records alone.
        values.insert(QStringLiteral("V_") + field.name, empty ? QVariant() : source->value());
    }
    // When nothing is to be written, no statement runs and 0 is returned.
    if (assignments.isEmpty())
        return 0;
    // Value parameters are named V_ plus the field, such as V_NDSVAR, so they never clash with
    // :GR.
    Query query(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, assignments.join(QStringLiteral(", ")), condition), m_db);
    query.setParam(QStringLiteral("GR"), group);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        query.setParam(it.key(), it.value());
    // Each update runs in its own transaction, committed after exec returns.
    Transaction transaction(m_db);
    const int changed = query.exec();
    transaction.commit();
    return changed;
}

int DefaultsPush::intoGroups(int group, bool nested, const DataSet &defaults) const
{
    // Group defaults are written into the defaults table, matched by GR_ID.
    return update(m_defaultsTable, groupCondition(nested), group, defaults, false);
}

int DefaultsPush::intoRecords(int group, bool nested, const DataSet &defaults) const
{
    // Records are written in their own table, under the record condition and skipping empty
    // values.
    return update(m_recordTable, recordCondition(nested), group, defaults, true);
}
