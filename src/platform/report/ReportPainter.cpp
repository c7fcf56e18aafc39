/*
 * Draws one page of a rendered report onto any QPainter. Item rectangles are in millimetres and
 * are scaled to device units by dotsPerMm. Each item looks up its style by index in the report's
 * style table and is drawn according to its kind. The painter's state is saved before and restored
 * after, so the caller's pen, brush and hints are left unchanged.
 */
#include "ReportPainter.h"

#include "ReportTextLayout.h"

#include <QPaintDevice>
#include <QPainter>

namespace ReportPainter {

namespace {

// Draws only the sides the frame enables; the pen is at least 0.5 device units wide, and square
// caps let adjoining sides meet at the corners.
void drawFrame(QPainter &painter, const QRectF &r, const ReportFrame &frame, double dotsPerMm)
{
    if (!frame.any())
        return;
    QPen pen(frame.color);
    pen.setWidthF(qMax(0.5, frame.width * dotsPerMm));
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (frame.left) painter.drawLine(r.topLeft(), r.bottomLeft());
    if (frame.top) painter.drawLine(r.topLeft(), r.topRight());
    if (frame.right) painter.drawLine(r.topRight(), r.bottomRight());
    if (frame.bottom) painter.drawLine(r.bottomLeft(), r.bottomRight());
}

} // namespace

// pageIndex must be a valid index into report.pages.
void paintPage(QPainter &painter, const RenderedReport &report, int pageIndex, double dotsPerMm)
{
    const RenderedPage &page = report.pages.at(pageIndex);
    // With no device, 96 dpi is assumed.
    const double deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
    // Fonts are sized in points against the device's resolution; this keeps
    // a zoomed preview's text in step with its zoomed positions.
    const double fontScale = dotsPerMm * 25.4 / deviceDpi;
    auto map = [dotsPerMm](const QRectF &r) {
        return QRectF(r.x() * dotsPerMm, r.y() * dotsPerMm, r.width() * dotsPerMm, r.height() * dotsPerMm);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const RenderedItem &item : page.items) {
        const RenderedStyle &style = report.styles.at(item.style);
        const QRectF r = map(item.rect);
        switch (item.kind) {
        case RenderedItem::Kind::Text: {
            // The fill is drawn first so the text and frame appear on top of it.
            if (style.fill.isValid())
                painter.fillRect(r, style.fill);
            if (!item.lines.isEmpty()) {
                QFont font = ReportTextLayout::qfont(style.font);
                font.setPointSizeF(style.font.size * fontScale);
                painter.setFont(font);
                painter.setPen(style.color);
                const double padding = ReportTextLayout::PaddingX * dotsPerMm;
                Qt::Alignment align = Qt::AlignVCenter;
                align |= style.hAlign == ReportHAlign::Center ? Qt::AlignHCenter
                       : style.hAlign == ReportHAlign::Right  ? Qt::AlignRight
                                                              : Qt::AlignLeft;
                painter.save();
                // The clip is one unit larger to the right and below so glyphs touching the edge
                // keep their last pixel; TextDontClip on each line leaves clipping to this
                // rectangle alone.
                painter.setClipRect(r.adjusted(0, 0, 1, 1));
                for (int i = 0; i < item.lines.size(); ++i) {
                    // Line i starts textTop + i·lineHeight millimetres below the item's top, so
                    // with textTop 1 and lineHeight 4 the third line starts 9 mm down.
                    const QRectF lineRect(r.x() + padding, r.y() + (item.textTop + i * item.lineHeight) * dotsPerMm,
                                          r.width() - 2 * padding, item.lineHeight * dotsPerMm);
                    painter.drawText(lineRect, int(align) | Qt::TextDontClip, item.lines.at(i));
                }
                // Restoring here removes the clip before the frame is drawn, so the frame can use
                // the full rectangle.
                painter.restore();
            }
            drawFrame(painter, r, style.frame, dotsPerMm);
            break;
        }
        case RenderedItem::Kind::Rect:
            if (style.fill.isValid())
                painter.fillRect(r, style.fill);
            // A frame with any side enabled replaces the plain outline; otherwise the rectangle is
            // outlined in the style's colour and line width.
            if (style.frame.any()) {
                drawFrame(painter, r, style.frame, dotsPerMm);
            } else {
                QPen pen(style.color);
                pen.setWidthF(qMax(0.5, style.lineWidth * dotsPerMm));
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(r);
            }
            break;
        case RenderedItem::Kind::Line: {
            QPen pen(style.color);
            pen.setWidthF(qMax(0.5, style.lineWidth * dotsPerMm));
            painter.setPen(pen);
            // Runs from the top-left to the bottom-right corner, so a rectangle of zero height or
            // width gives a horizontal or vertical line.
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case RenderedItem::Kind::Image:
            // The image is scaled to fill the mapped rectangle.
            painter.drawImage(r, item.image);
            break;
        case RenderedItem::Kind::Bars:
            // The bars are filled with no outline, each mapped from millimetres in the same way as
            // the item rectangle.
            painter.setPen(Qt::NoPen);
            painter.setBrush(style.color);
            for (const QRectF &bar : item.bars)
                painter.drawRect(map(bar));
            break;
        }
    }
    painter.restore();
}

} // namespace ReportPainter
