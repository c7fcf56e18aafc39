#pragma once

#include "OrderFormReport.h"
#include "SalesReportStatements.h"
#include "SettlementReportStatements.h"
#include "TfrmRpSimple.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class ReportWindows;
class TFrameDate;
class TFramePanItem;
class TFramePanNomenk;
class TFramePanPeriod;
class TFramePanPokup;
class TFramePanUser;

// The manager's sales, money and order report windows on the host's actions:
// sales (6), profit (7), sales and stock (8), goods ordered (12), goods to
// order (15), the order form (16), the cash book (19), debts (20), the
// counterparty card (21).
void RegisterSalesReports(ReportWindows &windows, Session &session);

// "Реализация со склада": sales over a period by buyer, user and payment
// method, with cost and profit. The seller's variant is modal, on the current
// warehouse, without buyer, user, payment method or any cost figure.
class TfrmRpRealiz : public TfrmRpSimple
{
    Q_OBJECT
public:
    explicit TfrmRpRealiz(Session &session, Variant variant = Variant::Child, QWidget *parent = nullptr);

protected:
    // The windows built like this one (sales and stock) under their own report number.
    TfrmRpRealiz(Session &session, int reportNumber, QWidget *parent);

    bool prepareQuery(Query &query) override;
    void prepareReport(Report &report) override;

    SalesReportInput input() const;
    SalesReportTexts texts() const;

    QCheckBox *m_dopKol = nullptr; // sales and stock only

private:
    void build(Session &session, Variant variant);

    TFramePanPeriod *m_period = nullptr;
    TFramePanNomenk *m_goods = nullptr;
    TFramePanItem *m_sklad = nullptr; // the manager's only
    TFramePanPokup *m_pokup = nullptr;
    TFramePanUser *m_user = nullptr;
    QCheckBox *m_withReturns = nullptr;
    QComboBox *m_payment = nullptr;
};

// "Реализация и наличие на складе": the sales window with the stock at the
// period's end beside each goods row.
class TfrmRpRealNal : public TfrmRpRealiz
{
    Q_OBJECT
public:
    explicit TfrmRpRealNal(Session &session, QWidget *parent = nullptr);

protected:
    bool prepareQuery(Query &query) override;
    void prepareReport(Report &report) override;
};

// "Прибыль от реализации со склада".
class TfrmRpPribyl : public TfrmRpSimple
{
    Q_OBJECT
public:
    explicit TfrmRpPribyl(Session &session, QWidget *parent = nullptr);

protected:
    bool prepareQuery(Query &query) override;
    void prepareReport(Report &report) override;

private:
    SalesReportInput input() const;

    TFramePanPeriod *m_period;
    TFramePanNomenk *m_goods;
    TFramePanItem *m_sklad;
    QCheckBox *m_withReturns;
};

// "Отчет по кассе": the cash documents of the current working period, of the
// organisation or of one warehouse.
class TfrmRpKassa : public TfrmRpSimple
{
    Q_OBJECT
public:
    explicit TfrmRpKassa(Session &session, QWidget *parent = nullptr);

protected:
    bool prepareQuery(Query &query) override;
    void prepareReport(Report &report) override;

private:
    CashBookInput input() const;

    QRadioButton *m_byOrg;
    QRadioButton *m_bySklad;
    QComboBox *m_sklad;
};

// "Задолженности контрагентов" at the end of the current working period.
class TfrmRpZadolg : public TfrmRpSimple
{
    Q_OBJECT
public:
    explicit TfrmRpZadolg(Session &session, QWidget *parent = nullptr);

protected:
    bool prepareQuery(Query &query) override;
    void prepareReport(Report &report) override;

private:
    DebtsInput input() const;
};

// "Карточка контрагента": one counterparty's settlements over a period.
class TfrmRpKartaCagent : public TfrmRpSimple
{
    Q_OBJECT
public:
    explicit TfrmRpKartaCagent(Session &session, QWidget *parent = nullptr);

protected:
    bool prepareQuery(Query &query) override;
    void prepareReport(Report &report) override;

private:
    CounterpartyCardInput input() const;

    QComboBox *m_cagent;
    TFramePanPeriod *m_period;
};

// "Заказано товаров": ordered goods not yet delivered, by order kind.
class TfrmRpZakazano : public TfrmRpSimple
{
    Q_OBJECT
public:
    explicit TfrmRpZakazano(Session &session, QWidget *parent = nullptr);

protected:
    bool prepareQuery(Query &query) override;
    void prepareReport(Report &report) override;

private:
    OrderedGoodsInput input() const;

    TFrameDate *m_date;
    TFramePanNomenk *m_goods;
    TFramePanItem *m_sklad;
    QComboBox *m_kind;
    QCheckBox *m_dopKol;
};

// "Товары для заказа": goods whose stock is below their minimum.
class TfrmRpZakaz : public TfrmRpSimple
{
    Q_OBJECT
public:
    explicit TfrmRpZakaz(Session &session, QWidget *parent = nullptr);

protected:
    bool prepareQuery(Query &query) override;
    void prepareReport(Report &report) override;

private:
    GoodsToOrderInput input() const;

    TFrameDate *m_date;
    TFramePanNomenk *m_goods;
    QRadioButton *m_allSklads;
    QRadioButton *m_oneSklad;
    QComboBox *m_sklad;
    QCheckBox *m_onlyShort;
    QCheckBox *m_dopKol;
};

// "Бланк заказа для клиентов": the goods on hand with their pictures and a
// column for the customer's order.
class TfrmRpBlankZak : public TfrmRpSimple
{
    Q_OBJECT
public:
    explicit TfrmRpBlankZak(Session &session, QWidget *parent = nullptr);

protected:
    bool prepareQuery(Query &query) override;
    void prepareReport(Report &report) override;

private:
    OrderFormInput input() const;

    TFrameDate *m_date;
    TFramePanNomenk *m_goods;
    TFramePanItem *m_sklad;
    QComboBox *m_price;
    QCheckBox *m_pictures;
};
