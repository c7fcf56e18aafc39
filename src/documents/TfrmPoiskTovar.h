#pragma once

#include "platform/data/DataSet.h"

#include <QDialog>

class Session;
class DataSetModel;
class QPushButton;
class QRadioButton;
class QTableView;
class TFrameSelectTovar;

// "Поиск товара в документах": the documents of the current warehouse that
// hold a goods item, in the current period or in every period. On OK DocID
// is the chosen row's document.
class TfrmPoiskTovar : public QDialog
{
    Q_OBJECT
public:
    // goods: the goods lookup of the frame; the shared one when not given.
    explicit TfrmPoiskTovar(Session &session, QWidget *parent = nullptr, DataSet *goods = nullptr);

    int DocID = -1;

    // Shows the dialog; the chosen document, or -1 when none was chosen.
    static int ChooseDocument(Session &session, QWidget *parent);

    TFrameSelectTovar *goodsFrame() const { return m_goods; }
    DataSet &found() { return m_found; }

    // "Искать": warns when no goods is chosen, says when nothing is found.
    void search();

private:
    void openChosen();

    Session &m_session;
    TFrameSelectTovar *m_goods;
    QRadioButton *m_currentPeriod;
    QRadioButton *m_allPeriods;
    QTableView *m_grid;
    DataSetModel *m_model;
    QPushButton *m_open;
    DataSet m_found;
};
