/*
 * Turns the user's search conditions into one parameterised SELECT over documents, joined with the
 * kind, the two users and the counterparty. refusal() validates the optional conditions. prepare()
 * repeats that check, then appends one AND clause and one bound parameter for each condition that
 * is set. The caller's scope (visible kinds, warehouse and period) is always appended, and it does
 * not count as a condition.
 */
#include "DocumentSearch.h"

#include "common/NumberFormat.h"
#include "platform/data/Decimal.h"
#include "platform/data/Query.h"

#include <stdexcept>

namespace {

std::optional<Decimal> sumOf(const QString &text)
{
    // Non-breaking and ordinary spaces are removed and a comma becomes a dot, so "1 234,50" parses
    // as 1234.50.
    QString plain = StripNbsp(text).trimmed();
    plain.remove(QLatin1Char(' '));
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    return Decimal::tryParse(plain);
}

std::optional<int> numberOf(const QString &text)
{
    bool ok = false;
    // toInt accepts only a whole, possibly signed, number after trimming, so "12a" and "1.5" are
    // refused.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

QString DocumentSearch::refusal() const
{
    // Only the typed conditions count here. A search limited only by kinds, warehouse or period is
    // refused.
    if (!kind && !date && !number && !sum && !comment && !cagentName && !cagentPhone)
        return QStringLiteral("Выберите хотя бы одно условие для поиска.");
    if (number && !numberOf(*number))
        return QStringLiteral("Номер должен быть целым числом.");
    if (sum && !sumOf(*sum))
        return QStringLiteral("Сумма должна представлять числовое значение.");
    return QString();
}

QString DocumentSearch::containsPattern(const QString &text)
{
    QString escaped;
    // '!' is the escape character, so it is escaped as well. For example, "50%_!" becomes
    // "%50!%!_!!%".
    for (const QChar c : text) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('!');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

void DocumentSearch::prepare(Query &query) const
{
    if (!refusal().isEmpty())
        throw std::invalid_argument(refusal().toStdString());
    QStringList lines{
        QStringLiteral("SELECT D.ID, D.KINDDOC_ID, KD.NAME AS KINDDOC_NAME, D.DATEDOC, D.NUMBERDOC, D.SUMMA, D.COMMENT,"),
        QStringLiteral("  CA.NAME AS CAGENT_NAME, CA.TELEFON AS CAGENT_PHONE, USERC.LOGIN AS CREATOR_LOGIN, USERM.LOGIN AS MODIFIER_LOGIN"),
        QStringLiteral("FROM DOCS D JOIN KINDDOC KD ON KD.ID=D.KINDDOC_ID"),
        QStringLiteral("JOIN USERTAB USERC ON USERC.ID=D.CREATOR_ID JOIN USERTAB USERM ON USERM.ID=D.MODIFIER_ID"),
        // The counterparty is the supplier when there is one (-1 is none), else the buyer.
        QStringLiteral("LEFT JOIN CAGENT CA ON CA.ID=(CASE WHEN D.POSTAV_ID IS NOT NULL AND D.POSTAV_ID<>-1 THEN D.POSTAV_ID "
                       "ELSE D.POKUP_ID END)"),
        QStringLiteral("WHERE D.KINDDOC_ID > 0"),
    };
    // Parameters from an earlier search are cleared before any new ones are bound.
    query.clearParams();
    if (kind) {
        lines << QStringLiteral("AND D.KINDDOC_ID = :KINDDOC_ID");
        query.setParam(QStringLiteral("KINDDOC_ID"), *kind);
    }
    if (date) {
        lines << QStringLiteral("AND D.DATEDOC = :DATEDOC");
        query.setParam(QStringLiteral("DATEDOC"), *date);
    }
    if (number) {
        lines << QStringLiteral("AND D.NUMBERDOC = :NUMBERDOC");
        // The number's validity was checked above, so dereferencing the parsed value here cannot
        // hit nullopt.
        query.setParam(QStringLiteral("NUMBERDOC"), *numberOf(*number));
    }
    if (sum) {
        lines << QStringLiteral("AND D.SUMMA = :SUMMA");
        query.setParam(QStringLiteral("SUMMA"), QVariant::fromValue(*sumOf(*sum)));
    }
    if (comment) {
        if (wholeComment) {
            lines << QStringLiteral("AND D.COMMENT = :COMMENT");
            query.setParam(QStringLiteral("COMMENT"), *comment);
        } else {
            lines << QStringLiteral("AND D.COMMENT LIKE :COMMENT ESCAPE '!'");
            query.setParam(QStringLiteral("COMMENT"), containsPattern(*comment));
        }
    }
    if (cagentName) {
        lines << QStringLiteral("AND CA.NAME LIKE :CAGENT_NAME ESCAPE '!'");
        query.setParam(QStringLiteral("CAGENT_NAME"), containsPattern(*cagentName));
    }
    if (cagentPhone) {
        lines << QStringLiteral("AND CA.TELEFON LIKE :CAGENT_PHONE ESCAPE '!'");
        query.setParam(QStringLiteral("CAGENT_PHONE"), containsPattern(*cagentPhone));
    }
    // The kind list holds only the program's own numbers; no kind, no rows.
    QStringList kinds;
    for (int k : visibleKinds)
        kinds << QString::number(k);
    // An empty kind list adds "1=0", so the statement returns no rows instead of every kind.
    lines << (kinds.isEmpty() ? QStringLiteral("AND 1=0") : QStringLiteral("AND D.KINDDOC_ID IN (") + kinds.join(QLatin1Char(',')) + QLatin1Char(')'));
    // With -2 the last term is true, so every warehouse matches. Any other value matches a
    // document at either end of a transfer.
    lines << QStringLiteral("AND (D.SKLAD_ID = :SKLAD_ID OR D.SKLADKOR_ID = :SKLAD_ID OR :SKLAD_ID = -2)");
    query.setParam(QStringLiteral("SKLAD_ID"), skladId);
    // A negative period id adds no period clause.
    if (periodId >= 0) {
        lines << QStringLiteral("AND D.RPERIOD_ID = :RPERIOD_ID");
        query.setParam(QStringLiteral("RPERIOD_ID"), periodId);
    }
    lines << QStringLiteral("ORDER BY D.DATEDOC, D.NUMBERDOC");
    query.lines() = lines;
}
