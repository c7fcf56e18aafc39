/*
 * Holds the functions report expressions may call by name, keyed by upper-cased name together with
 * the smallest and largest number of arguments each accepts. The single instance registers the
 * engine's own text, number and date functions when it is first used. Callers add their own with
 * add(), check a call while parsing with checkCall(), and run it with call(), which checks again
 * and normalizes both the arguments and the result through ReportValue. The helpers in the
 * anonymous namespace read argument i; asking for one past the end gives an invalid QVariant.
 */
#include "ReportFunctions.h"

#include "ReportError.h"
#include "ReportValue.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace {

QString text(const QVariantList &args, int i) { return ReportValue::toText(args.value(i)); }
Decimal number(const QVariantList &args, int i) { return ReportValue::toDecimal(args.value(i)); }

// Rounds to a whole number through Decimal, then clamps to ±1,000,000 so a huge count or position
// cannot overflow int; for example, 5000000 becomes 1000000.
int wholeNumber(const QVariantList &args, int i)
{
    const qint64 units = number(args, i).rescaled(0).units();
    return int(qBound(qint64(-1000000), units, qint64(1000000)));
}

// Takes a QDate as it is and the date part of a QDateTime; any other value is read as trimmed text
// in dd.MM.yyyy form and throws ReportError if that does not parse.
QDate date(const QVariantList &args, int i)
{
    const QVariant value = args.value(i);
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QDate parsed = QDate::fromString(ReportValue::toText(value).trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!parsed.isValid())
        throw ReportError(QStringLiteral("«%1» не является датой").arg(ReportValue::toText(value)));
    return parsed;
}

// Digits in groups of three with no-break spaces, a decimal comma.
QString groupedNumber(const Decimal &value, int decimals)
{
    return value.toString(decimals, QLatin1Char(','), QChar(0x00A0));
}

} // namespace

// Function-local static: it is built, and the built-in functions registered, on the first call.
ReportFunctions &ReportFunctions::instance()
{
    static ReportFunctions functions;
    return functions;
}

ReportFunctions::ReportFunctions()
{
    add(QStringLiteral("UPPER"), 1, 1, [](const QVariantList &a) { return QVariant(text(a, 0).toUpper()); });
    add(QStringLiteral("LOWER"), 1, 1, [](const QVariantList &a) { return QVariant(text(a, 0).toLower()); });
    add(QStringLiteral("TRIM"), 1, 1, [](const QVariantList &a) { return QVariant(text(a, 0).trimmed()); });
    add(QStringLiteral("LENGTH"), 1, 1, [](const QVariantList &a) {
        return QVariant::fromValue(Decimal(qint64(text(a, 0).size())));
    });
    // COPY(text, from, count): from is 1-based, as in the templates' old script.
    add(QStringLiteral("COPY"), 2, 3, [](const QVariantList &a) {
        const QString s = text(a, 0);
        // A start below 1 is treated as 1; without a count the rest of the text is taken.
        // COPY('abcdef', 2, 3) gives mid(1, 3) = "bcd", and a start past the end gives an empty
        // text.
        const int from = qMax(1, wholeNumber(a, 1));
        const int count = a.size() > 2 ? qMax(0, wholeNumber(a, 2)) : int(s.size());
        return QVariant(s.mid(from - 1, count));
    });
    add(QStringLiteral("POS"), 2, 2, [](const QVariantList &a) {
        // The text to find comes first and the text searched second; indexOf's -1 for "not found"
        // becomes 0, otherwise the position is 1-based, so POS('c', 'abc') = 3.
        return QVariant::fromValue(Decimal(qint64(text(a, 1).indexOf(text(a, 0)) + 1)));
    });
    add(QStringLiteral("REPLACE"), 3, 3, [](const QVariantList &a) {
        return QVariant(text(a, 0).replace(text(a, 1), text(a, 2)));
    });
    add(QStringLiteral("STR"), 1, 1, [](const QVariantList &a) { return QVariant(text(a, 0)); });
    add(QStringLiteral("VAL"), 1, 1, [](const QVariantList &a) { return QVariant::fromValue(number(a, 0)); });
    // ROUND(x, decimals): half to even, as money is rounded everywhere.
    add(QStringLiteral("ROUND"), 1, 2, [](const QVariantList &a) {
        // Without a second argument the value is rounded to 0 decimals; a count outside
        // 0..Decimal::MaxScale is refused.
        const int decimals = a.size() > 1 ? wholeNumber(a, 1) : 0;
        if (decimals < 0 || decimals > Decimal::MaxScale)
            throw ReportError(QStringLiteral("недопустимое число знаков %1").arg(decimals));
        return QVariant::fromValue(number(a, 0).rescaled(decimals));
    });
    add(QStringLiteral("ABS"), 1, 1, [](const QVariantList &a) { return QVariant::fromValue(number(a, 0).abs()); });
    // FORMATNUMBER(x, decimals): "1 234,50".
    add(QStringLiteral("FORMATNUMBER"), 1, 2, [](const QVariantList &a) {
        const int decimals = a.size() > 1 ? wholeNumber(a, 1) : 2;
        if (decimals < 0 || decimals > Decimal::MaxScale)
            throw ReportError(QStringLiteral("недопустимое число знаков %1").arg(decimals));
        return QVariant(groupedNumber(number(a, 0), decimals));
    });
    // FORMATDATE(pattern, date), pattern as "dd.MM.yyyy".
    add(QStringLiteral("FORMATDATE"), 2, 2, [](const QVariantList &a) {
        // An invalid date argument yields empty text instead of the error date() would throw; the
        // Russian locale supplies month and day names for the pattern.
        if (!a.value(1).isValid())
            return QVariant(QString());
        return QVariant(QLocale(QLocale::Russian, QLocale::Russia).toString(date(a, 1), text(a, 0)));
    });
    add(QStringLiteral("STRTODATE"), 1, 1, [](const QVariantList &a) { return QVariant(date(a, 0)); });
    add(QStringLiteral("DATE"), 0, 0, [](const QVariantList &) { return QVariant(QDate::currentDate()); });
    add(QStringLiteral("ISNULL"), 1, 1, [](const QVariantList &a) {
        // True for an invalid value, or for a value ReportValue counts as text when that text is
        // empty.
        return QVariant(!a.value(0).isValid() || (ReportValue::isText(a.value(0)) && a.value(0).toString().isEmpty()));
    });
}

void ReportFunctions::add(const QString &name, int minArguments, int maxArguments, Function function)
{
    // Upper-casing makes lookups case-insensitive; insert() replaces any function already
    // registered under that name.
    m_functions.insert(name.toUpper(), Entry{minArguments, maxArguments, std::move(function)});
}

bool ReportFunctions::contains(const QString &name) const
{
    return m_functions.contains(name.toUpper());
}

QString ReportFunctions::checkCall(const QString &name, int argumentCount) const
{
    const auto it = m_functions.constFind(name.toUpper());
    if (it == m_functions.cend())
        return QStringLiteral("неизвестная функция %1").arg(name);
    // With a fixed count the message shows one number; otherwise it shows a range, so ROUND called
    // with 3 arguments reports 1–2.
    if (argumentCount < it->minArguments || argumentCount > it->maxArguments)
        return QStringLiteral("функция %1 ожидает %2 аргумент(ов), а не %3")
            .arg(name)
            .arg(it->minArguments == it->maxArguments
                     ? QString::number(it->minArguments)
                     : QStringLiteral("%1–%2").arg(it->minArguments).arg(it->maxArguments))
            .arg(argumentCount);
    return QString();
}

QVariant ReportFunctions::call(const QString &name, const QVariantList &arguments) const
{
    const QString problem = checkCall(name, int(arguments.size()));
    if (!problem.isEmpty())
        throw ReportError(problem);
    QVariantList normalized;
    normalized.reserve(arguments.size());
    for (const QVariant &argument : arguments)
        normalized << ReportValue::normalize(argument);
    // checkCall has already confirmed the name exists, so value() finds a real entry here.
    return ReportValue::normalize(m_functions.value(name.toUpper()).function(normalized));
}

QStringList ReportFunctions::names() const
{
    // Keys are stored upper case, so the sorted list is upper case.
    QStringList result = m_functions.keys();
    result.sort();
    return result;
}
