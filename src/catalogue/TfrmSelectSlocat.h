#pragma once

#include "platform/data/DataSet.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class Session;
class TDBTreeViewRs;

// "Место хранения": a storage place of one warehouse, chosen in the tree of
// its places or found by typing its full address. The host sets SkladID and
// SlocatID before showing and reads SlocatID after "Выбрать".
class TfrmSelectSlocat : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSelectSlocat(Session &session, QWidget *parent = nullptr);

    int SkladID = -1;
    int SlocatID = -1;

    DataSet &places() { return m_places; }

    void accept() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showCurrent();
    void search(const QString &address);

    Session &m_session;
    DataSet m_places;
    TDBTreeViewRs *m_tree;
    QLineEdit *m_search;
    QLabel *m_address;
    QLabel *m_name;
};
