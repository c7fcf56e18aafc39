/*
 * Builds the counterparty edit form on the generic item dialog, binding each row to a field of the
 * tree book's record rows, and supplies the form's required-field test. The lookups draw their
 * choices from the session's data module and from the book's own group list, where groups are
 * shown by full path. Only the code and the name are demanded by the check.
 */
#include "TfrmNewCagent.h"

#include "TreeBookTable.h"

#include "common/Language.h"
#include "common/RequiredFields.h"
#include "shell/Session.h"

TfrmNewCagent::TfrmNewCagent(Session &session, TreeBookTable &book, bool isNew, QWidget *parent)
    : TfrmNewItem(book.rows(), isNew, parent)
{
    setObjectName(QStringLiteral("frmNewCagent"));
    setItemTitle(GetText(QStringLiteral("MLMSG_TERM_contractor"), QStringLiteral("Контрагент")));
    // The session option decides whether Enter moves to the next field.
    setEnterMovesFocus(session.TMyApplicationOptions.IF_GotoEnter);
    TDM &dm = session.DM();
    addLineEdit(QStringLiteral("Код"), QStringLiteral("ID"));
    addLineEdit(QStringLiteral("Наименование"), QStringLiteral("NAME"));
    addLookupCombo(QStringLiteral("Тип контрагента"), QStringLiteral("KIND_AG"), &dm.cdsKindCagent, QStringLiteral("ID"), QStringLiteral("NAME"));
    // The group is picked by its full path from the book's own lookup, while the record's GR_ID
    // receives the group's ID.
    addLookupCombo(QStringLiteral("Группа"), QStringLiteral("GR_ID"), &book.groupLookup(), QStringLiteral("ID"), QStringLiteral("FULLPATH"));
    // Caption and field pairs in display order; the loop below adds them as plain text edits
    // between the group row and the VAT rows.
    const std::pair<const char *, const char *> edits[] = {
        {"Адрес фактический", "ADRESFK"}, {"Адрес юридический", "ADRESUR"}, {"Телефон", "TELEFON"}, {"Комментарий", "COMMENT"},
        {"ИНН", "INN"}, {"КПП", "KPP"}, {"Банк", "NAME_BANK"}, {"БИК", "BIK"}, {"Расч. счет", "RSCHET"}, {"Кор. счет", "KSCHET"}};
    for (const auto &[caption, field] : edits)
        addLineEdit(QString::fromUtf8(caption), QLatin1String(field));
    addLookupCombo(QStringLiteral("Вид НДС"), QStringLiteral("NDSVAR"), &dm.cdsKindNdsLU, QStringLiteral("ID"), QStringLiteral("NAME"));
    addLineEdit(QStringLiteral("Ставка НДС"), QStringLiteral("STAVKANDS"));
    addLookupCombo(QStringLiteral("Реализация"), QStringLiteral("REALIZ_ID"), &dm.cdsKindRealiz, QStringLiteral("ID"), QStringLiteral("NAME"));
}

// Passes only when ID and NAME are both filled; each pair joins the caption the user knows with
// the field that is tested.
bool TfrmNewCagent::check()
{
    return CheckRequiredFields(dataSet(), {{QStringLiteral("Код"), QStringLiteral("ID")}, {QStringLiteral("Наименование"), QStringLiteral("NAME")}}, this);
}
