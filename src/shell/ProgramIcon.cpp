/*
 * Draws the program icon once at seven sizes and returns that same icon on every later call. Tool
 * bar icons are built from a coloured tile and up to two initials taken from an action's caption.
 */
#include "ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegularExpression>

namespace {

QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;

    // The tile.
    QPainterPath tile;
    // The half-pixel inset keeps the antialiased edge of the rounded tile inside the pixmap.
    tile.addRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s * 0.18, s * 0.18);
    QLinearGradient blue(0, 0, 0, s);
    blue.setColorAt(0, QColor(0x2f, 0x74, 0xc0));
    blue.setColorAt(1, QColor(0x1b, 0x4a, 0x80));
    painter.fillPath(tile, blue);

    // A box seen from the front and the top: the warehouse's goods.
    const QPointF top(s * 0.5, s * 0.16);
    const QPointF left(s * 0.16, s * 0.32);
    const QPointF right(s * 0.84, s * 0.32);
    const QPointF middle(s * 0.5, s * 0.48);
    const QPointF leftBottom(s * 0.16, s * 0.70);
    const QPointF rightBottom(s * 0.84, s * 0.70);
    const QPointF bottom(s * 0.5, s * 0.86);
    // The outline width scales with the icon but never drops below one pixel: 16 / 32 gives 0.5,
    // which is raised to 1.
    painter.setPen(QPen(QColor(0x6b, 0x45, 0x1a), qMax(1.0, s / 32)));
    painter.setBrush(QColor(0xf3, 0xc9, 0x7a));
    painter.drawPolygon(QPolygonF{top, right, middle, left});
    painter.setBrush(QColor(0xd9, 0xa0, 0x48));
    painter.drawPolygon(QPolygonF{left, middle, bottom, leftBottom});
    painter.setBrush(QColor(0xc0, 0x86, 0x34));
    painter.drawPolygon(QPolygonF{middle, right, rightBottom, bottom});
    // The tape across the top.
    if (size >= 24) {
        painter.setPen(QPen(QColor(0xfb, 0xf3, 0xe2), s / 20));
        painter.drawLine(QPointF(s * 0.33, s * 0.24), QPointF(s * 0.67, s * 0.40));
    }
    return pixmap;
}

} // namespace

QIcon ProgramIcon()
{
    // The function-local static builds the icon on the first call only.
    static const QIcon icon = []() {
        QIcon result;
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            result.addPixmap(drawIcon(size));
        return result;
    }();
    return icon;
}

QString ToolInitials(const QString &caption)
{
    QString plain = caption;
    plain.remove(QLatin1Char('&'));
    plain.remove(QStringLiteral("..."));
    // With Unicode properties on, Cyrillic letters count as word characters, so only runs of other
    // characters split the caption.
    QStringList words = plain.split(QRegularExpression(QStringLiteral("[^\\w]+"), QRegularExpression::UseUnicodePropertiesOption),
                                     Qt::SkipEmptyParts);
    // The words every book or report starts with tell the buttons nothing apart.
    static const QStringList common{QStringLiteral("справочник"), QStringLiteral("отчет"), QStringLiteral("book")};
    // The leading word is dropped only when another word follows. For "&Справочник товаров..."
    // only "товаров" remains, giving "Т".
    if (words.size() > 1 && common.contains(words.first().toLower()))
        words.removeFirst();
    QString initials;
    for (const QString &word : std::as_const(words)) {
        // Words under three letters are skipped, so "Отчет по продажам" gives "П" and not the "п"
        // of "по".
        if (word.size() < 3)
            continue;
        initials += word.at(0).toUpper();
        if (initials.size() == 2)
            break;
    }
    // When every word is short, as with "Ok", the first letter of the first word is used. An empty
    // caption gives empty initials.
    if (initials.isEmpty() && !words.isEmpty())
        initials = words.first().left(1).toUpper();
    return initials;
}

QIcon ToolIcon(const QColor &tile, const QString &caption)
{
    const QString initials = ToolInitials(caption);
    QIcon icon;
    for (int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tile);
        painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size * 0.2, size * 0.2);
        QFont font = painter.font();
        font.setBold(true);
        // Two letters get a smaller font than one: at 16 pixels, integer division gives 16*9/20 =
        // 7 and 16*6/10 = 9.
        font.setPixelSize(initials.size() > 1 ? size * 9 / 20 : size * 6 / 10);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, initials);
        icon.addPixmap(pixmap);
    }
    return icon;
}
