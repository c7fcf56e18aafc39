#pragma once

#include "FirebirdConnection.h"

#include <QString>
#include <QVector>

class DataSet;
class Query;

// Integer identifiers read from one column, in row order, also as "1,2,3"
// (empty text for no rows) for the places that build an IN list from them.
struct IdList
{
    QVector<int> ids;
    QString text;
};

IdList LoadIdList(const Query &query, const QString &column);
IdList LoadIdList(const QSqlDatabase &db, const QString &sql, const QString &column);

// The column's integer in the first row; 0 when there is no row or no value.
int GetSingleInt(const Query &query, const QString &column);
int GetSingleInt(const QSqlDatabase &db, const QString &sql, const QString &column);

// Moves a generator forward, if need be, so that its next value lies above
// largest; never backwards, and by an increment, so values another
// workstation draws meanwhile are not given out twice. generator is the
// program's own name.
void AdvanceGeneratorPast(const QSqlDatabase &db, const QString &generator, qint64 largest);

bool IntArrayContains(const QVector<int> &values, int value);

// Reopening a dataset without losing the user's place.
void Reopen(DataSet &dataSet);
void ReopenKeepId(DataSet &dataSet);
void ReopenKeepField(DataSet &dataSet, const QString &fieldName = QString());
// Reads again only the rows whose ID is one of ids (the dataset's own
// statement, limited to them) and puts their stored values in place, as
// loaded: a lookup of thousands of rows stays open when a few of them
// changed. The current row stays where it was.
void RefreshRowsById(DataSet &dataSet, const QList<int> &ids);
// Sets the query's PAR_GR to the master's current ID (or -1 when the switch is
// off) and reopens on the same ID.
void ReopenParamGroup(DataSet &dataSet, const DataSet &master, bool byGroup);
