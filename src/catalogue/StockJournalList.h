#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class DataSet;

// The stock journal's list: every goods item's stock in a working period, per
// goods and unit, at one warehouse or (-2) one row per warehouse. No windows:
// the benchmark opens it alone. ORDER BY stands on a line of its own, because
// sorting rewrites that line.
namespace StockJournalList {

// The statement for the warehouse: P_NALICH for one, P_NALICHALL for all.
QStringList sqlLines(int skladId);

enum class Sort { Artikul, Name };
// "N.ELEMENT_ARTIKUL" or "N.ELEMENT_NAME".
QString orderField(Sort sort);
// The field the quick search looks in, and its title, for the order.
QString searchField(Sort sort);
QString searchTitle(Sort sort);
void applySort(QStringList &lines, Sort sort);

// The list's statement, parameters and fields (exact numbers, titles); the
// dataset opens on the database its query names.
void setUp(DataSet &list, int periodId, int skladId);
// Opens again and stands on the goods with the ID (and the warehouse's name,
// when given), else on the first row.
void reopen(DataSet &list, const QVariant &goodsId, const QVariant &skladName = QVariant());

// The totals below the list, for the rows as shown (a filter counts); all
// three are empty when no row is shown.
struct Totals
{
    QString count;
    QString kolvo;
    QString summa;
};
Totals totalsOf(const DataSet &list, bool showWholeMoney);

// The filter of one goods group (its own goods, not those of its subgroups).
void filterByGroup(DataSet &list, int groupId);
void removeFilter(DataSet &list);

// Moves to the first row whose search field is at or after text (the list is
// in that order); the last row when none is. False on an empty list.
bool findNearest(DataSet &list, Sort sort, const QString &text);

} // namespace StockJournalList
