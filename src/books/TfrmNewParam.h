#pragma once

#include "common/TfrmNewItem.h"

class Session;

// A goods parameter value (a size, a colour ...): its number in the category and its name.
class TfrmNewParam : public TfrmNewItem
{
    Q_OBJECT
public:
    TfrmNewParam(Session &session, DataSet &parameters, bool isNew, QWidget *parent = nullptr);

protected:
    bool check() override;
};
