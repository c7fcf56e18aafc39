/*
 * Small text helpers for padding, period and date texts, line splitting, and four flags packed one
 * per hex digit of an integer.
 */
#include "TextRoutines.h"

#include "NumberFormat.h"

#include <array>

namespace {

bool hexDigitSet(qint64 packed, int digit)
{
    // Any non-zero digit counts as set, not only 1.
    return ((quint64(packed) >> (4 * digit)) & 0xF) != 0;
}

} // namespace

QString ZeroPad(qint64 value, int width)
{
    // The third argument truncates: ZeroPad(7, 3) gives "007", ZeroPad(12345, 3) gives "123".
    return QString::number(value).rightJustified(width, QLatin1Char('0'), true);
}

QString PadRight(const QString &text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

bool IsBlank(const QString &text)
{
    // Only the space character counts as blank; an empty text is blank too.
    for (const QChar c : text) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

QString PeriodText(const QDate &start, const QDate &end)
{
    const QString from = start.toString(RegionalForm::ShortDateFormat);
    const QString to = end.toString(RegionalForm::ShortDateFormat);
    // The prefixes assume a day-first short date such as dd.MM.yyyy. Within one month only the
    // start's day goes before the dash; within one year, its day and month.
    if (start.year() == end.year() && start.month() == end.month())
        return from.left(2) + QLatin1Char('-') + to;
    if (start.year() == end.year())
        return from.left(5) + QLatin1Char('-') + to;
    return from + QLatin1Char('-') + to;
}

QString DateInWords(const QDate &date)
{
    static const std::array<QString, 12> months = {
        QStringLiteral("января"), QStringLiteral("февраля"), QStringLiteral("марта"),
        QStringLiteral("апреля"), QStringLiteral("мая"), QStringLiteral("июня"),
        QStringLiteral("июля"), QStringLiteral("августа"), QStringLiteral("сентября"),
        QStringLiteral("октября"), QStringLiteral("ноября"), QStringLiteral("декабря"),
    };
    if (!date.isValid())
        return QString();
    // The day without a leading zero, the month in the genitive from the table indexed by month -
    // 1, then the year and "г.".
    return QString::number(date.day()) + QLatin1Char(' ') + months[date.month() - 1] + QLatin1Char(' ')
        + QString::number(date.year()) + QStringLiteral(" г.");
}

QString ExtAfterDot(const QString &text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    // The text after the first dot: "a.b.c" gives "b.c".
    return dot < 0 ? QString() : text.mid(dot + 1);
}

void TextToLines(const QString &text, QStringList &lines)
{
    lines.clear();
    const QStringList parts = text.split(QLatin1Char('\n'));
    for (QString line : parts) {
        // Drops the \r of a CRLF ending; lines that are blank after trimming are skipped, the
        // others kept untrimmed.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            lines << line;
    }
}

int PackFlags(bool b1, bool b2, bool b3, bool b4)
{
    // One flag per hex digit: PackFlags(true, false, true, false) is 1 + 256 = 257 (0x101), and
    // PackedFlag3(257) reads (257 >> 8) & 0xF = 1.
    return int(b1) + 16 * int(b2) + 256 * int(b3) + 4096 * int(b4);
}

bool PackedFlag1(qint64 packed) { return hexDigitSet(packed, 0); }
bool PackedFlag2(qint64 packed) { return hexDigitSet(packed, 1); }
bool PackedFlag3(qint64 packed) { return hexDigitSet(packed, 2); }
bool PackedFlag4(qint64 packed) { return hexDigitSet(packed, 3); }
