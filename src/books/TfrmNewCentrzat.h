#pragma once

#include "common/TfrmNewItem.h"

class Session;

// A cost centre: code, name and the department's name.
class TfrmNewCentrzat : public TfrmNewItem
{
    Q_OBJECT
public:
    TfrmNewCentrzat(Session &session, DataSet &dataSet, bool isNew, QWidget *parent = nullptr);

protected:
    bool check() override;
};
