/*
 * Builds the form of one of the user's firms on the generic item dialog: twelve text rows from a
 * caption and field table, then VAT kind, VAT rate and sales kind, with the lookups taken from the
 * session's data module. Its check demands only the code and the name.
 */
#include "TfrmNewFirm.h"

#include "common/Language.h"
#include "common/RequiredFields.h"
#include "shell/Session.h"

TfrmNewFirm::TfrmNewFirm(Session &session, DataSet &dataSet, bool isNew, QWidget *parent)
    : TfrmNewItem(dataSet, isNew, parent)
{
    setObjectName(QStringLiteral("frmNewFirm"));
    setItemTitle(GetText(QStringLiteral("MLMSG_TERM_firm"), QStringLiteral("Фирма")));
    setEnterMovesFocus(session.TMyApplicationOptions.IF_GotoEnter);
    // Table order is display order, starting with the code and the name.
    const std::pair<const char *, const char *> edits[] = {
        {"Код", "ID"}, {"Наименование", "NAME"}, {"Адрес фактический", "ADRESFK"}, {"Адрес юридический", "ADRESUR"},
        {"Телефон", "TELEFON"}, {"Комментарий", "COMMENT"}, {"ИНН", "INN"}, {"КПП", "KPP"}, {"Банк", "NAME_BANK"},
        {"БИК", "BIK"}, {"Расч. счет", "RSCHET"}, {"Кор. счет", "KSCHET"}};
    for (const auto &[caption, field] : edits)
        addLineEdit(QString::fromUtf8(caption), QLatin1String(field));
    addLookupCombo(QStringLiteral("Вид НДС"), QStringLiteral("NDSVAR"), &session.DM().cdsKindNdsLU, QStringLiteral("ID"), QStringLiteral("NAME"));
    addLineEdit(QStringLiteral("Ставка НДС"), QStringLiteral("STAVKANDS"));
    addLookupCombo(QStringLiteral("Реализация"), QStringLiteral("REALIZ_ID"), &session.DM().cdsKindRealiz, QStringLiteral("ID"), QStringLiteral("NAME"));
}

// Requisites, bank data and VAT may stay empty; only ID and NAME are tested.
bool TfrmNewFirm::check()
{
    return CheckRequiredFields(dataSet(), {{QStringLiteral("Код"), QStringLiteral("ID")}, {QStringLiteral("Наименование"), QStringLiteral("NAME")}}, this);
}
