#pragma once

#include "GoodsBookTable.h"
#include "TfrmBookTT.h"

// The goods in their groups, with the goods card, the group defaults of new
// goods pushed down the tree, price recalculation and barcode labels.
class TfrmBookTovar : public TfrmBookTT
{
    Q_OBJECT
public:
    TfrmBookTovar(Session &session, WindowHost *host, QWidget *parent = nullptr);

    GoodsBookTable &goodsTable() { return static_cast<GoodsBookTable &>(table()); }

protected:
    TfrmNewItem *makeDialog(bool isNew) override;
    void updateActions() override;
    QDialog *makeDefaultsDialog() override;

private:
    void recalculatePrices();
    void printBarcodes();
};
