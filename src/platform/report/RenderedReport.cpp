/*
 * Implements the style table, a reading-order text dump of a page, and the QDataStream operators
 * that spool pages and rows to and from the temporary file. An item writes its kind, style index
 * and rect, then only the fields its kind uses, and the reader reads the same fields in the same
 * order. Each writer and its reader must therefore change together. A cell marks a Decimal value
 * with a flag and stores its integer units and scale. Any other value goes through QVariant's own
 * streaming.
 */
#include "RenderedReport.h"

#include "platform/data/Decimal.h"

#include <algorithm>

// Returns the index of an equal style already in the list, so items styled alike share one entry;
// otherwise it appends and returns the new last index. Equality is the defaulted operator==, so
// every field must match. Example: adding the same style twice returns 0 both times and the list
// keeps one entry.
int RenderedReport::addStyle(const RenderedStyle &style)
{
    const int found = int(styles.indexOf(style));
    if (found >= 0)
        return found;
    styles << style;
    return int(styles.size()) - 1;
}

QStringList RenderedReport::pageTexts(int pageIndex) const
{
    // The page is copied into a local, and the pointers collected below point into this copy,
    // which lives until the function returns.
    const RenderedPage page = pages.at(pageIndex);
    QList<const RenderedItem *> texts;
    for (const RenderedItem &item : page.items)
        if (item.kind == RenderedItem::Kind::Text)
            texts << &item;
    // The sort orders by top, then by left; stable_sort keeps the original item order for equal
    // positions. Example: texts at (top 10, left 50), (top 10, left 20) and (top 5, left 90) come
    // out third, second, first.
    std::stable_sort(texts.begin(), texts.end(), [](const RenderedItem *a, const RenderedItem *b) {
        return a->rect.top() != b->rect.top() ? a->rect.top() < b->rect.top() : a->rect.left() < b->rect.left();
    });
    QStringList result;
    for (const RenderedItem *item : texts)
        result << item->lines.join(QLatin1Char('\n'));
    return result;
}

// ---------------------------------------------------------------- spooling

QDataStream &operator<<(QDataStream &out, const RenderedItem &item)
{
    // The kind is written as one byte and the style as qint32, so the spooled layout does not
    // depend on the size of int.
    out << quint8(item.kind) << qint32(item.style) << item.rect;
    switch (item.kind) {
    case RenderedItem::Kind::Text:
        out << item.lines << item.textTop << item.lineHeight;
        break;
    case RenderedItem::Kind::Image:
        out << item.image;
        break;
    case RenderedItem::Kind::Bars:
        out << item.bars << item.data;
        break;
    // Line and Rect need nothing beyond rect and the shared style.
    case RenderedItem::Kind::Line:
    case RenderedItem::Kind::Rect:
        break;
    }
    return out;
}

QDataStream &operator>>(QDataStream &in, RenderedItem &item)
{
    // Starting at zero keeps the values defined when the stream has run short.
    quint8 kind = 0;
    qint32 style = 0;
    in >> kind >> style >> item.rect;
    // The byte is turned back into a Kind, and the switch below reads exactly the fields the
    // writer wrote for that kind.
    item.kind = RenderedItem::Kind(kind);
    item.style = style;
    switch (item.kind) {
    case RenderedItem::Kind::Text:
        in >> item.lines >> item.textTop >> item.lineHeight;
        break;
    case RenderedItem::Kind::Image:
        in >> item.image;
        break;
    case RenderedItem::Kind::Bars:
        in >> item.bars >> item.data;
        break;
    case RenderedItem::Kind::Line:
    case RenderedItem::Kind::Rect:
        break;
    }
    return in;
}

QDataStream &operator<<(QDataStream &out, const RenderedPage &page)
{
    // Width, height and orientation come first, then the items through the item operator above;
    // the reader below must keep this order.
    return out << page.width << page.height << page.landscape << page.items;
}

QDataStream &operator>>(QDataStream &in, RenderedPage &page)
{
    return in >> page.width >> page.height >> page.landscape >> page.items;
}

// Cell values are the report's few kinds (ReportValue); a number keeps its
// exact units and scale.
QDataStream &operator<<(QDataStream &out, const RenderedCell &cell)
{
    out << cell.text << cell.left;
    // The leading bool tells the reader which layout follows. Example: 14600.00 goes out as true,
    // units 1460000, scale 2.
    if (cell.value.metaType() == QMetaType::fromType<Decimal>()) {
        const Decimal number = cell.value.value<Decimal>();
        out << true << qint64(number.units()) << qint32(number.scale());
    } else {
        out << false << cell.value;
    }
    return out;
}

QDataStream &operator>>(QDataStream &in, RenderedCell &cell)
{
    bool isDecimal = false;
    in >> cell.text >> cell.left >> isDecimal;
    if (isDecimal) {
        qint64 units = 0;
        qint32 scale = 0;
        in >> units >> scale;
        // The Decimal is rebuilt from its integer units and scale, so no rounding happens between
        // spooling and export.
        cell.value = QVariant::fromValue(Decimal::fromUnits(units, scale));
    } else {
        in >> cell.value;
    }
    return in;
}

QDataStream &operator<<(QDataStream &out, const RenderedRow &row)
{
    // The band type goes out as qint32 and is cast back on reading.
    return out << row.band << qint32(row.bandType) << row.cells;
}

QDataStream &operator>>(QDataStream &in, RenderedRow &row)
{
    qint32 type = 0;
    in >> row.band >> type >> row.cells;
    // The stored integer is cast back to ReportBandType without translation, so the enum's
    // numbering is part of the spool format.
    row.bandType = ReportBandType(type);
    return in;
}
