/*
 * Holds the fixed SQL texts the document code runs, one function per statement, with named
 * parameters that callers bind. all() gathers every text in one list, including the journal
 * statement in each sort order for two kind lists, and the goods-in-documents statement for one
 * period and for all periods.
 */
#include "DocumentStatements.h"

#include "GoodsInDocuments.h"
#include "JournalQuery.h"
#include "platform/data/Query.h"

namespace DocumentStatements {

QString header()
{
    return QStringLiteral(
        "SELECT ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SUMMA_REALIZB, SKIDKAPR, SUMMA_SKIDKA, "
        "SUMMA_REALIZ, SKLAD_ID, SKLADKOR_ID, POSTAV_ID, SOTRUD_ID, OBEKT_ID, POKUP_ID, OSNOVANIE, DOPINF, COMMENT, "
        "CREATOR_ID, MODIFIER_ID, SOPRDOC, PLATDOC, CHECK_PRINTED, SUMMA_NDS, SUMMA_NDS2, SUMMA_W_NDS, NDSVDOC, "
        "FIRMA_ID, SPOSOPL, ZAKDOC_ID, DOSTDATE, DOSTFAKT FROM DOCS\nWHERE ID=:ID");
}

QString lines()
{
    // The join to TOVAR drops any move row without a matching goods record. Only rows with
    // DIR_FLAG 1 count as lines.
    return QStringLiteral("SELECT PM.* FROM P_DOC_MOVES(:CURDOC_ID) PM JOIN TOVAR T ON T.ID=PM.ELEMENT_ID\n"
                          "WHERE PM.DIR_FLAG=1\nORDER BY PM.NPP");
}

QString components()
{
    // Components are the DIR_FLAG -1 rows of the same procedure, with no join to goods.
    return QStringLiteral("SELECT * FROM P_DOC_MOVES(:CURDOC_ID)\nWHERE DIR_FLAG=-1\nORDER BY NPP");
}

QString sourceHeader()
{
    // Unlike header(), this text adds the kind's name through a join, omits ZAKDOC_ID, and binds
    // :DOC_ID rather than :ID.
    return QStringLiteral(
        "SELECT D.ID, D.KINDDOC_ID, KD.NAME AS KINDDOC_NAME, D.RPERIOD_ID, D.DATEDOC, D.NUMBERDOC, D.SUMMA, "
        "D.SUMMA_REALIZB, D.SKIDKAPR, D.SUMMA_SKIDKA, D.SUMMA_REALIZ, D.SUMMA_NDS, D.SUMMA_NDS2, D.SUMMA_W_NDS, "
        "D.SKLAD_ID, D.SKLADKOR_ID, D.POSTAV_ID, D.SOTRUD_ID, D.OBEKT_ID, D.POKUP_ID, D.OSNOVANIE, D.COMMENT, "
        "D.CREATOR_ID, D.MODIFIER_ID, D.SOPRDOC, D.PLATDOC, D.CHECK_PRINTED, D.NDSVDOC, D.FIRMA_ID, D.SPOSOPL, "
        "D.DOSTDATE, D.DOSTFAKT FROM DOCS D JOIN KINDDOC KD ON KD.ID=D.KINDDOC_ID\nWHERE D.ID=:DOC_ID");
}

QString kindOf()
{
    return QStringLiteral("SELECT KINDDOC_ID FROM DOCS WHERE ID=:ID");
}

QString forDeleting()
{
    return QStringLiteral("SELECT KINDDOC_ID, DATEDOC, NUMBERDOC, RPERIOD_ID, SKLAD_ID FROM DOCS WHERE ID=:ID");
}

QString placeAndDate()
{
    return QStringLiteral("SELECT KINDDOC_ID, RPERIOD_ID, SKLAD_ID, DATEDOC FROM DOCS WHERE ID=:ID");
}

QString deleteDocument()
{
    return QStringLiteral("DELETE FROM DOCS WHERE ID=:ID");
}

QString users()
{
    return QStringLiteral("SELECT ID, LOGIN FROM USERTAB");
}

QString periodDates()
{
    return QStringLiteral("SELECT ACT, DATE_1, DATE_2 FROM RPERIOD WHERE ID=:ID");
}

QString periodState()
{
    return QStringLiteral("SELECT ACT FROM RPERIOD WHERE ID=:ID");
}

QString lockPeriod()
{
    // The row lock holds the period row until the transaction ends, so concurrent writers to that
    // period wait on each other.
    return QStringLiteral("SELECT ID FROM RPERIOD WHERE ID=:ID WITH LOCK");
}

QString markDraft()
{
    // The flag stores the connection that opened the document; clearDraft() sets it back to NULL.
    return QStringLiteral("UPDATE DOCS SET DRAFT_ATT=CURRENT_CONNECTION WHERE ID=:ID");
}

QString clearDraft()
{
    return QStringLiteral("UPDATE DOCS SET DRAFT_ATT=NULL WHERE ID=:ID");
}

QString rememberSupplier()
{
    return QStringLiteral("UPDATE TOVAR SET CURPOSTAV_ID=:CURPOSTAV_ID  WHERE ID=:ID");
}

QString rememberSupplierAndPrice()
{
    return QStringLiteral("UPDATE TOVAR SET CURPOSTAV_ID=:CURPOSTAV_ID  ,CENA_UCH=:CENA_UCH  WHERE ID=:ID");
}

QString assemblyComposition()
{
    return QStringLiteral("SELECT TOVAR_ID, EDIZM_ID, KOLVO FROM SBORKA WHERE SBORKA_ID=:SBORKA_ID");
}

QString stockRowsOfGoods()
{
    // Rows come out sorted by unit, the four parameters and the serial, so equal keys are
    // adjacent.
    return QStringLiteral(
        "SELECT EDIZM_ID, PARAM1_ID, PARAM2_ID, PARAM3_ID, PARAM4_ID, SERIAL, KOLVO_Z, SUMMA_Z, KOLVO_N, SUMMA_N, "
        "KOLVO_B, SUMMA_B FROM P_STOCK_ROWS_OF(:RP_ID, :SKLAD_ID, :DATENAL, :DOC_ID, :TOVAR_ID)\n"
        "ORDER BY EDIZM_ID, PARAM1_ID, PARAM2_ID, PARAM3_ID, PARAM4_ID, SERIAL");
}

QString linesToWriteOff()
{
    // A NULL serial and an empty one fall into the same group. Goods whose USLUGAF is T, t, Y or y
    // are left out, and groups keep the order of their first line (MIN(NPP)).
    return QStringLiteral(
        "SELECT M.ELEMENT_ID, M.EDIZM_ID, M.PARAM1_ID, M.PARAM2_ID, M.PARAM3_ID, M.PARAM4_ID, COALESCE(M.SERIAL, ''), "
        "SUM(M.KOLVO), SUM(M.SUMMA), MIN(T.NAME), MIN(E.NAME)\n"
        "FROM MOVES M JOIN TOVAR T ON T.ID=M.ELEMENT_ID LEFT JOIN EDIZM E ON E.ID=M.EDIZM_ID\n"
        "WHERE M.DOC_ID=:ID AND M.DIR_FLAG=1 AND COALESCE(T.USLUGAF, 'F') NOT IN ('T', 't', 'Y', 'y')\n"
        "GROUP BY M.ELEMENT_ID, M.EDIZM_ID, M.PARAM1_ID, M.PARAM2_ID, M.PARAM3_ID, M.PARAM4_ID, COALESCE(M.SERIAL, '')\n"
        "ORDER BY MIN(M.NPP)");
}

QStringList all()
{
    QStringList texts{header(), lines(), components(), sourceHeader(), kindOf(), forDeleting(), placeAndDate(),
                      deleteDocument(), users(), periodDates(), periodState(), lockPeriod(), markDraft(), clearDraft(),
                      rememberSupplier(), rememberSupplierAndPrice(), assemblyComposition(), stockRowsOfGoods(),
                      linesToWriteOff()};
    // The journal in each order, limited to some kinds or to none.
    for (const QVector<int> &kinds : {QVector<int>{1, 3, 9}, QVector<int>{}}) {
        // Every order from 0 up to kSortOrderCount gets its own text, built from fresh lines each
        // time.
        for (int order = 0; order < JournalQuery::kSortOrderCount; ++order) {
            QStringList journal = JournalQuery::LinesForKinds(kinds);
            SetOrderBy(journal, JournalQuery::OrderFields(JournalQuery::SortOrder(order)));
            texts << journal.join(QLatin1Char('\n'));
        }
    }
    // Goods in documents, in one period and in every one.
    for (int periodId : {1, -1}) {
        // Each pass uses a new GoodsInDocuments and a new Query, so nothing from the first period
        // carries into the second.
        GoodsInDocuments goods;
        goods.kinds = {1, 9};
        goods.periodId = periodId;
        Query query;
        goods.prepare(query);
        texts << query.sql();
    }
    return texts;
}

} // namespace DocumentStatements
