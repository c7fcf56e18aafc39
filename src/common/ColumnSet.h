#pragma once

#include <QString>
#include <QVector>

class Rights;

// One column of a grid as the window keeps it and the workstation stores it.
struct TMyColumn
{
    QString FieldName; // the dataset field
    QString Caption;   // the grid title and the text of the column dialog
    bool Visible = false;
    int Width = -1; // pixels; -1 not set
};

// A grid's columns in the order the grid shows them.
using TMyColumns = QVector<TMyColumn>;

// Fills the set with the columns of a grid kind (22 journal of documents,
// 1 and 2 document lines, 3 goods book, ...), each with Width -1; an unknown
// kind gives an empty set. Cost prices, cost sums and mark-ups come only for
// rm 0; some columns only in the manager program (appKind 1).
void BuildColumnSet(TMyColumns &columns, int kind, int rm, int appKind);
// The same for the program and user of these rights.
void BuildColumnSet(TMyColumns &columns, int kind, const Rights &rights);
// With the English interface each caption comes from the window's section of
// cmpprops.lng, key <dataSetName>.<field> (as a field's display label does);
// captions without a key stay as they are.
void TranslateColumnSet(TMyColumns &columns, const QString &section, const QString &dataSetName);

// Fields that carry cost prices, cost sums, mark-ups or profit, whatever grid
// shows them; the debug settings never reveal them to whom costs stay hidden.
bool IsCostField(const QString &fieldName);
