#pragma once

#include "common/TfrmNewItem.h"

class Session;
class TreeBookTable;

// A counterparty: name, kind, group, addresses, tax numbers, bank, VAT and
// the sale price variant for sales to it.
class TfrmNewCagent : public TfrmNewItem
{
    Q_OBJECT
public:
    TfrmNewCagent(Session &session, TreeBookTable &book, bool isNew, QWidget *parent = nullptr);

protected:
    bool check() override;
};
