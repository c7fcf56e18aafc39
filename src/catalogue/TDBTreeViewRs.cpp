/*
 * Shows a dataset's records as a tree that DataSetTreeModel builds from an ID field, a parent ID
 * field and a display field, and keeps the tree's selection and the dataset's current row in step
 * both ways. Dataset signals lead to RebuildTree or SelectCurrentRecord, and a selection change
 * locates the matching row. The m_busy flag, held by BusyGuard for one operation, stops each
 * direction from echoing back into the other. InsertGroupNode and DeleteGroupNode change records
 * through the dataset and patch the model instead of rebuilding it.
 */
#include "TDBTreeViewRs.h"

#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/dataui/DataSetTreeModel.h"
#include "platform/ui/MessageBoxApp.h"

#include <QDialog>

namespace {

// The busy flag for the length of one operation, also when it throws.
class BusyGuard
{
public:
    // The old value is restored, not cleared, so nested guards leave the flag set until the
    // outermost one ends.
    explicit BusyGuard(bool &flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~BusyGuard() { m_flag = m_old; }

private:
    bool &m_flag;
    bool m_old;
};

} // namespace

TDBTreeViewRs::TDBTreeViewRs(QWidget *parent)
    : QTreeView(parent)
    , m_model(new DataSetTreeModel(this))
{
    setHeaderHidden(true);
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each change of the current node, by the user or by code, reaches onSelectionChanged, which
    // moves the dataset unless busy.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &TDBTreeViewRs::onSelectionChanged);
}

QString TDBTreeViewRs::idField() const
{
    return m_model->idField();
}

QString TDBTreeViewRs::parentIDField() const
{
    return m_model->parentIdField();
}

QString TDBTreeViewRs::displayField() const
{
    return m_model->displayField();
}

int TDBTreeViewRs::rootID() const
{
    return m_model->rootId();
}

QStringList TDBTreeViewRs::storedFieldsList() const
{
    return m_model->storedFields();
}

void TDBTreeViewRs::setDataSource(DataSet *dataSet)
{
    for (const QMetaObject::Connection &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    m_dataSet = dataSet;
    m_model->setDataSet(dataSet);
    // Remembered so onActiveChanged can tell opening and closing from other state changes.
    m_wasActive = dataSet && dataSet->isActive();
    if (!dataSet)
        return;
    m_links << connect(dataSet, &DataSet::layoutReset, this, &TDBTreeViewRs::onDataSetChanged)
            << connect(dataSet, &DataSet::rowInserted, this, &TDBTreeViewRs::onDataSetChanged)
            << connect(dataSet, &DataSet::rowRemoved, this, &TDBTreeViewRs::onDataSetChanged)
            << connect(dataSet, &DataSet::rowChanged, this, &TDBTreeViewRs::onDataSetChanged)
            << connect(dataSet, &DataSet::stateChanged, this, &TDBTreeViewRs::onActiveChanged)
            << connect(dataSet, &DataSet::currentRowChanged, this, &TDBTreeViewRs::onCurrentRowChanged)
            << connect(dataSet, &QObject::destroyed, this, [this]() { m_dataSet = nullptr; });
    if (m_wasActive)
        RebuildTree(false);
}

bool TDBTreeViewRs::isIntegerField(const QString &name) const
{
    return m_model->isIntegerField(name);
}

void TDBTreeViewRs::warn(const QString &message) const
{
    // The warning starts with the widget's object name.
    MessageBoxApp(objectName() + message, QMessageBox::Ok, QMessageBox::Warning);
}

void TDBTreeViewRs::setIDField(const QString &name)
{
    if (m_dataSet && m_dataSet->isActive() && !name.isEmpty()) {
        // Checks run only with an active dataset and a non-empty name; a name with no field passes
        // the type check, and a refused name leaves the setting unchanged.
        if (m_dataSet->findField(name) && !isIntegerField(name)) {
            warn(QStringLiteral(": Incorrect field type"));
            return;
        }
        if (name.compare(parentIDField(), Qt::CaseInsensitive) == 0) {
            warn(QStringLiteral(": IDField and ParendIDField cann't refer to the same field!"));
            return;
        }
    }
    m_model->setIdField(name);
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
        if (name.compare(idField(), Qt::CaseInsensitive) == 0) {
            warn(QStringLiteral(": IDField and ParendIDField cann't refer to the same field!"));
            return;
        }
    }
    m_model->setParentIdField(name);
    if (m_dataSet && m_dataSet->isActive())
        RebuildTree(false);
}

// Display and stored field changes keep the selected node on rebuild, since the IDs stay the same;
// ID, parent and root changes start again at the first node.
void TDBTreeViewRs::setDisplayField(const QString &name)
{
    m_model->setDisplayField(name);
    if (m_dataSet && m_dataSet->isActive())
        RebuildTree(true);
}

void TDBTreeViewRs::setRootID(int rootId)
{
    m_model->setRootId(rootId);
    if (m_dataSet && m_dataSet->isActive())
        RebuildTree(false);
}

void TDBTreeViewRs::setStoredFieldsList(const QStringList &fields)
{
    m_model->setStoredFields(fields);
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
    m_model->setEditable(!readOnly);
    // In-place editing starts on double click or the edit key only when not read-only.
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
}

bool TDBTreeViewRs::checkFields()
{
    if (!m_dataSet || !m_dataSet->isActive())
        return false;
    // Any problem the model reports is shown and stops the build.
    const QString problem = m_model->fieldProblem();
    if (!problem.isEmpty()) {
        warn(QStringLiteral(": ") + problem);
        return false;
    }
    return true;
}

void TDBTreeViewRs::RebuildTree(bool keepPosition)
{
    if (!checkFields())
        return;
    // An empty dataset leaves the old nodes and selection untouched.
    if (m_dataSet->isEmpty())
        return; // the nodes stay as they were
    BusyGuard guard(m_busy);
    // Controls are disabled so row moves during the build do not reach bound controls.
    m_dataSet->disableControls();
    int returnId = 0;
    if (keepPosition)
        returnId = m_model->rowCount() == 0 ? rootID() : (m_dataSet->currentRow() >= 0 ? m_dataSet->field(idField())->asInteger() : rootID());

    setUpdatesEnabled(false);
    // Rows are read where they stand, without moving the dataset; a parent always
    // comes before its children in the order the rows are shown.
    m_model->rebuild();
    const QModelIndex first = m_model->index(0, 0);
    if (first.isValid())
        expand(first);

    QModelIndex target = keepPosition ? findNode(returnId) : QModelIndex();
    // A node that is gone, or a build without keepPosition, falls back to the first top-level
    // node.
    if (!target.isValid())
        target = first;
    selectNode(target);
    setUpdatesEnabled(true);
    // The dataset stands on the record of the selected node.
    if (target.isValid() && !m_dataSet->isEditing() && !m_dataSet->locate(idField(), nodeId(target)))
        m_dataSet->first();
    m_dataSet->enableControls();
    emit rebuilt();
}

int TDBTreeViewRs::nodeId(const QModelIndex &node)
{
    return DataSetTreeModel::idOf(node);
}

QModelIndex TDBTreeViewRs::findNode(int id) const
{
    return m_model->indexOf(id);
}

QStringList TDBTreeViewRs::storedValues(const QModelIndex &node) const
{
    return m_model->storedValues(node);
}

int TDBTreeViewRs::selectedId() const
{
    return nodeId(currentIndex());
}

void TDBTreeViewRs::selectNode(const QModelIndex &node)
{
    BusyGuard guard(m_busy);
    setCurrentIndex(node);
    if (node.isValid())
        scrollTo(node);
}

void TDBTreeViewRs::SelectCurrentRecord()
{
    if (!m_dataSet || !m_dataSet->isActive() || m_dataSet->currentRow() < 0 || !isIntegerField(idField()))
        return;
    const QModelIndex node = findNode(m_dataSet->field(idField())->asInteger());
    if (node.isValid())
        selectNode(node);
}

void TDBTreeViewRs::onDataSetChanged()
{
    // Skipped during own operations, while the model writes back, while editing or while controls
    // are disabled; the post or cancel that ends an edit arrives through onActiveChanged.
    if (m_busy || m_model->isWritingBack() || !m_dataSet || !m_dataSet->isActive() || m_dataSet->isEditing()
        || m_dataSet->controlsDisabled())
        return;
    RebuildTree(true);
}

void TDBTreeViewRs::onActiveChanged()
{
    if (!m_dataSet)
        return;
    const bool active = m_dataSet->isActive();
    // Equal activity means another state change, such as leaving edit mode.
    if (active == m_wasActive) {
        // Back to browsing after a post or cancel made elsewhere.
        if (active && !m_dataSet->isEditing() && !m_busy && !m_model->isWritingBack())
            RebuildTree(true);
        return;
    }
    m_wasActive = active;
    if (active) {
        if (!m_busy)
            RebuildTree(false);
    } else {
        // Clearing happens under the guard, so the selection change it causes does not touch the
        // dataset.
        BusyGuard guard(m_busy);
        m_model->clear();
    }
}

void TDBTreeViewRs::onCurrentRowChanged()
{
    if (!m_busy && !m_model->isWritingBack())
        SelectCurrentRecord();
}

void TDBTreeViewRs::onSelectionChanged()
{
    // Ignored while busy, so selecting a node from code does not move the dataset a second time.
    if (m_busy || !m_dataSet || !m_dataSet->isActive() || !currentIndex().isValid())
        return;
    const int id = nodeId(currentIndex());
    {
        // Guarded so the locate's currentRowChanged does not select the node again.
        BusyGuard guard(m_busy);
        if (!m_dataSet->locate(idField(), id))
            m_dataSet->first();
    }
    emit nodeChanged(id);
}

QModelIndex TDBTreeViewRs::InsertGroupNode(const QModelIndex &parentNode, int newId)
{
    if (!checkFields())
        return QModelIndex();
    QString caption;
    bool allow = true;
    // The handler may set the caption and may refuse the insert.
    if (OnInsertingNode)
        OnInsertingNode(caption, allow);
    if (!allow)
        return QModelIndex();
    BusyGuard guard(m_busy);
    // Without a parent node the group goes under rootID.
    const int parentId = parentNode.isValid() ? nodeId(parentNode) : rootID();
    // A new group lies one level below its parent; a top-level group at level 0.
    int level = 0;
    const bool hasLevel = m_dataSet->findField(QStringLiteral("LEVELI")) != nullptr;
    if (hasLevel && parentNode.isValid()) {
        const QVariant parentLevel = m_dataSet->lookupValue({idField()}, {parentId}, QStringLiteral("LEVELI"));
        // One level below the parent's LEVELI: a parent at 2 gives 3; a parent with a null level
        // gives 0.
        level = parentLevel.isNull() ? 0 : parentLevel.toInt() + 1;
    }
    m_dataSet->append();
    try {
        m_dataSet->field(displayField())->setValue(caption);
        m_dataSet->field(parentIDField())->setValue(parentId);
        if (hasLevel)
            m_dataSet->field(QStringLiteral("LEVELI"))->setValue(level);
        m_dataSet->field(idField())->setValue(newId);
        if (m_editForm) {
            m_editForm->setWindowTitle(QStringLiteral("Новая группа"));
            // A rejected dialog cancels the appended record and no node is added.
            if (m_editForm->exec() != QDialog::Accepted) {
                m_dataSet->cancel();
                return QModelIndex();
            }
        }
        m_dataSet->post();
    } catch (...) {
        // Any failure cancels the pending record before rethrowing, so the dataset is not left
        // inserting.
        if (m_dataSet && m_dataSet->isEditing())
            m_dataSet->cancel();
        throw;
    }
    // The node is added from the dataset's current row instead of rebuilding the tree.
    const QModelIndex node = m_model->addCurrentRow();
    if (node.parent().isValid())
        expand(node.parent());
    selectNode(node);
    return node;
}

bool TDBTreeViewRs::EditGroupNode()
{
    // Needs an active dataset, a current row and an edit form; otherwise nothing changes and the
    // result is false.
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

bool TDBTreeViewRs::deleteNodeRecursive(int id, bool &rebuildNeeded)
{
    // Children first; the node goes only when all of them went.
    for (;;) {
        // The node is looked up again each round, because removing a child changes the model's
        // indices.
        const QModelIndex node = findNode(id);
        const int children = m_model->rowCount(node);
        if (children == 0)
            break;
        // The first child is deleted each round; if the child count did not drop, the loop stops
        // instead of trying the same child forever.
        if (!deleteNodeRecursive(nodeId(m_model->index(0, 0, node)), rebuildNeeded)
            || m_model->rowCount(findNode(id)) == children)
            return false; // a child stayed: the node cannot go either
    }
    // A record missing from the dataset is only dropped from the model.
    if (!m_dataSet->locate(idField(), id)) {
        m_model->removeNode(findNode(id)); // already gone from the dataset
        return true;
    }
    m_dataSet->remove();
    // A remove that leaves the dataset on the same ID did not delete; the caller then rebuilds
    // from the dataset.
    const bool stillThere = m_dataSet->currentRow() >= 0 && m_dataSet->field(idField())->asInteger() == id;
    if (stillThere) {
        rebuildNeeded = true;
        return false;
    }
    m_model->removeNode(findNode(id));
    return true;
}

void TDBTreeViewRs::DeleteGroupNode(const QModelIndex &node)
{
    if (!node.isValid() || !m_dataSet || !m_dataSet->isActive())
        return;
    bool allow = true;
    // The handler may refuse the delete.
    if (OnDeletingNode)
        OnDeletingNode(node, allow);
    if (!allow)
        return;
    bool rebuildNeeded = false;
    bool failed = false;
    {
        BusyGuard guard(m_busy);
        try {
            deleteNodeRecursive(nodeId(node), rebuildNeeded);
        } catch (...) {
            failed = true;
            rebuildNeeded = true;
            if (m_dataSet && m_dataSet->isEditing())
                m_dataSet->cancel();
            SelectCurrentRecord();
            // The flag is cleared so the rebuild below runs before the error is rethrown.
            m_busy = false;
            RebuildTree(true);
            throw;
        }
        // The tree selects whatever record the dataset stands on after the deletions.
        SelectCurrentRecord();
    }
    // The rebuild waits for the guard to end and runs only when some record stayed.
    if (rebuildNeeded && !failed)
        RebuildTree(true);
}
