#pragma once

#include "RenderedReport.h"

class QPainter;

// Draws laid-out pages. The same routine serves the preview (any zoom), the
// printer and PDF: positions come from the page list in millimetres and are
// only scaled, so line breaks and page breaks never differ between them.
namespace ReportPainter {

// Paints page at the painter's origin; dotsPerMm is the device's resolution
// times the zoom (a 96 dpi screen at 100 % is 96 / 25.4).
void paintPage(QPainter &painter, const RenderedReport &report, int page, double dotsPerMm);

} // namespace ReportPainter
