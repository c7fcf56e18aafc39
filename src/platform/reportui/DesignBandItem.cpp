/*
 * Draws one report band in the designer as a white rectangle in millimetres, with a caption strip
 * above it, and lets the mouse drag its bottom edge. The item's rect starts at its local origin,
 * while boundingRect and shape extend it up for the caption and down for the grip, so both areas
 * receive hover and press events. A left press either starts a resize on the edge grip or reports
 * clicked. Move events then reshape the rect live, and release hands the snapped height to
 * heightChanged without waiting for the model.
 */
#include "DesignBandItem.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

// Joins the type name and band name, then adds the data set in parentheses, a group header's
// condition in brackets, and a trailing marker when the band is not visible.
QString captionOf(const ReportBand &band)
{
    QString text = bandTypeName(band.type) + QStringLiteral(": ") + band.name;
    if (!band.dataSet.isEmpty())
        text += QStringLiteral(" (") + band.dataSet + QLatin1Char(')');
    if (band.type == ReportBandType::GroupHeader && !band.condition.isEmpty())
        text += QStringLiteral(" [") + band.condition + QLatin1Char(']');
    if (!band.visible)
        text += QStringLiteral(" — скрыт");
    return text;
}

double snap(double mm)
{
    // E.g. 17.3 becomes round(34.6) / 2 = 17.5, and 17.2 becomes 17.0.
    return std::round(mm * 2) / 2; // half a millimetre
}

} // namespace

DesignBandItem::DesignBandItem(int page, int band, const ReportBand &data, double width)
    : QGraphicsRectItem(0, 0, width, data.height), m_page(page), m_band(band), m_name(data.name), m_caption(captionOf(data))
{
    setAcceptHoverEvents(true);
    setPen(QPen(QColor(150, 150, 150), 0));
    setBrush(Qt::white);
}

void DesignBandItem::setCurrent(bool current)
{
    m_current = current;
    update();
}

QRectF DesignBandItem::boundingRect() const
{
    // Covers the caption strip above the top and the edge grip below the bottom, so pointer
    // positions just outside rect() can still reach onEdge.
    return rect().adjusted(0, -CaptionHeight, 0, EdgeGrip);
}

QPainterPath DesignBandItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void DesignBandItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF area = rect();
    const QRectF caption(area.left(), area.top() - CaptionHeight, area.width(), CaptionHeight);
    painter->fillRect(caption, m_current ? QColor(180, 205, 240) : QColor(225, 225, 225));
    painter->fillRect(area, Qt::white);
    QPen pen(m_current ? QColor(40, 90, 200) : QColor(150, 150, 150));
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->drawRect(area);
    // Text in tenths of a millimetre: fonts do not take fractional pixel sizes.
    painter->save();
    painter->scale(0.1, 0.1);
    QFont font = painter->font();
    font.setPixelSize(28);
    painter->setFont(font);
    painter->setPen(Qt::black);
    // The caption rect is scaled by 10 to match the painter and inset by 1 mm on each side; 28
    // tenths gives 2.8 mm text in the 4 mm strip.
    painter->drawText(QRectF(caption.left() * 10 + 10, caption.top() * 10, caption.width() * 10 - 20, caption.height() * 10),
                      Qt::AlignVCenter | Qt::AlignLeft, m_caption);
    painter->restore();
}

bool DesignBandItem::onEdge(const QPointF &pos) const
{
    // True within EdgeGrip of the bottom edge on either side and between the left and right edges;
    // e.g. with a 20 mm band, y = 20.7 counts and y = 21.2 does not.
    return std::abs(pos.y() - rect().bottom()) <= EdgeGrip && pos.x() >= rect().left() && pos.x() <= rect().right();
}

void DesignBandItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(onEdge(event->pos()) ? Qt::SizeVerCursor : Qt::ArrowCursor);
    QGraphicsRectItem::hoverMoveEvent(event);
}

void DesignBandItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Other buttons are ignored so the event can go on to items below or to the scene.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_resizing = onEdge(event->pos());
    // Kept so that release reports only a height that really changed.
    m_startHeight = rect().height();
    // A press anywhere in the shape off the grip, the caption strip included, reports the click.
    if (!m_resizing && clicked)
        clicked(m_page, m_band);
    event->accept();
}

void DesignBandItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_resizing)
        return;
    prepareGeometryChange();
    QRectF r = rect();
    // The height follows the pointer in local coordinates, snapped and never negative: with the
    // top at 0 and the pointer at 12.26 mm, the band becomes 12.5 mm.
    r.setHeight(qMax(0.0, snap(event->pos().y() - r.top())));
    setRect(r);
}

void DesignBandItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_resizing)
        return;
    m_resizing = false;
    const double height = qMax(0.0, snap(event->pos().y() - rect().top()));
    // The band's rect keeps the dragged height; the callback fires only when that height differs
    // from the press-time height by more than a rounding error.
    if (std::abs(height - m_startHeight) > 1e-6 && heightChanged)
        heightChanged(m_page, m_band, height);
}
