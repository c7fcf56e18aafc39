/*
 * Builds the SQL statements, bound parameters and report variables for the cash book, the
 * counterparties' debts and one counterparty's settlement card, and reads the card's opening
 * balance from the database. Each statement function turns a plain input into SQL text and a
 * parameter map. Each variables function takes totals it is handed and fills the report's header
 * variables. CounterpartyOpening::read runs its own queries through firstValue: it picks a base
 * working period, reads that period's stored balance, then adds the documents from the period's
 * start up to the day. Dates reach the variables as workstation-formatted text and reach the
 * statements only as bound values.
 */
#include "SettlementReportStatements.h"

#include "common/NumberFormat.h"
#include "platform/data/Query.h"
#include "platform/report/ReportValue.h"

#include <stdexcept>

namespace {

QString dateText(const QDate &date)
{
    // An invalid date gives an empty string from QDate::toString, so a missing period end shows as
    // blank text.
    return date.toString(RegionalForm::ShortDateFormat);
}

Decimal money(const QVariant &value)
{
    return ReportValue::toDecimal(ReportValue::normalize(value));
}

// The first row's first column, or NULL without rows.
QVariant firstValue(const QString &sql, const QVariantMap &params, const QSqlDatabase &db)
{
    // Every map entry is set as a named parameter. Only the first row's first column is read, and
    // any further rows are ignored.
    Query query(sql, db);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        query.setParam(it.key(), it.value());
    QSqlQuery rows = query.select();
    // An aggregate such as MAX over no matching rows still yields one row, holding NULL. Callers
    // therefore get NULL both for no row and for an empty aggregate.
    return rows.next() ? rows.value(0) : QVariant();
}

} // namespace

// ---------------------------------------------------------------- cash book

ReportStatement cashBookStatement(const CashBookInput &input)
{
    // Kind 11 fills SUMMA_PRIHOD and kind 12 fills SUMMA_RASHOD, and the other column of each row
    // is 0. Without a warehouse, -2 is bound, so "-2=:SKLAD_ID" holds and documents of every
    // warehouse pass. With warehouse 5, the bound value is 5, and only SKLAD_ID=5 matches. A
    // warehouse whose id were -2 would match everything.
    return {QStringLiteral("SELECT D.DATEDOC, D.NUMBERDOC, D.KINDDOC_ID, "
                           "CASE WHEN (D.KINDDOC_ID = 11) THEN D.SUMMA ELSE 0 END AS SUMMA_PRIHOD, "
                           "CASE WHEN (D.KINDDOC_ID = 12) THEN D.SUMMA ELSE 0 END AS SUMMA_RASHOD, "
                           "D.OSNOVANIE, CA.NAME AS CAGENT_NAME FROM DOCS D JOIN CAGENT CA ON CA.ID=D.POKUP_ID "
                           "WHERE KINDDOC_ID IN (11,12) AND RPERIOD_ID=:RP_ID AND (SKLAD_ID=:SKLAD_ID OR -2=:SKLAD_ID) "
                           "ORDER BY DATEDOC, NUMBERDOC"),
            {{QStringLiteral("RP_ID"), input.periodId}, {QStringLiteral("SKLAD_ID"), input.skladId.value_or(-2)}}};
}

ReportStatement cashBookOpeningStatement(const CashBookInput &input)
{
    // Both stored cash columns are returned. The statement ignores skladId, so the same row comes
    // back for the organisation and for one warehouse.
    return {QStringLiteral("SELECT SUM_KS, SUM_KS1 FROM RPERIOD WHERE ID=:RP_ID"), {{QStringLiteral("RP_ID"), input.periodId}}};
}

QVariantMap cashBookVariables(const CashBookInput &input, const CashBookTexts &texts, const CashBookTotals &totals)
{
    // SKLAD_NAME_STR and ORG_PRIZ both follow whether a warehouse is set. ORG_PRIZ is the string
    // "1" for the organisation and "0" for one warehouse.
    return {{QStringLiteral("NameOrg"), texts.nameOrg},
            {QStringLiteral("Dened"), texts.dened},
            {QStringLiteral("Date_1"), dateText(input.periodDate1)},
            {QStringLiteral("Date_2"), dateText(input.periodDate2)},
            {QStringLiteral("SKLAD_NAME_STR"), input.skladId ? QStringLiteral("Документы склада: ") + texts.skladName
                                                             : QStringLiteral("По организации")},
            {QStringLiteral("SUMMA_NACH"), QVariant::fromValue(totals.opening)},
            {QStringLiteral("SUM_PRIHOD"), QVariant::fromValue(totals.receipts)},
            {QStringLiteral("SUM_RASHOD"), QVariant::fromValue(totals.payments)},
            {QStringLiteral("ORG_PRIZ"), input.skladId ? QStringLiteral("0") : QStringLiteral("1")}};
}

// ---------------------------------------------------------------- debts

ReportStatement debtsStatement(const DebtsInput &input)
{
    // P_NALCAGENT gives one signed sum per counterparty. A sum of zero or above goes to SUMMA_D
    // with SUMMA_K NULL, and a negative sum is negated into SUMMA_K. For example, -150 gives
    // SUMMA_D NULL and SUMMA_K 150, while 0 gives SUMMA_D 0. The inner joins drop counterparties
    // missing from CAGENT or KINDCAGENT.
    return {QStringLiteral("SELECT NC.CAGENT_ID, IIF(SIGN(NC.SUMMA)>=0, NC.SUMMA, NULL) AS SUMMA_D,"
                           "IIF(SIGN(NC.SUMMA)>=0, NULL, -NC.SUMMA) AS SUMMA_K,CA.NAME AS CAGENT_NAME, "
                           "K.NAME AS CAGENT_TYPE FROM P_NALCAGENT(:PERIOD_ID) NC JOIN CAGENT CA ON NC.CAGENT_ID=CA.ID "
                           "JOIN KINDCAGENT K ON CA.KIND_AG=K.ID ORDER BY CAGENT_ID"),
            {{QStringLiteral("PERIOD_ID"), input.periodId}}};
}

QDate debtsDate(const DebtsInput &input)
{
    // A period ending 31.03 gives 01.04. An invalid end date stays invalid rather than being
    // shifted.
    return input.periodDate2.isValid() ? input.periodDate2.addDays(1) : QDate();
}

QVariantMap debtsVariables(const DebtsInput &input, const QString &nameOrg, const QString &dened)
{
    return {{QStringLiteral("NameOrg"), nameOrg},
            {QStringLiteral("Dened"), dened},
            {QStringLiteral("Date_1"), dateText(debtsDate(input))}};
}

// ---------------------------------------------------------------- counterparty card

namespace {

// The sign rule of the card: a receipt from the counterparty (1) and a sale
// return (10) lower its balance, a return to it (2) and a sale (9) raise it,
// an opening balance (22) and a settlement (23) count with their own sign.
const QString CardDocuments = QStringLiteral(
    "( (KINDDOC_ID IN (1,2) AND POSTAV_ID=:CAGENT_ID) OR (KINDDOC_ID IN (9,10) AND POKUP_ID=:CAGENT_ID) "
    "OR (KINDDOC_ID IN (22,23) AND POKUP_ID=:CAGENT_ID) )");

} // namespace

ReportStatement counterpartyCardStatement(const CounterpartyCardInput &input)
{
    // The default id -1, or any other negative id, is refused before any SQL is built. Id 0
    // passes.
    if (input.cagentId < 0)
        throw std::invalid_argument("counterparty card without a counterparty");
    // Each row lands in at most one column. Kinds 1 and 2 use SUMMA, while sales (9) and sale
    // returns (10) use SUMMA_W_NDS. Kinds 22 and 23 go by sign: a SUMMA of -300 gives SUMMA_RASHOD
    // 300 and SUMMA_PRIHOD 0. Both ends of the date range are inclusive. The repeated :CAGENT_ID
    // is bound once.
    return {QStringLiteral("SELECT D.DATEDOC, D.NUMBERDOC, D.KINDDOC_ID, KD.NAME AS KINDDOC_NAME, "
                           "CASE WHEN (D.KINDDOC_ID = 1) THEN D.SUMMA WHEN (D.KINDDOC_ID =10) THEN D.SUMMA_W_NDS "
                           "WHEN (D.KINDDOC_ID =22 AND D.SUMMA<0) THEN -D.SUMMA WHEN (D.KINDDOC_ID =23 AND D.SUMMA<0) THEN -D.SUMMA "
                           "ELSE 0.00 END AS SUMMA_RASHOD, "
                           "CASE WHEN (D.KINDDOC_ID = 2) THEN D.SUMMA WHEN (D.KINDDOC_ID = 9) THEN D.SUMMA_W_NDS "
                           "WHEN (D.KINDDOC_ID =22 AND D.SUMMA>=0) THEN D.SUMMA WHEN (D.KINDDOC_ID =23 AND D.SUMMA>=0) THEN D.SUMMA "
                           "ELSE 0.00 END AS SUMMA_PRIHOD, D.OSNOVANIE FROM DOCS D JOIN KINDDOC KD ON KD.ID=D.KINDDOC_ID "
                           "WHERE (DATEDOC>=:DATE_1 AND DATEDOC<=:DATE_2) AND ")
                + CardDocuments + QStringLiteral(" ORDER BY DATEDOC, NUMBERDOC"),
            {{QStringLiteral("DATE_1"), input.date1},
             {QStringLiteral("DATE_2"), input.date2},
             {QStringLiteral("CAGENT_ID"), input.cagentId}}};
}

QVariantMap counterpartyCardVariables(const CounterpartyCardInput &input, const CounterpartyCardTexts &texts,
                                      const CounterpartyCardTotals &totals)
{
    return {{QStringLiteral("NameOrg"), texts.nameOrg},
            {QStringLiteral("Dened"), texts.dened},
            {QStringLiteral("Date_1"), dateText(input.date1)},
            {QStringLiteral("Date_2"), dateText(input.date2)},
            {QStringLiteral("CagentId"), input.cagentId},
            {QStringLiteral("CagentName"), texts.cagentName},
            {QStringLiteral("SUMMA_NACH"), QVariant::fromValue(totals.opening)},
            {QStringLiteral("SUM_PRIHOD"), QVariant::fromValue(totals.receipts)},
            {QStringLiteral("SUM_RASHOD"), QVariant::fromValue(totals.payments)}};
}

CounterpartyOpening CounterpartyOpening::read(const QSqlDatabase &db, int cagentId, const QDate &day)
{
    CounterpartyOpening opening;
    // If no period starts on or before the day, MAX yields NULL and the default opening is
    // returned: no base period and default amounts.
    const QVariant last =
        firstValue(QStringLiteral("SELECT MAX(ID) AS ID FROM RPERIOD WHERE DATE_1<=:DATEOST"), {{QStringLiteral("DATEOST"), day}}, db);
    if (last.isNull())
        return opening;
    int base = last.toInt();
    Query period(QStringLiteral("SELECT ACT, DATE_1 FROM RPERIOD WHERE ID=:ID"), db);
    period.setParam(QStringLiteral("ID"), base);
    QSqlQuery row = period.select();
    // An id whose period row cannot be read also returns the default.
    if (!row.next())
        return opening;
    QDate start = row.value(1).toDate();
    // '*' in ACT, with spaces trimmed, sends the base back to the lowest-id period at or before it
    // carrying '*'. The start date is re-read from that period.
    if (row.value(0).toString().trimmed() == QLatin1String("*")) {
        base = firstValue(QStringLiteral("SELECT MIN(ID) AS ID FROM RPERIOD WHERE ID<=:PER1_ID AND ACT='*'"),
                          {{QStringLiteral("PER1_ID"), base}}, db)
                   .toInt();
        start = firstValue(QStringLiteral("SELECT DATE_1 FROM RPERIOD WHERE ID=:ID"), {{QStringLiteral("ID"), base}}, db).toDate();
    }
    opening.basePeriodId = base;
    opening.baseStart = start;
    // The stored balance of the base period and counterparty is read. When several rows exist,
    // only the first is used.
    opening.baseBalance = money(firstValue(QStringLiteral("SELECT SUMMA FROM OSTCAGENT WHERE PERIOD_ID=:PERIOD_ID AND CAGENT_ID=:CAGENT_ID"),
                                           {{QStringLiteral("PERIOD_ID"), base}, {QStringLiteral("CAGENT_ID"), cagentId}}, db));
    // The dates are bound, not written into the text: the short date format is the workstation's.
    opening.movement = money(firstValue(
        QStringLiteral("SELECT SUM(CASE WHEN (D.KINDDOC_ID = 1) THEN -D.SUMMA WHEN (D.KINDDOC_ID = 2) THEN D.SUMMA "
                       "WHEN (D.KINDDOC_ID = 9) THEN D.SUMMA_W_NDS WHEN (D.KINDDOC_ID =10) THEN -D.SUMMA_W_NDS "
                       "WHEN (D.KINDDOC_ID =22) THEN D.SUMMA WHEN (D.KINDDOC_ID =23) THEN D.SUMMA ELSE 0.00 END) AS SUMMA "
                       "FROM DOCS D WHERE (DATEDOC>=:DATE_S AND DATEDOC<:DATE_1) AND ")
            + CardDocuments,
        {{QStringLiteral("DATE_S"), start}, {QStringLiteral("DATE_1"), day}, {QStringLiteral("CAGENT_ID"), cagentId}}, db));
    return opening;
}
