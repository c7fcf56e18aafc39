#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class DataSet;

// The stock list of a warehouse on a date, as the stock frame reads it: goods summed
// per unit, parameters and storage place, rows whose quantity and sum are both zero
// left out. ORDER BY stands on a line of its own, because sorting rewrites that line.
namespace StockList {

QStringList sqlLines();

enum class Sort { Artikul, Name, Kolvo };
// "artikul", "name" or "kolvo": the ORDER BY of each choice (KOLVO is the summed quantity).
QString sortKey(Sort sort);
// The lines with the ORDER BY line replaced.
void applySort(QStringList &lines, Sort sort);

// The storage places with their full names (ID, NAME). The stock rows name
// their place through it, so each place is named once, not once a row.
QString placesSql();

// The stock frame's dataset: the lines, the summed quantity and sum as exact
// numbers, the names of parameters 1..4 looked up by ID in params (the goods
// parameters: ID, NAME) and the place's name (SLOCAT_NAME) in places.
void setUpDataSet(DataSet &stock, DataSet *params, DataSet *places);
// Opens the places and the dataset again (on the database its query has) and
// stands on the goods with the ID, else on the first row.
void reopen(DataSet &stock, DataSet &places, const QVariant &goodsId);

} // namespace StockList
