#pragma once

#include "common/TfrmNewItem.h"

class Session;

// An employee: personnel number, name, position and passport.
class TfrmNewSotrud : public TfrmNewItem
{
    Q_OBJECT
public:
    TfrmNewSotrud(Session &session, DataSet &dataSet, bool isNew, QWidget *parent = nullptr);

protected:
    bool check() override;
};
