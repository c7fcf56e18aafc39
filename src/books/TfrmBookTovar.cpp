/*
 * Goods book built on the tree book: it adds price recalculation and barcode printing to the
 * records' toolbar, and it supplies the goods card and the group defaults dialog. Both extra
 * commands need open, non-empty goods.
 */
#include "TfrmBookTovar.h"

#include "TfrmNewDefTovar.h"
#include "TfrmRecalcCena.h"

#include "catalogue/TfrmNewTovar.h"
#include "reports/GoodsLabelsPrint.h"
#include "shell/Session.h"

#include <QAction>
#include <QToolBar>

TfrmBookTovar::TfrmBookTovar(Session &session, WindowHost *host, QWidget *parent)
    : TfrmBookTT(session, std::make_unique<GoodsBookTable>(session), host, parent)
{
    toolBar()->addSeparator();
    toolBar()->addAction(actions().add("acRecalcCena", QStringLiteral("Перерассчитать цены"), {}, [this]() { recalculatePrices(); }));
    toolBar()->addAction(actions().add("acPrintBarcode", QStringLiteral("Печатать штрих-код"), {}, [this]() { printBarcodes(); }));
    // Run again now that the two commands exist, so their enabled state is right from the start.
    updateActions();
}

void TfrmBookTovar::recalculatePrices()
{
    table().requireRight();
    // The dialog gets the group lookup and the current group. The goods are read again only when
    // it is accepted.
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

void TfrmBookTovar::updateActions()
{
    TfrmBookTT::updateActions();
    const DataSet &goods = goodsTable().goods().goods;
    const bool any = goods.isActive() && !goods.isEmpty();
    if (QAction *recalc = action(QStringLiteral("acRecalcCena")))
        recalc->setEnabled(any && session().rights().mayOpenBook(1));
    if (QAction *print = action(QStringLiteral("acPrintBarcode")))
        print->setEnabled(any);
}

void TfrmBookTovar::printBarcodes()
{
    const DataSet &goods = goodsTable().goods().goods;
    if (!goods.isActive() || goods.isEmpty())
        return;
    // The print is logged before the labels are made.
    logEvent(27, QStringLiteral("\"Печать штрих-кода\"."));
    PrintGoodsLabels(session(), goods, this);
}
