#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <vector>

class DataSet;

// A tree over a self-referencing dataset (goods groups, counterparty groups,
// storage places): one node per row, under the node of its parent ID; rows
// whose parent ID is the root ID are the top level. Children keep the order of
// the rows. A row whose parent is not in the tree is left out, and a row that
// names itself or a descendant as its parent is shown once.
//
// Nodes keep the ID, the display field's text and the stored fields' values
// as they were read: rebuild() reads the rows again (without moving the
// dataset); addCurrentRow() and removeNode() follow a single insert or delete.
// Editing a node's text edits and posts the display field of its row.
class DataSetTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole,  // int
        StoredValuesRole,       // QStringList: the ID, then the stored fields' values
    };

    explicit DataSetTreeModel(QObject *parent = nullptr);

    // The model does not own the dataset; nodes are cleared when it goes.
    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const;
    void setIdField(const QString &name) { m_idField = name; }
    QString idField() const { return m_idField; }
    void setParentIdField(const QString &name) { m_parentIdField = name; }
    QString parentIdField() const { return m_parentIdField; }
    void setDisplayField(const QString &name) { m_displayField = name; }
    QString displayField() const { return m_displayField; }
    void setRootId(int rootId) { m_rootId = rootId; }
    int rootId() const { return m_rootId; }
    void setStoredFields(const QStringList &fields) { m_storedFields = fields; }
    QStringList storedFields() const { return m_storedFields; }
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }

    // An integer field (INTEGER, SMALLINT, BIGINT) of the dataset.
    bool isIntegerField(const QString &name) const;
    // Empty when the dataset is open and the fields fit a tree, else what is
    // wrong ("IDField not defined or of incorrect type", ...).
    QString fieldProblem() const;

    // Reads the rows again; nothing when the fields do not fit (see fieldProblem).
    void rebuild();
    void clear();
    // A node for the dataset's current row, as the last child of the node of
    // its parent ID (the top level when there is none).
    QModelIndex addCurrentRow();
    // Takes the node and its subtree out of the tree (not out of the dataset).
    void removeNode(const QModelIndex &index);

    QModelIndex indexOf(int id) const; // invalid when no node has the ID
    static int idOf(const QModelIndex &index); // -1 for an invalid index
    QStringList storedValues(const QModelIndex &index) const;
    // True while setData writes a node's text to the dataset.
    bool isWritingBack() const { return m_writingBack; }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    struct Node
    {
        int id = 0;
        int parent = -1; // node number; 0 is the invisible root
        int row = 0;     // place among the parent's children
        QString text;
        QStringList stored;
        std::vector<int> children;
    };

    QVariant rowValue(int row, const QString &field) const;
    int nodeOf(const QModelIndex &index) const;
    QModelIndex indexOfNode(int node) const;
    int addNode(int parent, int id, const QString &text, const QStringList &stored);
    void forgetSubtree(int node);

    QPointer<DataSet> m_dataSet;
    QString m_idField;
    QString m_parentIdField;
    QString m_displayField;
    int m_rootId = -1;
    QStringList m_storedFields;
    bool m_editable = false;
    bool m_writingBack = false;
    std::vector<Node> m_nodes;    // [0] is the root; removed nodes stay unused until a rebuild
    QHash<int, int> m_nodeOfId;   // ID -> node number
};
