#pragma once

#include "common/TfrmNewItem.h"

class Session;

// A unit of measure: its code, name, OKEI code and full name.
class TfrmNewEdizm : public TfrmNewItem
{
    Q_OBJECT
public:
    TfrmNewEdizm(Session &session, DataSet &dataSet, bool isNew, QWidget *parent = nullptr);

protected:
    bool check() override;
};
