#include "TDBTreeViewRs.h"

#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/ui/MessageBoxApp.h"

#include <QDialog>
#include <QHash>
#include <QSet>

namespace {

constexpr int kIdRole = Qt::UserRole;
constexpr int kStoredRole = Qt::UserRole + 1;

// The busy flag for the length of one operation, also when it throws.
class BusyGuard
{
public:
    explicit BusyGuard(bool &flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~BusyGuard() { m_flag = m_old; }

private:
    bool &m_flag;
    bool m_old;
};

} // namespace

TDBTreeViewRs::TDBTreeViewRs(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTreeWidget::currentItemChanged, this, &TDBTreeViewRs::onSelectionChanged);
    connect(this, &QTreeWidget::itemChanged, this, &TDBTreeViewRs::onItemChanged);
}

void TDBTreeViewRs::setDataSource(DataSet *dataSet)
{
    for (const QMetaObject::Connection &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    m_dataSet = dataSet;
    m_wasActive = dataSet && dataSet->isActive();
    if (!dataSet) {
        clear();
        return;
    }
    m_links << connect(dataSet, &DataSet::layoutReset, this, &TDBTreeViewRs::onDataSetChanged)
            << connect(dataSet, &DataSet::rowInserted, this, &TDBTreeViewRs::onDataSetChanged)
            << connect(dataSet, &DataSet::rowRemoved, this, &TDBTreeViewRs::onDataSetChanged)
            << connect(dataSet, &DataSet::rowChanged, this, &TDBTreeViewRs::onDataSetChanged)
            << connect(dataSet, &DataSet::stateChanged, this, &TDBTreeViewRs::onActiveChanged)
            << connect(dataSet, &DataSet::currentRowChanged, this, &TDBTreeViewRs::onCurrentRowChanged)
            << connect(dataSet, &QObject::destroyed, this, [this]() {
                   m_dataSet = nullptr;
                   clear();
               });
    if (m_wasActive)
        RebuildTree(false);
}

bool TDBTreeViewRs::isIntegerField(const QString &name) const
{
    const Field *field = m_dataSet && !name.isEmpty() ? m_dataSet->findField(name) : nullptr;
    return field && (field->type() == FieldType::Integer || field->type() == FieldType::SmallInt
                     || field->type() == FieldType::BigInt);
}

void TDBTreeViewRs::warn(const QString &message) const
{
    MessageBoxApp(objectName() + message, QMessageBox::Ok, QMessageBox::Warning);
}

void TDBTreeViewRs::setIDField(const QString &name)
{
    if (m_dataSet && m_dataSet->isActive() && !name.isEmpty()) {
        if (m_dataSet->findField(name) && !isIntegerField(name)) {
            warn(QStringLiteral(": Incorrect field type"));
            return;
        }
        if (name.compare(m_parentIdField, Qt::CaseInsensitive) == 0) {
            warn(QStringLiteral(": IDField and ParendIDField cann't refer to the same field!"));
            return;
        }
    }
    m_idField = name;
    if (m_dataSet && m_dataSet->isActive())
        RebuildTree(false);
}

void TDBTreeViewRs::setParentIDField(const QString &name)
{
    if (m_dataSet && m_dataSet->isActive() && !name.isEmpty()) {
        if (m_dataSet->findField(name) && !isIntegerField(name)) {
            warn(QStringLiteral(": Incorrect field type"));
            return;
        }
        if (name.compare(m_idField, Qt::CaseInsensitive) == 0) {
            warn(QStringLiteral(": IDField and ParendIDField cann't refer to the same field!"));
            return;
        }
    }
    m_parentIdField = name;
    if (m_dataSet && m_dataSet->isActive())
        RebuildTree(false);
}

void TDBTreeViewRs::setDisplayField(const QString &name)
{
    m_displayField = name;
    if (m_dataSet && m_dataSet->isActive())
        RebuildTree(true);
}

void TDBTreeViewRs::setRootID(int rootId)
{
    m_rootId = rootId;
    if (m_dataSet && m_dataSet->isActive())
        RebuildTree(false);
}

void TDBTreeViewRs::setStoredFieldsList(const QStringList &fields)
{
    m_storedFields = fields;
    if (m_dataSet && m_dataSet->isActive())
        RebuildTree(true);
}

void TDBTreeViewRs::setBuildMethod(TBuildMethod method)
{
    m_buildMethod = method;
    if (m_dataSet && m_dataSet->isActive())
        RebuildTree(true);
}

void TDBTreeViewRs::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    BusyGuard guard(m_busy);
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        const Qt::ItemFlags flags = (*it)->flags();
        (*it)->setFlags(readOnly ? flags & ~Qt::ItemIsEditable : flags | Qt::ItemIsEditable);
    }
}

bool TDBTreeViewRs::checkFields()
{
    if (!m_dataSet || !m_dataSet->isActive())
        return false;
    if (!isIntegerField(m_idField)) {
        warn(QStringLiteral(": IDField not defined or of incorrect type"));
        return false;
    }
    if (!isIntegerField(m_parentIdField)) {
        warn(QStringLiteral(": ParentIDField not defined or of incorrect type"));
        return false;
    }
    if (m_displayField.isEmpty() || !m_dataSet->findField(m_displayField)) {
        warn(QStringLiteral(": DisplayField not defined"));
        return false;
    }
    if (m_idField.compare(m_parentIdField, Qt::CaseInsensitive) == 0) {
        warn(QStringLiteral(": IDField and ParendIDField cann't refer to the same field!"));
        return false;
    }
    return true;
}

QVariant TDBTreeViewRs::rowValue(int row, const QString &field) const
{
    return m_dataSet->valueAt(row, m_dataSet->field(field));
}

void TDBTreeViewRs::RebuildTree(bool keepPosition)
{
    if (!checkFields())
        return;
    if (m_dataSet->isEmpty())
        return; // the nodes stay as they were
    BusyGuard guard(m_busy);
    m_dataSet->disableControls();
    int returnId = 0;
    if (keepPosition)
        returnId = topLevelItemCount() == 0 ? m_rootId : (m_dataSet->currentRow() >= 0 ? m_dataSet->field(m_idField)->asInteger() : m_rootId);

    setUpdatesEnabled(false);
    clear();
    // Rows are read where they stand, without moving the dataset; a parent always
    // comes before its children in the order the rows are shown.
    QList<int> rows;
    for (int row = 0; row < m_dataSet->rowCount(); ++row)
        rows << row;
    buildChildren(nullptr, m_rootId, rows);
    if (topLevelItemCount() > 0)
        topLevelItem(0)->setExpanded(true);

    QTreeWidgetItem *target = keepPosition ? findNode(returnId) : nullptr;
    if (!target && topLevelItemCount() > 0)
        target = topLevelItem(0);
    selectNode(target);
    setUpdatesEnabled(true);
    // The dataset stands on the record of the selected node.
    if (target && !m_dataSet->isEditing() && !m_dataSet->locate(m_idField, nodeId(target)))
        m_dataSet->first();
    m_dataSet->enableControls();
    emit rebuilt();
}

void TDBTreeViewRs::buildChildren(QTreeWidgetItem *root, int rootParentId, const QList<int> &rows)
{
    // Children by parent ID, in row order.
    QHash<int, QList<int>> children;
    for (int row : rows) {
        const QVariant parent = rowValue(row, m_parentIdField);
        if (!parent.isNull())
            children[parent.toInt()] << row;
    }
    QSet<int> built; // a record that names itself or a descendant as parent is shown once
    std::function<void(QTreeWidgetItem *, int)> build = [&](QTreeWidgetItem *node, int parentId) {
        QList<QTreeWidgetItem *> made;
        for (int row : children.value(parentId)) {
            const QVariant idValue = rowValue(row, m_idField);
            if (idValue.isNull() || built.contains(idValue.toInt()))
                continue;
            const int id = idValue.toInt();
            built.insert(id);
            auto *item = node ? new QTreeWidgetItem(node) : new QTreeWidgetItem(this);
            item->setText(0, m_dataSet->displayTextAt(row, m_dataSet->field(m_displayField)));
            item->setData(0, kIdRole, id);
            QStringList stored{QString::number(id)};
            for (const QString &field : std::as_const(m_storedFields))
                stored << rowValue(row, field).toString();
            item->setData(0, kStoredRole, stored);
            if (!m_readOnly)
                item->setFlags(item->flags() | Qt::ItemIsEditable);
            made << item;
        }
        for (QTreeWidgetItem *item : made)
            build(item, nodeId(item));
    };
    build(root, rootParentId);
}

int TDBTreeViewRs::nodeId(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kIdRole).toInt() : -1;
}

QTreeWidgetItem *TDBTreeViewRs::findNode(int id) const
{
    for (QTreeWidgetItemIterator it(const_cast<TDBTreeViewRs *>(this)); *it; ++it)
        if (nodeId(*it) == id)
            return *it;
    return nullptr;
}

QStringList TDBTreeViewRs::storedValues(const QTreeWidgetItem *node) const
{
    return node ? node->data(0, kStoredRole).toStringList() : QStringList();
}

int TDBTreeViewRs::selectedId() const
{
    return currentItem() ? nodeId(currentItem()) : -1;
}

void TDBTreeViewRs::selectNode(QTreeWidgetItem *node)
{
    BusyGuard guard(m_busy);
    setCurrentItem(node);
    if (node)
        scrollToItem(node);
}

void TDBTreeViewRs::SelectCurrentRecord()
{
    if (!m_dataSet || !m_dataSet->isActive() || m_dataSet->currentRow() < 0 || !isIntegerField(m_idField))
        return;
    if (QTreeWidgetItem *node = findNode(m_dataSet->field(m_idField)->asInteger()))
        selectNode(node);
}

void TDBTreeViewRs::onDataSetChanged()
{
    if (m_busy || !m_dataSet || !m_dataSet->isActive() || m_dataSet->isEditing() || m_dataSet->controlsDisabled())
        return;
    RebuildTree(true);
}

void TDBTreeViewRs::onActiveChanged()
{
    if (!m_dataSet)
        return;
    const bool active = m_dataSet->isActive();
    if (active == m_wasActive) {
        // Back to browsing after a post or cancel made elsewhere.
        if (active && !m_dataSet->isEditing() && !m_busy)
            RebuildTree(true);
        return;
    }
    m_wasActive = active;
    if (active) {
        if (!m_busy)
            RebuildTree(false);
    } else {
        BusyGuard guard(m_busy);
        clear();
    }
}

void TDBTreeViewRs::onCurrentRowChanged()
{
    if (!m_busy)
        SelectCurrentRecord();
}

void TDBTreeViewRs::onSelectionChanged()
{
    if (m_busy || !m_dataSet || !m_dataSet->isActive() || !currentItem())
        return;
    const int id = nodeId(currentItem());
    {
        BusyGuard guard(m_busy);
        if (!m_dataSet->locate(m_idField, id))
            m_dataSet->first();
    }
    emit nodeChanged(id);
}

void TDBTreeViewRs::onItemChanged(QTreeWidgetItem *item, int column)
{
    if (m_busy || m_readOnly || column != 0 || !m_dataSet || !m_dataSet->isActive())
        return;
    BusyGuard guard(m_busy);
    if (!m_dataSet->locate(m_idField, nodeId(item)))
        return;
    if (m_dataSet->field(m_displayField)->asString() == item->text(0))
        return;
    if (!m_dataSet->isEditing())
        m_dataSet->edit();
    m_dataSet->field(m_displayField)->setValue(item->text(0));
    m_dataSet->post();
}

QTreeWidgetItem *TDBTreeViewRs::InsertGroupNode(QTreeWidgetItem *parentNode, int newId)
{
    if (!checkFields())
        return nullptr;
    QString caption;
    bool allow = true;
    if (OnInsertingNode)
        OnInsertingNode(caption, allow);
    if (!allow)
        return nullptr;
    BusyGuard guard(m_busy);
    const int parentId = parentNode ? nodeId(parentNode) : m_rootId;
    // A new group lies one level below its parent; a top-level group at level 0.
    int level = 0;
    const bool hasLevel = m_dataSet->findField(QStringLiteral("LEVELI")) != nullptr;
    if (hasLevel && parentNode) {
        const QVariant parentLevel = m_dataSet->lookupValue({m_idField}, {parentId}, QStringLiteral("LEVELI"));
        level = parentLevel.isNull() ? 0 : parentLevel.toInt() + 1;
    }
    m_dataSet->append();
    try {
        m_dataSet->field(m_displayField)->setValue(caption);
        m_dataSet->field(m_parentIdField)->setValue(parentId);
        if (hasLevel)
            m_dataSet->field(QStringLiteral("LEVELI"))->setValue(level);
        m_dataSet->field(m_idField)->setValue(newId);
        if (m_editForm) {
            m_editForm->setWindowTitle(QStringLiteral("Новая группа"));
            if (m_editForm->exec() != QDialog::Accepted) {
                m_dataSet->cancel();
                return nullptr;
            }
        }
        m_dataSet->post();
    } catch (...) {
        if (m_dataSet && m_dataSet->isEditing())
            m_dataSet->cancel();
        throw;
    }
    QTreeWidgetItem *parentItem = findNode(m_dataSet->field(m_parentIdField)->asInteger());
    auto *item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(this);
    item->setText(0, m_dataSet->field(m_displayField)->displayText());
    item->setData(0, kIdRole, newId);
    QStringList stored{QString::number(newId)};
    for (const QString &field : std::as_const(m_storedFields))
        stored << m_dataSet->value(field).toString();
    item->setData(0, kStoredRole, stored);
    if (!m_readOnly)
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    if (parentItem)
        parentItem->setExpanded(true);
    selectNode(item);
    return item;
}

bool TDBTreeViewRs::EditGroupNode()
{
    if (!m_dataSet || !m_dataSet->isActive() || m_dataSet->currentRow() < 0 || !m_editForm)
        return false;
    m_editForm->setWindowTitle(QStringLiteral("Редактирование группы"));
    BusyGuard guard(m_busy);
    m_dataSet->edit();
    try {
        if (m_editForm->exec() == QDialog::Accepted) {
            m_dataSet->post();
            return true;
        }
        m_dataSet->cancel();
    } catch (...) {
        if (m_dataSet && m_dataSet->isEditing())
            m_dataSet->cancel();
        throw;
    }
    return false;
}

bool TDBTreeViewRs::deleteNodeRecursive(QTreeWidgetItem *node, bool &rebuildNeeded)
{
    while (node->childCount() > 0) {
        const int before = node->childCount();
        if (!deleteNodeRecursive(node->child(0), rebuildNeeded) || node->childCount() == before)
            return false; // a child stayed: the node cannot go either
    }
    const int id = nodeId(node);
    if (!m_dataSet->locate(m_idField, id)) {
        delete node; // already gone from the dataset
        return true;
    }
    m_dataSet->remove();
    const bool stillThere = m_dataSet->currentRow() >= 0 && m_dataSet->field(m_idField)->asInteger() == id;
    if (stillThere) {
        rebuildNeeded = true;
        return false;
    }
    delete node;
    return true;
}

void TDBTreeViewRs::DeleteGroupNode(QTreeWidgetItem *node)
{
    if (!node || !m_dataSet || !m_dataSet->isActive())
        return;
    bool allow = true;
    if (OnDeletingNode)
        OnDeletingNode(node, allow);
    if (!allow)
        return;
    bool rebuildNeeded = false;
    bool failed = false;
    {
        BusyGuard guard(m_busy);
        try {
            deleteNodeRecursive(node, rebuildNeeded);
        } catch (...) {
            failed = true;
            rebuildNeeded = true;
            if (m_dataSet && m_dataSet->isEditing())
                m_dataSet->cancel();
            SelectCurrentRecord();
            m_busy = false;
            RebuildTree(true);
            throw;
        }
        SelectCurrentRecord();
    }
    if (rebuildNeeded && !failed)
        RebuildTree(true);
}
