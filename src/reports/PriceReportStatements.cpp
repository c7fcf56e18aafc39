/*
 * Builds the SQL text, bound parameters and template variables for the price list and the price
 * tags. Each report has two statement shapes. One covers every goods item, read from TOVAR. The
 * other covers only stock at a warehouse on a date, read from P_REPNALICH1 and grouped by goods
 * parameters, with rows of zero quantity and zero sum dropped. Only price numbers and the goods
 * scope change the SQL text. Dates, warehouse, workplace kind and the goods filter are bound
 * through params, which withGoodsParams merges with the filter's own. applyPriceListOptions then
 * resizes the loaded template to match whether pictures are shown.
 */
#include "PriceReportStatements.h"

#include "platform/report/Report.h"

#include <stdexcept>

namespace {

// The price list offers six sale prices and the tags offer eight. Both limits also bound the
// PROD_CENA column numbers built from user input.
constexpr int kPriceListPrices = 6;
constexpr int kSalePrices = 8;

// An unchecked column still yields a column, as NULL, so the aliases CENA1..CENA3 always exist for
// the template and the GROUP BY. Price 4 gives "T.PROD_CENA4"; 0 or 7 throws.
QString priceListColumn(const std::optional<int> &priceNumber)
{
    if (!priceNumber)
        return QStringLiteral("NULL");
    if (*priceNumber < 1 || *priceNumber > kPriceListPrices)
        throw std::invalid_argument("price list column price number out of range");
    return QStringLiteral("T.PROD_CENA%1").arg(*priceNumber);
}

QString priceListColumns(const PriceListInput &input)
{
    // Always three columns, each followed by a comma, so the fragment that comes next must start
    // with another column.
    return priceListColumn(input.columns[0]) + QStringLiteral(" AS CENA1,") + priceListColumn(input.columns[1])
        + QStringLiteral(" AS CENA2,") + priceListColumn(input.columns[2]) + QStringLiteral(" AS CENA3,");
}

// The report reads the picture from TOVAR_IMAGE2 whatever its format; the
// engine decodes BMP and JPG alike, so TOVAR_IMAGE stays empty.
QString pictureColumns(bool pictures)
{
    // Both branches give the same column names, so the template and the GROUP BY find them either
    // way; only the picture's content becomes NULL. ADDLF is a fixed text column of spaces.
    return pictures ? QStringLiteral("T.IMAGE AS TOVAR_IMAGE2, CAST(NULL AS BLOB) AS TOVAR_IMAGE, T.IMGTYPE, '                    ' AS ADDLF, ")
                    : QStringLiteral("NULL AS TOVAR_IMAGE2, CAST(NULL AS BLOB) AS TOVAR_IMAGE, T.IMGTYPE, '                    ' AS ADDLF, ");
}

// The stock's cost is the accounting's: NULL for a user whose workplace kind is not 0.
const QString kStockSumma = QStringLiteral("IIF(0=:RM, SUM(N.SUMMA), NULL) AS SUMMA ");

// The scope's wording for the template's NN_TEXT variable.
QString nomenkScopeText(PriceGoodsScope scope)
{
    return scope == PriceGoodsScope::All ? QStringLiteral("Вся номенклатура") : QStringLiteral("Наличие на складе");
}

} // namespace

QStringList priceListColumnItems()
{
    // The list index plus one is the price number, as input() in the window reads it.
    QStringList items;
    for (int n = 1; n <= kPriceListPrices; ++n)
        items << QStringLiteral("Прод. цена %1").arg(n);
    return items;
}

QString priceColumnTitle(const std::optional<int> &priceNumber)
{
    // "####" is what the template prints as the heading of an unchecked column.
    return priceNumber ? QStringLiteral("Прод.цена %1").arg(*priceNumber) : QStringLiteral("####");
}

ReportStatement priceListStatement(const PriceListInput &input)
{
    ReportStatement statement;
    const QString prices = priceListColumns(input);
    const QString head = QStringLiteral("SELECT T.GR_ID, TG.NAME AS TOVARGR_NAME, (SELECT FP FROM P_FULLPATH(T.GR_ID)) AS FULLPATH, "
                                        "T.ARTIKUL AS TOVAR_ARTIKUL, T.NAME AS TOVAR_NAME, EZ.NAME AS EDIZM_NAME,");
    QVariantMap params;
    // Every goods item. Stock is joined, and its parameters bound, only when it is to be shown.
    // Otherwise KOLVO and SUMMA are NULL and the statement needs neither a date nor a warehouse.
    if (input.scope == PriceGoodsScope::All) {
        QString stock = QStringLiteral("NULL AS KOLVO, NULL AS SUMMA ");
        QString join;
        if (input.showStock) {
            stock = QStringLiteral("SUM(N.KOLVO) AS KOLVO, ") + kStockSumma;
            join = QStringLiteral("LEFT JOIN P_REPNALICH1(:DATENAL, :SKLAD_ID) N ON (N.ELEMENT_ID=T.ID) ");
            params.insert(QStringLiteral("DATENAL"), input.date);
            params.insert(QStringLiteral("SKLAD_ID"), input.skladId);
            params.insert(QStringLiteral("RM"), input.rm);
        }
        // The grouping collapses the stock procedure's several rows per goods item into one row
        // with summed stock.
        statement.sql = head + QStringLiteral("NULL AS SERIAL, NULL AS PARAMS_TEXT, ") + pictureColumns(input.pictures) + prices
            + stock
            + QStringLiteral("FROM TOVAR T JOIN TOVARGR TG ON T.GR_ID=TG.ID JOIN EDIZM EZ ON EZ.ID=T.DEF_EDIZM_ID ") + join
            + QStringLiteral("WHERE T.ID=T.ID ") + goodsFragment(input.goods)
            + QStringLiteral("GROUP BY T.GR_ID, TG.NAME, T.ARTIKUL, T.NAME, EZ.NAME, T.IMAGE, T.IMGTYPE, CENA1, CENA2, CENA3 "
                             "ORDER BY FULLPATH, T.NAME");
    } else {
        // In stock only: the stock procedure is the base of the query, so date, warehouse and
        // workplace kind are always bound.
        params.insert(QStringLiteral("DATENAL"), input.date);
        params.insert(QStringLiteral("SKLAD_ID"), input.skladId);
        params.insert(QStringLiteral("RM"), input.rm);
        // The picture is grouped by too: a column of the select list that is
        // not grouped by would make the statement invalid.
        statement.sql = head + QLatin1Char(' ') + pictureColumns(input.pictures)
            + QStringLiteral("N.PARAM1_ID, N.PARAM2_ID, N.PARAM3_ID, N.PARAM4_ID, N.SERIAL, "
                             "(SELECT PT FROM GET_PARAMS_TEXT_P(N.PARAM1_ID, N.PARAM2_ID, N.PARAM3_ID, N.PARAM4_ID)) AS PARAMS_TEXT, ")
            + prices + QStringLiteral("SUM(N.KOLVO) AS KOLVO, ") + kStockSumma
            + QStringLiteral("FROM P_REPNALICH1(:DATENAL, :SKLAD_ID) N JOIN TOVAR T ON N.ELEMENT_ID=T.ID "
                             "JOIN TOVARGR TG ON T.GR_ID=TG.ID JOIN EDIZM EZ ON EZ.ID=N.EDIZM_ID WHERE T.ID=T.ID ")
            + goodsFragment(input.goods)
            + QStringLiteral("GROUP BY T.GR_ID, TG.NAME, TOVAR_ARTIKUL, TOVAR_NAME, EDIZM_NAME, TOVAR_IMAGE2, TOVAR_IMAGE, IMGTYPE, "
                             "PARAM1_ID, PARAM2_ID, PARAM3_ID, PARAM4_ID, SERIAL, PARAMS_TEXT, CENA1, CENA2, CENA3 "
                             "HAVING SUM(N.KOLVO)<>0 OR SUM(N.SUMMA)<>0 ORDER BY FULLPATH, TOVAR_NAME");
    }
    // The goods filter's parameters are added last. The header states that this throws for a goods
    // parameter named like one of the statement's own.
    statement.params = withGoodsParams(params, input.goods);
    return statement;
}

QVariantMap priceListVariables(const PriceListInput &input, const PriceListTexts &texts)
{
    // In-stock rows carry parameter text, so PARAM_USE tells the template to print it.
    const bool all = input.scope == PriceGoodsScope::All;
    return {
        {QStringLiteral("NameOrg"), texts.nameOrg},
        {QStringLiteral("Dened"), texts.dened},
        {QStringLiteral("Date_1"), input.date.toString(QStringLiteral("dd.MM.yyyy"))},
        {QStringLiteral("SKLAD_NAME"), texts.skladName},
        {QStringLiteral("NOMENK_TEXT"), texts.nomenkText},
        {QStringLiteral("NN_TEXT"), nomenkScopeText(input.scope)},
        {QStringLiteral("PARAM_USE"), all ? QStringLiteral("FALSE") : QStringLiteral("TRUE")},
        {QStringLiteral("PARAM_TEXT"), all ? QStringLiteral("(все параметры)") : QStringLiteral("; параметры")},
        {QStringLiteral("COL1"), priceColumnTitle(input.columns[0])},
        {QStringLiteral("COL2"), priceColumnTitle(input.columns[1])},
        {QStringLiteral("COL3"), priceColumnTitle(input.columns[2])},
    };
}

void applyPriceListOptions(Report &report, bool pictures)
{
    // The sizes are the layout's own, in screen pixels of 96 per inch.
    constexpr double mmPerPixel = 25.4 / 96;
    ReportTemplate &layout = report.reportTemplate();
    ReportObject *name = layout.findObject(QStringLiteral("Memo5"));
    ReportObject *frame = layout.findObject(QStringLiteral("Memo3"));
    ReportObject *picture = layout.findObject(QStringLiteral("Picture1"));
    // With pictures, the name takes 204 px next to the 100 px picture, which together fill the
    // same 304 px as the name alone. The name is also made 104 px tall to match the picture's
    // height.
    if (name)
        name->rect.setSize(pictures ? QSizeF(204, 104) * mmPerPixel : QSizeF(304, 18) * mmPerPixel);
    // Each object is changed only if the template has it, so a template missing one of them does
    // not fail.
    if (frame)
        frame->visible = pictures;
    if (picture) {
        // A hidden picture is also shrunk to 10 px so it does not hold its band's height.
        picture->rect.setSize(pictures ? QSizeF(100, 100) * mmPerPixel : QSizeF(10, 10) * mmPerPixel);
        picture->visible = pictures;
    }
}

// ---------------------------------------------------------------- price tags

QStringList priceTagPriceItems()
{
    QStringList items;
    // Eight items, where index plus one is the price number.
    for (int n = 1; n <= kSalePrices; ++n)
        items << QStringLiteral("Продажная цена %1").arg(n);
    return items;
}

ReportStatement priceTagStatement(const PriceTagInput &input)
{
    QString price;
    // A seller's sale kind out of 1..8 gives a price of 0 instead of an error. A manager's number
    // must be valid, or the statement throws.
    if (input.sellerSaleKind) {
        price = input.priceNumber >= 1 && input.priceNumber <= kSalePrices ? QStringLiteral("T.PROD_CENA%1 AS CENA, ").arg(input.priceNumber)
                                                                             : QStringLiteral("0 AS CENA, ");
    } else {
        if (input.priceNumber < 1 || input.priceNumber > kSalePrices)
            throw std::invalid_argument("price tag price number out of range");
        price = QStringLiteral("T.PROD_CENA%1 AS CENA, ").arg(input.priceNumber);
    }
    // The accounting price is a cost: NULL for a user whose workplace kind is not 0.
    const QString head = QStringLiteral("SELECT T.GR_ID, TG.NAME AS TOVARGR_NAME, (SELECT FP FROM P_FULLPATH(T.GR_ID)) AS FULLPATH, "
                                        "T.ARTIKUL AS TOVAR_ARTIKUL, T.NAME AS TOVAR_NAME, T.EAN13 AS TOVAR_EAN13, EZ.NAME AS EDIZM_NAME,");
    // Both shapes use :RM here, so RM is bound for every statement.
    const QString cenaUch = QStringLiteral("IIF(0=:RM, T.CENA_UCH, NULL) AS CENA_UCH, ");
    QVariantMap params{{QStringLiteral("RM"), input.rm}};
    ReportStatement statement;
    // Every goods item: no stock figures, and no date or warehouse parameters.
    if (input.scope == PriceGoodsScope::All) {
        statement.sql = head + QStringLiteral("NULL AS PARAMS_TEXT, ") + cenaUch + price
            + QStringLiteral("NULL AS KOLVO, NULL AS SUMMA "
                             "FROM TOVAR T JOIN TOVARGR TG ON T.GR_ID=TG.ID JOIN EDIZM EZ ON EZ.ID=T.DEF_EDIZM_ID WHERE T.ID=T.ID ")
            + goodsFragment(input.goods)
            + QStringLiteral("GROUP BY T.GR_ID, TG.NAME, T.ARTIKUL, T.NAME, T.EAN13, EZ.NAME, T.CENA_UCH, CENA ORDER BY FULLPATH, T.NAME");
    } else {
        // In stock only: the stock procedure needs the date and warehouse.
        params.insert(QStringLiteral("DATENAL"), input.date);
        params.insert(QStringLiteral("SKLAD_ID"), input.skladId);
        // The seller's tags carry no stock figures.
        const QString stock = input.sellerSaleKind ? QStringLiteral("NULL AS KOLVO, NULL AS SUMMA ")
                                                   : QStringLiteral("SUM(N.KOLVO) AS KOLVO, ") + kStockSumma;
        // For a manager these are inner joins, so stock lines whose first or second parameter has
        // no PARAM row are left out.
        const QString params4 = input.sellerSaleKind ? QString()
                                                     : QStringLiteral("JOIN PARAM P1 ON N.PARAM1_ID=P1.ID JOIN PARAM P2 ON N.PARAM2_ID=P2.ID ");
        statement.sql = head
            + QStringLiteral("N.PARAM1_ID, N.PARAM2_ID, N.PARAM3_ID, N.PARAM4_ID, "
                             "(SELECT PT FROM GET_PARAMS_TEXT_P(N.PARAM1_ID, N.PARAM2_ID, N.PARAM3_ID, N.PARAM4_ID)) AS PARAMS_TEXT, ")
            + cenaUch + price + stock
            + QStringLiteral("FROM P_REPNALICH1(:DATENAL, :SKLAD_ID) N JOIN TOVAR T ON N.ELEMENT_ID=T.ID "
                             "JOIN TOVARGR TG ON T.GR_ID=TG.ID JOIN EDIZM EZ ON EZ.ID=N.EDIZM_ID ")
            + params4 + QStringLiteral("WHERE T.ID=T.ID ") + goodsFragment(input.goods)
            + QStringLiteral("GROUP BY T.GR_ID, TG.NAME, T.ARTIKUL, T.NAME, T.EAN13, EDIZM_NAME, N.PARAM1_ID, N.PARAM2_ID, N.PARAM3_ID, "
                             "N.PARAM4_ID, PARAMS_TEXT, T.CENA_UCH, CENA HAVING SUM(N.KOLVO)<>0 OR SUM(N.SUMMA)<>0 "
                             "ORDER BY FULLPATH, T.NAME");
    }
    // Merges the goods filter's parameters, which throws on a name clash.
    statement.params = withGoodsParams(params, input.goods);
    return statement;
}

QVariantMap priceTagVariables(const PriceTagInput &input, const PriceTagTexts &texts)
{
    // A seller's tags are headed by the sale kind's name; a manager's by the chosen price, such as
    // "Продажная цена 3".
    const QString varCena = input.sellerSaleKind ? texts.saleKindName : QStringLiteral("Продажная цена %1").arg(input.priceNumber);
    return {
        {QStringLiteral("NameOrg"), texts.nameOrg},
        {QStringLiteral("Dened"), texts.dened},
        {QStringLiteral("Date_1"), input.date.toString(QStringLiteral("dd.MM.yyyy"))},
        {QStringLiteral("SKLAD_NAME"), texts.skladName},
        {QStringLiteral("NOMENK_TEXT"), texts.nomenkText},
        {QStringLiteral("VARCENA"), varCena},
        {QStringLiteral("NN_TEXT"), nomenkScopeText(input.scope)},
    };
}
