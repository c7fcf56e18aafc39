#pragma once

#include <QDialog>

class QCheckBox;
class Session;
class TreeBookTable;

// "Значения по умолчанию для группы" of the counterparties: what a new
// counterparty of the group starts with, and, when asked, the same values
// pushed into the subgroups' defaults and into the group's counterparties.
class TfrmNewDefCagent : public QDialog
{
    Q_OBJECT
public:
    TfrmNewDefCagent(Session &session, TreeBookTable &book, QWidget *parent = nullptr);

    void accept() override;
    void done(int result) override;

private:
    Session &m_session;
    TreeBookTable &m_book;
    QCheckBox *m_intoGroups;
    QCheckBox *m_intoRecords;
};
