/*
 * Storage-places book built on the tree book. The dialog for the current place is chosen by the
 * row's level, and each dialog is given the name of the row's parent group.
 */
#include "TfrmBookSlocat.h"

#include "TfrmNewSlocat.h"

TfrmBookSlocat::TfrmBookSlocat(Session &session, const TMTBOOK &book, WindowHost *host, QWidget *parent)
    : TfrmBookTT(session, BookDefinition::storagePlaces(book), host, parent)
{
}

TfrmNewItem *TfrmBookSlocat::makeDialog(bool isNew)
{
    DataSet &places = table().rows();
    const int parentId = places.field(QStringLiteral("PARENT_ID"))->asInteger();
    const QString parentName = treeTable().groups().lookupValue({QStringLiteral("ID")}, {parentId}, QStringLiteral("NAME")).toString();
    // A row at level 1 gets the warehouse dialog. A row at any other level, such as 2 or 3, gets
    // the place dialog.
    if (places.field(QStringLiteral("LEVELI"))->asInteger() == 1)
        return new TfrmNewSklad(session(), places, parentName, isNew, this);
    return new TfrmNewSlocat(session(), places, parentName, isNew, this);
}
