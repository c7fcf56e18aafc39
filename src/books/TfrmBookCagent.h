#pragma once

#include "TfrmBookTT.h"

// The counterparties in their groups, with the group defaults of new ones.
class TfrmBookCagent : public TfrmBookTT
{
    Q_OBJECT
public:
    TfrmBookCagent(Session &session, WindowHost *host, QWidget *parent = nullptr);

protected:
    TfrmNewItem *makeDialog(bool isNew) override;
    QDialog *makeDefaultsDialog() override;
};
