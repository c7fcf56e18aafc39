#pragma once

#include <QSqlDatabase>

class Session;

// The numbering series a new document falls in: always the working period,
// and the warehouse and the kind when the accounting settings separate them.
struct NumberSeries
{
    int periodId = -1;
    int skladId = -10;  // -10: not separated by warehouse
    int kindId = -10;   // -10: not separated by kind
};

// The series of kind for the work state and accounting settings of this login.
NumberSeries SeriesOf(const Session &session, int kind);

// The next number of the series: the highest number there + 1, or 1 for an
// empty series. Numbers are not reserved: two workstations may draw the same.
int NextDocNumber(const Session &session, int kind);
int NextNumberIn(const NumberSeries &series, const QSqlDatabase &db);
