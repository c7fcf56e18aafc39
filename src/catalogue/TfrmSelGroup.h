#pragma once

#include "platform/data/DataSet.h"

#include <QDialog>

class Session;
class TDBTreeViewRs;

// "Группа товаров": the group tree; the host sets GroupID and reads it back on OK.
class TfrmSelGroup : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSelGroup(Session &session, QWidget *parent = nullptr);

    int GroupID = -1;

    TDBTreeViewRs *tree() const { return m_tree; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void choose();

    Session &m_session;
    DataSet m_groups;
    TDBTreeViewRs *m_tree;
};
