#pragma once

#include "StockBySklad.h"
#include "StockReportStatements.h"
#include "TfrmRpSimple.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QListWidget;
class QRadioButton;
class ReportWindows;
class TFrameDate;
class TFramePanItem;
class TFramePanNomenk;
class TFramePanPeriod;
class TFrameSelectTovar;

// The manager's stock and movement report windows on the host's actions:
// stock on a warehouse (10), receipts (1), issues (2), transfers (9),
// the turnover sheet (18), the goods card (17), goods on objects (3).
void RegisterStockReports(ReportWindows &windows, Session &session);

// "Наличие на складе": stock on a warehouse (or all) on a date, valued as
// the price list says.
class TfrmRpNalich : public TfrmRpSimple
{
    Q_OBJECT
public:
    // The seller's variant is modal and reports on the current warehouse at
    // its sale prices: no warehouse panel, no price choice.
    explicit TfrmRpNalich(Session &session, Variant variant = Variant::Child, QWidget *parent = nullptr);

protected:
    bool prepareQuery(Query &query) override;
    void prepareReport(Report &report) override;

private:
    StockReportInput input() const;

    TFrameDate *m_date;
    TFramePanNomenk *m_goods;
    TFramePanItem *m_sklad = nullptr; // the manager's only
    QComboBox *m_price = nullptr;     // the manager's only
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

// "Оборотно-сальдовая ведомость": opening, incoming, outgoing and closing of
// the current working period, optionally by warehouse, supplier, document.
class TfrmRpObSalVed : public TfrmRpSimple
{
    Q_OBJECT
public:
    explicit TfrmRpObSalVed(Session &session, QWidget *parent = nullptr);

protected:
    bool prepareQuery(Query &query) override;
    void prepareReport(Report &report) override;

private:
    TurnoverReportInput input() const;

    TFramePanItem *m_sklad;
    QCheckBox *m_bySklad;
    QCheckBox *m_byPostav;
    QCheckBox *m_byDoc;
    QComboBox *m_sort;
};

// "Карточка товара": the movements of one goods item over a period.
class TfrmRpKartaTovar : public TfrmRpSimple
{
    Q_OBJECT
public:
    explicit TfrmRpKartaTovar(Session &session, QWidget *parent = nullptr);

protected:
    bool prepareQuery(Query &query) override;
    void prepareReport(Report &report) override;

private:
    GoodsCardInput input() const;

    TFrameSelectTovar *m_tovar;
    TFramePanPeriod *m_period;
    TFramePanItem *m_sklad;
};

// "Товары на объектах": what objects hold at the end of the current period.
class TfrmRpNalObekt : public TfrmRpSimple
{
    Q_OBJECT
public:
    explicit TfrmRpNalObekt(Session &session, QWidget *parent = nullptr);

protected:
    bool prepareQuery(Query &query) override;
    void prepareReport(Report &report) override;

private:
    ObjectsStockInput input() const;

    QRadioButton *m_allObjects;
    QRadioButton *m_oneObject;
    QComboBox *m_objects;
    TFramePanNomenk *m_goods;
};
