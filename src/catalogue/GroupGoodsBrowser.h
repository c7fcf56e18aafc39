#pragma once

#include "platform/data/DataSet.h"

#include <QWidget>

class Session;
class DataSetModel;
class QTableView;
class TDBTreeViewRs;

// The group tree with the goods lying directly in the selected group: the common part
// of the goods and goods-set pickers. It reads through datasets of its own.
class GroupGoodsBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit GroupGoodsBrowser(Session &session, QWidget *parent = nullptr);

    void open();
    void close();
    // Moves the tree to the group and the list to the goods (the first when absent).
    void moveTo(int groupId, int goodsId);
    int currentGroupId() const;
    int currentGoodsId() const; // -1 when the list is empty

    DataSet &groups() { return m_groups; }
    DataSet &goods() { return m_goods; }
    TDBTreeViewRs *tree() const { return m_tree; }
    QTableView *grid() const { return m_grid; }

signals:
    void goodsActivated(); // a double click on a goods row

private:
    void reloadGoods(int goodsId);

    Session &m_session;
    DataSet m_groups;
    DataSet m_goods;
    TDBTreeViewRs *m_tree;
    QTableView *m_grid;
    DataSetModel *m_model;
};
