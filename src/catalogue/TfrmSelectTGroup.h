#pragma once

#include <QDialog>

class Session;
class DataSet;
class QListWidget;

// Choosing a goods group from the list of full group paths ("Установить фильтр").
// The host sets GroupID; on OK it holds the chosen group.
class TfrmSelectTGroup : public QDialog
{
    Q_OBJECT
public:
    // groups: the group lookup (ID, FULLPATH); the shared one when not given.
    explicit TfrmSelectTGroup(Session &session, QWidget *parent = nullptr, DataSet *groups = nullptr);

    int GroupID = -1;

    QListWidget *list() const { return m_list; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void choose();

    Session &m_session;
    DataSet *m_groups;
    QListWidget *m_list;
};
