/*
 * Converts raw values into the report's small set of value kinds, and provides the conversions and
 * ordering that expressions rely on. normalize runs on incoming data first, turning integers and
 * floating types into Decimal. toDecimal, toBool and toText then read a normalized value, and
 * compare picks numeric, date, boolean or text ordering from the kinds of its operands.
 */
#include "ReportValue.h"

#include "ReportError.h"

#include <QDate>
#include <QDateTime>

namespace ReportValue {

QVariant normalize(const QVariant &value)
{
    // Null values of any type, such as a null QString, become the invalid variant.
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::Long:
        return QVariant::fromValue(Decimal(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float: {
        // Doubles are read back from fixed text with six decimals, so 0.1 is parsed from
        // "0.100000" and digits past the sixth decimal are dropped. If that text does not parse,
        // the result is NULL.
        const auto parsed = Decimal::tryParse(QString::number(value.toDouble(), 'f', 6));
        return parsed ? QVariant::fromValue(parsed->normalized()) : QVariant();
    }
    case QMetaType::Bool:
    case QMetaType::QString:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QByteArray:
        return value;
    case QMetaType::QTime:
        // Times have no kind of their own and become text.
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        if (value.metaType() == QMetaType::fromType<Decimal>())
            return value;
        // Unknown types become text through QVariant::toString.
        return value.toString();
    }
}

bool isNumber(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<Decimal>();
}

bool isText(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QString;
}

Decimal toDecimal(const QVariant &value)
{
    if (!value.isValid())
        return Decimal();
    if (isNumber(value))
        return value.value<Decimal>();
    // Bools count as 1 and 0.
    if (value.metaType().id() == QMetaType::Bool)
        return Decimal(value.toBool() ? 1 : 0);
    // Text and other kinds are parsed after trimming; blank text counts as zero.
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return Decimal();
    const auto parsed = Decimal::tryParse(text);
    if (!parsed)
        throw ReportError(QStringLiteral("«%1» не является числом").arg(text));
    return *parsed;
}

bool toBool(const QVariant &value)
{
    if (!value.isValid())
        return false;
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool();
    if (isNumber(value))
        return !value.value<Decimal>().isZero();
    const QString text = value.toString().trimmed();
    // Only "True" and "T", in any letter case, are true; other text, such as "1" or "yes", is
    // false.
    return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
}

QString toText(const QVariant &value)
{
    if (!value.isValid())
        return QString();
    if (isNumber(value))
        return value.value<Decimal>().toString(-1, QLatin1Char(','));
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A datetime at midnight prints as a date only.
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case QMetaType::QByteArray:
        // Byte arrays print as nothing.
        return QString();
    default:
        return value.toString();
    }
}

namespace {
template <typename T>
int order(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

QDateTime asDateTime(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
}

bool isDate(const QVariant &value)
{
    const int id = value.metaType().id();
    return id == QMetaType::QDate || id == QMetaType::QDateTime;
}
} // namespace

int compare(const QVariant &a, const QVariant &b)
{
    // When both sides are numbers or NULL, they compare numerically with NULL as zero, so NULL
    // against 5 gives -1.
    if (isNumber(a) || isNumber(b)) {
        if ((isNumber(a) || !a.isValid()) && (isNumber(b) || !b.isValid()))
            return order(toDecimal(a), toDecimal(b));
        // A number against text compares numerically only when both printed forms parse, so 10
        // against "9" gives 1. Otherwise the later rules decide.
        const auto da = Decimal::tryParse(toText(a));
        const auto db = Decimal::tryParse(toText(b));
        if (da && db)
            return order(*da, *db);
    }
    // A QDate compares as the start of its day, so it equals a midnight datetime on the same date.
    if (isDate(a) && isDate(b))
        return order(asDateTime(a), asDateTime(b));
    if (a.metaType().id() == QMetaType::Bool && b.metaType().id() == QMetaType::Bool)
        return order(a.toBool(), b.toBool());
    // Everything else, including mixed kinds, compares by printed text in QString order, so "10"
    // against "9" gives -1.
    return order(toText(a), toText(b));
}

} // namespace ReportValue
