#pragma once

#include "common/ExchangeFileDialog.h"

// "Импорт документов": the files of the headers (part 0) and of the lines
// (part 1), the separator and the fields of each.
class TfrmImportDocs : public ExchangeFileDialog
{
    Q_OBJECT
public:
    explicit TfrmImportDocs(QWidget *parent = nullptr)
        : ExchangeFileDialog(QStringLiteral("frmImportDocs"), Direction::Import,
                             {{QStringLiteral("заголовки документов"), QStringLiteral("H")},
                              {QStringLiteral("позиции документов"), QStringLiteral("L")}},
                             parent)
    {
        setWindowTitle(QStringLiteral("Импорт документов"));
        setHelpTopic(QStringLiteral("_main_window.htm"));
    }
};
