#pragma once

#include "platform/report/ReportTemplate.h"

#include <QGraphicsRectItem>
#include <functional>

// A band in the designer's scene (millimetres): its area, a caption strip
// above it, and a bottom edge the mouse drags to change the height.
class DesignBandItem : public QGraphicsRectItem
{
public:
    static constexpr double CaptionHeight = 4.0; // mm above the band's area
    static constexpr double EdgeGrip = 1.0;      // mm around the bottom edge

    DesignBandItem(int page, int band, const ReportBand &data, double width);

    int page() const { return m_page; }
    int band() const { return m_band; }
    const QString &name() const { return m_name; }
    void setCurrent(bool current);

    // Called with the new height when a drag of the bottom edge ends.
    std::function<void(int page, int band, double height)> heightChanged;
    // Called when the band's own area is clicked.
    std::function<void(int page, int band)> clicked;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool onEdge(const QPointF &pos) const;

    int m_page;
    int m_band;
    QString m_name;
    QString m_caption;
    bool m_current = false;
    bool m_resizing = false;
    double m_startHeight = 0;
};
