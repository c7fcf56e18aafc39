#pragma once

#include "RightsRowDialog.h"

class Session;

// "Права на операции с документами": the level of one document kind of a
// user and, at level 2, the operations allowed.
class TfrmNewDostupD : public RightsRowDialog
{
    Q_OBJECT
public:
    TfrmNewDostupD(Session &session, DataSet &row, QWidget *parent = nullptr);
};
