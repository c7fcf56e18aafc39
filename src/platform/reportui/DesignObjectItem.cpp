/*
 * Shows one report object inside its band's item, in millimetres, and turns mouse drags into
 * geometry changes. Qt's movable-item handling moves it, and itemChange snaps each proposed
 * position. A left press on the bottom-right handle of a selected item switches to resizing, where
 * move events set m_size directly. Painting reads a private copy of the ReportObject taken at
 * construction, so property edits appear only when the item is built again. On release, if the
 * rectangle differs from the one recorded at press, geometryChanged receives the name and the
 * rectangle in parent (band) coordinates.
 */
#include "DesignObjectItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <cmath>

namespace {

double snap(double mm)
{
    return std::round(mm * 2) / 2;
}

// Chooses the text shown in the object: a picture shows its file, or its text when no file is set;
// a barcode shows its text after a prefix; any other kind shows its text.
QString placeholder(const ReportObject &object)
{
    switch (object.type) {
    case ReportObjectType::Picture:
        return object.file.isEmpty() ? QStringLiteral("Рисунок: ") + object.text : QStringLiteral("Рисунок: ") + object.file;
    case ReportObjectType::Barcode:
        return QStringLiteral("Штрих-код: ") + object.text;
    default:
        return object.text;
    }
}

} // namespace

DesignObjectItem::DesignObjectItem(const ReportObject &object, QGraphicsItem *parent)
    : QGraphicsItem(parent), m_object(object), m_size(object.rect.size())
{
    // ItemSendsGeometryChanges is needed for itemChange to receive ItemPositionChange and snap
    // moves.
    setFlags(ItemIsSelectable | ItemIsMovable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    setPos(object.rect.topLeft());
    setZValue(1);
    setToolTip(object.name);
}

QRectF DesignObjectItem::boundingRect() const
{
    // Adds half a millimetre at the top and left, and a Handle-sized margin at the bottom right,
    // where a selected item's resize square is painted past the area.
    return QRectF(QPointF(0, 0), m_size).normalized().adjusted(-0.5, -0.5, Handle, Handle);
}

void DesignObjectItem::paintText(QPainter *painter, const QRectF &area) const
{
    // In tenths of a millimetre: fonts do not take fractional pixel sizes.
    painter->save();
    painter->scale(0.1, 0.1);
    QFont font(m_object.font.family);
    // Converts points to tenths of a millimetre: 10 pt is 10 * 25.4 / 72 ≈ 3.53 mm, so 35, and
    // never less than 1.
    font.setPixelSize(qMax(1, int(std::lround(m_object.font.size * 25.4 / 72 * 10))));
    font.setBold(m_object.font.bold);
    font.setItalic(m_object.font.italic);
    font.setUnderline(m_object.font.underline);
    painter->setFont(font);
    // Non-text objects show their placeholder in grey instead of the object's colour.
    painter->setPen(m_object.type == ReportObjectType::Text ? m_object.color : QColor(90, 90, 90));
    int flags = m_object.wordWrap ? Qt::TextWordWrap : 0;
    flags |= m_object.hAlign == ReportHAlign::Center ? Qt::AlignHCenter
           : m_object.hAlign == ReportHAlign::Right  ? Qt::AlignRight
                                                     : Qt::AlignLeft;
    flags |= m_object.vAlign == ReportVAlign::Center ? Qt::AlignVCenter
           : m_object.vAlign == ReportVAlign::Bottom ? Qt::AlignBottom
                                                     : Qt::AlignTop;
    // Text is inset 0.5 mm on each side, while the clip is widened back to exactly the object's
    // area, so overflowing text is cut at the object's edges.
    const QRectF scaled(area.x() * 10 + 5, area.y() * 10, area.width() * 10 - 10, area.height() * 10);
    painter->setClipRect(scaled.adjusted(-5, 0, 5, 0));
    painter->drawText(scaled, flags, placeholder(m_object));
    painter->restore();
}

void DesignObjectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    const QRectF area(QPointF(0, 0), m_size);
    const bool selected = option->state & QStyle::State_Selected;
    switch (m_object.type) {
    case ReportObjectType::Line: {
        QPen pen(m_object.color, qMax(0.1, m_object.lineWidth));
        painter->setPen(pen);
        // A line runs corner to corner of its rectangle; a zero height gives a horizontal line.
        painter->drawLine(area.topLeft(), area.bottomRight());
        break;
    }
    case ReportObjectType::Rect:
        if (m_object.fill.isValid())
            painter->fillRect(area, m_object.fill);
        painter->setPen(QPen(m_object.color, qMax(0.1, m_object.lineWidth)));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(area);
        break;
    default: {
        // Pictures, barcodes and other non-text kinds get a light grey background when they have
        // no fill, while text stays transparent.
        if (m_object.fill.isValid())
            painter->fillRect(area, m_object.fill);
        else if (m_object.type != ReportObjectType::Text)
            painter->fillRect(area, QColor(240, 240, 240));
        // Where no frame is printed the outline is drawn faintly, to see the object.
        QPen faint(QColor(200, 200, 200), 0, Qt::DotLine);
        // A cosmetic pen of width 0 keeps the dotted outline one pixel wide at any zoom.
        faint.setCosmetic(true);
        painter->setPen(faint);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(area);
        QPen framePen(m_object.frame.color, qMax(0.1, m_object.frame.width));
        painter->setPen(framePen);
        // Each frame side is drawn only when enabled, over the faint outline.
        if (m_object.frame.left) painter->drawLine(area.topLeft(), area.bottomLeft());
        if (m_object.frame.top) painter->drawLine(area.topLeft(), area.topRight());
        if (m_object.frame.right) painter->drawLine(area.topRight(), area.bottomRight());
        if (m_object.frame.bottom) painter->drawLine(area.bottomLeft(), area.bottomRight());
        paintText(painter, area);
        break;
    }
    }
    // Hidden objects still appear in the designer, hatched.
    if (!m_object.visible) {
        painter->fillRect(area, QBrush(QColor(128, 128, 128, 60), Qt::BDiagPattern));
    }
    if (selected) {
        QPen pen(QColor(40, 90, 200), 0, Qt::DashLine);
        pen.setCosmetic(true);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(area.normalized());
        // The square sits where onHandle tests, just outside the bottom-right corner.
        painter->fillRect(QRectF(area.bottomRight(), QSizeF(Handle, Handle)), QColor(40, 90, 200));
    }
}

QVariant DesignObjectItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange) {
        const QPointF p = value.toPointF();
        // E.g. a drag proposing (12.26, -0.3) yields (12.5, 0): snapped to half millimetres and
        // kept at or past the band's top-left corner.
        return QPointF(qMax(0.0, snap(p.x())), qMax(0.0, snap(p.y())));
    }
    return QGraphicsItem::itemChange(change, value);
}

bool DesignObjectItem::onHandle(const QPointF &pos) const
{
    const QRectF handle(QPointF(m_size.width(), m_size.height()), QSizeF(Handle, Handle));
    // Only a selected item has a handle; its hit area also reaches 0.5 mm back inside the corner.
    return isSelected() && handle.adjusted(-0.5, -0.5, 0, 0).contains(pos);
}

void DesignObjectItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(onHandle(event->pos()) ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
    QGraphicsItem::hoverMoveEvent(event);
}

void DesignObjectItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Recorded on every press so release can tell whether a move or resize changed anything.
    m_pressRect = objectRect();
    m_resizing = event->button() == Qt::LeftButton && onHandle(event->pos());
    if (m_resizing) {
        event->accept();
        return;
    }
    // Off the handle, the base class selects the item and starts a move.
    QGraphicsItem::mousePressEvent(event);
}

void DesignObjectItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_resizing) {
        QGraphicsItem::mouseMoveEvent(event);
        return;
    }
    // boundingRect depends on m_size, so the scene must be told before it changes.
    prepareGeometryChange();
    const bool line = m_object.type == ReportObjectType::Line;
    const double least = line ? 0.0 : 1.0;
    // The pointer's local position becomes the new bottom-right corner, snapped; objects other
    // than lines keep at least 1 mm per side.
    m_size = QSizeF(qMax(least, snap(event->pos().x())), qMax(least, snap(event->pos().y())));
    update();
}

void DesignObjectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_resizing)
        m_resizing = false;
    else
        QGraphicsItem::mouseReleaseEvent(event);
    // A click that neither moves nor resizes leaves the rect equal to m_pressRect and reports
    // nothing.
    const QRectF now = objectRect();
    if (now != m_pressRect && geometryChanged)
        geometryChanged(m_object.name, now);
}
