/*
 * Builds the statements for a stock report with one column per chosen warehouse, and pivots the
 * per-warehouse stock into goods rows, goods groups and a grand total. Three statements bind the
 * same warehouse list: the warehouse columns, the goods rows, and the quantity and sum cells per
 * goods row and warehouse. StockBySkladPivot::load adds each cell into its row, its group and the
 * total, each under its warehouse and under Total. attach then filters the goods rows and answers
 * the report's HEADER and CELL value requests from the current row and column. The report's
 * callbacks capture the pivot and both data sets by reference, so all three must outlive the
 * report's use of them.
 */
#include "StockBySklad.h"

#include "common/NumberFormat.h"
#include "platform/data/DataSet.h"
#include "platform/report/Report.h"

#include <memory>
#include <stdexcept>

namespace {


// The chosen warehouses as bound values: ":SKLAD0, :SKLAD1, ...".
QString skladList(const StockBySkladInput &input, QVariantMap &params)
{
    // For ids {3, 7} this returns ":SKLAD0, :SKLAD1" and adds SKLAD0=3 and SKLAD1=7 to params. An
    // empty choice throws.
    if (input.skladIds.isEmpty())
        throw std::invalid_argument("no warehouse chosen");
    QStringList names;
    for (int i = 0; i < input.skladIds.size(); ++i) {
        const QString name = QStringLiteral("SKLAD%1").arg(i);
        names << QLatin1Char(':') + name;
        params.insert(name, input.skladIds.at(i));
    }
    return names.join(QStringLiteral(", "));
}

QString sumExpression(int item)
{
    // Items 1 and 2 (the stored sum, and CENA_UCH times quantity) yield NULL unless :RM is 0.
    // Items 3 to 10 use PROD_CENA1 to PROD_CENA8, so item 5 gives PROD_CENA3. Any other item
    // throws.
    if (item == 1)
        return QStringLiteral("IIF(0=:RM, SUM(N.SUMMA), NULL)");
    if (item == 2)
        return QStringLiteral("IIF(0=:RM, SUM(T.CENA_UCH*N.KOLVO), NULL)");
    if (item >= 3 && item <= 10)
        return QStringLiteral("SUM(T.PROD_CENA%1*N.KOLVO)").arg(item - 2);
    throw std::invalid_argument("stock report price item out of range");
}

// These seven columns identify one goods row. rowKey reads the same seven fields, so the cells'
// grouping and the pivot's keys agree.
const QString GoodsKeyColumns = QStringLiteral("N.ELEMENT_ID, N.EDIZM_ID, N.PARAM1_ID, N.PARAM2_ID, N.PARAM3_ID, N.PARAM4_ID, N.SERIAL");

Decimal decimalOf(const QVariant &value)
{
    // A value already holding a Decimal is taken as is, and anything else is parsed from its text.
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>();
    return Decimal::parse(value.toString());
}

QVariant asValue(const Decimal &value)
{
    return QVariant::fromValue(value);
}

QVariant asValue(const std::optional<Decimal> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

QString warehouseListText(const QStringList &chosenNames, int warehouseCount)
{
    // All of three chosen gives "<все>", while two of three gives their names joined. No names and
    // no warehouses gives empty text, not "<все>".
    if (!chosenNames.isEmpty() && chosenNames.size() == warehouseCount)
        return QStringLiteral("<все>");
    return chosenNames.join(QStringLiteral(", "));
}

ReportStatement stockBySkladColumnsStatement(const StockBySkladInput &input)
{
    QVariantMap params;
    const QString list = skladList(input, params);
    // Sorting by name, then id, sets the left-to-right order of the warehouse columns.
    return {QStringLiteral("SELECT ID, NAME FROM SLOCAT WHERE ID IN (%1) ORDER BY NAME, ID").arg(list), params};
}

ReportStatement stockBySkladRowsStatement(const StockBySkladInput &input)
{
    QVariantMap params{{QStringLiteral("DATENAL"), input.date}};
    const QString list = skladList(input, params);
    // The result is discarded. The call only makes this statement throw for the same price items
    // as the cells statement.
    sumExpression(input.priceItem);
    const QString sql =
        QStringLiteral("SELECT T.GR_ID, TG.NAME AS TOVARGR_NAME, (SELECT FP FROM P_FULLPATH(T.GR_ID)) AS FULLPATH, "
                       "N.ELEMENT_ID, N.EDIZM_ID, T.EAN13 AS TOVAR_EAN13, T.ARTIKUL AS TOVAR_ARTIKUL, T.NAME AS TOVAR_NAME, "
                       "EZ.NAME AS EDIZM_NAME, N.PARAM1_ID, N.PARAM2_ID, N.PARAM3_ID, N.PARAM4_ID, N.SERIAL, "
                       "(SELECT PT FROM GET_PARAMS_TEXT_P(N.PARAM1_ID, N.PARAM2_ID, N.PARAM3_ID, N.PARAM4_ID)) AS PARAMS_TEXT "
                       "FROM P_REPNALICHS1(:DATENAL) N JOIN TOVAR T ON N.ELEMENT_ID=T.ID JOIN TOVARGR TG ON T.GR_ID=TG.ID "
                       "JOIN EDIZM EZ ON EZ.ID=N.EDIZM_ID WHERE N.SKLAD_ID IN (%1) ")
            .arg(list)
        + goodsFragment(input.goods)
        + QStringLiteral("GROUP BY T.GR_ID, TG.NAME, ") + GoodsKeyColumns
        + QStringLiteral(", T.EAN13, T.ARTIKUL, T.NAME, EZ.NAME, PARAMS_TEXT ORDER BY FULLPATH, T.NAME, ") + GoodsKeyColumns;
    return {sql, withGoodsParams(params, input.goods)};
}

ReportStatement stockBySkladCellsStatement(const StockBySkladInput &input)
{
    QVariantMap params{{QStringLiteral("DATENAL"), input.date}};
    const QString list = skladList(input, params);
    const QString sum = sumExpression(input.priceItem);
    // :RM appears only in the expressions for items 1 and 2, so it is bound only for them.
    if (input.priceItem <= 2)
        params.insert(QStringLiteral("RM"), input.rm);
    // HAVING drops a cell only when both the quantity and the stored SUMMA are zero, whatever
    // price item is chosen.
    const QString sql = QStringLiteral("SELECT T.GR_ID, ") + GoodsKeyColumns
        + QStringLiteral(", N.SKLAD_ID, SUM(N.KOLVO) AS KOLVO, ") + sum
        + QStringLiteral(" AS SUMMA FROM P_REPNALICHS1(:DATENAL) N JOIN TOVAR T ON N.ELEMENT_ID=T.ID "
                         "WHERE N.SKLAD_ID IN (%1) ").arg(list)
        + goodsFragment(input.goods) + QStringLiteral("GROUP BY T.GR_ID, ") + GoodsKeyColumns
        + QStringLiteral(", N.SKLAD_ID HAVING SUM(N.KOLVO)<>0 OR SUM(N.SUMMA)<>0");
    return {sql, withGoodsParams(params, input.goods)};
}

QVariantMap stockBySkladVariables(const StockBySkladInput &input, const StockBySkladTexts &texts)
{
    // priceItem is 1-based. QList::value gives an empty string for an index out of range.
    return {{QStringLiteral("NameOrg"), texts.nameOrg},
            {QStringLiteral("Dened"), texts.dened},
            {QStringLiteral("Date_1"), input.date.toString(RegionalForm::ShortDateFormat)},
            {QStringLiteral("NOMENK_TEXT"), texts.nomenkText},
            {QStringLiteral("SKLAD_LIST"), texts.skladList},
            {QStringLiteral("CENASUMMA_TEXT"), stockPriceItems().value(input.priceItem - 1)}};
}

// ---------------------------------------------------------------- pivot

void StockBySkladPivot::Amount::add(const Amount &other)
{
    // Quantities always add. A sum survives only while both sides have one: {2, 10} plus {3, none}
    // gives {5, none}.
    kolvo += other.kolvo;
    if (summa && other.summa)
        *summa += *other.summa;
    else
        summa.reset();
}

QString StockBySkladPivot::rowKey(const std::function<QVariant(const QString &)> &value)
{
    QStringList parts;
    for (const char *field : {"ELEMENT_ID", "EDIZM_ID", "PARAM1_ID", "PARAM2_ID", "PARAM3_ID", "PARAM4_ID", "SERIAL"}) {
        const QVariant v = value(QLatin1String(field));
        // NULL becomes "~" and any other value becomes "=" plus its text, so NULL stays distinct
        // from an empty string. For example, 12, 1, four NULLs and an empty serial give
        // "=12|=1|~|~|~|~|=".
        parts << (v.isNull() ? QStringLiteral("~") : QLatin1Char('=') + v.toString());
    }
    return parts.join(QLatin1Char('|'));
}

void StockBySkladPivot::load(const DataSet &cells)
{
    const Field *group = cells.field(QStringLiteral("GR_ID"));
    const Field *sklad = cells.field(QStringLiteral("SKLAD_ID"));
    const Field *kolvo = cells.field(QStringLiteral("KOLVO"));
    const Field *summa = cells.field(QStringLiteral("SUMMA"));
    for (int row = 0; row < cells.rowCount(); ++row) {
        const QString key =
            rowKey([&](const QString &name) { return cells.valueAt(row, cells.field(name)); });
        const QVariant sum = cells.valueAt(row, summa);
        // A NULL SUMMA becomes an amount without a sum. This happens when :RM hides the cost.
        Amount amount{decimalOf(cells.valueAt(row, kolvo)), sum.isNull() ? std::nullopt : std::optional(decimalOf(sum))};
        addCell(key, cells.valueAt(row, group).toInt(), cells.valueAt(row, sklad).toInt(), amount);
    }
}

void StockBySkladPivot::put(Line &line, int skladId, const Amount &amount)
{
    auto it = line.find(skladId);
    if (it == line.end())
        line.insert(skladId, amount);
    else
        it->add(amount);
}

StockBySkladPivot::Amount StockBySkladPivot::at(const Line &line, int skladId)
{
    // A line or warehouse with no cell gives a default-constructed Amount.
    return line.value(skladId, Amount{});
}

void StockBySkladPivot::addCell(const QString &rowKey, int groupId, int skladId, const Amount &amount)
{
    // The flag never resets. One cell without a sum hides every sum in the report.
    m_sumsHidden = m_sumsHidden || !amount.summa;
    // Indexing m_rows and m_groups creates their lines on first use. Each line also accumulates
    // under Total for the "_F" cells.
    for (Line *line : {&m_rows[rowKey], &m_groups[groupId], &m_total}) {
        put(*line, skladId, amount);
        put(*line, Total, amount);
    }
}

StockBySkladPivot::Amount StockBySkladPivot::cell(const QString &rowKey, int skladId) const
{
    return at(m_rows.value(rowKey), skladId);
}

StockBySkladPivot::Amount StockBySkladPivot::rowTotal(const QString &rowKey) const
{
    return at(m_rows.value(rowKey), Total);
}

StockBySkladPivot::Amount StockBySkladPivot::groupCell(int groupId, int skladId) const
{
    return at(m_groups.value(groupId), skladId);
}

StockBySkladPivot::Amount StockBySkladPivot::groupTotal(int groupId) const
{
    return at(m_groups.value(groupId), Total);
}

StockBySkladPivot::Amount StockBySkladPivot::totalCell(int skladId) const
{
    return at(m_total, skladId);
}

std::optional<QVariant> StockBySkladPivot::value(const QString &name, const QString &rowKey, int groupId, int skladId,
                                                 const QString &skladName) const
{
    // Names are matched in upper case. CELL is followed by K (quantity) or S (sum) and a scope:
    // none for the row's cell, _GRP or _ITG for the group or grand total per warehouse, and with
    // _F added for the across-warehouse total. Any other name returns nullopt.
    const QString upper = name.toUpper();
    if (upper == QLatin1String("HEADER"))
        return skladName;
    if (upper == QLatin1String("HEADER_F"))
        return QStringLiteral("Всего");
    if (!upper.startsWith(QLatin1String("CELL")) || upper.size() < 5)
        return std::nullopt;
    const QChar what = upper.at(4);
    if (what != QLatin1Char('K') && what != QLatin1Char('S'))
        return std::nullopt;
    const QString scope = upper.mid(5);
    Amount amount;
    if (scope.isEmpty())
        amount = cell(rowKey, skladId);
    else if (scope == QLatin1String("_GRP"))
        amount = groupCell(groupId, skladId);
    else if (scope == QLatin1String("_ITG"))
        amount = totalCell(skladId);
    else if (scope == QLatin1String("_F"))
        amount = rowTotal(rowKey);
    else if (scope == QLatin1String("_GRP_F"))
        amount = groupTotal(groupId);
    else if (scope == QLatin1String("_ITG_F"))
        amount = total();
    else
        return std::nullopt;
    if (what == QLatin1Char('K'))
        return asValue(amount.kolvo);
    // Hidden costs stay hidden in the cells with nothing held too.
    return m_sumsHidden ? QVariant() : asValue(amount.summa);
}

void StockBySkladPivot::attach(Report &report, DataSet &rows, DataSet &columns) const
{
    // Each goods row's key is built from its own fields and checked with hasRow.
    rows.setFilterPredicate([this](const DataSet::RowAccessor &value) { return hasRow(rowKey(value)); });
    rows.setFiltered(true);
    report.setDataSet(QStringLiteral("MasterDS"), &rows);
    report.setDataSet(QStringLiteral("MasterDSCol"), &columns);
    // A group footer may be printed with the next group's row current: the
    // group is the one of the last goods row asked for.
    auto lastGroup = std::make_shared<int>(0);
    report.setValueRequest([this, &rows, &columns, lastGroup](const QString &name) -> std::optional<QVariant> {
        // Without a current goods row the key is empty. Without a current column, the warehouse is
        // 0 and its name is empty.
        const bool onRow = rows.rowCount() > 0 && rows.currentRow() >= 0;
        const QString key = onRow ? rowKey([&rows](const QString &field) { return rows.value(field); }) : QString();
        const QString upper = name.toUpper();
        // Only the row's own cell and row-total names update the group. Group footers therefore
        // read the group of the last goods row printed.
        if (onRow && (upper == QLatin1String("CELLK") || upper == QLatin1String("CELLS") || upper == QLatin1String("CELLK_F")
                      || upper == QLatin1String("CELLS_F")))
            *lastGroup = rows.value(QStringLiteral("GR_ID")).toInt();
        const bool onColumn = columns.rowCount() > 0 && columns.currentRow() >= 0;
        const int sklad = onColumn ? columns.value(QStringLiteral("ID")).toInt() : 0;
        const QString skladName = onColumn ? columns.value(QStringLiteral("NAME")).toString() : QString();
        return value(name, key, *lastGroup, sklad, skladName);
    });
}
