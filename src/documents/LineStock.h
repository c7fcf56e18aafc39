#pragma once

#include "platform/data/Decimal.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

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
    StockFigures &operator+=(const StockFigures &other);
};

// What the line dialog knows of stock: the document's warehouse on the
// document's date, by goods, unit and parameters, and also by serial. The
// document itself is left out, so its saved lines do not count against
// themselves; its lines in the window are counted by the write-off control.
// Each goods' rows are read from the database the first time they are asked
// for after open(), and only that goods' lines are read, so the figures are
// fresh for the goods shown and a large warehouse costs nothing extra.
class LineStock
{
public:
    void open(const QSqlDatabase &db, int periodId, int warehouseId, const QDate &date, int docId);
    void close();

    struct Key
    {
        int goodsId = -1;
        int unitId = -1;
        int params[4] = {-1, -1, -1, -1};
        QString serial; // blank: all serials together
    };
    StockFigures find(const Key &key) const;
    // The first unit and parameters of a goods that has stock (components take its price).
    StockFigures firstOf(int goodsId) const;

private:
    struct Row
    {
        Key key;
        StockFigures figures;
    };
    const QList<Row> &rowsOf(int goodsId) const;

    bool m_open = false;
    QSqlDatabase m_db;
    int m_periodId = -1, m_warehouseId = -1, m_docId = -1;
    QDate m_date;
    mutable QHash<int, QList<Row>> m_rows; // by goods, in unit, parameters, serial order
};
