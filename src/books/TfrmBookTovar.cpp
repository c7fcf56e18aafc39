#include "TfrmBookTovar.h"

#include "TfrmNewDefTovar.h"

#include "catalogue/TfrmNewTovar.h"
#include "reports/GoodsLabelsPrint.h"

#include <QAction>
#include <QToolBar>

TfrmBookTovar::TfrmBookTovar(Session &session, WindowHost *host, QWidget *parent)
    : TfrmBookTT(session, std::make_unique<GoodsBookTable>(session), host, parent)
{
    toolBar()->addSeparator();
    toolBar()->addAction(addBookAction("acPrintBarcode", QStringLiteral("Печатать штрих-код"), {}, [this]() { printBarcodes(); }));
    updateActions();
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
    if (QAction *print = action(QStringLiteral("acPrintBarcode"))) {
        const DataSet &goods = goodsTable().goods().goods;
        print->setEnabled(goods.isActive() && !goods.isEmpty());
    }
}

void TfrmBookTovar::printBarcodes()
{
    const DataSet &goods = goodsTable().goods().goods;
    if (!goods.isActive() || goods.isEmpty())
        return;
    logEvent(27, QStringLiteral("\"Печать штрих-кода\"."));
    PrintGoodsLabels(session(), goods, this);
}
