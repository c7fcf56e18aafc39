#pragma once

#include "platform/data/Decimal.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The stock journal's card of one goods item: its opening balance in the
// period, every movement of the period at the warehouse (also as the
// destination of a transfer) and the balance after the period, as text. No
// windows: tests build the text from values or from the database.
namespace StockCard {

struct Balance
{
    std::optional<Decimal> kolvo; // none: no balance row
    std::optional<Decimal> summa;
};

struct Movement
{
    QDate date;
    Decimal kolvo;
    Decimal summa;
    QString kindName;
    QString number;
};

struct Card
{
    QDate periodStart;
    QDate periodEnd;
    Balance opening;
    QList<Movement> movements;
    Balance closing;
};

// Where the card is read: the period and warehouse (-2: all) the journal was
// opened with.
struct Place
{
    int periodId = -1;
    QDate periodStart;
    QDate periodEnd;
    int skladId = -1;
};

QString openingStatement();
QString movementsStatement();
QString closingStatement();

// The three statements for the goods item.
Card read(const QSqlDatabase &db, const Place &place, int goodsId);

// The text: "Остаток на" the first day, the balance, "Движение" with one line
// per movement under a header, "Остаток на" the day after the period. Columns
// are at least their usual width and widen to their longest value, so no
// number is ever cut. Without showSums (costs hidden) the sums stay empty.
QString text(const Card &card, bool showSums);

} // namespace StockCard
