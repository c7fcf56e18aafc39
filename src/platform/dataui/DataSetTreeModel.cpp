/*
 * Builds a tree from the rows of a dataset in which each row names its parent by ID. Nodes live in
 * one vector, and a node's number is its index there. That number is stored as the internal ID of
 * every QModelIndex, so index(), parent() and data() map an index straight to its node, with node
 * 0 as the invisible root. rebuild() rebuilds everything inside a model reset. addCurrentRow() and
 * removeNode() patch one node with insert and remove notifications. setData() writes edited text
 * back through the dataset and posts it.
 */
#include "DataSetTreeModel.h"

#include "platform/data/DataSet.h"

#include <functional>

DataSetTreeModel::DataSetTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
{
    m_nodes.emplace_back(); // the root
}

void DataSetTreeModel::setDataSet(DataSet *dataSet)
{
    // Drops every connection from the old dataset to this model, including the destroyed hookup,
    // so a later destruction of the old dataset does not clear the new tree.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (dataSet)
        connect(dataSet, &QObject::destroyed, this, &DataSetTreeModel::clear);
    clear();
}

DataSet *DataSetTreeModel::dataSet() const
{
    return m_dataSet;
}

void DataSetTreeModel::setEditable(bool editable)
{
    // No dataChanged is sent when this changes.
    m_editable = editable; // views ask for flags() as they need them
}

bool DataSetTreeModel::isIntegerField(const QString &name) const
{
    // An empty name is never looked up, so an unset field counts as not an integer.
    const Field *field = m_dataSet && !name.isEmpty() ? m_dataSet->findField(name) : nullptr;
    return field && (field->type() == FieldType::Integer || field->type() == FieldType::SmallInt
                     || field->type() == FieldType::BigInt);
}

QString DataSetTreeModel::fieldProblem() const
{
    // The checks run in this order, so only the first problem found is reported.
    if (!m_dataSet || !m_dataSet->isActive())
        return QStringLiteral("the dataset is not open");
    if (!isIntegerField(m_idField))
        return QStringLiteral("IDField not defined or of incorrect type");
    if (!isIntegerField(m_parentIdField))
        return QStringLiteral("ParentIDField not defined or of incorrect type");
    if (m_displayField.isEmpty() || !m_dataSet->findField(m_displayField))
        return QStringLiteral("DisplayField not defined");
    if (m_idField.compare(m_parentIdField, Qt::CaseInsensitive) == 0)
        return QStringLiteral("IDField and ParendIDField cann't refer to the same field!");
    return QString();
}

QVariant DataSetTreeModel::rowValue(int row, const QString &field) const
{
    return m_dataSet->valueAt(row, m_dataSet->field(field));
}

void DataSetTreeModel::clear()
{
    beginResetModel();
    // Node 0 survives, and so every index built from the old nodes becomes invalid inside the
    // reset.
    m_nodes.resize(1);
    m_nodes[0].children.clear();
    m_nodeOfId.clear();
    endResetModel();
}

int DataSetTreeModel::addNode(int parent, int id, const QString &text, const QStringList &stored)
{
    Node node;
    node.id = id;
    node.parent = parent;
    // The new node's row is its parent's child count before the append, so it becomes the last
    // child.
    node.row = int(m_nodes[parent].children.size());
    node.text = text;
    node.stored = stored;
    const int number = int(m_nodes.size());
    m_nodes.push_back(std::move(node));
    m_nodes[parent].children.push_back(number);
    // A later node with the same ID would overwrite this entry; rebuild and addCurrentRow check
    // the map first, so that does not happen there.
    m_nodeOfId.insert(id, number);
    return number;
}

void DataSetTreeModel::rebuild()
{
    // A failed check leaves the old tree as it is, with no reset and no signal.
    if (!fieldProblem().isEmpty())
        return;
    beginResetModel();
    m_nodes.resize(1);
    m_nodes[0].children.clear();
    // The root takes the configured root ID, so the rows whose parent ID equals it become the top
    // level.
    m_nodes[0].id = m_rootId;
    m_nodeOfId.clear();
    // Rows are read where they stand; children by parent ID, in row order.
    QHash<int, QList<int>> children;
    // With a root ID of -1, rows (id 1, parent -1), (id 2, parent 1) and (id 3, parent 1) give
    // children[-1] = {0} and children[1] = {1, 2}.
    for (int row = 0; row < m_dataSet->rowCount(); ++row) {
        const QVariant parent = rowValue(row, m_parentIdField);
        // Rows with a null parent ID are never reached, so they are left out of the tree.
        if (!parent.isNull())
            children[parent.toInt()] << row;
    }
    const Field *display = m_dataSet->field(m_displayField);
    // All children of a node are made before any grandchild, so a row that is
    // reachable twice (a cycle) lands where it is first met.
    std::function<void(int)> build = [&](int node) {
        std::vector<int> made;
        for (int row : children.value(m_nodes[node].id)) {
            const QVariant idValue = rowValue(row, m_idField);
            // Skipping an ID that already has a node stops cycles and duplicate IDs from recursing
            // forever.
            if (idValue.isNull() || m_nodeOfId.contains(idValue.toInt()))
                continue;
            const int id = idValue.toInt();
            // The first stored value is always the ID, and the configured stored fields follow it
            // in order.
            QStringList stored{QString::number(id)};
            for (const QString &field : std::as_const(m_storedFields))
                stored << rowValue(row, field).toString();
            made.push_back(addNode(node, id, m_dataSet->displayTextAt(row, display), stored));
        }
        for (int child : made)
            build(child);
    };
    // Starting at the root, rows whose parent ID is never reached from it get no node.
    build(0);
    endResetModel();
}

QModelIndex DataSetTreeModel::addCurrentRow()
{
    // The checks also require a current row, because the values below are read from it.
    if (!fieldProblem().isEmpty() || m_dataSet->currentRow() < 0)
        return QModelIndex();
    const int id = m_dataSet->field(m_idField)->asInteger();
    if (m_nodeOfId.contains(id))
        return indexOf(id);
    // When the parent ID has no node, including when it is the root ID, the default of 0 puts the
    // new node at the top level.
    const int parent = m_nodeOfId.value(m_dataSet->field(m_parentIdField)->asInteger(), 0);
    QStringList stored{QString::number(id)};
    for (const QString &field : std::as_const(m_storedFields))
        stored << m_dataSet->value(field).toString();
    const int row = int(m_nodes[parent].children.size());
    // indexOfNode(0) is an invalid index, which is how the top level is named to the views.
    beginInsertRows(indexOfNode(parent), row, row);
    const int node = addNode(parent, id, m_dataSet->field(m_displayField)->displayText(), stored);
    endInsertRows();
    return indexOfNode(node);
}

void DataSetTreeModel::forgetSubtree(int node)
{
    // The IDs leave the map so that indexOf and addCurrentRow no longer see them, but the Node
    // entries stay in the vector.
    m_nodeOfId.remove(m_nodes[node].id);
    for (int child : m_nodes[node].children)
        forgetSubtree(child);
    m_nodes[node].children.clear();
    m_nodes[node].parent = -1;
}

void DataSetTreeModel::removeNode(const QModelIndex &index)
{
    const int node = nodeOf(index);
    // Zero means an invalid index or one from another model, and the root cannot be removed.
    if (node <= 0)
        return;
    const int parent = m_nodes[node].parent;
    const int row = m_nodes[node].row;
    beginRemoveRows(index.parent(), row, row);
    std::vector<int> &siblings = m_nodes[parent].children;
    siblings.erase(siblings.begin() + row);
    // The later siblings move up by one, and their stored rows must follow, because indexOfNode
    // builds indexes from Node::row.
    for (int i = row; i < int(siblings.size()); ++i)
        m_nodes[siblings[i]].row = i;
    forgetSubtree(node);
    endRemoveRows();
}

QModelIndex DataSetTreeModel::indexOf(int id) const
{
    const auto found = m_nodeOfId.constFind(id);
    return found == m_nodeOfId.cend() ? QModelIndex() : indexOfNode(*found);
}

int DataSetTreeModel::idOf(const QModelIndex &index)
{
    // The ID is read through the index's own model with IdRole, so this needs no model instance.
    return index.isValid() ? index.data(IdRole).toInt() : -1;
}

QStringList DataSetTreeModel::storedValues(const QModelIndex &index) const
{
    const int node = nodeOf(index);
    return node > 0 ? m_nodes[node].stored : QStringList();
}

int DataSetTreeModel::nodeOf(const QModelIndex &index) const
{
    // Any index that is not this model's maps to the root, so it reads as the top level.
    if (!index.isValid() || index.model() != this)
        return 0;
    return int(index.internalId());
}

QModelIndex DataSetTreeModel::indexOfNode(int node) const
{
    return node > 0 ? createIndex(m_nodes[node].row, 0, quintptr(node)) : QModelIndex();
}

QModelIndex DataSetTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // Only column 0 exists, and children hang only under column 0.
    if (column != 0 || row < 0 || (parent.isValid() && parent.column() != 0))
        return QModelIndex();
    const Node &node = m_nodes[nodeOf(parent)];
    if (row >= int(node.children.size()))
        return QModelIndex();
    // The internal ID is the child's node number, which nodeOf reads back.
    return createIndex(row, 0, quintptr(node.children[row]));
}

QModelIndex DataSetTreeModel::parent(const QModelIndex &index) const
{
    const int node = nodeOf(index);
    // A top-level node has parent 0, which indexOfNode turns into an invalid index.
    return node > 0 ? indexOfNode(m_nodes[node].parent) : QModelIndex();
}

int DataSetTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(m_nodes[nodeOf(parent)].children.size());
}

int DataSetTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant DataSetTreeModel::data(const QModelIndex &index, int role) const
{
    const int node = nodeOf(index);
    if (node <= 0)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_nodes[node].text;
    case IdRole:
        return m_nodes[node].id;
    case StoredValuesRole:
        return m_nodes[node].stored;
    default:
        return QVariant();
    }
}

Qt::ItemFlags DataSetTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editing is only offered here; setData checks m_editable again.
    return m_editable ? flags | Qt::ItemIsEditable : flags;
}

bool DataSetTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int node = nodeOf(index);
    if (node <= 0 || role != Qt::EditRole || !m_editable || !m_dataSet || !m_dataSet->isActive())
        return false;
    const QString text = value.toString();
    // The previous value is saved so that a nested call leaves the outer flag as it was.
    const bool wasWriting = m_writingBack;
    m_writingBack = true;
    // Back to false also when the post throws.
    struct Restore
    {
        bool &flag;
        bool old;
        ~Restore() { flag = old; }
    } restore{m_writingBack, wasWriting};
    // locate moves the dataset's current row to the node's ID. When no row has that ID, the edit
    // fails and the node stays unchanged.
    if (!m_dataSet->locate(m_idField, m_nodes[node].id))
        return false;
    Field *display = m_dataSet->field(m_displayField);
    // The row is only put into edit and posted when the text really differs.
    if (display->asString() != text) {
        if (!m_dataSet->isEditing())
            m_dataSet->edit();
        display->setValue(text);
        m_dataSet->post();
    }
    // The node takes the field's display text rather than the typed text, so it shows what the
    // field made of the value.
    m_nodes[node].text = display->displayText();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}
