#pragma once

#include "GoodsChoice.h"

#include <QWidget>

class Session;
class DataSet;
class QCheckBox;
class QComboBox;
class QRadioButton;

// "Номенклатура": all goods, one goods item or a group (with or without subgroups).
class TFrameNomB : public QWidget
{
    Q_OBJECT
public:
    // goods: the goods lookup (ID, NAME); groups: the group lookup (ID, FULLPATH);
    // the shared lookups when not given.
    explicit TFrameNomB(Session &session, QWidget *parent = nullptr, DataSet *goods = nullptr, DataSet *groups = nullptr);

    // Fills the boxes from the lookups.
    void fill();
    GoodsChoice choice() const;

    QComboBox *goodsBox() const { return m_goods; }
    QComboBox *groupBox() const { return m_groups; }

private:
    void showChosenPanel();
    void pickGoods();
    void pickGroup();

    Session &m_session;
    DataSet *m_goodsLookup;
    DataSet *m_groupLookup;
    QRadioButton *m_all;
    QRadioButton *m_oneGoods;
    QRadioButton *m_group;
    QWidget *m_allPanel;
    QWidget *m_goodsPanel;
    QWidget *m_groupPanel;
    QComboBox *m_goods;
    QComboBox *m_groups;
    QCheckBox *m_subgroups;
};
