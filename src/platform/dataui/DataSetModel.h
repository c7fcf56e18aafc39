#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class DataSet;
class Field;
class QAbstractItemView;

// One column of a grid: the field shown, its caption, whether it is shown and
// its width in pixels (0: the view decides).
struct GridColumn
{
    QString fieldName;
    QString caption;
    bool visible = true;
    int width = 0;
};

// A table model over a client dataset: one row per row as shown, one column
// per visible column of the column set. Cells show the fields' display texts
// and take typed text through their entry handlers.
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataSetModel(DataSet *dataSet, QObject *parent = nullptr);

    DataSet *dataSet() const;
    // An empty set shows every visible field with its display label.
    void setColumns(const QList<GridColumn> &columns);
    QList<GridColumn> columns() const { return m_columns; }
    // The set as given, with columns whose fields the dataset has not got yet.
    QList<GridColumn> requestedColumns() const { return m_requested; }
    Field *fieldAt(int column) const;
    int columnOf(const QString &fieldName) const;
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Keeps the view's current row and the dataset's current row together.
    void bindSelection(QAbstractItemView *view);

signals:
    // Typed text that a field refused, or a save the database refused.
    void editFailed(const QString &message);

private:
    void rebuildColumns();
    int dataSetRow(int row) const; // -1: the row is gone from the dataset

    QPointer<DataSet> m_dataSet;
    QList<GridColumn> m_requested;
    QList<GridColumn> m_columns; // visible ones, with fields that exist
    QList<Field *> m_fields;
    int m_rowCount = 0;
    // While views are told of a row the dataset has already added or removed.
    int m_changedRow = -1;
    int m_rowShift = 0;
    bool m_readOnly = false;
};
