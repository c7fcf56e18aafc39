#pragma once

#include "TfrmBookTT.h"

// Warehouses and the places inside them: one tree in one table; places are
// made in the grid under the node the tree stands on.
class TfrmBookSlocat : public TfrmBookTT
{
    Q_OBJECT
public:
    TfrmBookSlocat(Session &session, const TMTBOOK &book, WindowHost *host, QWidget *parent = nullptr);

protected:
    TfrmNewItem *makeDialog(bool isNew) override;
};
