#pragma once

#include "StockBySklad.h"
#include "StockReportStatements.h"

#include <memory>
#include "TfrmRpSimple.h"

class QCheckBox;
class QComboBox;
class ReportWindows;
class TFrameDate;
class TFramePanItem;
class TFramePanNomenk;
class TFramePanPeriod;

// The manager's stock and movement report windows on the host's actions:
// stock on a warehouse (10), receipts (1), issues (2), transfers (9).
void RegisterStockReports(ReportWindows &windows, Session &session);

// "Наличие на складе": stock on a warehouse (or all) on a date, valued as
// the price list says.
class TfrmRpNalich : public TfrmRpSimple
{
    Q_OBJECT
public:
    explicit TfrmRpNalich(Session &session, QWidget *parent = nullptr);

protected:
    bool prepareQuery(Query &query) override;
    void prepareReport(Report &report) override;

private:
    StockReportInput input() const;

    TFrameDate *m_date;
    TFramePanNomenk *m_goods;
    TFramePanItem *m_sklad;
    QComboBox *m_price;
    QCheckBox *m_dopKol;
};

// Receipts, issues and transfers over a period: one window, three reports.
class TfrmRpMovements : public TfrmRpSimple
{
    Q_OBJECT
public:
    TfrmRpMovements(Session &session, MovementReport report, QWidget *parent = nullptr);

protected:
    bool prepareQuery(Query &query) override;
    void prepareReport(Report &report) override;

private:
    MovementReportInput input() const;

    MovementReport m_report;
    TFramePanPeriod *m_period;
    TFramePanNomenk *m_goods;
    TFramePanItem *m_sklad;
    TFramePanItem *m_filter; // supplier, object or destination warehouse
    QCheckBox *m_withReturns;
};

// The object card (4) and the cost-centre card (5): what was issued to one
// object, or to the objects of one cost centre, and returned, over a period.
void RegisterCardReports(ReportWindows &windows, Session &session);

class TfrmRpKarta : public TfrmRpSimple
{
    Q_OBJECT
public:
    TfrmRpKarta(Session &session, CardReport report, QWidget *parent = nullptr);

protected:
    bool prepareQuery(Query &query) override;
    void prepareReport(Report &report) override;

private:
    CardReportInput input() const;

    CardReport m_report;
    QComboBox *m_item; // the object or the cost centre
    TFramePanPeriod *m_period;
    QComboBox *m_sort;
};

// "Наличие по складам" (11): stock on the ticked warehouses as a cross table.
void RegisterStockBySkladReport(ReportWindows &windows, Session &session);

class QListWidget;

class TfrmRpNalichSk : public TfrmRpSimple
{
    Q_OBJECT
public:
    explicit TfrmRpNalichSk(Session &session, QWidget *parent = nullptr);
    ~TfrmRpNalichSk() override;

protected:
    bool prepareQuery(Query &query) override;
    void prepareReport(Report &report) override;

private:
    StockBySkladInput input() const;
    void checkAll(bool checked);

    TFrameDate *m_date;
    TFramePanNomenk *m_goods;
    QListWidget *m_sklads;
    QComboBox *m_price;
    std::unique_ptr<DataSet> m_columns, m_cells;
    std::unique_ptr<StockBySkladPivot> m_pivot;
};
