#pragma once

#include <QString>
#include <QVector>

class Query;

// The documents a goods item occurs in: one row per document, unit and
// parameter set, with the quantity and sum of its lines there. Limited to
// the kinds the user may see and to the warehouse (a transfer counts at both
// ends; -2 all warehouses), and to one period unless every period is asked.
struct GoodsInDocuments
{
    int tovarId = -1;
    QVector<int> kinds;
    int skladId = -2;
    int periodId = -1; // -1: every period

    // Puts the statement and its parameters into query.
    void prepare(Query &query) const;
};
