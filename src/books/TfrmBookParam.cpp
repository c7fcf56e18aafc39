/*
 * Book window for goods parameter values, built from BookDefinition::parameters(book); records are
 * edited in TfrmNewParam over its rows.
 */
#include "TfrmBookParam.h"

#include "TfrmNewParam.h"

TfrmBookParam::TfrmBookParam(Session &session, const TMTBOOK &book, WindowHost *host, QWidget *parent)
    : TfrmBookTT(session, BookDefinition::parameters(book), host, parent)
{
}

TfrmNewItem *TfrmBookParam::makeDialog(bool isNew)
{
    return new TfrmNewParam(session(), table().rows(), isNew, this);
}
