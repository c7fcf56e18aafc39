#include "TfrmBookTovar.h"

#include "TfrmNewDefTovar.h"

#include "catalogue/TfrmNewTovar.h"

TfrmBookTovar::TfrmBookTovar(Session &session, WindowHost *host, QWidget *parent)
    : TfrmBookTT(session, std::make_unique<GoodsBookTable>(session), host, parent)
{
}

TfrmNewItem *TfrmBookTovar::makeDialog(bool isNew)
{
    return new TfrmNewTovar(session(), goodsTable().goods(), isNew, this);
}

QDialog *TfrmBookTovar::makeDefaultsDialog()
{
    return new TfrmNewDefTovar(session(), treeTable(), this);
}
