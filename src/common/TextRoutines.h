#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// Small text helpers of the windows and printed forms.

// Decimal text left-padded with '0' to width; a longer text is cut to its
// first width characters (fixed-width codes keep their width).
QString ZeroPad(qint64 value, int width);
// The text cut to width and filled with spaces up to it.
QString PadRight(const QString &text, int width);
// True when nothing but spaces is left.
bool IsBlank(const QString &text);

// A date range in the short form: 01-31.01.2011 within a month,
// 01.01-31.03.2011 within a year, else 01.12.2010-31.01.2011.
QString PeriodText(const QDate &start, const QDate &end);
// "5 января 2011 г."
QString DateInWords(const QDate &date);

// What follows the first '.'; "" when there is none.
QString ExtAfterDot(const QString &text);
// lines becomes the lines of text (split at line feeds, a CR before the feed
// dropped), blank lines left out, the others kept as they are.
void TextToLines(const QString &text, QStringList &lines);

// Four flags packed one per hexadecimal digit: b1 + 16*b2 + 256*b3 + 4096*b4
// (the goods' use of parameters, PARAM_USEPOS). Flag n is set when the n-th
// hexadecimal digit from the right is not zero.
int PackFlags(bool b1, bool b2, bool b3, bool b4);
bool PackedFlag1(qint64 packed);
bool PackedFlag2(qint64 packed);
bool PackedFlag3(qint64 packed);
bool PackedFlag4(qint64 packed);
