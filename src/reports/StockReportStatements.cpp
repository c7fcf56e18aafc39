/*
 * Builds the SQL text, bound parameters, template variables and printout visibility settings for a
 * family of warehouse reports: stock on a date, receipts, issues and transfers, object and
 * cost-centre cards, the turnover sheet, the goods card and goods on objects. Each report has a
 * statement function that returns a ReportStatement of SQL and parameter map, a variables function
 * that fills the template's variables, and an apply function that switches bands and objects of a
 * Report. Cost prices and sums are wrapped in IIF(0=:RM, ..., NULL), so they come back NULL for a
 * nonzero RM, and the apply functions hide the matching printout objects under the same condition.
 * Where a report accepts a goods condition, its SQL fragment follows an always-true WHERE term and
 * its parameters are merged by withGoodsParams.
 */
#include "StockReportStatements.h"

#include "common/NumberFormat.h"
#include "platform/report/Report.h"

#include <stdexcept>

// Each goods parameter is compared case-insensitively with every key already in the map, and that
// includes goods keys inserted on earlier passes. For example, own {DATENAL, SKLAD_ID} with a
// goods parameter "sklad_id" throws, so a goods fragment can never rebind a report's own
// placeholder.
QVariantMap withGoodsParams(QVariantMap own, const GoodsCondition &goods)
{
    for (auto it = goods.params.cbegin(); it != goods.params.cend(); ++it) {
        for (auto ownIt = own.cbegin(); ownIt != own.cend(); ++ownIt)
            if (ownIt.key().compare(it.key(), Qt::CaseInsensitive) == 0)
                throw std::invalid_argument("goods condition parameter clashes with the report's own: "
                                            + it.key().toStdString());
        // The key is inserted only after the whole map has been checked; own is a by-value copy,
        // so the caller's map is left unchanged.
        own.insert(it.key(), it.value());
    }
    return own;
}

// The statements place this text right after "WHERE T.ID=T.ID " or a similar always-true term, so
// a non-empty fragment must continue a condition, for example by starting with AND. The trailing
// space keeps it apart from the GROUP BY or AND text that follows; blank or whitespace-only SQL
// adds nothing.
QString goodsFragment(const GoodsCondition &goods)
{
    const QString sql = goods.sql.trimmed();
    return sql.isEmpty() ? QString() : sql + QLatin1Char(' ');
}

namespace {

// Two SELECT fragments, each ending in its own separator so they can be concatenated directly, and
// a flag that marks whether they reference :RM.
struct PriceColumns
{
    QString price, sum;
    // When true, the fragments contain :RM, and stockReportStatement binds RM only in that case.
    bool cost; // hidden from a user whose workplace kind is not 0
};

// The numbering follows stockPriceItems: item 1 is the average price, computed as the summed sum
// over the summed quantity and set to 0 when the quantity sums to 0; item 2 is T.CENA_UCH; items 3
// to 10 are the sale prices. Only items 1 and 2 are cost prices hidden behind RM.
PriceColumns stockPriceColumns(int item)
{
    if (item == 1)
        return {QStringLiteral("IIF(0=:RM, CASE WHEN SUM(N.KOLVO)<>0 THEN SUM(N.SUMMA)/SUM(N.KOLVO) ELSE 0 END, NULL) AS CENA, "),
                QStringLiteral("IIF(0=:RM, SUM(N.SUMMA), NULL) AS SUMMA "), true};
    if (item == 2)
        return {QStringLiteral("IIF(0=:RM, T.CENA_UCH, NULL) AS CENA, "),
                QStringLiteral("IIF(0=:RM, T.CENA_UCH*SUM(N.KOLVO), NULL) AS SUMMA "), true};
    if (item >= 3 && item <= 10) {
        // Example: item 5 gives n = 3, so the fragments read T.PROD_CENA3 and
        // T.PROD_CENA3*SUM(N.KOLVO).
        const int n = item - 2;
        return {QStringLiteral("T.PROD_CENA%1 AS CENA, ").arg(n), QStringLiteral("T.PROD_CENA%1*SUM(N.KOLVO) AS SUMMA ").arg(n),
                false};
    }
    // Item 0, negative items and items above 10 all end here, so stockReportStatement throws
    // before any SQL is built.
    throw std::invalid_argument("stock report price item out of range");
}

// The seller's stock report prices goods by the warehouse's sale kind.
PriceColumns salePriceColumns(int saleKind)
{
    // A sale kind outside 1..8 still produces a valid statement with constant zero price and sum
    // rather than an error. In every case cost is false, so RM is not bound.
    if (saleKind >= 1 && saleKind <= 8)
        return {QStringLiteral("T.PROD_CENA%1 AS CENA, ").arg(saleKind),
                QStringLiteral("T.PROD_CENA%1*SUM(N.KOLVO) AS SUMMA ").arg(saleKind), false};
    return {QStringLiteral("0 AS CENA, "), QStringLiteral("0 AS SUMMA "), false};
}

// Quantity in an additional unit. Dividing by a coefficient of 0 gives no
// quantity rather than a failed report.
QString additionalUnit(int oper, const QString &koef, const QString &alias)
{
    // Only oper 2 divides. Every other value, including 0 and 1, multiplies the quantity by the
    // coefficient.
    if (oper == 2)
        return QStringLiteral("SUM(N.KOLVO)/NULLIF(%1, 0) AS %2, ").arg(koef, alias);
    return QStringLiteral("SUM(N.KOLVO)*%1 AS %2, ").arg(koef, alias);
}

// The per-report SQL pieces of the movement reports. The static instances in movementShape use
// aggregate initialisation, so they depend on the field order shown here; reordering fields would
// silently shift every text into another role.
struct MovementShape
{
    // One of the two lists goes into "D.KINDDOC_ID IN (...)": kinds when returns are included,
    // kindsNoReturns otherwise.
    QString kinds, kindsNoReturns;
    // Either empty or "-", and it is written in front of M.KOLVO and M.SUMMA. Issues and transfers
    // therefore add up with the opposite sign to receipts.
    QString sign; // of quantity and sum
    QString join;
    // The same name is also used for the bind parameter, so the filter becomes "AND
    // D.POSTAV_ID=:POSTAV_ID" for receipts.
    QString filterField; // D.<field> = :<field>
    QString groupSelect, groupBy, orderBy;
    // The result column that applyMovementOptions uses as GroupHeader2's condition when grouping
    // is on.
    QString groupField;
    // groupedText is the heading label used when grouped; filterVariable is the template variable
    // that receives the filter's text.
    QString groupedText, filterVariable;
};

// The three shapes are function-local statics, built on first use and returned by reference, so
// callers may keep the reference.
const MovementShape &movementShape(MovementReport report)
{
    static const MovementShape receipts{
        QStringLiteral("1,2"), QStringLiteral("1"), QString(),
        QStringLiteral("LEFT JOIN CAGENT CAG ON D.POSTAV_ID=CAG.ID "), QStringLiteral("POSTAV_ID"),
        QStringLiteral("D.POSTAV_ID, CAG.NAME AS POSTAV_NAME, "), QStringLiteral("D.POSTAV_ID, CAG.NAME, "),
        QStringLiteral("POSTAV_NAME, "), QStringLiteral("POSTAV_ID"),
        QStringLiteral("С группировкой по поставщикам"), QStringLiteral("POSTAV_TEXT")};
    static const MovementShape issues{
        QStringLiteral("3,4"), QStringLiteral("3"), QStringLiteral("-"),
        QStringLiteral("LEFT JOIN SOTRUD S ON D.SOTRUD_ID=S.ID LEFT JOIN OBEKT O ON D.OBEKT_ID=O.ID "),
        QStringLiteral("OBEKT_ID"),
        QStringLiteral("D.OBEKT_ID, O.NAME AS OBEKT_NAME, O.MOL_FIO, "), QStringLiteral("D.OBEKT_ID, O.NAME, O.MOL_FIO, "),
        QStringLiteral("OBEKT_NAME, "), QStringLiteral("OBEKT_ID"),
        QStringLiteral("С группировкой по объектам"), QStringLiteral("OBEKT_TEXT")};
    static const MovementShape transfers{
        QStringLiteral("5,6"), QStringLiteral("5"), QStringLiteral("-"),
        QStringLiteral("LEFT JOIN SLOCAT S ON D.SKLADKOR_ID=S.ID "), QStringLiteral("SKLADKOR_ID"),
        QStringLiteral("D.SKLADKOR_ID, S.NAME AS SKLADKOR_NAME, "), QStringLiteral("D.SKLADKOR_ID, S.NAME, "),
        QStringLiteral("SKLADKOR_NAME, "), QStringLiteral("SKLADKOR_ID"),
        QStringLiteral("С группировкой по складам-назначению"), QStringLiteral("SKLADKOR_TEXT")};
    // Transfers, and any enum value not listed here, reach the final return and get the transfers
    // shape.
    switch (report) {
    case MovementReport::Receipts:
        return receipts;
    case MovementReport::Issues:
        return issues;
    case MovementReport::Transfers:
        break;
    }
    return transfers;
}

} // namespace

// Ten labels, where index priceItem-1 describes price item priceItem. Items 3 to 10 get the labels
// numbered 1 to 8, which matches PROD_CENA1 to PROD_CENA8 in stockPriceColumns.
QStringList stockPriceItems()
{
    QStringList items{QStringLiteral("Реальная сумма, средняя цена"), QStringLiteral("Учетная цена")};
    for (int n = 1; n <= 8; ++n)
        items << QStringLiteral("Продажная цена %1").arg(n);
    return items;
}

// The statement reads P_REPNALICH1 for one date and warehouse, groups by goods, unit, parameters,
// serial and place, and keeps only groups whose quantity or sum is nonzero.
ReportStatement stockReportStatement(const StockReportInput &input)
{
    // When saleKind is set, priceItem is ignored, so an out-of-range priceItem does not throw on
    // this path.
    const PriceColumns price = input.saleKind ? salePriceColumns(*input.saleKind) : stockPriceColumns(input.priceItem);
    // Without places, constant NULL columns keep the result's column set the same, so the template
    // finds SLOCAT_ID and SLOCAT_NAME in both cases.
    const QString places = input.useSlocat
                               ? QStringLiteral("N.SLOCAT_ID, (SELECT FA FROM P_FULLSLNAMEWOS(N.SLOCAT_ID)) AS SLOCAT_NAME, ")
                               : QStringLiteral("NULL AS SLOCAT_ID, NULL AS SLOCAT_NAME, ");
    // GROUP BY lists T.CENA_UCH and all eight PROD_CENA columns, so any of the price fragments
    // refers only to grouped columns. "WHERE T.ID=T.ID" exists so the goods fragment has a
    // condition to extend.
    const QString sql =
        QStringLiteral("SELECT T.GR_ID, TG.NAME AS TOVARGR_NAME, T.EAN13 AS TOVAR_EAN13, "
                       "(SELECT FP FROM P_FULLPATH(T.GR_ID)) AS FULLPATH, T.ARTIKUL AS TOVAR_ARTIKUL, T.NAME AS TOVAR_NAME, "
                       "EZ.NAME EDIZM_NAME,N.PARAM1_ID, N.PARAM2_ID, N.PARAM3_ID, N.PARAM4_ID, N.SERIAL, "
                       "(SELECT PT FROM GET_PARAMS_TEXT_P(N.PARAM1_ID, N.PARAM2_ID, N.PARAM3_ID, N.PARAM4_ID)) AS PARAMS_TEXT, "
                       "T.KOEF1, T.KOEF2, ")
        + places + QStringLiteral("SUM(N.KOLVO) AS KOLVO, ")
        + additionalUnit(input.koef1Oper, QStringLiteral("T.KOEF1"), QStringLiteral("KOLVO_EDIZM1"))
        + additionalUnit(input.koef2Oper, QStringLiteral("T.KOEF2"), QStringLiteral("KOLVO_EDIZM2")) + price.price
        + price.sum
        + QStringLiteral("FROM P_REPNALICH1(:DATENAL, :SKLAD_ID) N JOIN TOVAR T ON N.ELEMENT_ID=T.ID "
                         "JOIN TOVARGR TG ON T.GR_ID=TG.ID JOIN EDIZM EZ ON EZ.ID=N.EDIZM_ID "
                         "JOIN SLOCAT SL ON SL.ID=N.SLOCAT_ID WHERE T.ID=T.ID ")
        + goodsFragment(input.goods)
        + QStringLiteral("GROUP BY T.GR_ID, TG.NAME, T.EAN13, T.CENA_UCH, T.PROD_CENA1, T.PROD_CENA2, T.PROD_CENA3, "
                         "T.PROD_CENA4,T.PROD_CENA5, T.PROD_CENA6, T.PROD_CENA7, T.PROD_CENA8,T.ARTIKUL, T.NAME, EDIZM_NAME, "
                         "PARAM1_ID, PARAM2_ID, PARAM3_ID, PARAM4_ID, SERIAL, PARAMS_TEXT, T.KOEF1, T.KOEF2, SLOCAT_ID, "
                         "SLOCAT_NAME HAVING SUM(N.KOLVO)<>0 OR SUM(N.SUMMA)<>0 ORDER BY FULLPATH, T.NAME");
    // DATENAL and SKLAD_ID are always bound, and goods parameters may not reuse these names or RM.
    QVariantMap own{{QStringLiteral("DATENAL"), input.date}, {QStringLiteral("SKLAD_ID"), input.skladId}};
    // RM is bound only when the chosen price fragment contains :RM, which happens for price items
    // 1 and 2 without a sale kind.
    if (price.cost)
        own.insert(QStringLiteral("RM"), input.rm);
    return {sql, withGoodsParams(own, input.goods)};
}

// CENASUMMA_TEXT names the price shown. For example, priceItem 4 reads index 3, the label numbered
// 2, which matches PROD_CENA2. An index outside the list yields an empty string through
// QList::value.
QVariantMap stockReportVariables(const StockReportInput &input, const StockReportTexts &texts)
{
    const QStringList items = stockPriceItems();
    return {{QStringLiteral("NameOrg"), texts.nameOrg},
            {QStringLiteral("Dened"), texts.dened},
            {QStringLiteral("Date_1"), input.date.toString(RegionalForm::ShortDateFormat)},
            {QStringLiteral("SKLAD_NAME"), texts.skladName},
            {QStringLiteral("NOMENK_TEXT"), texts.nomenkText},
            {QStringLiteral("CENASUMMA_TEXT"), input.saleKind ? texts.saleKindName : items.value(input.priceItem - 1)},
            {QStringLiteral("EDIZM1_TITLE"), texts.edizm1Title},
            {QStringLiteral("EDIZM2_TITLE"), texts.edizm2Title},
            {QStringLiteral("SHOW_DOPKOL"), texts.showDopKol}};
}

// Movement quantities and sums are read from MOVES joined to DOCS and KINDDOC, with each line
// multiplied by K.OPER and by the shape's sign. The report's own grouping columns, when switched
// on, come first in SELECT, GROUP BY and ORDER BY.
ReportStatement movementReportStatement(const MovementReportInput &input)
{
    const MovementShape &shape = movementShape(input.report);
    // Example: for issues the sign is "-", so this becomes "SUM(-M.KOLVO*K.OPER)". For receipts it
    // is "SUM(M.KOLVO*K.OPER)".
    const QString quantity = QStringLiteral("SUM(%1M.KOLVO*K.OPER)").arg(shape.sign);
    const QString sum = QStringLiteral("SUM(%1M.SUMMA*K.OPER)").arg(shape.sign);
    // Each shape prefix ends in ", ", so it can be placed directly in front of the fixed column
    // lists; when grouping is off it is empty.
    const QString prefixSelect = input.grouped ? shape.groupSelect : QString();
    const QString prefixGroup = input.grouped ? shape.groupBy : QString();
    // The SKLAD_ID condition also passes every document when SKLAD_ID is -2. HAVING tests the
    // unwrapped sum, so a row whose cost sum is the only nonzero value is kept even when RM turns
    // that sum into NULL.
    const QString prefixOrder = input.grouped ? shape.orderBy : QString();
    // Document sums are cost sums: none for a user whose workplace kind is not 0.
    const QString sql =
        QStringLiteral("SELECT ") + prefixSelect
        + QStringLiteral("T.GR_ID, TG.NAME AS TOVARGR_NAME, (SELECT FP FROM P_FULLPATH(T.GR_ID)) AS FULLPATH, "
                         "T.ARTIKUL AS TOVAR_ARTIKUL, T.NAME AS TOVAR_NAME, Z.NAME AS EDIZM_NAME, M.PARAM1_ID, M.PARAM2_ID, "
                         "M.PARAM3_ID, M.PARAM4_ID, M.SERIAL, "
                         "(SELECT PT FROM GET_PARAMS_TEXT_P(M.PARAM1_ID, M.PARAM2_ID, M.PARAM3_ID, M.PARAM4_ID)) AS PARAMS_TEXT, ")
        + quantity + QStringLiteral(" AS KOLVO, IIF(0=:RM, ") + sum + QStringLiteral(", NULL) AS SUMMA ")
        + QStringLiteral("FROM MOVES M JOIN DOCS D ON M.DOC_ID=D.ID JOIN TOVAR T ON M.ELEMENT_ID=T.ID "
                         "JOIN EDIZM Z ON M.EDIZM_ID=Z.ID JOIN KINDDOC K ON D.KINDDOC_ID=K.ID JOIN TOVARGR TG ON T.GR_ID=TG.ID ")
        + shape.join + QStringLiteral("WHERE (D.SKLAD_ID=:SKLAD_ID OR -2=:SKLAD_ID) ")
        + QStringLiteral("AND D.KINDDOC_ID IN (%1) ").arg(input.withReturns ? shape.kinds : shape.kindsNoReturns)
        + QStringLiteral("AND D.DATEDOC>=:DATE1 AND D.DATEDOC<=:DATE2 ")
        + (input.filterId ? QStringLiteral("AND D.%1=:%1 ").arg(shape.filterField) : QString()) + goodsFragment(input.goods)
        + QStringLiteral("GROUP BY ") + prefixGroup
        + QStringLiteral("T.GR_ID, TG.NAME, T.ARTIKUL, T.NAME, Z.NAME, M.PARAM1_ID, M.PARAM2_ID, M.PARAM3_ID, M.PARAM4_ID, "
                         "M.SERIAL, PARAMS_TEXT ")
        + QStringLiteral("HAVING ") + quantity + QStringLiteral("<>0 OR ") + sum + QStringLiteral("<>0 ")
        + QStringLiteral("ORDER BY ") + prefixOrder + QStringLiteral("FULLPATH, T.NAME");
    // RM is always bound here, because SUMMA is always wrapped in IIF.
    QVariantMap own{{QStringLiteral("DATE1"), input.date1},
                    {QStringLiteral("DATE2"), input.date2},
                    {QStringLiteral("SKLAD_ID"), input.skladId},
                    {QStringLiteral("RM"), input.rm}};
    // The filter value is bound under the shape's field name, which is exactly the ":%1"
    // placeholder added to the SQL.
    if (input.filterId)
        own.insert(shape.filterField, *input.filterId);
    return {sql, withGoodsParams(own, input.goods)};
}

// GROUPED is passed as the text "True" or "False". The filter text is stored under the shape's own
// variable name, for example POSTAV_TEXT for receipts, whether or not a filter id was given.
QVariantMap movementReportVariables(const MovementReportInput &input, const MovementReportTexts &texts)
{
    const MovementShape &shape = movementShape(input.report);
    return {{QStringLiteral("NameOrg"), texts.nameOrg},
            {QStringLiteral("Dened"), texts.dened},
            {QStringLiteral("Date_1"), input.date1.toString(RegionalForm::ShortDateFormat)},
            {QStringLiteral("Date_2"), input.date2.toString(RegionalForm::ShortDateFormat)},
            {QStringLiteral("SKLAD_NAME"), texts.skladName},
            {QStringLiteral("NOMENK_TEXT"), texts.nomenkText},
            {QStringLiteral("GROUPED"), input.grouped ? QStringLiteral("True") : QStringLiteral("False")},
            {QStringLiteral("GROUPED_TEXT"), input.grouped ? shape.groupedText : QStringLiteral("Без группировки")},
            {shape.filterVariable, texts.filterText}};
}

// As in movementShape, Transfers and any enum value not listed fall through to the transfers
// template.
QString movementReportTemplate(MovementReport report)
{
    switch (report) {
    case MovementReport::Receipts:
        return QStringLiteral("RepPrihod.fr3");
    case MovementReport::Issues:
        return QStringLiteral("RepRashod.fr3");
    case MovementReport::Transfers:
        break;
    }
    return QStringLiteral("RepPerem.fr3");
}

QString movementGroupField(MovementReport report)
{
    return movementShape(report).groupField;
}

namespace {

// Sets the same visibility on every named object in turn.
void showObjects(Report &report, std::initializer_list<const char *> names, bool shown)
{
    for (const char *name : names)
        report.setObjectVisible(QLatin1String(name), shown);
}

// Prices and sums that are NULL for the user are left out of the printout
// altogether: no heading, no empty cells, no total of nothing.
void showCosts(Report &report, bool shown)
{
    // Movement, stock, card and objects reports share this set of cost objects, though the objects
    // report uses its own shorter list.
    showObjects(report, {"HeadCena", "MemoCena", "HeadSumma", "MemoSumma", "MemoGroupTotalSumma", "MemoGroup2TotalSumma",
                         "MemoTotalSumma"},
                shown);
}

} // namespace

// When grouping is off, the condition is the constant "0", which never changes between records,
// and the header and footer bands are hidden as well. Example: grouped receipts get the condition
// MasterDS."POSTAV_ID".
void applyMovementOptions(Report &report, const MovementReportInput &input)
{
    const bool grouped = input.grouped;
    report.setGroupCondition(QStringLiteral("GroupHeader2"),
                             grouped ? QStringLiteral("MasterDS.\"%1\"").arg(movementGroupField(input.report)) : QStringLiteral("0"));
    report.setBandVisible(QStringLiteral("GroupHeader2"), grouped);
    report.setObjectVisible(QStringLiteral("Memo15"), grouped);
    report.setBandVisible(QStringLiteral("GroupFooter1"), grouped);
    // This uses the same test as the IIF in the SQL, so costs are shown exactly when the database
    // returns them.
    showCosts(report, input.rm == 0);
}

// The ChildDopKol band carries the additional-unit quantities and is visible only when showDopKol
// is set.
void applyStockOptions(Report &report, const StockReportInput &input, bool showDopKol)
{
    report.setBandVisible(QStringLiteral("ChildDopKol"), showDopKol);
    // Sale prices and price items above 2 are not wrapped in IIF and arrive for any RM, so they
    // stay visible. Example: rm 1 with item 4 is shown, while rm 1 with item 1 is hidden, because
    // there the SQL returns NULL.
    showCosts(report, input.saleKind || input.rm == 0 || input.priceItem > 2);
}

// Copies every entry of the map into a report variable of the same name, in the map's key order.
void setReportVariables(Report &report, const QVariantMap &variables)
{
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        report.setVariable(it.key(), it.value());
}

// ---------------------------------------------------------------- object and cost-centre cards

QStringList sortItems()
{
    // Index 0 labels the T.ARTIKUL order and index 1 labels the T.NAME order, matching sortItem in
    // cardReportStatement.
    return {QStringLiteral("Артикулу"), QStringLiteral("Наименованию")};
}

// Every report value other than Object is treated as the cost-centre card. The object card reads
// P_REP_KARTA_OBEKT and fills the object columns with NULL; the cost-centre card reads
// P_REP_KARTA_CENTRZAT and joins OBEKT so each line carries its object's name. Rows are ordered by
// group path, then by the chosen sort column, then by date.
ReportStatement cardReportStatement(const CardReportInput &input)
{
    if (input.sortItem < 0 || input.sortItem > 1)
        throw std::invalid_argument("card report sort item out of range");
    const bool object = input.report == CardReport::Object;
    // Issue sums are cost sums: none for a user whose workplace kind is not 0.
    const QString sql =
        QStringLiteral("SELECT T.GR_ID, TG.NAME AS TOVARGR_NAME, (SELECT FP FROM P_FULLPATH(T.GR_ID)) AS FULLPATH, "
                       "OS.ELEMENT_ID, T.ARTIKUL AS TOVAR_ARTIKUL, T.NAME AS TOVAR_NAME, Z.NAME AS EDIZM_NAME, OS.DATEDOC, "
                       "OS.COMMENT, OS.PARAM1_ID, OS.PARAM2_ID, OS.PARAM3_ID, OS.PARAM4_ID, OS.SERIAL, "
                       "(SELECT PT FROM GET_PARAMS_TEXT_P(OS.PARAM1_ID, OS.PARAM2_ID, OS.PARAM3_ID, OS.PARAM4_ID)) AS PARAMS_TEXT, ")
        + (object ? QStringLiteral("NULL AS OBEKT_ID, NULL AS OBEKT_NAME, ")
                  : QStringLiteral("OS.OBEKT_ID, O.NAME AS OBEKT_NAME, "))
        + QStringLiteral("OS.KOLVO, IIF(0=:RM, OS.SUMMA, NULL) AS SUMMA ")
        + (object ? QStringLiteral("FROM P_REP_KARTA_OBEKT(:OB_ID) OS ") : QStringLiteral("FROM P_REP_KARTA_CENTRZAT(:CZ_ID) OS "))
        + QStringLiteral("JOIN TOVAR T ON OS.ELEMENT_ID=T.ID JOIN TOVARGR TG ON T.GR_ID=TG.ID JOIN EDIZM Z ON OS.EDIZM_ID=Z.ID ")
        + (object ? QString() : QStringLiteral("JOIN OBEKT O ON OS.OBEKT_ID=O.ID "))
        + QStringLiteral("WHERE OS.DATEDOC>=:DATE1 AND OS.DATEDOC<=:DATE2 ORDER BY FULLPATH, ")
        + (input.sortItem == 0 ? QStringLiteral("T.ARTIKUL") : QStringLiteral("T.NAME"))
        + QStringLiteral(", OS.DATEDOC");
    // The id's parameter name follows the chosen procedure's placeholder, OB_ID or CZ_ID. This
    // statement takes no goods condition.
    return {sql,
            {{object ? QStringLiteral("OB_ID") : QStringLiteral("CZ_ID"), input.itemId},
             {QStringLiteral("DATE1"), input.date1},
             {QStringLiteral("DATE2"), input.date2},
             {QStringLiteral("RM"), input.rm}}};
}

// Date_n is the day after periodDate2, or empty when periodDate2 is invalid.
QVariantMap cardReportVariables(const CardReportInput &input, const CardReportTexts &texts)
{
    QVariantMap variables{{QStringLiteral("NameOrg"), texts.nameOrg},
                          {QStringLiteral("Dened"), texts.dened},
                          {QStringLiteral("Date_1"), input.date1.toString(RegionalForm::ShortDateFormat)},
                          {QStringLiteral("Date_2"), input.date2.toString(RegionalForm::ShortDateFormat)},
                          {QStringLiteral("Date_n"), texts.periodDate2.isValid()
                                                         ? texts.periodDate2.addDays(1).toString(RegionalForm::ShortDateFormat)
                                                         : QString()}};
    // Only the object card gets the MOL name, and it uses different variable names from the
    // cost-centre card.
    if (input.report == CardReport::Object) {
        variables.insert(QStringLiteral("ObektName"), texts.itemName);
        variables.insert(QStringLiteral("ObektMolFio"), texts.molFio);
    } else {
        variables.insert(QStringLiteral("CentrzatName"), texts.itemName);
    }
    return variables;
}

QString cardReportTemplate(CardReport report)
{
    return report == CardReport::Object ? QStringLiteral("RepKartaObekt.fr3") : QStringLiteral("RepKartaCentrzat.fr3");
}

// Card sums are wrapped in IIF, so the cost objects follow rm alone.
void applyCardOptions(Report &report, const CardReportInput &input)
{
    showCosts(report, input.rm == 0);
}

// ---------------------------------------------------------------- turnover sheet

ReportStatement turnoverReportStatement(const TurnoverReportInput &input)
{
    // Each optional grouping selects either real columns or NULL placeholders under the same
    // aliases. This keeps the column set fixed and lets ORDER BY always name SKLAD_ID, POSTAV_ID
    // and DOC_ID.
    const QString sklad = input.bySklad ? QStringLiteral("OS.SKLAD_ID, SLOCAT.NAME AS SKLAD_NAME, ")
                                        : QStringLiteral("NULL AS SKLAD_ID, NULL AS SKLAD_NAME, ");
    const QString postav = input.byPostav ? QStringLiteral("OS.POSTAV_ID, CAGENT.NAME AS POSTAV_NAME, ")
                                          : QStringLiteral("NULL AS POSTAV_ID, NULL AS POSTAV_NAME, ");
    const QString doc = input.byDoc
                            ? QStringLiteral("OS.DOC_ID, DOCS.DATEDOC, DOCS.NUMBERDOC, KINDDOC.NAME AS KINDDOC_NAME, ")
                            : QStringLiteral("NULL AS DOC_ID, NULL AS DATEDOC, NULL AS NUMBERDOC, NULL AS KINDDOC_NAME, ");
    // Only the active groupings join GROUP BY. Each piece ends in ", " because the fixed goods
    // columns follow; the literal above ends in "GROUP BY ", so this text comes straight after it.
    QString groupings;
    if (input.bySklad)
        groupings += QStringLiteral("OS.SKLAD_ID, SKLAD_NAME, ");
    if (input.byPostav)
        groupings += QStringLiteral("OS.POSTAV_ID, POSTAV_NAME, ");
    if (input.byDoc)
        groupings += QStringLiteral("OS.DOC_ID, DATEDOC, NUMBERDOC, KINDDOC_NAME, ");
    // Sums are cost sums: none for a user whose workplace kind is not 0.
    const QString sql =
        QStringLiteral("SELECT ") + sklad + postav + doc
        + QStringLiteral("T.GR_ID, TG.NAME AS TOVARGR_NAME, (SELECT FP FROM P_FULLPATH(T.GR_ID)) AS FULLPATH, OS.ELEMENT_ID, "
                         "T.ARTIKUL AS TOVAR_ARTIKUL, T.NAME AS TOVAR_NAME, Z.NAME AS EDIZM_NAME, OS.PARAM1_ID, OS.PARAM2_ID, "
                         "OS.PARAM3_ID, OS.PARAM4_ID, OS.SERIAL, "
                         "(SELECT PT FROM GET_PARAMS_TEXT_P(OS.PARAM1_ID, OS.PARAM2_ID, OS.PARAM3_ID, OS.PARAM4_ID)) AS PARAMS_TEXT, "
                         "SUM(OS.K_O) AS K_O, IIF(0=:RM, SUM(OS.S_O), NULL) AS S_O, "
                         "SUM(OS.K_P) AS K_P, IIF(0=:RM, SUM(OS.S_P), NULL) AS S_P, "
                         "SUM(OS.K_R) AS K_R, IIF(0=:RM, SUM(OS.S_R), NULL) AS S_R, "
                         "SUM(OS.K_N) AS K_N, IIF(0=:RM, SUM(OS.S_N), NULL) AS S_N "
                         "FROM P_REPOBSAL(:RP_ID, :SKL_ID) OS JOIN TOVAR T ON OS.ELEMENT_ID=T.ID "
                         "JOIN TOVARGR TG ON T.GR_ID=TG.ID JOIN EDIZM Z ON OS.EDIZM_ID=Z.ID "
                         "LEFT JOIN SLOCAT ON SLOCAT.ID=OS.SKLAD_ID LEFT JOIN CAGENT ON CAGENT.ID=OS.POSTAV_ID "
                         "LEFT JOIN DOCS ON DOCS.ID=OS.DOC_ID LEFT JOIN KINDDOC ON DOCS.KINDDOC_ID=KINDDOC.ID GROUP BY ")
        + groupings
        + QStringLiteral("T.GR_ID, TG.NAME, OS.ELEMENT_ID, T.ARTIKUL, T.NAME, Z.NAME, OS.PARAM1_ID, OS.PARAM2_ID, "
                         "OS.PARAM3_ID, OS.PARAM4_ID, SERIAL, PARAMS_TEXT ORDER BY SKLAD_ID, FULLPATH, POSTAV_ID, DOC_ID, ")
        + (input.sortByArtikul ? QStringLiteral("T.ARTIKUL") : QStringLiteral("T.NAME"));
    // P_REPOBSAL gets the period id and warehouse. The opening, receipt, issue and closing pairs
    // K_/S_ have every sum wrapped in IIF, so RM is always bound.
    return {sql,
            {{QStringLiteral("RP_ID"), input.periodId},
             {QStringLiteral("SKL_ID"), input.skladId},
             {QStringLiteral("RM"), input.rm}}};
}

// The grouping text lists the active groupings, each followed by "; ". Trimming removes the final
// space but keeps the last semicolon; with no grouping the no-grouping label is used instead.
QVariantMap turnoverReportVariables(const TurnoverReportInput &input, const TurnoverReportTexts &texts)
{
    QString grouped;
    if (input.bySklad)
        grouped += QStringLiteral("по складам; ");
    if (input.byPostav)
        grouped += QStringLiteral("по поставщикам; ");
    if (input.byDoc)
        grouped += QStringLiteral("по документам; ");
    grouped = grouped.isEmpty() ? QStringLiteral("Без группировки") : QStringLiteral("С группировкой: ") + grouped;
    return {{QStringLiteral("NameOrg"), texts.nameOrg},
            {QStringLiteral("Dened"), texts.dened},
            {QStringLiteral("Date_1"), input.periodDate1.toString(RegionalForm::ShortDateFormat)},
            {QStringLiteral("Date_2"), input.periodDate2.toString(RegionalForm::ShortDateFormat)},
            {QStringLiteral("Date_n"), input.periodDate2.addDays(1).toString(RegionalForm::ShortDateFormat)},
            {QStringLiteral("SKLAD_NAME"), texts.skladName},
            {QStringLiteral("GROUPED_TEXT"), grouped.trimmed()}};
}

// Only warehouse grouping gets its own header and footer bands. Supplier and document groupings
// change only the rows and their order.
void applyTurnoverOptions(Report &report, const TurnoverReportInput &input)
{
    report.setGroupCondition(QStringLiteral("GroupHeader2"),
                             input.bySklad ? QStringLiteral("MasterDS.\"SKLAD_ID\"") : QStringLiteral("0"));
    report.setBandVisible(QStringLiteral("GroupHeader2"), input.bySklad);
    report.setObjectVisible(QStringLiteral("Memo62"), input.bySklad);
    report.setBandVisible(QStringLiteral("GroupFooter2"), input.bySklad);
    // Hides every S_ heading and total, including the warehouse-group totals, when rm is nonzero,
    // matching the NULL sums the SQL returns in that case.
    showObjects(report,
                {"HeadSumma", "HeadS_O", "HeadS_P", "HeadS_R", "HeadS_N", "MemoS_O", "MemoS_P", "MemoS_R", "MemoS_N",
                 "MemoGroupS_O", "MemoGroupS_P", "MemoGroupS_R", "MemoGroupS_N", "MemoSkladS_O", "MemoSkladS_P",
                 "MemoSkladS_R", "MemoSkladS_N", "MemoTotalS_O", "MemoTotalS_P", "MemoTotalS_R", "MemoTotalS_N"},
                input.rm == 0);
}

// ---------------------------------------------------------------- goods card

ReportStatement goodsCardStatement(const GoodsCardInput &input)
{
    // A negative id is rejected, while 0 and positive ids are passed on unchanged.
    if (input.tovarId < 0)
        throw std::invalid_argument("goods card without a goods item");
    // An empty serial means all serials. A non-empty one adds the SERIAL condition and binds the
    // parameter of that name, and both happen only together.
    const bool bySerial = !input.serial.isEmpty();
    const QString sql =
        QStringLiteral("SELECT  OS.VID_DVIZH, OS.VID_RASH,OS.DOC_ID, OS.KINDDOC_ID, OS.NUMBERDOC, OS.DATEDOC, OS.EDIZM_ID, "
                       "Z.NAME AS EDIZM_NAME, OS.PARAM1_ID, OS.PARAM2_ID, OS.PARAM3_ID, OS.PARAM4_ID, "
                       "(SELECT PT FROM GET_PARAMS_TEXT_P(OS.PARAM1_ID, OS.PARAM2_ID, OS.PARAM3_ID, OS.PARAM4_ID)) AS PARAMS_TEXT, "
                       "OS.SERIAL, K.NAME AS KINDDOC_NAME, SUM(OS.K_P) AS K_P, IIF(0=:RM, SUM(OS.S_P), NULL) AS S_P, "
                       "SUM(OS.K_R) AS K_R, IIF(0=:RM, SUM(OS.S_R), NULL) AS S_R "
                       "FROM P_REP_KARTA_TOVAR(:DATE1, :DATE2, :SKLAD_ID, :TOVAR_ID) OS JOIN EDIZM Z ON OS.EDIZM_ID=Z.ID "
                       "LEFT JOIN KINDDOC K ON K.ID=OS.KINDDOC_ID WHERE OS.DOC_ID=OS.DOC_ID ")
        + (bySerial ? QStringLiteral("AND OS.SERIAL=:SERIAL ") : QString())
        + QStringLiteral("GROUP BY OS.VID_DVIZH, OS.VID_RASH, OS.DOC_ID, OS.KINDDOC_ID, OS.NUMBERDOC, OS.DATEDOC, OS.EDIZM_ID, "
                         "Z.NAME, PARAM1_ID, PARAM2_ID, PARAM3_ID, PARAM4_ID, PARAMS_TEXT, SERIAL, K.NAME "
                         "ORDER BY OS.VID_DVIZH, OS.DATEDOC, OS.NUMBERDOC,Z.NAME, PARAMS_TEXT");
    // The goods card has no goods condition, so these parameters are returned without
    // withGoodsParams.
    QVariantMap params{{QStringLiteral("RM"), input.rm},
                       {QStringLiteral("DATE1"), input.date1},
                       {QStringLiteral("DATE2"), input.date2},
                       {QStringLiteral("SKLAD_ID"), input.skladId},
                       {QStringLiteral("TOVAR_ID"), input.tovarId}};
    if (bySerial)
        params.insert(QStringLiteral("SERIAL"), input.serial);
    return {sql, params};
}

// Serial is the input serial, and it is empty when the card covers all serials.
QVariantMap goodsCardVariables(const GoodsCardInput &input, const GoodsCardTexts &texts)
{
    return {{QStringLiteral("NameOrg"), texts.nameOrg},
            {QStringLiteral("Dened"), texts.dened},
            {QStringLiteral("Date_1"), input.date1.toString(RegionalForm::ShortDateFormat)},
            {QStringLiteral("Date_2"), input.date2.toString(RegionalForm::ShortDateFormat)},
            {QStringLiteral("Sklad_name"), texts.skladName},
            {QStringLiteral("Tovar"), texts.tovar},
            {QStringLiteral("Artikul"), texts.artikul},
            {QStringLiteral("Ean13"), texts.ean13},
            {QStringLiteral("Serial"), input.serial}};
}

// Hides the goods card's cost headings and totals when rm is nonzero, the same case in which S_P
// and S_R come back NULL.
void applyGoodsCardOptions(Report &report, const GoodsCardInput &input)
{
    showObjects(report, {"HeadSumma", "HeadS_P", "HeadS_R", "MemoS_P", "MemoS_R", "MemoGroupS_P", "MemoGroupS_R",
                         "MemoTotalS_P", "MemoTotalS_R", "MemoTotalS_N"},
                input.rm == 0);
}

// ---------------------------------------------------------------- goods on objects

ReportStatement objectsStockStatement(const ObjectsStockInput &input)
{
    // Stock on objects for one period comes from P_NALSOTR. The goods fragment comes first and the
    // object filter after it, both extending "WHERE T.ID=T.ID". Rows are ordered by object name,
    // then group path, then goods name.
    const QString sql =
        QStringLiteral("SELECT PNS.OBEKT_ID, O.NAME AS OBEKT_NAME, O.MOL_FIO, "
                       "T.GR_ID, TG.NAME AS TOVARGR_NAME, (SELECT FP FROM P_FULLPATH(T.GR_ID)) AS FULLPATH, "
                       "PNS.ELEMENT_ARTIKUL AS TOVAR_ARTIKUL, PNS.ELEMENT_NAME AS TOVAR_NAME, PNS.EDIZM_NAME, PNS.PARAM1_ID, "
                       "PNS.PARAM2_ID, PNS.PARAM3_ID, PNS.PARAM4_ID, PNS.SERIAL, "
                       "(SELECT PT FROM GET_PARAMS_TEXT_P(PNS.PARAM1_ID, PNS.PARAM2_ID, PNS.PARAM3_ID, PNS.PARAM4_ID)) AS PARAMS_TEXT, "
                       "SUM(PNS.KOLVO) AS KOLVO, IIF(0=:RM, SUM(PNS.SUMMA), NULL) AS SUMMA "
                       "FROM P_NALSOTR(:PERIOD_ID) PNS JOIN TOVAR T ON PNS.ELEMENT_ID=T.ID JOIN TOVARGR TG ON T.GR_ID=TG.ID "
                       "LEFT JOIN OBEKT O ON PNS.OBEKT_ID=O.ID WHERE T.ID=T.ID ")
        + goodsFragment(input.goods) + (input.obektId ? QStringLiteral("AND PNS.OBEKT_ID=:OBEKT_ID ") : QString())
        + QStringLiteral("GROUP BY PNS.OBEKT_ID, O.NAME, O.MOL_FIO, T.GR_ID, TG.NAME, PNS.ELEMENT_ARTIKUL, PNS.ELEMENT_NAME, "
                         "PNS.EDIZM_NAME, PARAM1_ID, PARAM2_ID, PARAM3_ID, PARAM4_ID, SERIAL, PARAMS_TEXT "
                         "HAVING SUM(PNS.KOLVO)<>0 OR SUM(PNS.SUMMA)<>0 ORDER BY O.NAME, FULLPATH, PNS.ELEMENT_NAME");
    // OBEKT_ID is bound only when an object is chosen, matching the conditional placeholder. Goods
    // parameters may not reuse PERIOD_ID, RM or OBEKT_ID.
    QVariantMap own{{QStringLiteral("PERIOD_ID"), input.periodId}, {QStringLiteral("RM"), input.rm}};
    if (input.obektId)
        own.insert(QStringLiteral("OBEKT_ID"), *input.obektId);
    return {sql, withGoodsParams(own, input.goods)};
}

QVariantMap objectsStockVariables(const ObjectsStockInput &input, const ObjectsStockTexts &texts)
{
    // When no object is chosen, OBEKT_TEXT falls back to the all-objects label, and
    // texts.obektText is not used.
    return {{QStringLiteral("NameOrg"), texts.nameOrg},
            {QStringLiteral("Dened"), texts.dened},
            {QStringLiteral("Date_1"), input.periodDate1.toString(RegionalForm::ShortDateFormat)},
            {QStringLiteral("Date_2"), input.periodDate2.toString(RegionalForm::ShortDateFormat)},
            {QStringLiteral("NOMENK_TEXT"), texts.nomenkText},
            {QStringLiteral("OBEKT_TEXT"), input.obektId ? texts.obektText : QStringLiteral("<Все объекты>")}};
}

// This is a shorter cost list than in showCosts, because this report selects no price.
void applyObjectsStockOptions(Report &report, const ObjectsStockInput &input)
{
    showObjects(report, {"HeadSumma", "MemoSumma", "MemoGroupTotalSumma", "MemoGroup2TotalSumma", "MemoTotalSumma"},
                input.rm == 0);
}

// Exposes stockPriceColumns with its fields copied in order as price, sum and cost. Like
// stockPriceColumns, it throws std::invalid_argument for an item outside 1..10.
StockPriceColumns stockPriceColumnsOf(int priceItem)
{
    const PriceColumns columns = stockPriceColumns(priceItem);
    return {columns.price, columns.sum, columns.cost};
}
