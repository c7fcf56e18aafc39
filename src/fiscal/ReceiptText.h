#pragma once

#include <QStringList>

// Most pieces a goods name is printed in, and the bounds of the setting that
// asks for a least number of them.
constexpr int MaxNamePieces = 6;

// The pieces a goods name prints in on a tape of width characters: cut at the
// width, and at least `lines` pieces (taken 1 to 6), so pieces past the end of
// the text are empty; never more than six, a text longer than six widths
// losing its end. Every piece but the last prints as a text line, the last on
// the sale line itself.
QStringList SplitReceiptName(const QString &text, int width, int lines);
