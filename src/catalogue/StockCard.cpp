/*
 * Reads the stock card of one goods over a period at a warehouse (-2 for all) and renders it as
 * plain text. read runs three statements in turn: the opening balance from OSTATOK for the period,
 * the movements of that period's documents touching the goods, and the closing balance from
 * P_OSTATOK on the day after the period end. text then lays out the opening balance, a
 * column-aligned table of the movements and the closing balance.
 */
#include "StockCard.h"

#include "common/NumberFormat.h"
#include "common/TextRoutines.h"
#include "platform/data/Query.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <numeric>

namespace StockCard {

QString openingStatement()
{
    return QStringLiteral(
        "SELECT SUM(O.KOLVO) AS KOLVO, SUM(O. SUMMA) AS SUMMA FROM OSTATOK O WHERE O.RPERIOD_ID=:CURPER_ID AND "
        "O.ELEMENT_ID=:ELEMENT_ID AND (O.SKLAD_ID = :SKLAD_ID OR :SKLAD_ID = -2)");
}

// Documents that move no goods (orders, invoices, powers of attorney) are not
// movements: leaving them out keeps opening + movements = closing.
QString movementsStatement()
{
    // A document counts when either of its two warehouse fields is the chosen one, or for any
    // warehouse when -2 is bound; rows come in date, number and position order.
    return QStringLiteral(
        "SELECT M.DOC_ID, KD.NAME AS KINDDOC_NAME, D.DATEDOC, D.NUMBERDOC, M.ID, M.ELEMENT_ID, T.ARTIKUL AS TOVAR_ARTIKUL, "
        "T.NAME AS TOVAR_NAME, M.EDIZM_ID, EZ.NAME AS EDIZM_NAME, M.KOLVO, M.SUMMA FROM MOVES M JOIN DOCS D ON "
        "D.ID=M.DOC_ID JOIN TOVAR T ON T.ID=M.ELEMENT_ID JOIN EDIZM EZ ON EZ.ID=M.EDIZM_ID JOIN KINDDOC KD ON "
        "KD.ID=D.KINDDOC_ID WHERE D.RPERIOD_ID=:CURPER_ID AND M.ELEMENT_ID=:ELEMENT_ID AND KD.OPER<>0 AND (D.SKLAD_ID = "
        ":CURSKLAD_ID OR D.SKLADKOR_ID = :CURSKLAD_ID OR :CURSKLAD_ID = -2) ORDER BY D.DATEDOC, D.NUMBERDOC, M.NPP");
}

QString closingStatement()
{
    return QStringLiteral("SELECT SUM(O.KOLVO) AS KOLVO, SUM(O. SUMMA) AS SUMMA FROM P_OSTATOK(:DATEOST, :SKLAD_ID) O "
                          "WHERE O.ELEMENT_ID=:ELEMENT_ID");
}

namespace {

// Null stays empty so a balance with no matching rows prints blank rather than 0; any other value
// is parsed from its text at the given scale.
std::optional<Decimal> decimalOf(const QVariant &value, int scale)
{
    if (value.isNull())
        return std::nullopt;
    return Decimal::parse(value.toString(), scale);
}

Balance readBalance(Query &query)
{
    QSqlQuery row = query.select(true);
    Balance balance;
    // Only the first row is read; SUM without GROUP BY yields one row, null when nothing matched.
    if (row.next()) {
        balance.kolvo = decimalOf(row.value(0), 3);
        balance.summa = decimalOf(row.value(1), 2);
    }
    return balance;
}

QString quantityText(const Decimal &value)
{
    return TrimZeros(value.toString(3, RegionalForm::DecimalSeparator));
}

QString moneyText(const Decimal &value)
{
    return value.toString(2, RegionalForm::DecimalSeparator);
}

QString dateText(const QDate &date)
{
    return date.toString(RegionalForm::ShortDateFormat);
}

void appendBalance(QStringList &lines, const QDate &date, const Balance &balance, bool showSums)
{
    // A sum prints blank when showSums is off or the sum is null; the underline is a fixed 21 '='
    // characters.
    lines << QStringLiteral("Остаток на ") + dateText(date) << QString(21, QLatin1Char('='))
          << QStringLiteral("Кол-во: ") + (balance.kolvo ? quantityText(*balance.kolvo) : QString())
          << QStringLiteral("Сумма: ") + (showSums && balance.summa ? moneyText(*balance.summa) : QString());
}

} // namespace

Card read(const QSqlDatabase &db, const Place &place, int goodsId)
{
    Card card;
    card.periodStart = place.periodStart;
    card.periodEnd = place.periodEnd;

    Query opening(openingStatement(), db);
    opening.setParam(QStringLiteral("CURPER_ID"), place.periodId);
    opening.setParam(QStringLiteral("ELEMENT_ID"), goodsId);
    opening.setParam(QStringLiteral("SKLAD_ID"), place.skladId);
    card.opening = readBalance(opening);

    Query moves(movementsStatement(), db);
    moves.setParam(QStringLiteral("CURPER_ID"), place.periodId);
    moves.setParam(QStringLiteral("ELEMENT_ID"), goodsId);
    moves.setParam(QStringLiteral("CURSKLAD_ID"), place.skladId);
    QSqlQuery rows = moves.select(true);
    const QSqlRecord record = rows.record();
    // Column positions are looked up once by name rather than on every row.
    const int kind = record.indexOf(QStringLiteral("KINDDOC_NAME")), date = record.indexOf(QStringLiteral("DATEDOC")),
              number = record.indexOf(QStringLiteral("NUMBERDOC")), kolvo = record.indexOf(QStringLiteral("KOLVO")),
              summa = record.indexOf(QStringLiteral("SUMMA"));
    while (rows.next()) {
        Movement move;
        move.date = rows.value(date).toDate();
        // A null quantity or sum in a movement counts as zero, unlike the balances.
        move.kolvo = decimalOf(rows.value(kolvo), 3).value_or(Decimal());
        move.summa = decimalOf(rows.value(summa), 2).value_or(Decimal());
        move.kindName = rows.value(kind).toString().trimmed();
        move.number = rows.value(number).toString();
        card.movements << move;
    }

    Query closing(closingStatement(), db);
    // The closing balance is asked for on the day after the period end, and text prints that same
    // date over it.
    closing.setParam(QStringLiteral("DATEOST"), place.periodEnd.addDays(1));
    closing.setParam(QStringLiteral("SKLAD_ID"), place.skladId);
    closing.setParam(QStringLiteral("ELEMENT_ID"), goodsId);
    card.closing = readBalance(closing);
    return card;
}

QString text(const Card &card, bool showSums)
{
    QStringList lines;
    appendBalance(lines, card.periodStart, card.opening, showSums);
    lines << QString() << QString() << QStringLiteral("Движение");

    const QStringList header{QStringLiteral("Дата"), QStringLiteral("Кол-во"), QStringLiteral("Сумма"),
                             QStringLiteral("Документ"), QStringLiteral("Комментарий")};
    QList<QStringList> rows;
    for (const Movement &move : card.movements)
        rows << QStringList{dateText(move.date), quantityText(move.kolvo), showSums ? moneyText(move.summa) : QString(),
                            move.kindName + QStringLiteral(" № ") + move.number, QString()};
    // Starting widths per column; a column grows to its longest cell plus one, e.g. a 35-character
    // document cell makes the fourth column 36 wide.
    QList<int> widths{12, 8, 10, 30, 30};
    for (const QStringList &row : rows)
        for (int c = 0; c < widths.size(); ++c)
            if (row.at(c).size() >= widths.at(c))
                widths[c] = int(row.at(c).size()) + 1; // a space before the next column
    // The starting total is 90; the rules above and below the table are this wide.
    const int total = std::accumulate(widths.cbegin(), widths.cend(), 0);
    const auto line = [&widths](const QStringList &cells) {
        QString text;
        for (int c = 0; c < widths.size(); ++c)
            text += PadRight(cells.at(c), widths.at(c));
        return text;
    };

    lines << QString(total, QLatin1Char('=')) << line(header) << QString(total, QLatin1Char('-'));
    for (const QStringList &row : rows)
        lines << line(row);
    lines << QString(total, QLatin1Char('-')) << QString() << QString();
    appendBalance(lines, card.periodEnd.addDays(1), card.closing, showSums);
    return lines.join(QLatin1Char('\n'));
}

} // namespace StockCard
