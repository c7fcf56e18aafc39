#pragma once

#include "platform/data/DataSet.h"

#include <QDate>
#include <QHash>
#include <QString>

class Session;

// The sheet of a stocktake: the book stock of a warehouse on a date, per
// goods, unit, parameters and storage place (P_NALICHD), with the counted
// quantity of each row (FAKT, empty until counted: an empty count is no
// difference) and the difference (RAZN = FAKT - KOLVO). Only FAKT is edited;
// nothing of the sheet is ever written back.
class StocktakeSheet
{
public:
    explicit StocktakeSheet(Session &session);

    // Reads the book stock of the warehouse on the date (after its documents).
    void load(int skladId, const QDate &date);
    DataSet &rows() { return m_rows; }
    int skladId() const { return m_skladId; }
    QDate date() const { return m_date; }

    // Counts by goods (a file of counts): each goods item's count fills its rows
    // in list order up to their book quantity, and what is left goes to its last
    // row; a goods item without a row gets one (its default unit, at the
    // warehouse itself, valued at its accounting price). Rows of other goods
    // keep their counts.
    void setCountsByGoods(const QHash<int, Decimal> &counts);

    // The rows whose count differs from the book.
    int differenceCount() const;

private:
    void addRowFor(int goodsId, const Decimal &count);

    Session &m_session;
    DataSet m_rows;
    int m_skladId = -1;
    QDate m_date;
};
