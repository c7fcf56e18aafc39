/*
 * Builds the goods parameter value form on the generic item dialog: a code bound to PAR_ID and a
 * name bound to NAME, both required by its check.
 */
#include "TfrmNewParam.h"

#include "common/Language.h"
#include "common/RequiredFields.h"
#include "shell/Session.h"

TfrmNewParam::TfrmNewParam(Session &session, DataSet &parameters, bool isNew, QWidget *parent)
    : TfrmNewItem(parameters, isNew, parent)
{
    setObjectName(QStringLiteral("frmNewParam"));
    setItemTitle(GetText(QStringLiteral("MLMSG_TERM_goods_parameter"), QStringLiteral("Параметр товара")));
    setEnterMovesFocus(session.TMyApplicationOptions.IF_GotoEnter);
    addLineEdit(QStringLiteral("Код"), QStringLiteral("PAR_ID"));
    addLineEdit(QStringLiteral("Наименование"), QStringLiteral("NAME"));
}

// Tests PAR_ID, not ID, under the "Код" caption.
bool TfrmNewParam::check()
{
    return CheckRequiredFields(dataSet(), {{QStringLiteral("Код"), QStringLiteral("PAR_ID")}, {QStringLiteral("Наименование"), QStringLiteral("NAME")}}, this);
}
