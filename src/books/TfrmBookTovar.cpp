#include "TfrmBookTovar.h"

#include "TfrmNewDefTovar.h"
#include "TfrmRecalcCena.h"

#include "catalogue/TfrmNewTovar.h"
#include "shell/Session.h"

#include <QAction>
#include <QToolBar>

TfrmBookTovar::TfrmBookTovar(Session &session, WindowHost *host, QWidget *parent)
    : TfrmBookTT(session, std::make_unique<GoodsBookTable>(session), host, parent)
{
    toolBar()->addSeparator();
    toolBar()->addAction(addBookAction("acRecalcCena", QStringLiteral("Перерассчитать цены"), {}, [this]() { recalculatePrices(); }));
}

void TfrmBookTovar::updateActions()
{
    TfrmBookTT::updateActions();
    if (QAction *recalc = action(QStringLiteral("acRecalcCena")))
        recalc->setEnabled(session().rights().mayOpenBook(1) && !table().rows().isEmpty());
}

void TfrmBookTovar::recalculatePrices()
{
    table().requireRight();
    TfrmRecalcCena dialog(session(), treeTable().groupLookup(), treeTable().currentGroupId(), this);
    if (dialog.exec() == QDialog::Accepted)
        table().reload();
}

TfrmNewItem *TfrmBookTovar::makeDialog(bool isNew)
{
    return new TfrmNewTovar(session(), goodsTable().goods(), isNew, this);
}

QDialog *TfrmBookTovar::makeDefaultsDialog()
{
    return new TfrmNewDefTovar(session(), treeTable(), this);
}
