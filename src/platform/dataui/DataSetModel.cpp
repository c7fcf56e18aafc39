/*
 * Presents a DataSet as a flat table model whose columns are either every visible field or the
 * requested GridColumns matched to fields. The model keeps its own row count, changing it only
 * between the begin and end notifications. While a notification is under way, m_changedRow and
 * m_rowShift map model rows onto the dataset, which has already changed. Cell edits go through the
 * dataset's edit and post, and bindSelection keeps the view's current row and the dataset's
 * current row in step in both directions.
 */
#include "DataSetModel.h"

#include "platform/data/DataSet.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

DataSetModel::DataSetModel(DataSet *dataSet, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataSet(dataSet)
{
    rebuildColumns();
    m_rowCount = dataSet->rowCount();
    // A layout reset rebuilds both the columns and the count, because the dataset's fields may
    // have changed.
    connect(dataSet, &DataSet::layoutReset, this, [this]() {
        beginResetModel();
        rebuildColumns();
        m_rowCount = m_dataSet->rowCount();
        endResetModel();
    });
    // The dataset tells of a row after it came or went; until the views have
    // been told, the model still shows the rows as they were.
    connect(dataSet, &DataSet::rowInserted, this, [this](int row) {
        // While beginInsertRows runs, views may still ask for data. The dataset already holds the
        // new row, so model rows from the new row onward are read one row further on: with an
        // insert at 3, model row 3 reads dataset row 4.
        m_changedRow = row;
        m_rowShift = 1;
        beginInsertRows(QModelIndex(), row, row);
        m_changedRow = -1;
        ++m_rowCount;
        endInsertRows();
    });
    connect(dataSet, &DataSet::rowRemoved, this, [this](int row) {
        // With a removal at 3, model row 3 maps to −1 and shows nothing, while model row 4 reads
        // dataset row 3, until endRemoveRows.
        m_changedRow = row;
        m_rowShift = -1;
        beginRemoveRows(QModelIndex(), row, row);
        m_changedRow = -1;
        --m_rowCount;
        endRemoveRows();
    });
    connect(dataSet, &DataSet::rowChanged, this, [this](int row) {
        // A row outside the model's range, or a model without columns, is ignored, because index()
        // would be invalid.
        if (row >= 0 && row < m_rowCount && !m_columns.isEmpty())
            emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    });
}

void DataSetModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    m_requested = columns;
    rebuildColumns();
    endResetModel();
}

void DataSetModel::rebuildColumns()
{
    m_columns.clear();
    m_fields.clear();
    // Without requested columns, every visible field is shown with its own label and a width of 0,
    // meaning no size hint.
    if (m_requested.isEmpty()) {
        for (Field *f : m_dataSet->fields()) {
            if (!f->isVisible())
                continue;
            m_columns.append({f->name(), f->displayLabel(), true, 0});
            m_fields << f;
        }
        return;
    }
    for (const GridColumn &column : std::as_const(m_requested)) {
        Field *f = m_dataSet->findField(column.fieldName);
        // Unknown and hidden fields are skipped in both lists, so m_columns and m_fields stay
        // parallel by index.
        if (!f || !column.visible)
            continue;
        GridColumn shown = column;
        if (shown.caption.isEmpty())
            shown.caption = f->displayLabel();
        m_columns << shown;
        m_fields << f;
    }
}

Field *DataSetModel::fieldAt(int column) const
{
    // An out-of-range column gives nullptr rather than failing.
    return column >= 0 && column < m_fields.size() ? m_fields.at(column) : nullptr;
}

int DataSetModel::columnOf(const QString &fieldName) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i)->name().compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

int DataSetModel::dataSetRow(int row) const
{
    // Outside an insert or remove notification (m_changedRow is −1), and for rows before the
    // changed one, model and dataset rows are the same.
    if (m_changedRow < 0 || row < m_changedRow)
        return row;
    if (m_rowShift > 0)
        return row + 1;
    return row == m_changedRow ? -1 : row - 1; // the removed row is gone already
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Field *f = fieldAt(index.column());
    const int row = dataSetRow(index.row());
    // The mapped row is checked against the dataset's own count, since during a notification the
    // two counts differ.
    if (!f || row < 0 || row >= m_dataSet->rowCount())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return m_dataSet->displayTextAt(row, f);
    case Qt::EditRole:
        return f->editTextOf(m_dataSet->valueAt(row, f));
    case Qt::TextAlignmentRole:
        // Numeric fields are right-aligned and all others left-aligned, both vertically centred.
        return QVariant::fromValue(f->isNumeric() ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size()) {
        if (role == Qt::DisplayRole)
            return m_columns.at(section).caption;
        if (role == Qt::UserRole) // names the column for layouts that key on fields
            return m_columns.at(section).fieldName;
        // Only a positive width gives a size hint, with a fixed height of 20.
        if (role == Qt::SizeHintRole && m_columns.at(section).width > 0)
            return QSize(m_columns.at(section).width, 20);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const Field *f = fieldAt(index.column());
    // Editable only when the model is not read-only and the column is a data field that is not
    // itself read-only.
    if (!m_readOnly && f && f->kind() == FieldKind::Data && !f->isReadOnly())
        result |= Qt::ItemIsEditable;
    return result;
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    Field *f = fieldAt(index.column());
    // A row already being edited or inserted (cell by cell, or through the
    // form's controls) stays so: it is posted when it is left, and a slip in
    // one cell does not throw away what was typed into the others.
    bool started = false;
    try {
        // Editing a cell makes its row the dataset's current row first; moving away may post the
        // row that was being edited.
        if (m_dataSet->currentRow() != index.row())
            m_dataSet->moveTo(index.row());
        // Only an edit that this call started is posted or cancelled here; an edit already in
        // progress stays open for its other cells.
        started = !m_dataSet->isEditing();
        m_dataSet->edit();
        f->setText(value.toString());
        if (started)
            m_dataSet->post();
        return true;
    } catch (const ConversionError &error) {
        // Cancelling is needed only when this call started the edit and the dataset is still
        // editing.
        if (started && m_dataSet->isEditing())
            m_dataSet->cancel();
        emit editFailed(error.message());
    } catch (const DatabaseError &error) {
        if (started && m_dataSet->isEditing())
            m_dataSet->cancel();
        emit editFailed(error.message());
    }
    return false;
}

void DataSetModel::bindSelection(QAbstractItemView *view)
{
    view->setModel(this);
    QItemSelectionModel *selection = view->selectionModel();
    // The view's current row is followed by the dataset; a row the dataset is already on is not
    // moved to again.
    connect(selection, &QItemSelectionModel::currentRowChanged, this, [this, view](const QModelIndex &current) {
        if (!current.isValid() || current.row() == m_dataSet->currentRow())
            return;
        try {
            m_dataSet->moveTo(current.row());
        } catch (const DatabaseError &error) {
            emit editFailed(error.message());
            // The row being edited could not be posted, so the dataset stayed
            // on it: the view goes back there once it has handled the click.
            QMetaObject::invokeMethod(view, [this, view, column = current.column()]() {
                // Checks that the view still uses this model and the dataset is still there.
                if (view->model() != this || !m_dataSet) // the view has another model by now
                    return;
                const int row = m_dataSet->currentRow();
                if (row >= 0 && row < m_rowCount)
                    view->setCurrentIndex(index(row, column));
            }, Qt::QueuedConnection);
        }
    });
    // The dataset's current row is followed by the view, keeping the view's column or using column
    // 0 when the view has no current index.
    connect(m_dataSet, &DataSet::currentRowChanged, view, [this, view](int row) {
        if (row < 0 || row >= m_rowCount)
            return;
        const QModelIndex current = view->currentIndex();
        if (current.row() != row)
            view->setCurrentIndex(index(row, std::max(0, current.column())));
    });
}

DataSet *DataSetModel::dataSet() const
{
    return m_dataSet;
}
