#include "RowGrid.h"

#include "ColumnFitter.h"

#include <QHeaderView>
#include <QMenu>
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
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    ColumnFitter::attach(grid);
}

void AttachGridMenu(QTableView *grid, QMenu *menu)
{
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                     [grid, menu](const QPoint &pos) { menu->popup(grid->viewport()->mapToGlobal(pos)); });
}
