/*
 * Builds and drives the stock journal's list dataset. sqlLines picks the stored procedure for one
 * warehouse or for all, applySort rewrites the ORDER BY line, and setUp loads the statement, binds
 * the parameters and defines the fields, display handlers and aggregates. reopen, filterByGroup
 * and removeFilter then act on the opened dataset, totalsOf reads its aggregates, and findNearest
 * walks its rows for the quick search. setUp has to run before reopen, because the dataset opens
 * with whatever statement and fields setUp gave it.
 */
#include "StockJournalList.h"

#include "common/NumberFormat.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"

#include <QCollator>

namespace StockJournalList {

QStringList sqlLines(int skladId)
{
    // Only -2 selects the all-warehouses procedure, which takes no warehouse parameter; any other
    // value, -1 included, goes to P_NALICH and needs SKL_ID.
    const QString from = skladId == -2 ? QStringLiteral("FROM P_NALICHALL(:RPERIOD_ID) N ")
                                       : QStringLiteral("FROM P_NALICH(:RPERIOD_ID, :SKL_ID) N ");
    // Three lines, so that the last one, holding ORDER BY alone, can be replaced whole by
    // applySort.
    return {
        QStringLiteral("SELECT N.ELEMENT_ID, N.ELEMENT_ARTIKUL, N.ELEMENT_NAME, N.EDIZM_ID, N.EDIZM_NAME, N.KOLVO, "
                       "N.SUMMA, N.GR_ID, S.NAME AS SKLAD_NAME ")
            + from,
        QStringLiteral("JOIN SLOCAT S ON S.ID=N.SKLAD_ID "),
        QStringLiteral("ORDER BY N.ELEMENT_NAME"),
    };
}

QString orderField(Sort sort)
{
    return sort == Sort::Artikul ? QStringLiteral("N.ELEMENT_ARTIKUL") : QStringLiteral("N.ELEMENT_NAME");
}

QString searchField(Sort sort)
{
    return sort == Sort::Artikul ? QStringLiteral("ELEMENT_ARTIKUL") : QStringLiteral("ELEMENT_NAME");
}

QString searchTitle(Sort sort)
{
    return sort == Sort::Artikul ? QStringLiteral("Артикул") : QStringLiteral("Наименование");
}

void applySort(QStringList &lines, Sort sort)
{
    // Each line containing ORDER BY is replaced whole by the new clause; a list without such a
    // line is left unchanged.
    for (QString &line : lines)
        if (line.contains(QLatin1String("ORDER BY")))
            line = QStringLiteral("ORDER BY ") + orderField(sort);
}

void setUp(DataSet &list, int periodId, int skladId)
{
    list.query().lines() = sqlLines(skladId);
    // Parameters are cleared first, so a SKL_ID bound by an earlier single-warehouse call does not
    // remain once the list switches to -2.
    list.query().clearParams();
    list.query().setParam(QStringLiteral("RPERIOD_ID"), periodId);
    if (skladId != -2)
        list.query().setParam(QStringLiteral("SKL_ID"), skladId);
    // Fields, handlers and aggregates are defined only on the first call; later calls change just
    // the statement and the parameters.
    if (list.fieldCount() > 0)
        return;
    // Each entry gives the name, type, size (string length or decimal places), title, display
    // width (0 keeps the default) and visibility; the ID columns stay hidden.
    const struct { const char *name; FieldType type; int size; const char *label; int width; bool visible; } fields[] = {
        {"ELEMENT_ID", FieldType::Integer, 0, "", 0, false},
        {"ELEMENT_ARTIKUL", FieldType::String, 40, "Артикул", 10, true},
        {"ELEMENT_NAME", FieldType::String, 200, "Наименование", 50, true},
        {"EDIZM_ID", FieldType::Integer, 0, "", 0, false},
        {"EDIZM_NAME", FieldType::String, 15, "Ед.изм.", 0, true},
        {"KOLVO", FieldType::Decimal, 3, "Кол-во", 0, true},
        {"SUMMA", FieldType::Decimal, 2, "Сумма", 0, true},
        {"GR_ID", FieldType::Integer, 0, "", 0, false},
        {"SKLAD_NAME", FieldType::String, 40, "Склад", 25, true},
    };
    for (const auto &def : fields) {
        Field *field = list.addField(QLatin1String(def.name), def.type, def.size);
        field->setDisplayLabel(QString::fromUtf8(def.label));
        field->setVisible(def.visible);
        if (def.width > 0)
            field->setDisplayWidth(def.width);
    }
    list.field(QStringLiteral("SKLAD_NAME"))->setRequired(true);
    list.field(QStringLiteral("KOLVO"))->displayHandler = [](const Field &, const QVariant &value) {
        // A null quantity shows as empty text instead of a zero.
        return value.isNull() ? QString() : NumText3(value.value<Decimal>());
    };
    list.field(QStringLiteral("SUMMA"))->displayHandler = [](const Field &, const QVariant &value) {
        return value.isNull() ? QString() : MoneyText(value.value<Decimal>(), false);
    };
    // Aggregates are taken over the rows the filter lets through, which is what totalsOf reports.
    list.addAggregate(QStringLiteral("SUM_KOLVO"), QStringLiteral("SUM(KOLVO)"));
    list.addAggregate(QStringLiteral("SUM_SUMMA"), QStringLiteral("SUM(SUMMA)"));
    list.addAggregate(QStringLiteral("COUNT"), QStringLiteral("COUNT(ELEMENT_ID)"));
}

void reopen(DataSet &list, const QVariant &goodsId, const QVariant &skladName)
{
    list.close();
    list.open();
    // With a warehouse name both keys must match, because with -2 the same goods appear once per
    // warehouse.
    const bool found = goodsId.isValid()
                       && (skladName.isValid() ? list.locate(QStringLiteral("ELEMENT_ID;SKLAD_NAME"), {goodsId, skladName})
                                               : list.locate(QStringLiteral("ELEMENT_ID"), goodsId));
    if (!found)
        list.first();
}

Totals totalsOf(const DataSet &list, bool showWholeMoney)
{
    Totals totals;
    // A closed or empty list gives three empty strings instead of zero totals.
    if (!list.isActive() || list.isEmpty())
        return totals;
    totals.count = QString::number(list.aggregateValue(QStringLiteral("COUNT")).toInt());
    totals.kolvo = NumText3(list.aggregateValue(QStringLiteral("SUM_KOLVO")).value<Decimal>());
    totals.summa = MoneyText(list.aggregateValue(QStringLiteral("SUM_SUMMA")).value<Decimal>(), showWholeMoney);
    return totals;
}

void filterByGroup(DataSet &list, int groupId)
{
    // An exact GR_ID match, so the goods of subgroups are left out.
    list.setFilter(QStringLiteral("GR_ID=%1").arg(groupId));
    list.setFiltered(true);
    list.first();
}

void removeFilter(DataSet &list)
{
    list.setFiltered(false);
    list.setFilter(QString());
}

bool findNearest(DataSet &list, Sort sort, const QString &text)
{
    if (list.isEmpty())
        return false;
    // The search field follows the sort, so the scan matches the order the list is shown in.
    const Field *field = list.field(searchField(sort));
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (int row = 0; row < list.rowCount(); ++row) {
        // The first row that compares at or after text wins, ignoring case; for rows "Болт",
        // "Гайка", "Шайба" and text "В" the scan stops at "Гайка".
        if (collator.compare(list.valueAt(row, field).toString(), text) >= 0) {
            list.moveTo(row);
            return true;
        }
    }
    // Every value sorts before text, so the last row is the nearest.
    list.last();
    return true;
}

} // namespace StockJournalList
