#pragma once

#include "platform/data/DataSet.h"

#include <QDialog>

class Session;
class DataSetModel;
class QPushButton;
class QRadioButton;
class QTableView;
class TFramePoiskParams;

// "Поиск документов": document headers found by kind, date, number, sum,
// comment and counterparty, at the current warehouse, in the kinds the user
// may see. On OK DocID is the chosen document. Made once and shown again:
// the ticks and the last result stay.
class TfrmPoiskDoc : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPoiskDoc(Session &session, QWidget *parent = nullptr);

    int DocID = -1;

    // Shows the dialog; the chosen document, or -1 when none was chosen.
    int chooseDocument();

    TFramePoiskParams *params() const { return m_params; }
    DataSet &found() { return m_found; }
    QTableView *grid() const { return m_grid; }

    // "Искать": refuses conditions it cannot use, says when nothing is found.
    void search();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openChosen();

    Session &m_session;
    TFramePoiskParams *m_params;
    QRadioButton *m_currentPeriod;
    QRadioButton *m_allPeriods;
    QTableView *m_grid;
    DataSetModel *m_model;
    QPushButton *m_open;
    DataSet m_found;
};
