/*
 * Sets up the counterparty group defaults: a single "Основное" tab whose rows are made by the base
 * dialog's helpers on that tab. The base gets the counterparty push built from the session
 * database and the text about changing the group's counterparties.
 */
#include "TfrmNewDefCagent.h"

#include "common/Language.h"
#include "shell/Session.h"

#include <QFormLayout>

TfrmNewDefCagent::TfrmNewDefCagent(Session &session, TreeBookTable &book, QWidget *parent)
    : GroupDefaultsDialog(session, book, DefaultsPush::counterparties(session.database()),
                          QStringLiteral("Изменить значения для контрагентов, входящих в данную группу"), parent)
{
    setObjectName(QStringLiteral("frmNewDefCagent"));
    QFormLayout *form = addPage("tsMain", QStringLiteral("Основное"));
    // The helpers need the page widget the form sits on, which is the layout's parent after
    // addPage.
    QWidget *page = form->parentWidget();
    TDM &dm = session.DM();
    form->addRow(QStringLiteral("Наименование"), lineEdit(page, "NAME"));
    form->addRow(QStringLiteral("Тип контрагента"), lookup(page, "KIND_AG", &dm.cdsKindCagent));
    form->addRow(QStringLiteral("Вид НДС"), lookup(page, "NDSVAR", &dm.cdsKindNdsLU));
    form->addRow(QStringLiteral("Ставка НДС"), lineEdit(page, "STAVKANDS"));
    form->addRow(QStringLiteral("Реализация"), lookup(page, "REALIZ_ID", &dm.cdsKindRealiz));
    // Translation runs last so that it reaches every row added above.
    TranslateForm(this);
}
