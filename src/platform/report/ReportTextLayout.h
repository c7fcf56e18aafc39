#pragma once

#include "ReportTemplate.h"

#include <QFont>
#include <QStringList>

// Measures and wraps text in millimetres, independently of the device it will
// be painted on: the layout is computed once and screen, printer and PDF all
// draw the same lines at the same places.
namespace ReportTextLayout {

// Space between a text object's frame and its text.
inline constexpr double PaddingX = 0.5; // mm
inline constexpr double PaddingY = 0.3; // mm

QFont qfont(const ReportFont &font);
double lineHeight(const ReportFont &font); // mm
double textWidth(const QString &text, const ReportFont &font); // mm

// The text broken into lines that fit widthMm: at line breaks always, and
// between words (or inside a word longer than the width) when wordWrap is on.
QStringList wrap(const QString &text, const ReportFont &font, double widthMm, bool wordWrap);

} // namespace ReportTextLayout
