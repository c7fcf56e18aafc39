#pragma once

#include "RightsRowDialog.h"

class Session;

// "Права на складе": the access level of one warehouse row of a user, with
// the level's explanation.
class TfrmNewSDostup : public RightsRowDialog
{
    Q_OBJECT
public:
    TfrmNewSDostup(Session &session, DataSet &row, QWidget *parent = nullptr);
};
