#pragma once

#include "BookFileDialog.h"

// "Экспорт": where and how a book's rows are written.
class TfrmExport : public BookFileDialog
{
    Q_OBJECT
public:
    explicit TfrmExport(QWidget *parent = nullptr)
        : BookFileDialog(Direction::Export, false, parent) {}
};
