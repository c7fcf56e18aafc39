/*
 * Counterparty book window over a tree table. The constructor adds three lookup fields, so the
 * grid shows names for the kind, VAT and realization codes; the record and defaults dialogs are
 * both built over the same tree table.
 */
#include "TfrmBookCagent.h"

#include "TfrmNewCagent.h"
#include "TfrmNewDefCagent.h"

#include "shell/Session.h"

TfrmBookCagent::TfrmBookCagent(Session &session, WindowHost *host, QWidget *parent)
    : TfrmBookTT(session, BookDefinition::counterparties(), host, parent)
{
    // The names the grid shows beside the codes.
    DataSet &rows = table().rows();
    TDM &dm = session.DM();
    // Each lookup takes NAME from the session list row whose ID equals the row's code field, for
    // example KIND_AG against cdsKindCagent.
    rows.addLookupField(QStringLiteral("KINDCAGENT_NAME"), FieldType::String, 40, &dm.cdsKindCagent, QStringLiteral("KIND_AG"),
                        QStringLiteral("ID"), QStringLiteral("NAME"))->setDisplayLabel(QStringLiteral("Тип контрагента"));
    rows.addLookupField(QStringLiteral("NDSVAR_NAME"), FieldType::String, 40, &dm.cdsKindNdsLU, QStringLiteral("NDSVAR"),
                        QStringLiteral("ID"), QStringLiteral("NAME"))->setDisplayLabel(QStringLiteral("Вид НДС"));
    rows.addLookupField(QStringLiteral("REALIZ_NAME"), FieldType::String, 40, &dm.cdsKindRealiz, QStringLiteral("REALIZ_ID"),
                        QStringLiteral("ID"), QStringLiteral("NAME"))->setDisplayLabel(QStringLiteral("Реализация"));
}

TfrmNewItem *TfrmBookCagent::makeDialog(bool isNew)
{
    return new TfrmNewCagent(session(), treeTable(), isNew, this);
}

QDialog *TfrmBookCagent::makeDefaultsDialog()
{
    return new TfrmNewDefCagent(session(), treeTable(), this);
}
