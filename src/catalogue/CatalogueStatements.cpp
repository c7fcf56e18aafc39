/*
 * Gathers every SQL text of the goods pickers and lists in one place. The fixed texts are
 * literals, and the goods search text is produced by letting GoodsSearch prepare a query and then
 * reading its SQL back.
 */
#include "CatalogueStatements.h"

#include "GoodsRecord.h"
#include "GoodsSearch.h"
#include "StockList.h"
#include "platform/data/Query.h"

namespace CatalogueStatements {

QString groupTree()
{
    return QStringLiteral("SELECT ID, LEVELI, NAME, PARENT_ID FROM TOVARGR\nORDER BY LEVELI, NAME");
}

QString goodsOfGroup()
{
    return QStringLiteral(
        "SELECT ID, ARTIKUL, EAN13, NAME, GR_ID, DEF_EDIZM_ID, CENA_UCH, PROD_CENA1, PROD_CENA2, NZOSTATOK FROM TOVAR\n"
        "WHERE GR_ID=:PAR_GR\nORDER BY ARTIKUL");
}

QString placesOfWarehouse()
{
    return QStringLiteral("SELECT ID, NAME, LID, PARENT_ID, LEVELI, (SELECT FA FROM P_FULLSLADR(ID)) AS FULLSLADR, "
                          "(SELECT FA FROM P_FULLSLNAME(ID)) AS FULLSLNAME FROM SLOCAT\n"
                          "WHERE (SLUG='1' AND (SELECT SKLAD_ID FROM GET_SLSKLADID(ID))=:SKLAD_ID) OR SLUG='3'\n"
                          "ORDER BY LEVELI, LID");
}

QStringList all()
{
    // The stock list keeps its text as separate lines, which are joined here into one statement.
    QStringList texts{groupTree(), goodsOfGroup(), placesOfWarehouse(), StockList::sqlLines().join(QLatin1Char('\n'))};
    GoodsSearch search;
    // Every criterion is switched on with the value "a", so the prepared text holds every
    // condition the search can add.
    for (int i = 0; i < GoodsSearch::ColumnCount; ++i)
        search.criterion(GoodsSearch::Column(i)) = {true, QStringLiteral("a"), i == 0, i == 1};
    // A query with no text and a default database only receives the SQL the search builds; it is
    // not run here.
    Query built{QString(), QSqlDatabase()};
    search.prepare(built);
    texts << built.sql() << GoodsRecord::statements();
    return texts;
}

} // namespace CatalogueStatements
