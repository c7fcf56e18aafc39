/*
 * Paints the current page of a PreviewState at a zoom set from outside: a grey background, a
 * shadowed white sheet, the page itself, then the search matches marked on top. The state is held
 * by reference and only read, so it must outlive the view, and the view shows changes to it only
 * after it is repainted.
 */
#include "PreviewPageView.h"

#include "PreviewState.h"
#include "platform/report/ReportPainter.h"

#include <QPainter>

PreviewPageView::PreviewPageView(const PreviewState &state, QWidget *parent)
    : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("pvPage"));
}

void PreviewPageView::setScale(double scale)
{
    m_scale = scale;
    // Resizes the widget to the page at the new zoom plus the margins.
    resize(sizeHint());
    update();
}

double PreviewPageView::dotsPerMm() const
{
    // E.g. 96 dpi at scale 1.5 gives 96 / 25.4 * 1.5 ≈ 5.67 pixels per millimetre.
    return logicalDpiX() / 25.4 * m_scale;
}

QSize PreviewPageView::sizeHint() const
{
    if (m_state.pageCount() == 0)
        return QSize(200, 200);
    const RenderedPage &page = m_state.report()->pages.at(m_state.page());
    const int margin = PreviewState::Margin;
    return QSize(int(page.width * dotsPerMm()) + 2 * margin, int(page.height * dotsPerMm()) + 2 * margin);
}

void PreviewPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    if (m_state.pageCount() == 0)
        return;
    const RenderedReport &report = *m_state.report();
    const RenderedPage &page = report.pages.at(m_state.page());
    const double dpm = dotsPerMm();
    const int margin = PreviewState::Margin;
    const QRectF sheet(margin, margin, page.width * dpm, page.height * dpm);
    painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 60));
    painter.fillRect(sheet, Qt::white);
    // ReportPainter then draws in pixels from the sheet's top-left corner.
    painter.translate(margin, margin);
    ReportPainter::paintPage(painter, report, m_state.page(), dpm);

    // The found texts: all of them faintly, the current one outlined.
    const PreviewState::Match current = m_state.currentMatch();
    for (int index : m_state.matchesOnPage(m_state.page())) {
        const QRectF r = page.items.at(index).rect;
        // Item rectangles are in millimetres and are converted with the same factor as the page.
        const QRectF scaled(r.x() * dpm, r.y() * dpm, r.width() * dpm, r.height() * dpm);
        painter.fillRect(scaled, QColor(255, 220, 0, 90));
        if (current.page == m_state.page() && current.item == index) {
            painter.setPen(QPen(QColor(230, 120, 0), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(scaled);
        }
    }
}
