#pragma once

#include "BookFileDialog.h"

// "Экспорт справочника" / "Импорт справочника" of a tree book: the groups'
// file and the records' file, each with its fields.
class TfrmEximTT : public BookFileDialog
{
    Q_OBJECT
public:
    TfrmEximTT(Direction direction, QWidget *parent = nullptr)
        : BookFileDialog(direction, true, parent)
    {
        setWindowTitle(direction == Direction::Export ? QStringLiteral("Экспорт справочника") : QStringLiteral("Импорт справочника"));
    }
};
