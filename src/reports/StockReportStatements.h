#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class Report;

// The statements, parameters and report variables of the stock report and of
// the three movement reports (receipts, issues, transfers), built from plain
// inputs so that the report windows only collect them from their panels.
// Every value reaches the statement as a bound parameter; the only text
// pasted in is chosen from the fixed lists below.

// The goods condition of the goods panel: a fragment over the goods table T,
// empty or starting with "AND", and the values of its named parameters.
struct GoodsCondition
{
    QString sql;
    QVariantMap params;
};

// The goods condition's values joined to the statement's own; a name used by
// both would silently bind the wrong value, so it throws std::invalid_argument.
QVariantMap withGoodsParams(QVariantMap own, const GoodsCondition &goods);
// The condition's text ready to paste after a WHERE clause's other conditions.
QString goodsFragment(const GoodsCondition &goods);

// "сортировать … по": 0 article, 1 name (the cards and the turnover sheet).
QStringList sortItems();

// A statement with the values of all its parameters.
struct ReportStatement
{
    QString sql;
    QVariantMap params;
};

// ---- stock on a warehouse on a date

// "Вывод цены": 1 average cost, 2 accounting price, 3..10 sales prices 1..8.
QStringList stockPriceItems();

struct StockReportInput
{
    QDate date;
    int skladId = -2; // -2: all warehouses
    int priceItem = 1;
    int rm = 0;         // the user's workplace kind: not 0 hides costs
    int koef1Oper = 1;  // accounting settings: 1 multiply, 2 divide
    int koef2Oper = 1;
    bool useSlocat = false; // storage places kept
    GoodsCondition goods;
    // The seller's report: the price is the warehouse's sale kind (1..8 the
    // sales price of that number, anything else none), never a cost.
    std::optional<int> saleKind;
};

struct StockReportTexts
{
    QString nameOrg, dened, skladName, nomenkText, edizm1Title, edizm2Title;
    bool showDopKol = false;
    QString saleKindName; // the seller's report: the price column's title
};

// Throws std::invalid_argument for a price item out of range or a goods
// parameter named like one of the statement's own.
ReportStatement stockReportStatement(const StockReportInput &input);
QVariantMap stockReportVariables(const StockReportInput &input, const StockReportTexts &texts);
// In the loaded template: the quantities in the additional units under each
// row ("ChildDopKol"); no price and sum columns where they are hidden costs.
void applyStockOptions(Report &report, const StockReportInput &input, bool showDopKol);

// ---- receipts, issues, transfers over a period

enum class MovementReport { Receipts, Issues, Transfers };

struct MovementReportInput
{
    MovementReport report = MovementReport::Receipts;
    QDate date1, date2;
    int skladId = -2;
    bool withReturns = true;
    // The supplier, object or destination warehouse when one is chosen.
    std::optional<int> filterId;
    bool grouped = false; // by supplier, object or destination warehouse
    int rm = 0;
    GoodsCondition goods;
};

struct MovementReportTexts
{
    QString nameOrg, dened, skladName, nomenkText;
    QString filterText; // the chosen supplier, object or destination warehouse
};

ReportStatement movementReportStatement(const MovementReportInput &input);
QVariantMap movementReportVariables(const MovementReportInput &input, const MovementReportTexts &texts);

// The template of each movement report.
QString movementReportTemplate(MovementReport report);
// The field of "MasterDS" the second grouping goes by: POSTAV_ID, OBEKT_ID, SKLADKOR_ID.
QString movementGroupField(MovementReport report);
// In the loaded template: the second grouping on or off (the condition of
// "GroupHeader2", the visibility of that band, "Memo15" and "GroupFooter1"),
// and no sum columns for a user who may not see costs.
void applyMovementOptions(Report &report, const MovementReportInput &input);

// Every variable as data (printed as it is, quotes included).
void setReportVariables(Report &report, const QVariantMap &variables);

// ---- object card and cost-centre card over a period

enum class CardReport { Object, CostCentre };


struct CardReportInput
{
    CardReport report = CardReport::Object;
    int itemId = -1; // the object or the cost centre
    QDate date1, date2;
    int sortItem = 1;
    int rm = 0;
};

struct CardReportTexts
{
    QString nameOrg, dened;
    QString itemName;     // the object or the cost centre as listed
    QString molFio;       // the object's person in charge
    QDate periodDate2;    // end of the current working period
};

// Throws std::invalid_argument for a sort item out of range.
ReportStatement cardReportStatement(const CardReportInput &input);
QVariantMap cardReportVariables(const CardReportInput &input, const CardReportTexts &texts);
QString cardReportTemplate(CardReport report);
// No sum column for a user who may not see costs.
void applyCardOptions(Report &report, const CardReportInput &input);

// ---- turnover sheet of the current working period

struct TurnoverReportInput
{
    int periodId = -1;
    QDate periodDate1, periodDate2;
    int skladId = -2;
    bool bySklad = false, byPostav = false, byDoc = false;
    bool sortByArtikul = false; // otherwise by name
    int rm = 0;
};

struct TurnoverReportTexts
{
    QString nameOrg, dened, skladName;
};

ReportStatement turnoverReportStatement(const TurnoverReportInput &input);
QVariantMap turnoverReportVariables(const TurnoverReportInput &input, const TurnoverReportTexts &texts);
// In the loaded template: the warehouse grouping ("GroupHeader2", "Memo62",
// "GroupFooter2") and no sums for a user who may not see costs.
void applyTurnoverOptions(Report &report, const TurnoverReportInput &input);

// ---- movement card of one goods item

struct GoodsCardInput
{
    int tovarId = -1;
    QString serial; // empty: every serial
    QDate date1, date2;
    int skladId = -2;
    int rm = 0;
};

struct GoodsCardTexts
{
    QString nameOrg, dened, skladName, tovar, artikul, ean13;
};

// Throws std::invalid_argument without a goods item.
ReportStatement goodsCardStatement(const GoodsCardInput &input);
QVariantMap goodsCardVariables(const GoodsCardInput &input, const GoodsCardTexts &texts);
void applyGoodsCardOptions(Report &report, const GoodsCardInput &input);

// ---- goods on objects at the end of the current working period

struct ObjectsStockInput
{
    int periodId = -1;
    QDate periodDate1, periodDate2;
    std::optional<int> obektId; // none: every object
    int rm = 0;
    GoodsCondition goods;
};

struct ObjectsStockTexts
{
    QString nameOrg, dened, nomenkText;
    QString obektText; // the chosen object's name; empty for every object
};

ReportStatement objectsStockStatement(const ObjectsStockInput &input);
QVariantMap objectsStockVariables(const ObjectsStockInput &input, const ObjectsStockTexts &texts);
void applyObjectsStockOptions(Report &report, const ObjectsStockInput &input);

// ---- for the other reports that value stock as "Вывод цены" says

// The price and sum columns of a price item (1..10) over P_REPNALICH1 N and
// TOVAR T, as the stock report has them; cost columns use the parameter RM.
// Throws std::invalid_argument for an item out of range.
struct StockPriceColumns
{
    QString price, sum;
    bool cost = false;
};
StockPriceColumns stockPriceColumnsOf(int priceItem);
