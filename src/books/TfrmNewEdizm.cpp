/*
 * Builds the unit-of-measure form on the generic item dialog: four text rows bound to ID, NAME,
 * OKEI_KOD and FULLNAME.
 */
#include "TfrmNewEdizm.h"

#include "common/Language.h"
#include "common/RequiredFields.h"
#include "shell/Session.h"

TfrmNewEdizm::TfrmNewEdizm(Session &session, DataSet &dataSet, bool isNew, QWidget *parent)
    : TfrmNewItem(dataSet, isNew, parent)
{
    setObjectName(QStringLiteral("frmNewEdizm"));
    setItemTitle(GetText(QStringLiteral("MLMSG_TERM_measure_unit"), QStringLiteral("Единица измерения")));
    setEnterMovesFocus(session.TMyApplicationOptions.IF_GotoEnter);
    addLineEdit(QStringLiteral("Код"), QStringLiteral("ID"));
    addLineEdit(QStringLiteral("Наименование"), QStringLiteral("NAME"));
    addLineEdit(QStringLiteral("Код ОКЕИ"), QStringLiteral("OKEI_KOD"));
    addLineEdit(QStringLiteral("Полное наименование"), QStringLiteral("FULLNAME"));
}

// Only the code and the name are required; the OKEI code and the full name may stay blank.
bool TfrmNewEdizm::check()
{
    return CheckRequiredFields(dataSet(), {{QStringLiteral("Код"), QStringLiteral("ID")}, {QStringLiteral("Наименование"), QStringLiteral("NAME")}}, this);
}
