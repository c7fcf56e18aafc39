#pragma once

#include "LineStock.h"
#include "platform/data/DatabaseError.h"

#include <QString>

class Session;
struct TMyUchetOptions;

// The write-off control: a document may not take from its warehouse more
// than is free there, by quantity and by sum, as the accounting settings say
// (SPISCONTROL, SPISCONTROLSUM). The line dialog asks it for one line; every
// other way a document gets its lines (from another document, from stock, by
// copying) asks it for the whole document before the lines are kept.

// A document not made because the control refused its lines: the windows say
// it as it is, it is no failure of the database.
class WriteOffRefusedError : public DatabaseError
{
public:
    using DatabaseError::DatabaseError;
};

// Whether lines of this kind take goods from stock under the control:
// outgoing kinds but invoices.
bool HasWriteOffControl(int kind);

// What a document may take: free on its date and still free once every later
// document of the period has taken its share, so that no write-off drives the
// stock of a later day below zero. Nothing is free where there is no stock.
struct FreeStock
{
    Decimal quantity;
    Decimal sum;
};
FreeStock FreeFor(const StockFigures &atDate, const StockFigures &atPeriodEnd);
// The date that takes in every document of a period (LineStock::open).
QDate AfterEveryDocument();

// The refusal for one goods, unit and parameter set taking quantity and sum
// where freeQuantity and freeSum are free, or an empty text.
QString WriteOffRefusal(const TMyUchetOptions &settings, const Decimal &freeQuantity, const Decimal &freeSum,
                        const Decimal &quantity, const Decimal &sum, const QString &unit);

// The stored document (read in the caller's transaction) against the stock
// of its warehouse without it: empty, or the first refusal naming its goods.
QString DocumentWriteOffRefusal(const Session &session, int docId);
