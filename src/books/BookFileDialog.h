#pragma once

#include "common/ExchangeFileDialog.h"

// The dialog of a book's export or import: the file (a tree book's two files:
// groups and records), the separator and the fields of each file.
class BookFileDialog : public ExchangeFileDialog
{
    Q_OBJECT
public:
    // One file, or with twoFiles the groups' (part 0) and the records' (part 1).
    BookFileDialog(Direction direction, bool twoFiles, QWidget *parent = nullptr);
};
