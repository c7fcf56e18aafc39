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

// The stock frame's dataset: the lines, the summed quantity and sum as exact
// numbers, and the names of parameters 1..4 looked up by ID in params (the
// goods parameters: ID, NAME).
void setUpDataSet(DataSet &stock, DataSet *params);
// Opens the dataset again (on the database its query has) and stands on the
// goods with the ID, else on the first row.
void reopen(DataSet &stock, const QVariant &goodsId);

} // namespace StockList
