#pragma once

#include "common/ExchangeFileDialog.h"

// "Экспорт документов": the files of the headers (part 0) and of the lines
// (part 1), the separator and the fields of each.
class TfrmExportDocs : public ExchangeFileDialog
{
    Q_OBJECT
public:
    explicit TfrmExportDocs(QWidget *parent = nullptr)
        : ExchangeFileDialog(QStringLiteral("frmExportDocs"), Direction::Export,
                             {{QStringLiteral("заголовки документов"), QStringLiteral("H")},
                              {QStringLiteral("позиции документов"), QStringLiteral("L")}},
                             parent)
    {
        setWindowTitle(QStringLiteral("Экспорт документов"));
        setHelpTopic(QStringLiteral("_main_window.htm"));
    }
};
