/*
 * Holds the preview's navigation, zoom and search state over a RenderedReport it does not own.
 * Page changes go through setPage, which clamps the index. find also moves the current page to the
 * page of the match it lands on. matchesOnPage runs the same case-insensitive test with the last
 * searched text, for highlighting.
 */
#include "PreviewState.h"

#include <algorithm>

void PreviewState::setReport(const RenderedReport *report)
{
    m_report = report;
    m_match = Match();
    // Clamps the kept page index to the new report; with no report, pageCount is 0 and the page
    // becomes 0.
    setPage(m_page);
}

int PreviewState::pageCount() const
{
    return m_report ? int(m_report->pages.size()) : 0;
}

bool PreviewState::setPage(int page)
{
    // E.g. with 3 pages, setPage(7) lands on 2 and setPage(-1) on 0.
    const int clamped = std::clamp(page, 0, std::max(0, pageCount() - 1));
    if (clamped == m_page)
        return false;
    m_page = clamped;
    return true;
}

void PreviewState::setZoomPercent(int percent)
{
    m_zoomPercent = std::clamp(percent, 10, 500);
    m_zoomMode = ZoomMode::Percent;
}

double PreviewState::scale(const QSizeF &viewport, double dpi) const
{
    if (m_zoomMode == ZoomMode::Percent || pageCount() == 0)
        return m_zoomPercent / 100.0;
    const RenderedPage &page = m_report->pages.at(m_page);
    const double dotsPerMm = dpi / 25.4;
    // An A4 width at 96 dpi is 210 * 3.78 ≈ 794 px, so in an 800 px viewport byWidth is (800 - 16)
    // / 794 ≈ 0.99.
    const double byWidth = (viewport.width() - 2 * Margin) / (page.width * dotsPerMm);
    const double byHeight = (viewport.height() - 2 * Margin) / (page.height * dotsPerMm);
    // FitPage takes the smaller factor so the whole page fits; the result then stays within 0.1 to
    // 5.0.
    const double fit = m_zoomMode == ZoomMode::FitWidth ? byWidth : std::min(byWidth, byHeight);
    return std::clamp(fit, 0.1, 5.0);
}

bool PreviewState::itemMatches(const RenderedItem &item, const QString &text) const
{
    return item.kind == RenderedItem::Kind::Text
        && item.lines.join(QLatin1Char(' ')).contains(text, Qt::CaseInsensitive);
}

PreviewState::Match PreviewState::find(const QString &text)
{
    const QString wanted = text.trimmed();
    if (wanted.isEmpty() || pageCount() == 0) {
        m_match = Match();
        return m_match;
    }
    Match from = m_match;
    // A changed text, or no previous match, restarts just above the current page's first item.
    if (wanted.compare(m_findText, Qt::CaseInsensitive) != 0 || !from.isValid())
        from = Match{m_page, -1};
    m_findText = wanted;
    const int pages = pageCount();
    // At most once round all pages, back to the page we started on.
    for (int step = 0; step <= pages; ++step) {
        const int p = (from.page + step) % pages;
        const QList<RenderedItem> &items = m_report->pages.at(p).items;
        // The final step revisits the start page from item 0, so matches before the last one are
        // found after wrapping.
        const int start = step == 0 ? from.item + 1 : 0;
        for (int i = start; i < items.size(); ++i) {
            if (itemMatches(items.at(i), wanted)) {
                m_match = Match{p, i};
                m_page = p;
                return m_match;
            }
        }
    }
    m_match = Match();
    return m_match;
}

QList<int> PreviewState::matchesOnPage(int page) const
{
    QList<int> result;
    // An empty search text marks nothing.
    if (m_findText.isEmpty() || page < 0 || page >= pageCount())
        return result;
    const QList<RenderedItem> &items = m_report->pages.at(page).items;
    for (int i = 0; i < items.size(); ++i)
        if (itemMatches(items.at(i), m_findText))
            result << i;
    return result;
}
