/*
 * Cuts a goods name into tape-width pieces, padded to a least count and capped at six.
 */
#include "ReceiptText.h"

QStringList SplitReceiptName(const QString &text, int width, int lines)
{
    if (width < 1)
        width = 36;
    const int least = qBound(1, lines, MaxNamePieces);
    const int needed = int((text.size() + width - 1) / width);
    const int count = qMin(qMax(needed, least), MaxNamePieces);
    QStringList pieces;
    for (int i = 0; i < count; ++i)
        pieces << text.mid(i * width, width);
    return pieces;
}
