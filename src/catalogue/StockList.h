#pragma once

#include <QString>
#include <QStringList>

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

} // namespace StockList
