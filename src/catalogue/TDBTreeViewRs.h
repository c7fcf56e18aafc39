#pragma once

#include <QPointer>
#include <QStringList>
#include <QTreeView>
#include <functional>

class DataSet;
class DataSetTreeModel;
class QDialog;

// A tree over a self-referencing dataset (ID / PARENT_ID, depth in LEVELI): goods
// groups, counterparty groups, storage places, parameter groups. The tree follows the
// dataset (its changes rebuild the tree, its current row selects the node) and the
// dataset follows the tree (selecting a node moves to its record). Group insert, edit
// and delete go through the dataset, so they are stored as the dataset stores them.
// The nodes are a DataSetTreeModel; this view keeps it and the dataset in step.
class TDBTreeViewRs : public QTreeView
{
    Q_OBJECT
public:
    enum class TBuildMethod { bmFilter, bmRaw };

    explicit TDBTreeViewRs(QWidget *parent = nullptr);

    void setDataSource(DataSet *dataSet);
    DataSet *dataSource() const { return m_dataSet; }
    // Setting a field name checks it at once when the dataset is open: an unfit
    // name is refused with a warning and the old one stays.
    void setIDField(const QString &name);
    QString idField() const;
    void setParentIDField(const QString &name);
    QString parentIDField() const;
    void setDisplayField(const QString &name);
    QString displayField() const;
    void setRootID(int rootId);
    int rootID() const;
    void setStoredFieldsList(const QStringList &fields);
    QStringList storedFieldsList() const;
    void setBuildMethod(TBuildMethod method);
    TBuildMethod buildMethod() const { return m_buildMethod; }
    void setDefaultImageIndex(int index) { m_defaultImageIndex = index; }
    int defaultImageIndex() const { return m_defaultImageIndex; }
    // The modal form that edits the record on insert and edit.
    void setEditForm(QDialog *form) { m_editForm = form; }
    QDialog *editForm() const { return m_editForm; }
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    void RebuildTree(bool keepPosition);
    void SelectCurrentRecord();
    // An invalid parent inserts at the top level.
    QModelIndex InsertGroupNode(const QModelIndex &parentNode, int newId);
    bool EditGroupNode();
    void DeleteGroupNode(const QModelIndex &node);

    DataSetTreeModel *treeModel() const { return m_model; }
    // The ID a node was built with (-1 for none), and the node of an ID (invalid when none).
    static int nodeId(const QModelIndex &node);
    QModelIndex findNode(int id) const;
    // The ID followed by the StoredFieldsList values, kept when the node was built.
    QStringList storedValues(const QModelIndex &node) const;
    int selectedId() const; // -1 when no node is selected

    // Hosts may refuse or name a new group, or refuse a delete.
    std::function<void(QString &newCaption, bool &allow)> OnInsertingNode;
    std::function<void(const QModelIndex &node, bool &allow)> OnDeletingNode;

signals:
    void rebuilt();           // OnRebuildTree
    void nodeChanged(int id); // the user selected a node; the dataset stands on it

private:
    bool checkFields();
    bool isIntegerField(const QString &name) const;
    void warn(const QString &message) const;
    void onDataSetChanged();
    void onActiveChanged();
    void onCurrentRowChanged();
    void onSelectionChanged();
    void selectNode(const QModelIndex &node);
    bool deleteNodeRecursive(int id, bool &rebuildNeeded);

    DataSetTreeModel *m_model;
    QPointer<DataSet> m_dataSet;
    QList<QMetaObject::Connection> m_links;
    TBuildMethod m_buildMethod = TBuildMethod::bmRaw;
    int m_defaultImageIndex = 0;
    QPointer<QDialog> m_editForm;
    bool m_readOnly = true;
    bool m_busy = false;
    bool m_wasActive = false;
};
