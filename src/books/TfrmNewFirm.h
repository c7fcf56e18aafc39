#pragma once

#include "common/TfrmNewItem.h"

class Session;

// One of the user's own firms: requisites, bank, VAT and sales kind.
class TfrmNewFirm : public TfrmNewItem
{
    Q_OBJECT
public:
    TfrmNewFirm(Session &session, DataSet &dataSet, bool isNew, QWidget *parent = nullptr);

protected:
    bool check() override;
};
