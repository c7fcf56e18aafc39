#pragma once

#include <QRect>
#include <QSize>

class QMdiArea;
class QMdiSubWindow;

// Child windows stay inside the main window's work area: what the user sees
// of them is never cut off at the right or bottom edge.

// The window's rectangle moved, then shrunk (not below minimum), so that it
// lies inside an area of the given size; a window bigger than its minimum
// allows keeps the minimum and starts at the area's left or top edge.
QRect FitIntoArea(const QRect &window, const QSize &area, const QSize &minimum);

// Places a child window inside its MDI area's viewport.
void FitIntoMdiArea(QMdiSubWindow *sub);
// The same for every child window of the area (after cascading or tiling).
void FitAllIntoMdiArea(QMdiArea *area);
