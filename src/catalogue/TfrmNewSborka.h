#pragma once

#include <QDialog>

class GoodsRecord;
class QPushButton;
class Session;

// A component of an assembly: the goods (by name or article, or from the
// goods picker), its unit and quantity. Bound to the current row of the goods
// card's component list, which the caller appends or edits before and posts
// or cancels after.
class TfrmNewSborka : public QDialog
{
    Q_OBJECT
public:
    TfrmNewSborka(Session &session, GoodsRecord &record, QWidget *parent = nullptr);

    // Set by the caller: the component is being added.
    bool NewComponent = false;
    // Reported back: the goods is a component already (the dialog was cancelled).
    bool DuplicateFound = false;
    int DuplicateTovarId = -1;

    QPushButton *btnOk() const { return m_ok; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pickGoods();
    void confirm();

    Session &m_session;
    GoodsRecord &m_record;
    QPushButton *m_ok;
};
