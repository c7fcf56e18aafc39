#pragma once

#include "PriceListText.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

// "Параметры вывода": how the price list is written as text.
class TfrmSelectPars : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSelectPars(QWidget *parent = nullptr);

    PriceListText::Options options() const;

    // "Вывести" refuses a separator that cannot be used, and stays open.
    void accept() override;

private:
    QLineEdit *m_separator;
    QCheckBox *m_header;
    QCheckBox *m_groupNames;
};
