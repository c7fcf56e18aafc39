#pragma once

#include "GroupDefaultsDialog.h"

// The defaults of a counterparty group: name, kind, VAT and sales kind.
class TfrmNewDefCagent : public GroupDefaultsDialog
{
    Q_OBJECT
public:
    TfrmNewDefCagent(Session &session, TreeBookTable &book, QWidget *parent = nullptr);
};
