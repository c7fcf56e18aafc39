#pragma once

#include <QDialog>

class DataSet;
class QComboBox;
class QLineEdit;

// A goods group: its name and its parent, chosen by full path. The edit form
// of the goods-group tree, bound to the tree's current record; the tree posts
// it on OK. The root group keeps its name and place.
class TfrmNewGroup : public QDialog
{
    Q_OBJECT
public:
    // groups: the tree's dataset (ID, PARENT_ID, NAME); groupList: the groups
    // with FULLPATH to choose the parent from.
    TfrmNewGroup(DataSet &groups, DataSet &groupList, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

public slots:
    // Stays open, saying why, while the name or the parent will not do.
    void accept() override;

private:

    DataSet &m_groups;
    QLineEdit *m_name;
    QComboBox *m_parent;
};
