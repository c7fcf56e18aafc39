#pragma once

#include "StockReportStatements.h"

#include "platform/data/Decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <optional>

// The money reports: the cash book of the current working period, the debts
// of counterparties and the settlement card of one counterparty. Statements,
// parameters and variables from plain inputs; the card's opening balance is
// read from the database by CounterpartyOpening.

// ---- cash book

struct CashBookInput
{
    int periodId = -1;
    QDate periodDate1, periodDate2;
    std::optional<int> skladId; // none: the whole organisation
};

struct CashBookTexts
{
    QString nameOrg, dened, skladName;
};

struct CashBookTotals
{
    Decimal opening, receipts, payments;
};

ReportStatement cashBookStatement(const CashBookInput &input);
// The organisation's cash at the start of the period (also for one warehouse).
ReportStatement cashBookOpeningStatement(const CashBookInput &input);
QVariantMap cashBookVariables(const CashBookInput &input, const CashBookTexts &texts, const CashBookTotals &totals);

// ---- debts of counterparties

struct DebtsInput
{
    int periodId = -1;
    QDate periodDate2;
};

ReportStatement debtsStatement(const DebtsInput &input);
// The day the debts are on: the day after the period's end.
QDate debtsDate(const DebtsInput &input);
QVariantMap debtsVariables(const DebtsInput &input, const QString &nameOrg, const QString &dened);

// ---- settlement card of one counterparty

struct CounterpartyCardInput
{
    int cagentId = -1;
    QDate date1, date2;
};

struct CounterpartyCardTexts
{
    QString nameOrg, dened, cagentName;
};

struct CounterpartyCardTotals
{
    Decimal opening, receipts, payments;
};

// Throws std::invalid_argument without a counterparty.
ReportStatement counterpartyCardStatement(const CounterpartyCardInput &input);
QVariantMap counterpartyCardVariables(const CounterpartyCardInput &input, const CounterpartyCardTexts &texts,
                                      const CounterpartyCardTotals &totals);

// The counterparty's balance at the start of a day: the opening balance of the
// working period it starts from plus the documents from that period's start up
// to the day before. The period is the last one starting on or before the day;
// when that one is open, the earliest open period before it, whose opening
// balances the last close wrote. Before the first period the balance is 0.
struct CounterpartyOpening
{
    std::optional<int> basePeriodId;
    QDate baseStart;
    Decimal baseBalance, movement;

    Decimal balance() const { return baseBalance + movement; }
    // Throws DatabaseError.
    static CounterpartyOpening read(const QSqlDatabase &db, int cagentId, const QDate &day);
};
