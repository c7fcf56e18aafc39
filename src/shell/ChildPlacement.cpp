/*
 * Keeps MDI child windows inside the part of the work area the user can see. FitIntoArea does the
 * rectangle arithmetic, FitIntoMdiArea applies it to one child in normal state, and
 * FitAllIntoMdiArea repeats that for every child.
 */
#include "ChildPlacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

QRect FitIntoArea(const QRect &window, const QSize &area, const QSize &minimum)
{
    // Example: an 800x600 window at (500,300) in a 1000x700 area keeps its size, then x becomes
    // min(500, 1000-800) = 200 and y becomes min(300, 700-600) = 100.
    const QSize size = window.size().boundedTo(area).expandedTo(minimum);
    QPoint topLeft = window.topLeft();
    topLeft.setX(qMax(0, qMin(topLeft.x(), area.width() - size.width())));
    topLeft.setY(qMax(0, qMin(topLeft.y(), area.height() - size.height())));
    return QRect(topLeft, size);
}

void FitIntoMdiArea(QMdiSubWindow *sub)
{
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    if (!area || sub->isMaximized() || sub->isMinimized())
        return;
    const QSize room = area->viewport()->size();
    if (room.isEmpty())
        return;
    // The minimum hint is capped by the viewport first, so the fitted size can never grow past the
    // room.
    sub->setGeometry(FitIntoArea(sub->geometry(), room, sub->minimumSizeHint().boundedTo(room)));
}

void FitAllIntoMdiArea(QMdiArea *area)
{
    for (QMdiSubWindow *sub : area->subWindowList())
        FitIntoMdiArea(sub);
}
