/*
 * Reads stock one goods at a time and keeps it until close or the next open. rowsOf queries a
 * goods' rows and caches them, find sums the cached rows that match a key, and firstOf searches
 * with the first row's unit and parameters. Without open every lookup returns empty figures.
 */
#include "LineStock.h"

#include "DocumentStatements.h"
#include "platform/data/Query.h"

#include <QSqlQuery>

namespace {

Decimal decimalOf(const QVariant &value)
{
    return value.isNull() ? Decimal() : Decimal::parse(value.toString());
}

// Null ids become -1, the Key default, so they compare equal to unset key fields.
int idOf(const QVariant &value)
{
    return value.isNull() ? -1 : value.toInt();
}

bool sameUnitAndParams(const LineStock::Key &a, const LineStock::Key &b)
{
    if (a.unitId != b.unitId)
        return false;
    for (int i = 0; i < 4; ++i)
        if (a.params[i] != b.params[i])
            return false;
    return true;
}

} // namespace

// Below one unit in the fourth decimal of quantity, the sum is returned as it is: 0 on hand with
// 5.00 left gives 5.00, while 100.00 over 3 gives 33.333333.
Decimal StockFigures::averagePrice() const
{
    if (kolvoN.abs() < Decimal::fromUnits(1, 4))
        return summaN;
    return Decimal::divide(summaN, kolvoN, 6);
}

StockFigures &StockFigures::operator+=(const StockFigures &other)
{
    // found becomes true when any part was found, so a sum of rows reports found.
    found = found || other.found;
    kolvoZ = kolvoZ + other.kolvoZ;
    summaZ = summaZ + other.summaZ;
    kolvoN = kolvoN + other.kolvoN;
    summaN = summaN + other.summaN;
    kolvoB = kolvoB + other.kolvoB;
    summaB = summaB + other.summaB;
    return *this;
}

void LineStock::open(const QSqlDatabase &db, int periodId, int warehouseId, const QDate &date, int docId)
{
    m_db = db;
    m_periodId = periodId;
    m_warehouseId = warehouseId;
    m_date = date;
    m_docId = docId;
    m_rows.clear();
    m_open = true;
}

void LineStock::close()
{
    m_open = false;
    m_rows.clear();
}

// Results, even an empty list, are cached per goods, so each goods hits the database once per
// open. Serials are trimmed so they match the trimmed serial in find.
const QList<LineStock::Row> &LineStock::rowsOf(int goodsId) const
{
    auto found = m_rows.constFind(goodsId);
    if (found != m_rows.constEnd())
        return *found;
    QList<Row> rows;
    Query query(DocumentStatements::stockRowsOfGoods(), m_db);
    query.setParam(QStringLiteral("RP_ID"), m_periodId);
    query.setParam(QStringLiteral("SKLAD_ID"), m_warehouseId);
    query.setParam(QStringLiteral("DATENAL"), m_date);
    query.setParam(QStringLiteral("DOC_ID"), m_docId);
    query.setParam(QStringLiteral("TOVAR_ID"), goodsId);
    QSqlQuery result = query.select();
    while (result.next()) {
        Row row;
        row.key.goodsId = goodsId;
        row.key.unitId = idOf(result.value(0));
        for (int i = 0; i < 4; ++i)
            row.key.params[i] = idOf(result.value(1 + i));
        row.key.serial = result.value(5).toString().trimmed();
        row.figures.found = true;
        row.figures.kolvoZ = decimalOf(result.value(6));
        row.figures.summaZ = decimalOf(result.value(7));
        row.figures.kolvoN = decimalOf(result.value(8));
        row.figures.summaN = decimalOf(result.value(9));
        row.figures.kolvoB = decimalOf(result.value(10));
        row.figures.summaB = decimalOf(result.value(11));
        rows << row;
    }
    return *m_rows.insert(goodsId, rows);
}

StockFigures LineStock::find(const Key &key) const
{
    // A closed stock or a key without goods returns zeros with found false.
    if (!m_open || key.goodsId < 0)
        return {};
    const QString serial = key.serial.trimmed();
    StockFigures total;
    // A blank serial adds every serial of the same unit and parameters.
    for (const Row &row : rowsOf(key.goodsId))
        if (sameUnitAndParams(row.key, key) && (serial.isEmpty() || row.key.serial == serial))
            total += row.figures;
    return total;
}

StockFigures LineStock::firstOf(int goodsId) const
{
    if (!m_open)
        return {};
    const QList<Row> &rows = rowsOf(goodsId);
    if (rows.isEmpty())
        return {};
    // The serial is cleared so that every serial of that unit and those parameters is summed.
    Key first = rows.front().key;
    first.serial.clear();
    return find(first);
}
