#pragma once

#include "StockReportStatements.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class Report;

// The statements, parameters and report variables of the sales reports
// (sales, the seller's sales, profit, sales next to stock) and of the order
// reports (goods ordered, goods to order, the order form), built from plain
// inputs so that the windows only collect them from their panels. Every value
// chosen or typed reaches the statement as a bound parameter.

// "Способ оплаты": 0 every method, 1 cash, 2 bank transfer, 3 card (DOCS.SPOSOPL).
QStringList paymentItems();

// A buyer or user panel: one of them chosen or all; grouped by it or not.
struct PartyChoice
{
    std::optional<int> id;
    bool grouped = false;
};

struct SalesReportInput
{
    QDate date1, date2;
    int skladId = -2; // -2: all warehouses
    bool withReturns = true;
    PartyChoice pokup, user;
    int payment = 0; // an item of paymentItems()
    int rm = 0;      // the user's workplace kind: not 0 hides costs, mark-ups and profit
    int koef1Oper = 1, koef2Oper = 1; // accounting settings: 1 multiply, 2 divide
    GoodsCondition goods;
};

struct SalesReportTexts
{
    QString nameOrg, dened, skladName, nomenkText, pokupText, userText;
    QString edizm1Title, edizm2Title;
    bool showDopKol = false;
};

// Throws std::invalid_argument for a payment item out of range or a goods
// parameter named like one of the statement's own.
ReportStatement salesReportStatement(const SalesReportInput &input);
// The seller's: no buyer, user or payment choice, and no cost, mark-up or profit.
ReportStatement sellerSalesStatement(const SalesReportInput &input);
ReportStatement profitReportStatement(const SalesReportInput &input);
// Sales of the period with the stock at its end date, per goods row.
ReportStatement salesStockStatement(const SalesReportInput &input);

QVariantMap salesReportVariables(const SalesReportInput &input, const SalesReportTexts &texts);
QVariantMap sellerSalesVariables(const SalesReportInput &input, const SalesReportTexts &texts);
QVariantMap profitReportVariables(const SalesReportInput &input, const SalesReportTexts &texts);
QVariantMap salesStockVariables(const SalesReportInput &input, const SalesReportTexts &texts);

// In the loaded template: the buyer and user groupings ("GroupHeaderPokup",
// "Memo15", "GroupFooterPokup"; "GroupHeaderUser", "Memo2", "GroupFooterUser")
// and no cost, mark-up and profit columns for a user who may not see them.
void applySalesOptions(Report &report, const SalesReportInput &input);
void applySellerSalesOptions(Report &report);
void applyProfitOptions(Report &report, const SalesReportInput &input);
void applySalesStockOptions(Report &report, const SalesReportInput &input, bool showDopKol);

// ---- goods ordered and not yet delivered

// "Вид заказа": the order kinds 1..5 in list order.
QStringList orderKindItems();

struct OrderedGoodsInput
{
    QDate date;
    int skladId = -2;
    int orderKind = 0; // an item of orderKindItems()
    int rm = 0;
    int koef1Oper = 1, koef2Oper = 1;
    GoodsCondition goods;
};

struct OrderedGoodsTexts
{
    QString nameOrg, dened, skladName, nomenkText, edizm1Title, edizm2Title;
    bool showDopKol = false;
};

// Throws std::invalid_argument for an order kind out of range.
ReportStatement orderedGoodsStatement(const OrderedGoodsInput &input);
QVariantMap orderedGoodsVariables(const OrderedGoodsInput &input, const OrderedGoodsTexts &texts);
void applyOrderedGoodsOptions(Report &report, const OrderedGoodsInput &input, bool showDopKol);

// ---- goods below their minimum stock

struct GoodsToOrderInput
{
    QDate date;
    std::optional<int> skladId; // none: the stock on all warehouses
    bool onlyShort = false;     // only the goods that need replenishing
    int rm = 0;                 // not 0: no book price or stock sum
    int koef1Oper = 1, koef2Oper = 1;
    GoodsCondition goods;
};

struct GoodsToOrderTexts
{
    QString nameOrg, dened, skladName, nomenkText, edizm1Title, edizm2Title;
    bool showDopKol = false;
};

ReportStatement goodsToOrderStatement(const GoodsToOrderInput &input);
QVariantMap goodsToOrderVariables(const GoodsToOrderInput &input, const GoodsToOrderTexts &texts);
void applyGoodsToOrderOptions(Report &report, const GoodsToOrderInput &input, bool showDopKol);
