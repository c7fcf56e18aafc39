/*
 * Builds an editable stocktake sheet: one row per batch holding stock at a warehouse on a date,
 * with book quantity, sum and price. Only FAKT, the counted quantity, can be edited. load reads
 * the rows and must come before setCountsByGoods, which spreads imported counts over a goods' rows
 * or adds a row for goods not in stock. RAZN shows counted minus book per row, and differenceCount
 * counts the rows where it is non-zero.
 */
#include "StocktakeSheet.h"

#include "common/NumberFormat.h"
#include "platform/data/Query.h"
#include "shell/Session.h"

#include <QSqlQuery>

namespace {

QStringList sheetLines()
{
    // Rows are grouped per batch and storage place. Batches whose quantity and sum are both zero
    // are dropped. FAKT starts null, meaning not yet counted.
    return {
        QStringLiteral("SELECT N.ELEMENT_ID, N.ELEMENT_ARTIKUL, N.ELEMENT_NAME, N.EDIZM_ID, N.EDIZM_NAME, N.PARAM1_ID, "
                       "N.PARAM2_ID, N.PARAM3_ID, N.PARAM4_ID, N.SLOCAT_ID, "
                       "(SELECT FA FROM P_FULLSLNAMEWOS(N.SLOCAT_ID)) AS SLOCAT_NAME, SUM(N.KOLVO) AS KOLVO, "
                       "SUM(N.SUMMA) AS SUMMA, (SELECT T.CENA_UCH FROM TOVAR T WHERE T.ID=N.ELEMENT_ID) AS CENA_UCH, "
                       "CAST(NULL AS NUMERIC(18,3)) AS FAKT"),
        QStringLiteral("FROM P_NALICHD(:DATENAL, :SKLAD_ID) N"),
        QStringLiteral("GROUP BY N.ELEMENT_ID, N.ELEMENT_ARTIKUL, N.ELEMENT_NAME, N.EDIZM_ID, N.EDIZM_NAME, N.PARAM1_ID, "
                       "N.PARAM2_ID, N.PARAM3_ID, N.PARAM4_ID, N.SLOCAT_ID"),
        QStringLiteral("HAVING SUM(N.KOLVO)<>0 OR SUM(N.SUMMA)<>0"),
        QStringLiteral("ORDER BY N.ELEMENT_NAME, N.ELEMENT_ID, N.SLOCAT_ID"),
    };
}

Decimal decimalValue(const DataSet &rows, int row, const Field *field)
{
    const QVariant value = rows.valueAt(row, field);
    return value.isNull() ? Decimal::fromUnits(0, field->scale()) : value.value<Decimal>();
}

} // namespace

StocktakeSheet::StocktakeSheet(Session &session)
    : m_session(session)
{
    m_rows.setObjectName(QStringLiteral("cdsInventory"));
    m_rows.query().lines() = sheetLines();
    const struct { const char *name; FieldType type; int size; const char *label; } fields[] = {
        {"ELEMENT_ARTIKUL", FieldType::String, 40, "Артикул"},
        {"ELEMENT_NAME", FieldType::String, 200, "Наименование"},
        {"EDIZM_NAME", FieldType::String, 15, "Ед.изм."},
        {"SLOCAT_NAME", FieldType::String, 200, "Место хранения"},
        {"KOLVO", FieldType::Decimal, 3, "Учетное кол-во"},
        {"SUMMA", FieldType::Decimal, 2, "Учетная сумма"},
        {"CENA_UCH", FieldType::Decimal, 2, "Учетная цена"},
        {"FAKT", FieldType::Decimal, 3, "Фактическое кол-во"},
    };
    for (const auto &def : fields)
        m_rows.addField(QLatin1String(def.name), def.type, def.size)->setDisplayLabel(QString::fromUtf8(def.label));
    Field *difference = m_rows.addCalculatedField(QStringLiteral("RAZN"), FieldType::Decimal, 3);
    difference->setDisplayLabel(QStringLiteral("Разница"));
    for (const char *name : {"KOLVO", "FAKT", "RAZN"})
        SetNumTextDisplay(m_rows.field(QLatin1String(name)), 3);
    for (const char *name : {"SUMMA", "CENA_UCH"})
        SetMoneyHandlers(m_rows.field(QLatin1String(name)), session.UchetOptions);
    // A negative count is rejected when entered; a null value, clearing the count, passes.
    m_rows.field(QStringLiteral("FAKT"))->onValidate = [](Field &, const QVariant &value) {
        if (!value.isNull() && value.value<Decimal>().isNegative())
            throw ConversionError(QStringLiteral("Фактическое количество не может быть отрицательным."));
    };
    m_rows.onCalcFields = [](DataSet &rows) {
        const QVariant counted = rows.value(QStringLiteral("FAKT"));
        // An uncounted row shows no difference, not the negative book quantity.
        if (counted.isNull()) {
            rows.setValue(QStringLiteral("RAZN"), QVariant());
            return;
        }
        const QVariant book = rows.value(QStringLiteral("KOLVO"));
        const Decimal bookKolvo = book.isNull() ? Decimal() : book.value<Decimal>();
        // Example: book 5.000, counted 3 gives RAZN −2.000.
        rows.setValue(QStringLiteral("RAZN"), QVariant::fromValue((counted.value<Decimal>() - bookKolvo).rescaled(3)));
    };
}

void StocktakeSheet::load(int skladId, const QDate &date)
{
    m_skladId = skladId;
    m_date = date;
    m_rows.close();
    m_rows.query().setDatabase(m_session.database());
    m_rows.query().setParam(QStringLiteral("DATENAL"), date);
    m_rows.query().setParam(QStringLiteral("SKLAD_ID"), skladId);
    m_rows.open();
    // Read-only flags are set after open, since the field list exists only then; every field
    // except FAKT is locked.
    for (Field *field : m_rows.fields())
        field->setReadOnly(field->name() != QLatin1String("FAKT"));
    m_rows.first();
}

void StocktakeSheet::setCountsByGoods(const QHash<int, Decimal> &counts)
{
    const Field *goods = m_rows.field(QStringLiteral("ELEMENT_ID"));
    const Field *book = m_rows.field(QStringLiteral("KOLVO"));
    QHash<int, QList<int>> rowsOf;
    // A goods item may have several rows, one per unit, parameter set or storage place, so rows
    // are grouped by goods id.
    for (int row = 0; row < m_rows.rowCount(); ++row)
        rowsOf[m_rows.valueAt(row, goods).toInt()] << row;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QList<int> rows = rowsOf.value(it.key());
        // A counted goods item with no stock row gets a new one. Goods absent from counts keep
        // whatever FAKT they already had.
        if (rows.isEmpty()) {
            addRowFor(it.key(), it.value());
            continue;
        }
        Decimal left = it.value();
        for (int i = 0; i < rows.size(); ++i) {
            const Decimal bookKolvo = decimalValue(m_rows, rows.at(i), book);
            const bool last = i + 1 == rows.size();
            // Earlier rows take at most their book quantity, never below zero, and the last row
            // takes the rest. Example: count 10 over rows with book 4 and 3 gives 4, then 6.
            const Decimal count = last ? left : std::max(std::min(bookKolvo, left), Decimal());
            left -= count;
            m_rows.moveTo(rows.at(i));
            m_rows.edit();
            m_rows.setValue(QStringLiteral("FAKT"), QVariant::fromValue(count.rescaled(3)));
            m_rows.post();
        }
    }
    m_rows.first();
}

void StocktakeSheet::addRowFor(int goodsId, const Decimal &count)
{
    Query goods(QStringLiteral("SELECT T.ARTIKUL, T.NAME, T.DEF_EDIZM_ID, E.NAME, T.CENA_UCH, "
                               "(SELECT FA FROM P_FULLSLNAMEWOS(:SKLAD_ID)) FROM TOVAR T "
                               "LEFT JOIN EDIZM E ON E.ID=T.DEF_EDIZM_ID WHERE T.ID=:ID"),
                m_session.database());
    goods.setParam(QStringLiteral("ID"), goodsId);
    goods.setParam(QStringLiteral("SKLAD_ID"), m_skladId);
    QSqlQuery row = goods.select();
    // Unknown goods are skipped without a row or an error.
    if (!row.next())
        return;
    m_rows.append();
    m_rows.setValue(QStringLiteral("ELEMENT_ID"), goodsId);
    m_rows.setValue(QStringLiteral("ELEMENT_ARTIKUL"), row.value(0));
    m_rows.setValue(QStringLiteral("ELEMENT_NAME"), row.value(1));
    m_rows.setValue(QStringLiteral("EDIZM_ID"), row.value(2));
    m_rows.setValue(QStringLiteral("EDIZM_NAME"), row.value(3));
    // The new row uses parameters −1 and the warehouse as storage place, with zero book quantity
    // and sum. Its whole count becomes a surplus, valued at CENA_UCH as the fallback price.
    for (int n = 1; n <= 4; ++n)
        m_rows.setValue(QStringLiteral("PARAM%1_ID").arg(n), -1);
    m_rows.setValue(QStringLiteral("SLOCAT_ID"), m_skladId);
    m_rows.setValue(QStringLiteral("SLOCAT_NAME"), row.value(5));
    m_rows.setValue(QStringLiteral("KOLVO"), QVariant::fromValue(Decimal::fromUnits(0, 3)));
    m_rows.setValue(QStringLiteral("SUMMA"), QVariant::fromValue(Decimal::fromUnits(0, 2)));
    if (!row.value(4).isNull())
        m_rows.setValue(QStringLiteral("CENA_UCH"), QVariant::fromValue(Decimal::parse(row.value(4).toString(), 2)));
    m_rows.setValue(QStringLiteral("FAKT"), QVariant::fromValue(count.rescaled(3)));
    m_rows.post();
}

int StocktakeSheet::differenceCount() const
{
    const Field *difference = m_rows.field(QStringLiteral("RAZN"));
    int count = 0;
    for (int row = 0; row < m_rows.rowCount(); ++row) {
        const QVariant value = m_rows.valueAt(row, difference);
        // Only rows with a count and a non-zero difference are counted; uncounted rows have a null
        // RAZN.
        if (!value.isNull() && !value.value<Decimal>().isZero())
            ++count;
    }
    return count;
}
