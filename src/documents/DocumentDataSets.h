#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class DataSet;
class Decimal;
class QVariant;
class Session;

// The fields, labels and display of a document's three datasets: the header,
// the goods lines and the component lines (their statements are
// DocumentStatements').

// The MOVES columns a line writes back (the lines are read through a procedure).
const QStringList &MovesColumns();

// Lookups of the header in the shared lookups and the users list.
void DefineHeaderFields(Session &session, DataSet &doc, DataSet &users);

// What the calculated line fields need from the editor.
struct LineCalcContext
{
    std::function<int()> ndsVariant;       // the header's NDSVDOC
    std::function<int()> salesPriceNumber; // 1..8 chosen for a printed form, else -1
};

// Calculated and lookup fields with their labels; call before the first open.
void DefineLineFields(Session &session, DataSet &lines, const LineCalcContext &context);
void DefineComponentFields(Session &session, DataSet &components);

// After the first open: labels, display and entry of stored fields, and the
// MOVES origin of the columns the procedure returns.
void SetupLineDisplay(Session &session, DataSet &lines, bool components);
void SetupHeaderDisplay(Session &session, DataSet &doc);

// A stored value as a Decimal: the value itself, or its text parsed; NULL and
// text that is no number read as zero.
Decimal DecimalOrZero(const QVariant &value);
