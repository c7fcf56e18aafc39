#pragma once

#include "BookFileDialog.h"

// "Импорт": which file a book's rows are read from, and how.
class TfrmImport : public BookFileDialog
{
    Q_OBJECT
public:
    explicit TfrmImport(QWidget *parent = nullptr)
        : BookFileDialog(Direction::Import, false, parent) {}
};
