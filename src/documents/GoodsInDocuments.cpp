/*
 * Builds the statement that sums one goods item's move lines per document, unit and parameter set,
 * then binds its parameters into a Query. The kind condition comes from
 * JournalQuery::KindsCondition, so an empty kind list yields no rows. The warehouse and period
 * conditions match those of the journal.
 */
#include "GoodsInDocuments.h"

#include "JournalQuery.h"
#include "platform/data/Query.h"

void GoodsInDocuments::prepare(Query &query) const
{
    // Lines without parameters point at the parameter row -1, so the inner
    // joins of the parameters keep them.
    QString sql = QStringLiteral(
        "SELECT PD.ID, PD.KINDDOC_ID, KD.NAME AS KINDDOC_NAME, PD.DATEDOC, PD.NUMBERDOC, PD.DOSTDATE, M.ELEMENT_ID, "
        "T.ARTIKUL AS TOVAR_ARTIKUL, T.NAME AS TOVAR_NAME, M.EDIZM_ID, M.PARAM1_ID, M.PARAM2_ID, M.PARAM3_ID, M.PARAM4_ID, "
        "P1.NAME AS PARAM1_NAME, P2.NAME AS PARAM2_NAME, P3.NAME AS PARAM3_NAME, P4.NAME AS PARAM4_NAME, "
        "SUM(M.KOLVO) AS KOLVO, SUM(M.SUMMA) AS SUMMA, EZ.NAME AS EDIZM_NAME "
        "FROM MOVES M JOIN DOCS PD ON PD.ID=M.DOC_ID JOIN EDIZM EZ ON EZ.ID=M.EDIZM_ID JOIN TOVAR T ON T.ID=M.ELEMENT_ID "
        "JOIN PARAM P1 ON P1.ID=M.PARAM1_ID JOIN PARAM P2 ON P2.ID=M.PARAM2_ID JOIN PARAM P3 ON P3.ID=M.PARAM3_ID "
        "JOIN PARAM P4 ON P4.ID=M.PARAM4_ID JOIN KINDDOC KD ON KD.ID=PD.KINDDOC_ID "
        "WHERE M.ELEMENT_ID = :TOVAR_ID AND");
    // The kind list holds only the program's own kind numbers.
    sql += JournalQuery::KindsCondition(kinds);
    // A line counts when the warehouse is either the document's own or its counterpart, so a
    // transfer appears at both ends. The value -2 makes the condition true for every row.
    sql += QStringLiteral("(SKLAD_ID = :SKLAD_ID OR SKLADKOR_ID = :SKLAD_ID OR :SKLAD_ID = -2) ");
    // The period condition and its parameter sit under the same test, so the text and the bound
    // parameters agree.
    if (periodId >= 0)
        sql += QStringLiteral("AND RPERIOD_ID = :RPERIOD_ID ");
    sql += QStringLiteral(
        "GROUP BY PD.ID, PD.KINDDOC_ID, KD.NAME, PD.DATEDOC, PD.NUMBERDOC, PD.DOSTDATE, M.ELEMENT_ID, T.ARTIKUL, T.NAME, "
        "M.EDIZM_ID, EZ.NAME, M.PARAM1_ID, M.PARAM2_ID, M.PARAM3_ID, M.PARAM4_ID, PARAM1_NAME, PARAM2_NAME, PARAM3_NAME, PARAM4_NAME "
        "ORDER BY PD.DATEDOC, PD.NUMBERDOC");
    query.setSql(sql);
    query.clearParams();
    query.setParam(QStringLiteral("TOVAR_ID"), tovarId);
    query.setParam(QStringLiteral("SKLAD_ID"), skladId);
    if (periodId >= 0)
        query.setParam(QStringLiteral("RPERIOD_ID"), periodId);
}
