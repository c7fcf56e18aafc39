#pragma once

#include "platform/data/DatabaseError.h"
#include "platform/data/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>

class DataSet;
class DocumentDesk;
class Session;

// One line of a stocktake document: a batch's surplus or shortage at book cost.
struct StocktakeLine
{
    int goodsId = -1;
    int edizmId = -1;
    int params[4] = {-1, -1, -1, -1};
    int slocatId = -1;
    Decimal kolvo; // positive
    Decimal cena;
    Decimal summa;
};

// What a stocktake writes: a "Ввод остатков на склад" of the surpluses and a
// "Списание остатков со склада" of the shortages; an empty list makes no document.
struct StocktakePlan
{
    QList<StocktakeLine> surpluses;
    QList<StocktakeLine> shortages;
    // Every counted batch with the book quantity the count was set against
    // (in kolvo): posting refuses when the book has moved since.
    QList<StocktakeLine> counted;

    bool isEmpty() const { return surpluses.isEmpty() && shortages.isEmpty(); }
    Decimal surplusSum() const;
    Decimal shortageSum() const;

    // The differences of a stocktake sheet's rows (counted ones only).
    static StocktakePlan of(const DataSet &sheet);
};

// The book value of part of a batch: the batch's sum in the share of the
// quantity (rounded once, half to even); the whole sum when the part is the
// whole batch. A batch without quantity is valued at the fallback price.
Decimal BookValueOf(const Decimal &part, const Decimal &bookKolvo, const Decimal &bookSumma, const Decimal &fallbackPrice);

// A stocktake that may not be posted, said as it is.
class StocktakeRefusedError : public DatabaseError
{
public:
    using DatabaseError::DatabaseError;
};

struct StocktakeResult
{
    int surplusDocId = -1;
    int shortageDocId = -1;
};

// Stores the plan's documents at the current warehouse on the date, in one
// transaction, numbered as new documents are. Refused (StocktakeRefusedError,
// nothing stored) without the right to create a needed kind, at all
// warehouses, without the right to create documents at the warehouse, on a
// date outside the current period, in a period closed meanwhile, when the book
// stock of a counted batch is no longer what the sheet showed, or when a
// write-off would leave a later document short. The desk (if any) hears of
// each new document.
StocktakeResult PostStocktake(Session &session, const QDate &date, const StocktakePlan &plan, DocumentDesk *desk = nullptr);
