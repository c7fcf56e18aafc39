#pragma once

#include "StockReportStatements.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <optional>

class Report;

// The statements and template values of the price list and of the price
// tags, built from plain inputs so that the windows only collect them from
// their controls. The sale price's number and the goods scope choose fixed
// texts; every other value reaches the statement as a bound parameter.

// "Номенклатура/наличие": every goods item, or only goods in stock on the
// warehouse at the date.
enum class PriceGoodsScope { All, InStock };

// ---- price list

// The items of each price column's list: "Прод. цена 1" … "Прод. цена 6".
QStringList priceListColumnItems();
constexpr int kPriceListColumns = 3;

struct PriceListInput
{
    PriceGoodsScope scope = PriceGoodsScope::All;
    bool showStock = false; // "Показать наличие", every goods item only
    QDate date;
    int skladId = -2; // -2: all warehouses
    // The sale price number (1..6) of each checked column; none when unchecked.
    std::array<std::optional<int>, kPriceListColumns> columns{1, 2, 3};
    bool pictures = false;
    int rm = 0; // the user's workplace kind: not 0 hides the stock's cost
    GoodsCondition goods;
};

struct PriceListTexts
{
    QString nameOrg, dened, skladName, nomenkText;
};

// Throws std::invalid_argument for a price number out of range or a goods
// parameter named like one of the statement's own.
ReportStatement priceListStatement(const PriceListInput &input);
// "Прод.цена N" for a checked column, "####" for an unchecked one.
QString priceColumnTitle(const std::optional<int> &priceNumber);
QVariantMap priceListVariables(const PriceListInput &input, const PriceListTexts &texts);
// In the loaded "RepPrice": with pictures the goods name ("Memo5") leaves
// room for the picture ("Picture1" and its frame "Memo3"); without, the
// name takes the whole column and the picture is gone.
void applyPriceListOptions(Report &report, bool pictures);

// ---- price tags

// "Использовать цену": "Продажная цена 1" … "Продажная цена 8".
QStringList priceTagPriceItems();

struct PriceTagInput
{
    PriceGoodsScope scope = PriceGoodsScope::All;
    QDate date;
    int skladId = -2;
    // The sale price number 1..8 the tags show. The seller's tags take the
    // warehouse's sale kind instead, where anything else than 1..8 is no price.
    int priceNumber = 1;
    bool sellerSaleKind = false;
    int rm = 0;
    GoodsCondition goods;
};

struct PriceTagTexts
{
    QString nameOrg, dened, skladName, nomenkText;
    QString saleKindName; // the seller's: the name of the warehouse's sale kind
};

// Throws std::invalid_argument for a price number out of range (the
// manager's) or a clashing goods parameter.
ReportStatement priceTagStatement(const PriceTagInput &input);
QVariantMap priceTagVariables(const PriceTagInput &input, const PriceTagTexts &texts);
