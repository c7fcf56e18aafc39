/*
 * Users book: the flat book on the users' definition, with the user form as its record dialog over
 * the book's rows.
 */
#include "TfrmBookUser.h"

#include "TfrmNewUser.h"

TfrmBookUser::TfrmBookUser(Session &session, WindowHost *host, QWidget *parent)
    : TfrmBookSimple(session, BookDefinition::users(), host, parent)
{
}

TfrmNewItem *TfrmBookUser::makeDialog(bool isNew)
{
    return new TfrmNewUser(session(), table().rows(), isNew, this);
}
