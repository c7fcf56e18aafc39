/*
 * Sets up read-only table views whose rows are chosen whole, and wires their two interactions:
 * opening the current row and a right-click menu. SetUpRowGrid fixes selection, editing, wrapping
 * and row height, and hands column sizing to ColumnFitter. AttachRowOpener sends both Enter and a
 * double click to the same action. AttachGridMenu pops the menu up where the mouse was clicked.
 */
#include "RowGrid.h"

#include "ColumnFitter.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTableView>

void SetUpRowGrid(QTableView *grid)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the window's next control; arrows move in it.
    grid->setTabKeyNavigation(false);
    // One line per row: a long value ends in "...", never breaks mid-word.
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideRight);
    grid->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    // Row height follows the grid's font rather than a fixed number. For example, a 13-pixel line
    // gives 19-pixel rows, with the 6 extra pixels leaving room around the one line of text.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    ColumnFitter::attach(grid);
}

namespace {

// Enter without modifiers in the grid runs the action.
class EnterOpens : public QObject
{
public:
    // The filter is a child of the grid, so it is deleted together with the grid and needs no
    // other owner.
    EnterOpens(QTableView *grid, QAction *open) : QObject(grid), m_open(open) { grid->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Only a bare Enter or Return is taken, so Shift+Enter and similar keys still reach
            // the grid. m_open is checked because the action can be destroyed while the grid still
            // lives.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier && m_open) {
                m_open->trigger();
                // Returning true consumes the key, so the view does not also handle it.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // QPointer turns null when the action is destroyed, which the check in eventFilter relies on.
    QPointer<QAction> m_open;
};

} // namespace

void AttachRowOpener(QTableView *grid, QAction *open)
{
    new EnterOpens(grid, open);
    // The action is the connection's context, so the connection goes away with the action. The
    // clicked index is ignored and the action itself decides which row to open.
    QObject::connect(grid, &QTableView::doubleClicked, open, [open]() { open->trigger(); });
}

void AttachGridMenu(QTableView *grid, QMenu *menu)
{
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, which is why it is mapped through viewport()
    // and not through the grid itself. The menu is the context, so no popup is attempted after the
    // menu is gone.
    QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                     [grid, menu](const QPoint &pos) { menu->popup(grid->viewport()->mapToGlobal(pos)); });
}
