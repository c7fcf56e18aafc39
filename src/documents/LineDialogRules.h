#pragma once

#include <QStringList>

class Rights;
struct TMyUchetOptions;

// What the line dialog shows and which of its fields the user may type, from
// the document kind, whether the line is a component of an assembly, the
// user's rights and the accounting settings. The dialog only applies it.
struct LineDialogLayout
{
    bool stockShown = false;            // what is in stock (kinds that take goods out)
    bool orderInfoShown = false;        // ordered and free quantities
    bool costsShown = false;            // cost price, cost sum, mark-up
    bool placesShown = false;           // storage places
    bool destinationPlaceShown = false; // the transfer's place at the destination
    bool salesShown = false;            // the sales prices
    bool secondTaxShown = false;
    bool priceKindEditable = false;
    QStringList readOnlyFields;         // fields of the sales prices shown but not typed

    static LineDialogLayout decide(int kind, bool component, const Rights &rights, const TMyUchetOptions &options);
};
