#pragma once

#include "TfrmImage2.h"

class DataSet;

// The picture of the current goods of a goods dataset (IMAGE), titled
// "Изображение: " and the goods' name.
class TfrmImage : public TfrmImage2
{
    Q_OBJECT
public:
    explicit TfrmImage(DataSet &goods, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    DataSet &m_goods;
};
