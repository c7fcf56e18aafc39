#pragma once

#include <QWidget>

class DataSetModel;
class QAction;
class QSplitter;
class QTableView;
class QToolBar;
class TDBTreeViewRs;
class TDMNomenk;

// Goods by group: the group tree on the left, the goods of the current group (or of
// all groups in list view) on the right. The host sets InclUslugi, TovarID and GroupID,
// calls Frame_FormShow, and after Frame_FormClose reads TovarID.
class TFrameTovarCatalog : public QWidget
{
    Q_OBJECT
public:
    explicit TFrameTovarCatalog(TDMNomenk &goods, QWidget *parent = nullptr);

    bool InclUslugi = false;
    int TovarID = -1;
    int GroupID = -1;

    void Frame_FormShow();
    void Frame_FormClose();
    void DBTVChange();
    void acViewTreePlainExecute();

    TDBTreeViewRs *tree() const { return m_tree; }
    QTableView *grid() const { return m_grid; }

signals:
    void goodsActivated(); // a double click on a goods row

private:
    TDMNomenk &m_dm;
    TDBTreeViewRs *m_tree;
    QTableView *m_grid;
    DataSetModel *m_model;
    QAction *m_acViewTree;
    QAction *m_acViewPlain;
};
