#pragma once

#include "TfrmBookTT.h"

// The values of the goods parameters in their four categories.
class TfrmBookParam : public TfrmBookTT
{
    Q_OBJECT
public:
    TfrmBookParam(Session &session, const TMTBOOK &book, WindowHost *host, QWidget *parent = nullptr);

protected:
    TfrmNewItem *makeDialog(bool isNew) override;
};
