#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The statement of the journal of documents and the decisions about its rows:
// the lines of the query, the line that limits it to the kinds the user may
// see, the orderings, and the group tabs with their row filters.
// Period and warehouse are the parameters PER_ID and SKLAD_ID; the text only
// ever holds the program's own kind numbers.
namespace JournalQuery {

// The query as the window keeps it, one entry per line.
QStringList BaseLines();

// The condition SetWhere puts after "WHERE " (line 8): the kinds the user may
// see. With no kind at all the journal lists nothing, and the statement stays
// valid SQL (no empty IN list).
QString KindsCondition(const QVector<int> &kinds);
// The base lines with that condition put in; the ordering as given.
QStringList LinesForKinds(const QVector<int> &kinds);

enum class SortOrder { DateNumber, NumberDate, CreatorDateNumber, DeliveryDate, DopInf };
inline constexpr int kSortOrderCount = 5;

// The ordering that goes after "ORDER BY " and the caption of its menu item.
QString OrderFields(SortOrder order);
QString SortCaption(SortOrder order);

// The group tabs: 0 all documents, 1 receipts, 2 issues, 3 sales, 4 transfers,
// 5 transfers from other warehouses, 6 opening balances, 7 settlements,
// 8 cash, 9 assembly.
inline constexpr int kTabCount = 10;
inline constexpr int kTabAll = 0;
inline constexpr int kTabTransfers = 4;
inline constexpr int kTabTransfersIn = 5;

// The language key and the Russian caption of a tab.
QString TabKey(int tab);
QString TabRussianCaption(int tab);
// The caption in the interface language.
QString TabCaption(int tab);

// The row filter of a tab over the journal's dataset; skladId is the current
// warehouse (-2 all warehouses).
QString TabFilter(int tab, int skladId);

// The tab a new document of kind belongs to; -1 for orders and their resets,
// which are listed only under "all documents".
int TabOfKind(int kind);

// The tab that a new document of kind makes the journal show: its own tab
// when the journal shows a group, unchanged on the first tab and for orders.
int TabAfterCreating(int currentTab, int kind);

// Transfers from other warehouses have no meaning while all warehouses are
// chosen: the tab then stays empty and says why.
bool TabEmptyForAllWarehouses(int tab, int skladId);
QString AllWarehousesTabMessage();

} // namespace JournalQuery
