#pragma once

class QTableView;

// A grid over a dataset's rows: one whole row chosen at a time, nothing
// edited in the cells (editing goes through the windows' own dialogs).
void SetUpRowGrid(QTableView *grid);
