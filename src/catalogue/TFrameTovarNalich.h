#pragma once

#include "StockList.h"
#include "platform/data/DataSet.h"

#include <QDate>
#include <QWidget>

class Session;
class DataSetModel;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTableView;
class QToolButton;

// Goods on stock at a warehouse on a date, summed per goods, unit, parameters and
// storage place. The host sets TovarID, DateNal, SkladID and SkladName, calls
// Frame_FormShow, and after Frame_FormClose reads the row that was current.
class TFrameTovarNalich : public QWidget
{
    Q_OBJECT
public:
    explicit TFrameTovarNalich(Session &session, QWidget *parent = nullptr);

    int TovarID = -1;
    QDate DateNal;
    int SkladID = -1;
    QString SkladName;
    int Param1ID = -1, Param2ID = -1, Param3ID = -1, Param4ID = -1;
    int SlocatID = -1;

    void Frame_FormShow();
    void Frame_FormClose();
    void sbSortClick();
    void sort(StockList::Sort sort);

    DataSet &cdsTovFnd() { return m_stock; }
    QTableView *grid() const { return m_grid; }

signals:
    void goodsActivated(); // a double click on a row

private:
    void reopenOnId(const QVariant &id);
    void showRowsOrNothing();

    Session &m_session;
    DataSet m_places; // the places' full names, for the stock rows
    DataSet m_stock;
    DataSetModel *m_model;
    QLineEdit *m_skladName;
    QToolButton *m_sortButton;
    QMenu *m_sortMenu;
    QAction *m_sortActions[3];
    QStackedWidget *m_pages;
    QTableView *m_grid;
    QLabel *m_nothingFound;
};
