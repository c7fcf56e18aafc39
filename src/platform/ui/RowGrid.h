#pragma once

class QAction;
class QMenu;
class QTableView;

// A grid over a dataset's rows: one whole row chosen at a time, nothing
// edited in the cells (editing goes through the windows' own dialogs), one
// line per row with long values elided at their end, Tab passing on to the
// next control, and columns sized to their contents when first shown
// (ColumnFitter).
void SetUpRowGrid(QTableView *grid);

// A double click on a row, or Enter in the grid, triggers open (the window's
// command that opens the current row).
void AttachRowOpener(QTableView *grid, QAction *open);

// The menu the right mouse button opens over the grid's rows.
void AttachGridMenu(QTableView *grid, QMenu *menu);
