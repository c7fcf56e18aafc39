#include "LineStock.h"

#include "DocumentStatements.h"

namespace {

Decimal decimalAt(const DataSet &ds, int row, const char *field)
{
    const QVariant v = ds.valueAt(row, ds.field(QLatin1String(field)));
    return v.isNull() ? Decimal() : v.value<Decimal>();
}

} // namespace

Decimal StockFigures::averagePrice() const
{
    if (kolvoN.abs() < Decimal::fromUnits(1, 4))
        return summaN;
    return Decimal::divide(summaN, kolvoN, 6);
}

LineStock::LineStock()
{
    m_grouped.setObjectName(QStringLiteral("cdsNalCompl"));
    m_bySerial.setObjectName(QStringLiteral("cdsNalComplSerial"));
    m_grouped.query().setSql(DocumentStatements::stockRows());
    m_bySerial.query().setSql(DocumentStatements::stockRowsBySerial());
}

void LineStock::open(int periodId, int warehouseId, const QDate &date, int docId)
{
    for (DataSet *ds : {&m_grouped, &m_bySerial}) {
        ds->query().setParam(QStringLiteral("RP_ID"), periodId);
        ds->query().setParam(QStringLiteral("SKLAD_ID"), warehouseId);
        ds->query().setParam(QStringLiteral("DATENAL"), date);
        ds->query().setParam(QStringLiteral("DOC_ID"), docId);
        ds->open();
    }
}

void LineStock::close()
{
    m_grouped.close();
    m_bySerial.close();
}

StockFigures LineStock::figures(const DataSet &ds, int row)
{
    StockFigures f;
    f.found = true;
    f.kolvoZ = decimalAt(ds, row, "KOLVO_Z");
    f.summaZ = decimalAt(ds, row, "SUMMA_Z");
    f.kolvoN = decimalAt(ds, row, "KOLVO_N");
    f.summaN = decimalAt(ds, row, "SUMMA_N");
    f.kolvoB = decimalAt(ds, row, "KOLVO_B");
    f.summaB = decimalAt(ds, row, "SUMMA_B");
    return f;
}

StockFigures LineStock::find(const Key &key) const
{
    const bool serial = !key.serial.trimmed().isEmpty();
    const DataSet &ds = serial ? m_bySerial : m_grouped;
    if (!ds.isActive())
        return {};
    const auto intAt = [&ds](int row, const QString &field) {
        const QVariant v = ds.valueAt(row, ds.field(field));
        return v.isNull() ? -1 : v.toInt();
    };
    for (int row = 0; row < ds.rowCount(); ++row) {
        if (intAt(row, QStringLiteral("ELEMENT_ID")) != key.goodsId || intAt(row, QStringLiteral("EDIZM_ID")) != key.unitId)
            continue;
        bool same = true;
        for (int i = 0; i < 4 && same; ++i)
            same = intAt(row, QStringLiteral("PARAM%1_ID").arg(i + 1)) == key.params[i];
        if (same && serial)
            same = ds.valueAt(row, ds.field(QStringLiteral("SERIAL"))).toString().trimmed() == key.serial.trimmed();
        if (same)
            return figures(ds, row);
    }
    return {};
}

StockFigures LineStock::firstOf(int goodsId) const
{
    for (int row = 0; row < m_grouped.rowCount(); ++row)
        if (m_grouped.valueAt(row, m_grouped.field(QStringLiteral("ELEMENT_ID"))).toInt() == goodsId)
            return figures(m_grouped, row);
    return {};
}
