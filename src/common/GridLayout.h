#pragma once

#include "ColumnSet.h"

#include <QList>

class DataSet;
class QTableView;
class QWidget;

// Putting a column set on a grid (a QTableView over a DataSetModel), and the
// two debug settings of the workstation that act on grids.

// Hides every field of the dataset, then gives each column's field the
// column's Visible; the grid then shows exactly the visible columns of the
// set, in set order, titled by their captions. A grid without a model gets a
// DataSetModel over the dataset. Widths of columns that stay shown are kept,
// so the set can be applied again after the column dialog; call it once the
// dataset has its fields.
void ApplyColumnSet(QTableView *grid, DataSet &dataSet, const TMyColumns &columns);
// Sets the width of every shown column whose Width is set (above 0).
void ApplyColumnWidths(QTableView *grid, const TMyColumns &columns);
// Takes the width of every shown column into the set; hidden ones keep theirs.
void ReadColumnWidths(const QTableView *grid, TMyColumns &columns);

// The row indicator (the grid's vertical header) of every grid on a form, or
// on every window of the program.
void ApplyIndicatorToForm(QWidget *form, bool show);
void ApplyIndicatorToAll(bool show);

// With show true: every field of every dataset of the form becomes visible
// (the form's own datasets and those its grids show), and so does every
// column of its grids, fields outside the column set following the set's
// columns. With show false nothing changes.
// Unless costsShown (Rights::seesCosts), a cost field (IsCostField) or cost
// column keeps the visibility it has: the debug setting never reveals costs.
void ShowAllFieldsOnForm(QWidget *form, bool show, bool costsShown);
// The same for the fields of every window of the program and of the data
// modules' datasets; grid columns are left alone.
void ShowAllFields(bool show, bool costsShown, const QList<DataSet *> &moduleDataSets = QList<DataSet *>());
