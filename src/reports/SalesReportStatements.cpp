/*
 * Builds the SQL statements, template variables and template visibility settings for the sales,
 * profit, sales-and-stock, goods-ordered and goods-to-order reports. For each report a statement
 * function joins shared SQL fragments and returns the SQL with its own named parameters merged
 * with the goods panel's by withGoodsParams. A variables function fills the template's text
 * variables, and an apply function shows or hides template objects and bands by name. Cost figures
 * are held back twice when RM is not 0: the SQL returns NULL for them and the apply functions hide
 * their columns.
 */
#include "SalesReportStatements.h"

#include "GroupingSql.h"

#include "common/NumberFormat.h"
#include "platform/report/Report.h"

#include <stdexcept>

namespace {

// Item 0 of paymentItems(), also written as the fixed SPOSOPL text of the seller's variables.
const QString AllPayments = QStringLiteral("<Все способы>");

QString dateText(const QDate &date)
{
    return date.toString(RegionalForm::ShortDateFormat);
}

QString saleKinds(const SalesReportInput &input)
{
    // Kind 9 alone, or 9 and 10 with returns; the text fills the IN list of SalesPeriodCondition.
    return input.withReturns ? QStringLiteral("9,10") : QStringLiteral("9");
}

QString paymentCondition(int item)
{
    // payment is an index into paymentItems(): 0 adds no condition, 1 to 3 keep only documents
    // with that SPOSOPL, e.g. 2 gives "AND D.SPOSOPL=2 ". Any other value throws
    // std::invalid_argument, so no statement is built.
    if (item < 0 || item > 3)
        throw std::invalid_argument("sales report payment item out of range");
    return item == 0 ? QString() : QStringLiteral("AND D.SPOSOPL=%1 ").arg(item);
}

// The goods columns every movement report starts with, over the rows aliased by prefix.
QString goodsColumns(const QString &rows)
{
    // Ends in ", " so the sums can follow directly. The caller must join T, TG and Z, and the
    // parameter and serial columns come from rows, "M" for the moves or "SQ" for a subquery.
    return QStringLiteral("T.GR_ID, TG.NAME AS TOVARGR_NAME, (SELECT FP FROM P_FULLPATH(T.GR_ID)) AS FULLPATH, "
                          "T.ARTIKUL AS TOVAR_ARTIKUL, T.NAME AS TOVAR_NAME, Z.NAME AS EDIZM_NAME, "
                          "%1.PARAM1_ID, %1.PARAM2_ID, %1.PARAM3_ID, %1.PARAM4_ID, %1.SERIAL, "
                          "(SELECT PT FROM GET_PARAMS_TEXT_P(%1.PARAM1_ID, %1.PARAM2_ID, %1.PARAM3_ID, %1.PARAM4_ID)) AS PARAMS_TEXT, ")
        .arg(rows);
}

// Every statement using these joins can refer to M, D, T, Z, K and TG; each move is weighted by
// -K.OPER, taken from its document's kind.
const QString MovesJoins = QStringLiteral(
    "FROM MOVES M JOIN DOCS D ON M.DOC_ID=D.ID JOIN TOVAR T ON M.ELEMENT_ID=T.ID JOIN EDIZM Z ON M.EDIZM_ID=Z.ID "
    "JOIN KINDDOC K ON D.KINDDOC_ID=K.ID JOIN TOVARGR TG ON T.GR_ID=TG.ID ");

// Drops goods rows whose quantity, cost and revenue all net to zero, e.g. goods sold and returned
// in full within the period.
const QString SalesHaving = QStringLiteral(
    "HAVING SUM(-M.KOLVO*K.OPER)<>0 OR SUM(-M.SUMMA*K.OPER)<>0 OR SUM(-M.SUMMA_REALIZ*K.OPER)<>0 ");

// Quantity, cost, revenue, taxes, mark-up in percent of the cost and gross
// profit of the sales; cost, mark-up and profit only for workplace kind 0.
// The mark-up multiplies before it divides: the server cuts a quotient to the
// scale of its operands, which would lose the percent's fraction.
const QString SalesSums = QStringLiteral(
    "SUM(-M.KOLVO*K.OPER) AS KOLVO, "
    "IIF(0=:RM, SUM(-M.SUMMA*K.OPER), NULL) AS SUMMA, "
    "SUM(-M.SUMMA_REALIZ*K.OPER) AS SUMMA_REALIZ, "
    "SUM(-M.SUMMA_NDS*K.OPER) AS SUMMA_NDS, "
    "SUM(-M.SUMMA_W_NDS*K.OPER) AS SUMMA_W_NDS, "
    "IIF(0=:RM, CASE WHEN SUM(-M.SUMMA*K.OPER)<>0 THEN (SUM(-M.SUMMA_REALIZ*K.OPER) - SUM(-M.SUMMA*K.OPER))*100"
    "/SUM(-M.SUMMA*K.OPER) ELSE 0 END, NULL) AS NACENKAR, "
    "IIF(0=:RM, SUM(-M.SUMMA_REALIZ*K.OPER) - SUM(-M.SUMMA*K.OPER), NULL) AS PRIBYL ");

// %1 takes the kind list; a SKLAD_ID of -2 matches every warehouse, and both dates are inclusive
// bounds on DATEDOC.
const QString SalesPeriodCondition = QStringLiteral(
    "WHERE (D.SKLAD_ID=:SKLAD_ID OR -2=:SKLAD_ID) AND D.KINDDOC_ID IN (%1) AND D.DATEDOC>=:DATE1 AND D.DATEDOC<=:DATE2 ");

QVariantMap periodParams(const SalesReportInput &input)
{
    // The parameters every sales statement refers to; in salesStockStatement DATE2 and SKLAD_ID
    // also go to P_REPNALICH1.
    return {{QStringLiteral("DATE1"), input.date1},
            {QStringLiteral("DATE2"), input.date2},
            {QStringLiteral("SKLAD_ID"), input.skladId}};
}

void addParties(QVariantMap &params, const SalesReportInput &input)
{
    // A party's id is bound only when one is chosen; the same has_value() goes to GroupingSql when
    // the statements build the parts for that party.
    if (input.pokup.id)
        params.insert(QStringLiteral("POKUP_ID"), *input.pokup.id);
    if (input.user.id)
        params.insert(QStringLiteral("USER_ID"), *input.user.id);
}

// Quantity in an additional unit; a coefficient of 0 divides into no quantity
// rather than a failed report.
QString additionalUnit(int oper, const QString &quantity, const QString &koef, const QString &alias)
{
    // oper 2 divides, any other value multiplies: quantity 12 and coefficient 4 give 3 with oper 2
    // and 48 otherwise; NULLIF turns a zero coefficient into a NULL quantity.
    if (oper == 2)
        return QStringLiteral("%1/NULLIF(%2, 0) AS %3").arg(quantity, koef, alias);
    return QStringLiteral("%1*%2 AS %3").arg(quantity, koef, alias);
}

void showObjects(Report &report, std::initializer_list<const char *> names, bool shown)
{
    for (const char *name : names)
        report.setObjectVisible(QLatin1String(name), shown);
}

// Cost, mark-up and profit columns, their headings and totals.
void showSalesCosts(Report &report, bool shown)
{
    // Eighteen names: heading, row, user, buyer, group and total memos of the cost, mark-up and
    // profit columns.
    showObjects(report,
                {"HeadSumma", "MemoSumma", "MemoUserSumma", "MemoPokupSumma", "MemoGroupSumma", "MemoTotalSumma",
                 "HeadNacenka", "MemoNacenka", "MemoUserNacenka", "MemoPokupNacenka", "MemoGroupNacenka", "MemoTotalNacenka",
                 "HeadPribyl", "MemoPribyl", "MemoUserPribyl", "MemoPokupPribyl", "MemoGroupPribyl", "MemoTotalPribyl"},
                shown);
}

QString yesNo(bool grouped)
{
    // Text "True" or "False" for the template's GROUPED_ variables, not a boolean value.
    return grouped ? QStringLiteral("True") : QStringLiteral("False");
}

QString groupedText(bool grouped)
{
    return grouped ? QStringLiteral("С группировкой") : QStringLiteral("Без группировки");
}

} // namespace

QStringList paymentItems()
{
    // The index order is the one paymentCondition uses: item i keeps SPOSOPL=i, item 0 keeps all.
    return {AllPayments, QStringLiteral("Наличными"), QStringLiteral("Безналичный расчет"), QStringLiteral("Картой")};
}

ReportStatement salesReportStatement(const SalesReportInput &input)
{
    // The one-level parts of each party: select columns, condition, group by and order by,
    // depending on whether an id is chosen and whether it is grouped.
    const GroupingSql::Flat pokup = GroupingSql::SqlParts(GroupingSql::Party::Pokup, input.pokup.id.has_value(), input.pokup.grouped);
    const GroupingSql::Flat user = GroupingSql::SqlParts(GroupingSql::Party::User, input.user.id.has_value(), input.user.grouped);
    // The LEFT JOINs keep documents with no buyer or creator. The party select lists come buyer
    // first, but grouping and ordering run user parts, then buyer parts, then goods path and name.
    // The mark-up is the sums' own, e.g. cost 80 and revenue 100 give (100-80)*100/80 = 25.
    const QString sql = QStringLiteral("SELECT ") + pokup.selectList + user.selectList + goodsColumns(QStringLiteral("M"))
        + SalesSums + MovesJoins
        + QStringLiteral("LEFT JOIN CAGENT CAG ON D.POKUP_ID=CAG.ID LEFT JOIN USERTAB U ON D.CREATOR_ID=U.ID ")
        + SalesPeriodCondition.arg(saleKinds(input)) + pokup.condition + user.condition + goodsFragment(input.goods)
        + paymentCondition(input.payment) + QStringLiteral("GROUP BY ") + user.groupBy + pokup.groupBy
        + QStringLiteral("T.GR_ID, TG.NAME, T.ARTIKUL, T.NAME, Z.NAME, M.PARAM1_ID, M.PARAM2_ID, M.PARAM3_ID, M.PARAM4_ID, "
                         "M.SERIAL, PARAMS_TEXT ")
        + SalesHaving + QStringLiteral("ORDER BY ") + user.orderBy + pokup.orderBy + QStringLiteral("FULLPATH, TOVAR_NAME");
    // RM is bound because SalesSums refers to :RM in its cost, mark-up and profit columns.
    QVariantMap own = periodParams(input);
    own.insert(QStringLiteral("RM"), input.rm);
    addParties(own, input);
    return {sql, withGoodsParams(own, input.goods)};
}

// No party, payment or RM parts, and no cost columns at all, only quantity, revenue and the two
// tax sums; the warehouse and period still filter.
ReportStatement sellerSalesStatement(const SalesReportInput &input)
{
    const QString sql = QStringLiteral("SELECT ") + goodsColumns(QStringLiteral("M"))
        + QStringLiteral("SUM(-M.KOLVO*K.OPER) AS KOLVO, SUM(-M.SUMMA_REALIZ*K.OPER) AS SUMMA_REALIZ, "
                         "SUM(-M.SUMMA_NDS*K.OPER) AS SUMMA_NDS, SUM(-M.SUMMA_W_NDS*K.OPER) AS SUMMA_W_NDS ")
        + MovesJoins + SalesPeriodCondition.arg(saleKinds(input)) + goodsFragment(input.goods)
        + QStringLiteral("GROUP BY T.GR_ID, TG.NAME, T.ARTIKUL, T.NAME, Z.NAME, M.PARAM1_ID, M.PARAM2_ID, M.PARAM3_ID, "
                         "M.PARAM4_ID, M.SERIAL, PARAMS_TEXT ")
        + SalesHaving + QStringLiteral("ORDER BY FULLPATH, T.NAME");
    return {sql, withGoodsParams(periodParams(input), input.goods)};
}

// Sales sums without parties or payment filter, plus SUMMA_PRIB. SalesSums ends with no comma, so
// the added column brings its own.
ReportStatement profitReportStatement(const SalesReportInput &input)
{
    // The profit column is a cost figure like the others: none for workplace kinds other than 0.
    const QString sql = QStringLiteral("SELECT ") + goodsColumns(QStringLiteral("M")) + SalesSums
        + QStringLiteral(", IIF(0=:RM, SUM(-M.SUMMA_REALIZ*K.OPER + M.SUMMA*K.OPER), NULL) AS SUMMA_PRIB ") + MovesJoins
        + SalesPeriodCondition.arg(saleKinds(input)) + goodsFragment(input.goods)
        + QStringLiteral("GROUP BY T.GR_ID, TG.NAME, T.ARTIKUL, T.NAME, Z.NAME, M.PARAM1_ID, M.PARAM2_ID, M.PARAM3_ID, "
                         "M.PARAM4_ID, M.SERIAL, PARAMS_TEXT ")
        + SalesHaving + QStringLiteral("ORDER BY FULLPATH, T.NAME");
    QVariantMap own = periodParams(input);
    own.insert(QStringLiteral("RM"), input.rm);
    return {sql, withGoodsParams(own, input.goods)};
}

ReportStatement salesStockStatement(const SalesReportInput &input)
{
    // Two-level parts: an inner select and group by for the moves subquery, and an outer select,
    // join and group by for the final query.
    const GroupingSql::Nested pokup =
        GroupingSql::SqlPartsNested(GroupingSql::Party::Pokup, input.pokup.id.has_value(), input.pokup.grouped);
    const GroupingSql::Nested user =
        GroupingSql::SqlPartsNested(GroupingSql::Party::User, input.user.id.has_value(), input.user.grouped);
    // The stock rows belong to no buyer or user: in a grouped report they form
    // a group of their own, and both branches of the union keep one width.
    QString stockParties;
    // User before buyer, the order of the inner select lists, because UNION ALL pairs columns by
    // position.
    if (input.user.grouped)
        stockParties += QStringLiteral("CAST(NULL AS INTEGER) AS USER_ID, ");
    if (input.pokup.grouped)
        stockParties += QStringLiteral("CAST(NULL AS INTEGER) AS POKUP_ID, ");
    // The sales rows carry KOLVO_NALICH 0, and the stock rows at DATE2 carry NULL sums, so the
    // outer sums put sales and stock of a goods variant on one row. Goods in stock with no sales
    // still appear. The payment filter reaches only the sales branch, and T.ID=T.ID gives the
    // goods fragment a WHERE to follow in the stock branch.
    const QString inner =
        QStringLiteral("SELECT ") + user.innerSelectList + pokup.innerSelectList
        + QStringLiteral("M.ELEMENT_ID, M.PARAM1_ID, M.PARAM2_ID, M.PARAM3_ID, M.PARAM4_ID, M.SERIAL, M.EDIZM_ID, ")
        + QStringLiteral("SUM(-M.KOLVO*K.OPER) AS KOLVO, IIF(0=:RM, SUM(-M.SUMMA*K.OPER), NULL) AS SUMMA, "
                         "SUM(-M.SUMMA_REALIZ*K.OPER) AS SUMMA_REALIZ, SUM(-M.SUMMA_NDS*K.OPER) AS SUMMA_NDS, "
                         "SUM(-M.SUMMA_W_NDS*K.OPER) AS SUMMA_W_NDS, CAST(0 AS NUMERIC(18,3)) AS KOLVO_NALICH ")
        + QStringLiteral("FROM MOVES M JOIN DOCS D ON M.DOC_ID=D.ID JOIN KINDDOC K ON D.KINDDOC_ID=K.ID "
                         "JOIN TOVAR T ON M.ELEMENT_ID=T.ID ")
        + SalesPeriodCondition.arg(saleKinds(input)) + user.condition + pokup.condition + goodsFragment(input.goods)
        + paymentCondition(input.payment) + QStringLiteral("GROUP BY ") + user.innerGroupBy + pokup.innerGroupBy
        + QStringLiteral("M.ELEMENT_ID, M.PARAM1_ID, M.PARAM2_ID, M.PARAM3_ID, M.PARAM4_ID, M.SERIAL, M.EDIZM_ID ")
        + SalesHaving + QStringLiteral("UNION ALL SELECT ") + stockParties
        + QStringLiteral("N.ELEMENT_ID, N.PARAM1_ID, N.PARAM2_ID, N.PARAM3_ID, N.PARAM4_ID, N.SERIAL, N.EDIZM_ID, "
                         "NULL, NULL, NULL, NULL, NULL, SUM(N.KOLVO) AS KOLVO_NALICH "
                         "FROM P_REPNALICH1(:DATE2, :SKLAD_ID) N JOIN TOVAR T ON N.ELEMENT_ID=T.ID WHERE T.ID=T.ID ")
        + goodsFragment(input.goods)
        + QStringLiteral("GROUP BY N.ELEMENT_ID, N.PARAM1_ID, N.PARAM2_ID, N.PARAM3_ID, N.PARAM4_ID, N.SERIAL, N.EDIZM_ID");
    // The mark-up of a row is that of its sums, not a sum of the branches' mark-ups.
    const QString sql =
        QStringLiteral("SELECT ") + user.outerSelectList + pokup.outerSelectList + goodsColumns(QStringLiteral("SQ"))
        + QStringLiteral("SUM(SQ.KOLVO) AS KOLVO, ")
        + additionalUnit(input.koef1Oper, QStringLiteral("SUM(SQ.KOLVO)"), QStringLiteral("T.KOEF1"), QStringLiteral("KOLVO_EDIZM1"))
        + QStringLiteral(", ")
        + additionalUnit(input.koef2Oper, QStringLiteral("SUM(SQ.KOLVO)"), QStringLiteral("T.KOEF2"), QStringLiteral("KOLVO_EDIZM2"))
        + QStringLiteral(", SUM(SQ.SUMMA) AS SUMMA, SUM(SQ.SUMMA_REALIZ) AS SUMMA_REALIZ, SUM(SQ.SUMMA_NDS) AS SUMMA_NDS, "
                         "SUM(SQ.SUMMA_W_NDS) AS SUMMA_W_NDS, "
                         "IIF(0=:RM, CASE WHEN SUM(SQ.SUMMA)<>0 THEN (SUM(SQ.SUMMA_REALIZ) - SUM(SQ.SUMMA))*100/SUM(SQ.SUMMA) "
                         "ELSE 0 END, NULL) AS NACENKAR, "
                         "IIF(0=:RM, SUM(SQ.SUMMA_REALIZ) - SUM(SQ.SUMMA), NULL) AS PRIBYL, "
                         "SUM(SQ.KOLVO_NALICH) AS KOLVO_NALICH FROM (")
        + inner
        + QStringLiteral(") SQ JOIN TOVAR T ON SQ.ELEMENT_ID=T.ID JOIN EDIZM Z ON SQ.EDIZM_ID=Z.ID "
                         "JOIN TOVARGR TG ON T.GR_ID=TG.ID ")
        + user.join + pokup.join + QStringLiteral("GROUP BY ") + user.outerGroupBy + pokup.outerGroupBy
        + QStringLiteral("T.GR_ID, TG.NAME, T.ARTIKUL, T.NAME, Z.NAME, T.KOEF1, T.KOEF2, SQ.PARAM1_ID, SQ.PARAM2_ID, "
                         "SQ.PARAM3_ID, SQ.PARAM4_ID, SQ.SERIAL, PARAMS_TEXT ORDER BY ")
        + user.orderBy + pokup.orderBy + QStringLiteral("FULLPATH, TOVAR_NAME");
    // The same parameters as the sales report; no others are needed, since the stock branch reuses
    // DATE2 and SKLAD_ID.
    QVariantMap own = periodParams(input);
    own.insert(QStringLiteral("RM"), input.rm);
    addParties(own, input);
    return {sql, withGoodsParams(own, input.goods)};
}

QVariantMap salesReportVariables(const SalesReportInput &input, const SalesReportTexts &texts)
{
    // SPOSOPL is the chosen item's text, the same list the statement's index refers to.
    const QStringList payments = paymentItems();
    return {{QStringLiteral("NameOrg"), texts.nameOrg},
            {QStringLiteral("Dened"), texts.dened},
            {QStringLiteral("Date_1"), dateText(input.date1)},
            {QStringLiteral("Date_2"), dateText(input.date2)},
            {QStringLiteral("SKLAD_NAME"), texts.skladName},
            {QStringLiteral("NOMENK_TEXT"), texts.nomenkText},
            {QStringLiteral("POKUP_TEXT"), texts.pokupText},
            {QStringLiteral("USER_TEXT"), texts.userText},
            {QStringLiteral("SPOSOPL"), payments.value(input.payment)},
            {QStringLiteral("GROUPED_P"), yesNo(input.pokup.grouped)},
            {QStringLiteral("GROUPED_P_TEXT"), groupedText(input.pokup.grouped)},
            {QStringLiteral("GROUPED_U"), yesNo(input.user.grouped)},
            {QStringLiteral("GROUPED_U_TEXT"), groupedText(input.user.grouped)}};
}

QVariantMap sellerSalesVariables(const SalesReportInput &input, const SalesReportTexts &texts)
{
    // Fixed grouping, buyer and payment texts, since the seller's statement has no such choices.
    return {{QStringLiteral("NameOrg"), texts.nameOrg},
            {QStringLiteral("Dened"), texts.dened},
            {QStringLiteral("Date_1"), dateText(input.date1)},
            {QStringLiteral("Date_2"), dateText(input.date2)},
            {QStringLiteral("SKLAD_NAME"), texts.skladName},
            {QStringLiteral("NOMENK_TEXT"), texts.nomenkText},
            {QStringLiteral("GROUPED_TEXT"), QStringLiteral("Без группировки")},
            {QStringLiteral("POKUP_TEXT"), QStringLiteral("Все покупатели")},
            {QStringLiteral("SPOSOPL"), AllPayments}};
}

QVariantMap profitReportVariables(const SalesReportInput &input, const SalesReportTexts &texts)
{
    return {{QStringLiteral("NameOrg"), texts.nameOrg},
            {QStringLiteral("Dened"), texts.dened},
            {QStringLiteral("Date_1"), dateText(input.date1)},
            {QStringLiteral("Date_2"), dateText(input.date2)},
            {QStringLiteral("SKLAD_NAME"), texts.skladName},
            {QStringLiteral("NOMENK_TEXT"), texts.nomenkText}};
}

QVariantMap salesStockVariables(const SalesReportInput &input, const SalesReportTexts &texts)
{
    // The sales variables plus the titles of the two extra units and SHOW_DOPKOL.
    QVariantMap variables = salesReportVariables(input, texts);
    variables.insert(QStringLiteral("EDIZM1_TITLE"), texts.edizm1Title);
    variables.insert(QStringLiteral("EDIZM2_TITLE"), texts.edizm2Title);
    variables.insert(QStringLiteral("SHOW_DOPKOL"), texts.showDopKol);
    return variables;
}

void applySalesOptions(Report &report, const SalesReportInput &input)
{
    const bool byPokup = input.pokup.grouped;
    // Grouped by buyer, the group header breaks on the POKUP_ID field; otherwise the constant "0"
    // keeps all rows in one group. For buyers only Memo15 and the footer are hidden, while the
    // user grouping hides its header band too.
    report.setGroupCondition(QStringLiteral("GroupHeaderPokup"),
                             byPokup ? QStringLiteral("MasterDS.\"POKUP_ID\"") : QStringLiteral("0"));
    report.setObjectVisible(QStringLiteral("Memo15"), byPokup);
    report.setBandVisible(QStringLiteral("GroupFooterPokup"), byPokup);
    const bool byUser = input.user.grouped;
    report.setGroupCondition(QStringLiteral("GroupHeaderUser"),
                             byUser ? QStringLiteral("MasterDS.\"USER_ID\"") : QStringLiteral("0"));
    report.setBandVisible(QStringLiteral("GroupHeaderUser"), byUser);
    report.setObjectVisible(QStringLiteral("Memo2"), byUser);
    report.setBandVisible(QStringLiteral("GroupFooterUser"), byUser);
    // Cost columns only when RM is 0, the same rule that makes the SQL return NULL for them
    // otherwise.
    showSalesCosts(report, input.rm == 0);
}

void applySellerSalesOptions(Report &report)
{
    showSalesCosts(report, false);
}

void applyProfitOptions(Report &report, const SalesReportInput &input)
{
    showSalesCosts(report, input.rm == 0);
    // SUMMA_PRIB's own heading, row, group and total objects, under the same rule.
    showObjects(report, {"HeadPrib", "MemoPrib", "MemoGroupPrib", "MemoTotalPrib"}, input.rm == 0);
}

void applySalesStockOptions(Report &report, const SalesReportInput &input, bool showDopKol)
{
    applySalesOptions(report, input);
    // The extra-units band follows the showDopKol argument, not texts.showDopKol.
    report.setBandVisible(QStringLiteral("ChildDopKol"), showDopKol);
}

// ---------------------------------------------------------------- goods ordered

QStringList orderKindItems()
{
    // Item i selects KINDZAK_ID i+1 in orderedGoodsStatement.
    return {QStringLiteral("Заказ поставщику"), QStringLiteral("Заказ перемещения"), QStringLiteral("Заказ расхода"),
            QStringLiteral("Заказ покупателя"), QStringLiteral("Заказ перемещения с других складов")};
}

ReportStatement orderedGoodsStatement(const OrderedGoodsInput &input)
{
    // orderKind 0 to 4 becomes KINDZAK_ID 1 to 5, e.g. index 3 filters KINDZAK_ID=4; any other
    // value throws std::invalid_argument.
    if (input.orderKind < 0 || input.orderKind > 4)
        throw std::invalid_argument("ordered goods report order kind out of range");
    // CENA is the average price, SUM(SUMMA)/SUM(KOLVO), e.g. 250 for 10 units gives 25, and it is
    // 0 when the quantity nets to zero.
    const QString sql =
        QStringLiteral("SELECT T.GR_ID, TG.NAME AS TOVARGR_NAME, T.EAN13 AS TOVAR_EAN13, "
                       "(SELECT FP FROM P_FULLPATH(T.GR_ID)) AS FULLPATH, T.ARTIKUL AS TOVAR_ARTIKUL, T.NAME AS TOVAR_NAME, "
                       "EZ.NAME AS EDIZM_NAME, N.PARAM1_ID, N.PARAM2_ID, N.PARAM3_ID, N.PARAM4_ID, N.SERIAL, "
                       "(SELECT PT FROM GET_PARAMS_TEXT_P(N.PARAM1_ID, N.PARAM2_ID, N.PARAM3_ID, N.PARAM4_ID)) AS PARAMS_TEXT, "
                       "T.KOEF1, T.KOEF2, SUM(N.KOLVO) AS KOLVO, ")
        + additionalUnit(input.koef1Oper, QStringLiteral("SUM(N.KOLVO)"), QStringLiteral("T.KOEF1"), QStringLiteral("KOLVO_EDIZM1"))
        + QStringLiteral(", ")
        + additionalUnit(input.koef2Oper, QStringLiteral("SUM(N.KOLVO)"), QStringLiteral("T.KOEF2"), QStringLiteral("KOLVO_EDIZM2"))
        + QStringLiteral(", IIF(0=:RM, SUM(N.SUMMA), NULL) AS SUMMA, "
                         "IIF(0=:RM, CASE WHEN SUM(N.KOLVO)<>0 THEN SUM(N.SUMMA)/SUM(N.KOLVO) ELSE 0 END, NULL) AS CENA "
                         "FROM P_REPNALZAKD1(:DATENAL, :SKLAD_ID) N JOIN TOVAR T ON N.ELEMENT_ID=T.ID "
                         "JOIN TOVARGR TG ON T.GR_ID=TG.ID JOIN EDIZM EZ ON EZ.ID=N.EDIZM_ID WHERE T.ID=T.ID ")
        + goodsFragment(input.goods) + QStringLiteral("AND N.KINDZAK_ID=%1 ").arg(input.orderKind + 1)
        + QStringLiteral("GROUP BY T.GR_ID, TG.NAME, T.EAN13, T.ARTIKUL, T.NAME, EDIZM_NAME, PARAM1_ID, PARAM2_ID, "
                         "PARAM3_ID, PARAM4_ID, SERIAL, PARAMS_TEXT, T.KOEF1, T.KOEF2 "
                         "HAVING SUM(N.KOLVO)<>0 OR SUM(N.SUMMA)<>0 ORDER BY FULLPATH, T.NAME");
    // DATENAL and SKLAD_ID feed P_REPNALZAKD1; RM gates SUMMA and CENA.
    const QVariantMap own{{QStringLiteral("RM"), input.rm},
                          {QStringLiteral("DATENAL"), input.date},
                          {QStringLiteral("SKLAD_ID"), input.skladId}};
    return {sql, withGoodsParams(own, input.goods)};
}

QVariantMap orderedGoodsVariables(const OrderedGoodsInput &input, const OrderedGoodsTexts &texts)
{
    return {{QStringLiteral("NameOrg"), texts.nameOrg},
            {QStringLiteral("Dened"), texts.dened},
            {QStringLiteral("Date_1"), dateText(input.date)},
            {QStringLiteral("SKLAD_NAME"), texts.skladName},
            {QStringLiteral("NOMENK_TEXT"), texts.nomenkText},
            {QStringLiteral("KINDZAK_TEXT"), orderKindItems().value(input.orderKind)},
            {QStringLiteral("EDIZM1_TITLE"), texts.edizm1Title},
            {QStringLiteral("EDIZM2_TITLE"), texts.edizm2Title},
            {QStringLiteral("SHOW_DOPKOL"), texts.showDopKol}};
}

void applyOrderedGoodsOptions(Report &report, const OrderedGoodsInput &input, bool showDopKol)
{
    report.setBandVisible(QStringLiteral("ChildDopKol"), showDopKol);
    showObjects(report, {"HeadCena", "MemoCena", "HeadSumma", "MemoSumma", "MemoGroupSumma", "MemoTotalSumma"}, input.rm == 0);
}

// ---------------------------------------------------------------- goods to order

ReportStatement goodsToOrderStatement(const GoodsToOrderInput &input)
{
    // With no warehouse chosen, -2 is written into the SQL, and SKLAD_ID is left unbound below.
    const QString stock = input.skladId
                              ? QStringLiteral("LEFT JOIN P_REPNALICH1(:DATENAL, :SKLAD_ID) N ON (N.ELEMENT_ID=T.ID) ")
                              : QStringLiteral("LEFT JOIN P_REPNALICH1(:DATENAL, -2) N ON (N.ELEMENT_ID=T.ID) ");
    // ZAKAZ is the shortfall below NZOSTATOK: 10 with 4 in stock gives 6, with 12 in stock
    // MAXVALUE gives 0, and with no stock row the whole 10. Only goods with NZOSTATOK set take
    // part, and onlyShort keeps just those with a positive shortfall.
    const QString inner =
        QStringLiteral("SELECT T.GR_ID, TG.NAME AS TOVARGR_NAME, (SELECT FP FROM P_FULLPATH(T.GR_ID)) AS FULLPATH, "
                       "T.ARTIKUL AS TOVAR_ARTIKUL, T.NAME AS TOVAR_NAME, EZ.NAME AS EDIZM_NAME,IIF(0=:RM, T.CENA_UCH, NULL) AS CENA_UCH, "
                       "CASE WHEN SUM(N.KOLVO) IS NULL THEN 0 ELSE SUM(N.KOLVO) END AS KOLVO, T.NZOSTATOK, T.KOEF1, T.KOEF2, "
                       "CASE WHEN SUM(N.KOLVO) IS NULL THEN T.NZOSTATOK-0 ELSE MAXVALUE(T.NZOSTATOK-SUM(N.KOLVO),0) END AS ZAKAZ, "
                       "IIF(0=:RM, SUM(N.SUMMA), NULL) AS SUMMA FROM TOVAR T JOIN TOVARGR TG ON T.GR_ID=TG.ID "
                       "JOIN EDIZM EZ ON EZ.ID=T.DEF_EDIZM_ID ")
        + stock + QStringLiteral("WHERE T.NZOSTATOK IS NOT NULL ") + goodsFragment(input.goods)
        + QStringLiteral("GROUP BY T.GR_ID, TG.NAME, T.ARTIKUL, T.NAME, EZ.NAME, T.CENA_UCH, T.NZOSTATOK, T.KOEF1, T.KOEF2 ")
        + (input.onlyShort ? QStringLiteral("HAVING ((SUM(N.KOLVO) IS NOT NULL) AND (T.NZOSTATOK-SUM(N.KOLVO))>0) OR "
                                            "((SUM(N.KOLVO) IS NULL) AND (T.NZOSTATOK-0)>0) ")
                           : QString())
        + QStringLiteral("ORDER BY FULLPATH, T.NAME");
    // The outer query can use ZAKAZ as a column, because it is the subquery's, to give the order
    // in the two extra units.
    const QString sql = QStringLiteral("SELECT SQ.*, ")
        + additionalUnit(input.koef1Oper, QStringLiteral("SQ.ZAKAZ"), QStringLiteral("SQ.KOEF1"), QStringLiteral("ZAKAZ_EDIZM1"))
        + QStringLiteral(", ")
        + additionalUnit(input.koef2Oper, QStringLiteral("SQ.ZAKAZ"), QStringLiteral("SQ.KOEF2"), QStringLiteral("ZAKAZ_EDIZM2"))
        + QStringLiteral(" FROM (") + inner + QStringLiteral(") SQ ORDER BY FULLPATH, TOVAR_NAME");
    QVariantMap own{{QStringLiteral("DATENAL"), input.date}, {QStringLiteral("RM"), input.rm}};
    if (input.skladId)
        own.insert(QStringLiteral("SKLAD_ID"), *input.skladId);
    return {sql, withGoodsParams(own, input.goods)};
}

QVariantMap goodsToOrderVariables(const GoodsToOrderInput &input, const GoodsToOrderTexts &texts)
{
    return {{QStringLiteral("NameOrg"), texts.nameOrg},
            {QStringLiteral("Dened"), texts.dened},
            {QStringLiteral("Date_1"), dateText(input.date)},
            {QStringLiteral("NOMENK_TEXT"), texts.nomenkText},
            {QStringLiteral("SKLAD_COMMENT"), input.skladId ? QStringLiteral("Для склада: ") + texts.skladName
                                                            : QStringLiteral("Для всех складов")},
            {QStringLiteral("EDIZM1_TITLE"), texts.edizm1Title},
            {QStringLiteral("EDIZM2_TITLE"), texts.edizm2Title},
            {QStringLiteral("SHOW_DOPKOL"), texts.showDopKol}};
}

void applyGoodsToOrderOptions(Report &report, const GoodsToOrderInput &input, bool showDopKol)
{
    report.setBandVisible(QStringLiteral("ChildDopKol"), showDopKol);
    // The price columns show only when RM is 0, as CENA_UCH is NULL otherwise.
    showObjects(report, {"HeadCena", "MemoCena"}, input.rm == 0);
}
