#pragma once

#include "DocumentEditor.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// A short line entry: goods, unit, quantity and price of the current row of a
// document's lines or components. The arithmetic of the line follows from
// the fields typed.
class TfrmLineQuick : public QDialog
{
    Q_OBJECT

public:
    TfrmLineQuick(DocumentEditor &editor, DocumentEditor::LineTarget target, bool adding, QWidget *parent = nullptr);

    DocumentEditor::LineDialogResult run();

private:
    bool store();

    DocumentEditor &m_editor;
    DataSet &m_lines;
    QString m_priceField;
    DocumentEditor::LineDialogResult m_result = DocumentEditor::LineDialogResult::Cancel;
    QComboBox *m_goods = nullptr;
    QComboBox *m_unit = nullptr;
    QLineEdit *m_quantity = nullptr;
    QLineEdit *m_price = nullptr;
};
