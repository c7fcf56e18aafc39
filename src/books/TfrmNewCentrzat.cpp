/*
 * Builds the cost centre form on the generic item dialog: three text rows bound to ID, NAME and
 * NAMEOTDEL, and all three are required by its check.
 */
#include "TfrmNewCentrzat.h"

#include "common/Language.h"
#include "common/RequiredFields.h"
#include "shell/Session.h"

TfrmNewCentrzat::TfrmNewCentrzat(Session &session, DataSet &dataSet, bool isNew, QWidget *parent)
    : TfrmNewItem(dataSet, isNew, parent)
{
    setObjectName(QStringLiteral("frmNewCentrzat"));
    setItemTitle(GetText(QStringLiteral("MLMSG_TERM_cost_center"), QStringLiteral("Центр затрат")));
    // Enter moves focus to the next field when the session's option says so.
    setEnterMovesFocus(session.TMyApplicationOptions.IF_GotoEnter);
    addLineEdit(QStringLiteral("Код"), QStringLiteral("ID"));
    addLineEdit(QStringLiteral("Наименование"), QStringLiteral("NAME"));
    addLineEdit(QStringLiteral("Наименование отдела"), QStringLiteral("NAMEOTDEL"));
}

// Unlike most item forms here, the department name is required along with the code and the name.
bool TfrmNewCentrzat::check()
{
    return CheckRequiredFields(dataSet(),
                               {{QStringLiteral("Код"), QStringLiteral("ID")},
                                {QStringLiteral("Наименование"), QStringLiteral("NAME")},
                                {QStringLiteral("Наименование отдела"), QStringLiteral("NAMEOTDEL")}},
                               this);
}
