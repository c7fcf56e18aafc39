/*
 * Puts column sets on QTableViews backed by a DataSetModel and carries out the show-all-fields and
 * row-indicator debug settings. ApplyColumnSet sets field visibility, builds the grid's columns
 * and records the set's field names and captions as properties on the grid. showAllColumns later
 * reads those properties, so set columns that are hidden keep their place and caption.
 * setGridColumns carries widths across any change of columns, matched by upper-cased field name.
 * The width helpers find a set entry's column through columnOf, and the show-all functions make
 * dataset fields visible before, per form, rebuilding each grid's columns.
 */
#include "GridLayout.h"

#include "platform/data/DataSet.h"
#include "platform/dataui/DataSetModel.h"
#include "platform/ui/ColumnFitter.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

namespace {

// The set last applied to a grid, kept on the grid so that showing every
// column can keep the set's order and captions for the hidden columns too
// (the model keeps only the shown ones).
const char *const SetFieldsProperty = "columnSetFields";
// Captions matching SetFieldsProperty index for index.
const char *const SetCaptionsProperty = "columnSetCaptions";

DataSetModel *modelOf(const QTableView *grid)
{
    // Null when the grid has no model or its model is not a DataSetModel; every caller skips such
    // grids.
    return qobject_cast<DataSetModel *>(grid->model());
}

// Replaces the grid's columns; the columns shown before and after keep their widths.
void setGridColumns(QTableView *grid, DataSetModel *model, const QList<GridColumn> &columns)
{
    // Keyed by upper-cased field name, so a difference in case between the old and new columns
    // still keeps the width.
    QHash<QString, int> widths;
    // Widths are read before setColumns, because the column indexes change after it.
    const QList<GridColumn> before = model->columns();
    for (int i = 0; i < before.size(); ++i)
        widths.insert(before.at(i).fieldName.toUpper(), grid->columnWidth(i));
    model->setColumns(columns);
    const QList<GridColumn> after = model->columns();
    for (int i = 0; i < after.size(); ++i) {
        const auto width = widths.constFind(after.at(i).fieldName.toUpper());
        // A column that was not shown before keeps the width the view gives it.
        if (width != widths.cend())
            grid->setColumnWidth(i, *width);
    }
}

bool withheld(const QString &fieldName, bool costsShown)
{
    // True only when costs are hidden and the field is a cost field; with costsShown true nothing
    // is withheld.
    return !costsShown && IsCostField(fieldName);
}

void showFields(DataSet *dataSet, bool costsShown)
{
    // Only makes fields visible; a withheld field keeps its visibility, shown or hidden.
    for (Field *field : dataSet->fields())
        if (!withheld(field->name(), costsShown))
            field->setVisible(true);
}

QList<DataSet *> dataSetsOf(const QWidget *form)
{
    // The form's own datasets come first, then those reached through grid models, each dataset
    // listed once.
    QList<DataSet *> result = form->findChildren<DataSet *>();
    const QList<QTableView *> grids = form->findChildren<QTableView *>();
    for (const QTableView *grid : grids) {
        const DataSetModel *model = modelOf(grid);
        if (model && model->dataSet() && !result.contains(model->dataSet()))
            result << model->dataSet();
    }
    return result;
}

// Every column of the grid shown: the set's (or the model's) columns in their
// order, then the dataset's other fields. A withheld column stays as it is.
void showAllColumns(QTableView *grid, bool costsShown)
{
    DataSetModel *model = modelOf(grid);
    if (!model || !model->dataSet())
        return;
    // The columns shown now, used to leave a withheld column's visibility as it is.
    QSet<QString> shown;
    for (const GridColumn &column : model->columns())
        shown.insert(column.fieldName.toUpper());

    QList<GridColumn> base;
    const QVariant setFields = grid->property(SetFieldsProperty);
    // The property is set only by ApplyColumnSet; without it the model's current columns give the
    // order.
    if (setFields.isValid()) {
        const QStringList fields = setFields.toStringList();
        const QStringList captions = grid->property(SetCaptionsProperty).toStringList();
        // value(i) gives an empty caption where fewer captions than fields were stored.
        for (qsizetype i = 0; i < fields.size(); ++i)
            base.append({fields.at(i), captions.value(i), true, 0});
    } else {
        base = model->columns();
    }

    QList<GridColumn> columns;
    QSet<QString> listed;
    // Names already added, compared case-insensitively, are skipped, so a set field is not added
    // again among the dataset's fields.
    auto add = [&](GridColumn column) {
        const QString key = column.fieldName.toUpper();
        if (listed.contains(key))
            return;
        listed.insert(key);
        // A withheld cost column stays hidden if it was hidden and shown if it was shown; every
        // other column becomes visible.
        column.visible = withheld(column.fieldName, costsShown) ? shown.contains(key) : true;
        columns << column;
    };
    for (const GridColumn &column : std::as_const(base))
        add(column);
    // Fields outside the base follow, titled by their display labels.
    for (const Field *field : model->dataSet()->fields())
        add({field->name(), field->displayLabel(), true, 0});
    setGridColumns(grid, model, columns);
}

} // namespace

void ApplyColumnSet(QTableView *grid, DataSet &dataSet, const TMyColumns &columns)
{
    // Hiding every field first leaves fields outside the set hidden.
    for (Field *field : dataSet.fields())
        field->setVisible(false);
    QList<GridColumn> gridColumns;
    QStringList setFields;
    QStringList setCaptions;
    for (const TMyColumn &column : columns) {
        Field *field = dataSet.findField(column.FieldName);
        if (field)
            field->setVisible(column.Visible);
        // A column is shown only if its field exists and ended up visible; a set entry without a
        // matching field still gets a hidden column.
        gridColumns.append({column.FieldName, column.Caption, field && field->isVisible(), 0});
        setFields << column.FieldName;
        setCaptions << column.Caption;
    }

    DataSetModel *model = modelOf(grid);
    // A model is created only when the grid has none; a grid with another kind of model gets
    // nothing below.
    if (!grid->model()) {
        model = new DataSetModel(&dataSet, grid);
        model->bindSelection(grid);
    }
    // Stops when the model is not a DataSetModel or shows another dataset; the field visibility
    // set above stays applied.
    if (!model || model->dataSet() != &dataSet)
        return;
    // Kept for showAllColumns, which needs the set's hidden columns that the model leaves out.
    grid->setProperty(SetFieldsProperty, setFields);
    grid->setProperty(SetCaptionsProperty, setCaptions);
    setGridColumns(grid, model, gridColumns);
}

void ApplyColumnWidths(QTableView *grid, const TMyColumns &columns)
{
    const DataSetModel *model = modelOf(grid);
    if (!model)
        return;
    // A width of 0 would leave a shown column that cannot be seen or grabbed.
    QStringList stored;
    for (const TMyColumn &column : columns) {
        // A negative index means the model has no such column, and the entry is skipped.
        const int index = model->columnOf(column.FieldName);
        if (index >= 0 && column.Width > 0) {
            grid->setColumnWidth(index, column.Width);
            stored << column.FieldName;
        }
    }
    // The stored widths win over sizing to the contents.
    ColumnFitter::keepWidths(grid, stored);
}

void ReadColumnWidths(const QTableView *grid, TMyColumns &columns)
{
    const DataSetModel *model = modelOf(grid);
    if (!model)
        return;
    for (TMyColumn &column : columns) {
        // A column missing from the model keeps the Width it has in the set.
        const int index = model->columnOf(column.FieldName);
        if (index >= 0)
            column.Width = grid->columnWidth(index);
    }
}

void ApplyIndicatorToForm(QWidget *form, bool show)
{
    QList<QTableView *> grids = form->findChildren<QTableView *>();
    // The form may itself be a grid, and findChildren returns only descendants.
    if (auto *grid = qobject_cast<QTableView *>(form))
        grids.prepend(grid);
    for (QTableView *grid : std::as_const(grids))
        grid->verticalHeader()->setVisible(show);
}

void ApplyIndicatorToAll(bool show)
{
    // Each top-level window is treated as a form, so its grids at any depth are reached.
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        ApplyIndicatorToForm(window, show);
}

void ShowAllFieldsOnForm(QWidget *form, bool show, bool costsShown)
{
    // With show false nothing is hidden again; the function simply returns.
    if (!show)
        return;
    for (DataSet *dataSet : dataSetsOf(form))
        showFields(dataSet, costsShown);
    QList<QTableView *> grids = form->findChildren<QTableView *>();
    if (auto *grid = qobject_cast<QTableView *>(form))
        grids.prepend(grid);
    for (QTableView *grid : std::as_const(grids))
        showAllColumns(grid, costsShown);
}

void ShowAllFields(bool show, bool costsShown, const QList<DataSet *> &moduleDataSets)
{
    if (!show)
        return;
    // Module datasets come first; each window's datasets are added only if not yet listed, so none
    // is handled twice.
    QList<DataSet *> dataSets = moduleDataSets;
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows)
        for (DataSet *dataSet : dataSetsOf(window))
            if (!dataSets.contains(dataSet))
                dataSets << dataSet;
    for (DataSet *dataSet : std::as_const(dataSets))
        showFields(dataSet, costsShown);
}
