/*
 * Supplies the stock frame's statement and dataset. sqlLines sums the rows of P_NALICHD per goods,
 * unit, parameters and place, and applySort swaps its ORDER BY through SetOrderBy with the key
 * sortKey gives. setUpDataSet adds the summed fields as exact numbers plus lookups into the params
 * and places datasets, and reopen reloads the places before the stock so the place names resolve
 * against the new data.
 */
#include "StockList.h"

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"

namespace StockList {

QStringList sqlLines()
{
    return {
        QStringLiteral("SELECT ELEMENT_ID AS ID, ELEMENT_ARTIKUL AS ARTIKUL, ELEMENT_NAME AS NAME, EDIZM_ID, EDIZM_NAME, "
                       "PARAM1_ID, PARAM2_ID, PARAM3_ID, PARAM4_ID, SLOCAT_ID, SUM(KOLVO) AS KOLVO, SUM(SUMMA) AS SUMMA"),
        QStringLiteral("FROM P_NALICHD(:DATENAL, :SKLAD_ID)"),
        QStringLiteral("GROUP BY ELEMENT_ID, ELEMENT_ARTIKUL, ELEMENT_NAME, EDIZM_ID, EDIZM_NAME, PARAM1_ID, PARAM2_ID, "
                       "PARAM3_ID, PARAM4_ID, SLOCAT_ID"),
        QStringLiteral("HAVING SUM(KOLVO)<>0 OR SUM(SUMMA)<>0"),
        QStringLiteral("ORDER BY ARTIKUL"),
    };
}

QString sortKey(Sort sort)
{
    switch (sort) {
    case Sort::Name: return QStringLiteral("name");
    case Sort::Kolvo: return QStringLiteral("kolvo");
    // Artikul falls out of the switch to the final return.
    case Sort::Artikul: break;
    }
    return QStringLiteral("artikul");
}

void applySort(QStringList &lines, Sort sort)
{
    SetOrderBy(lines, sortKey(sort));
}

QString placesSql()
{
    return QStringLiteral("SELECT ID, (SELECT FA FROM P_FULLSLNAMEWOS(ID)) AS NAME FROM SLOCAT");
}

void setUpDataSet(DataSet &stock, DataSet *params, DataSet *places)
{
    stock.query().lines() = sqlLines();
    stock.addField(QStringLiteral("KOLVO"), FieldType::Decimal, 3);
    stock.addField(QStringLiteral("SUMMA"), FieldType::Decimal, 2);
    // Four lookups, PARAM1_NAME to PARAM4_NAME, each matching its PARAMn_ID to the ID of params
    // and showing its NAME.
    for (int n = 1; n <= 4; ++n)
        stock.addLookupField(QStringLiteral("PARAM%1_NAME").arg(n), FieldType::String, 40, params,
                             QStringLiteral("PARAM%1_ID").arg(n), QStringLiteral("ID"), QStringLiteral("NAME"));
    stock.addLookupField(QStringLiteral("SLOCAT_NAME"), FieldType::String, 300, places, QStringLiteral("SLOCAT_ID"),
                         QStringLiteral("ID"), QStringLiteral("NAME"));
}

void reopen(DataSet &stock, DataSet &places, const QVariant &goodsId)
{
    places.close();
    // The places are read from the same database as the stock, whatever database the stock query
    // was pointed at.
    places.query().setDatabase(stock.query().database());
    places.query().setSql(placesSql());
    places.open();
    // The places are indexed by ID, the key each SLOCAT_NAME lookup uses.
    places.setIndexFieldNames(QStringLiteral("ID"));
    stock.close();
    stock.open();
    // An invalid ID, or one not found, leaves the dataset on its first row.
    if (!goodsId.isValid() || !stock.locate(QStringLiteral("ID"), goodsId))
        stock.first();
}

} // namespace StockList
