#pragma once

#include "platform/data/DataSet.h"

#include <QDate>

// Stock of one goods, unit, parameters (and serial) at the document's warehouse.
struct StockFigures
{
    bool found = false;
    Decimal kolvoZ, summaZ; // ordered
    Decimal kolvoN, summaN; // on hand
    Decimal kolvoB, summaB; // reserved
    Decimal kolvoS() const { return kolvoN - kolvoB; } // free
    Decimal summaS() const { return summaN - summaB; }
    // Average price; the sum itself when hardly anything is on hand.
    Decimal averagePrice() const;
};

// What the line dialog knows of stock: the document's warehouse on the
// document's date, grouped by goods, unit and parameters, and also by serial.
// The document itself is left out, so its saved lines do not count against
// themselves; its lines in the window are counted by the write-off control.
class LineStock
{
public:
    LineStock();
    void open(int periodId, int warehouseId, const QDate &date, int docId);
    void close();

    struct Key
    {
        int goodsId = -1;
        int unitId = -1;
        int params[4] = {-1, -1, -1, -1};
        QString serial;
    };
    StockFigures find(const Key &key) const;
    // The first row of a goods in any unit (components take its price).
    StockFigures firstOf(int goodsId) const;

    DataSet &grouped() { return m_grouped; }
    DataSet &bySerial() { return m_bySerial; }

private:
    static StockFigures figures(const DataSet &ds, int row);
    DataSet m_grouped;
    DataSet m_bySerial;
};
