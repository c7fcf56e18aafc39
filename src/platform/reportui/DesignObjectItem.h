#pragma once

#include "platform/report/ReportTemplate.h"

#include <QGraphicsItem>
#include <functional>

// An object in the designer's scene, a child of its band (millimetres): the
// mouse moves it, and the handle at its bottom right corner resizes it.
// Positions snap to half millimetres. When a drag ends, geometryChanged gets
// the new rectangle relative to the band; the model decides.
class DesignObjectItem : public QGraphicsItem
{
public:
    static constexpr double Handle = 1.6; // mm, the resize handle's side

    explicit DesignObjectItem(const ReportObject &object, QGraphicsItem *parent = nullptr);

    const QString &name() const { return m_object.name; }
    QRectF objectRect() const { return QRectF(pos(), m_size); }

    std::function<void(const QString &name, const QRectF &rect)> geometryChanged;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool onHandle(const QPointF &pos) const;
    void paintText(QPainter *painter, const QRectF &area) const;

    ReportObject m_object;
    QSizeF m_size;
    bool m_resizing = false;
    QRectF m_pressRect;
};
