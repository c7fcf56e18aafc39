#pragma once

#include "GoodsChoice.h"

#include <QDialog>

class Session;
class DataSet;
class QComboBox;
class QRadioButton;
class TFrameNomB;

// The choices of an automatic write-off from stock: warehouse, order of the lines
// ("NAME" or "ARTIKUL") and which goods.
class TfrmSelSklad : public QDialog
{
    Q_OBJECT
public:
    // warehouses: the warehouse list (ID, NAME); the shared one when not given.
    explicit TfrmSelSklad(Session &session, QWidget *parent = nullptr, DataSet *warehouses = nullptr);

    int SkladID = -1;    // in: the current warehouse; out: the chosen one
    QString SortVar;     // out: "NAME" or "ARTIKUL"
    GoodsChoice Choice;  // out

    TFrameNomB *nomB() const { return m_nomB; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void choose();

    Session &m_session;
    DataSet *m_warehouses;
    QComboBox *m_sklad;
    QRadioButton *m_byName;
    QRadioButton *m_byArtikul;
    TFrameNomB *m_nomB;
};
