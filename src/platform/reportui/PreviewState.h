#pragma once

#include "platform/report/RenderedReport.h"

#include <QSizeF>
#include <QString>

// What the preview shows: the current page, the zoom, the text being found.
// Kept apart from the window so the navigation and zoom rules run without a
// screen.
class PreviewState
{
public:
    enum class ZoomMode { FitPage, FitWidth, Percent };

    struct Match
    {
        int page = -1;
        int item = -1; // index into the page's items
        bool isValid() const { return page >= 0; }
    };

    void setReport(const RenderedReport *report);
    const RenderedReport *report() const { return m_report; }

    int pageCount() const;
    int page() const { return m_page; }
    // Clamped to the pages there are; false when nothing changed.
    bool setPage(int page);
    bool first() { return setPage(0); }
    bool prior() { return setPage(m_page - 1); }
    bool next() { return setPage(m_page + 1); }
    bool last() { return setPage(pageCount() - 1); }
    bool canGoBack() const { return m_page > 0; }
    bool canGoForward() const { return m_page + 1 < pageCount(); }

    ZoomMode zoomMode() const { return m_zoomMode; }
    int zoomPercent() const { return m_zoomPercent; }
    void setZoomMode(ZoomMode mode) { m_zoomMode = mode; }
    // 10..500 %.
    void setZoomPercent(int percent);
    // The scale (1.0 = 100 %) the current page is drawn at in a viewport of
    // viewport pixels on a screen of dpi; the fit modes leave a margin.
    double scale(const QSizeF &viewport, double dpi) const;

    // The next text item holding text (case-insensitive) after the last
    // match, running on over the following pages and round to the start;
    // an invalid match when no page has it. A new text starts from the
    // current page's top.
    Match find(const QString &text);
    Match currentMatch() const { return m_match; }
    QString findText() const { return m_findText; }
    // The items of a page that hold the text being found.
    QList<int> matchesOnPage(int page) const;

    static constexpr int Margin = 8; // pixels around the page

private:
    bool itemMatches(const RenderedItem &item, const QString &text) const;

    const RenderedReport *m_report = nullptr;
    int m_page = 0;
    ZoomMode m_zoomMode = ZoomMode::FitWidth;
    int m_zoomPercent = 100;
    QString m_findText;
    Match m_match;
};
