#pragma once

#include <QDialog>

class Session;
class QListWidget;
class QPushButton;
class TDM;

// Choosing the current warehouse: sets it in the work state together with the
// user's access level there.
class TfrmChooseSklad : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmChooseSklad(Session &session, QWidget *parent = nullptr);

    // Fills the list before showing: the manager lists every warehouse and
    // "all warehouses" with the first selected; the seller lists the ordinary
    // ones with the current one selected.
    void prepare(bool allowCancel);

public slots:
    void reject() override; // refused while the choice is compulsory

private:
    void choose();

    Session &m_session;
    TDM &m_dm;
    QListWidget *m_list = nullptr;
    QPushButton *m_cancel = nullptr;
};
