/*
 * Edits one row of GoodsRecord's component dataset: which goods, its unit and its quantity. The
 * goods can be set from either of two combos or from the goods picker. The caller appends or opens
 * the row before exec, sets NewComponent, and afterwards posts or cancels the row. confirm closes
 * with accept only when the required fields are set, the goods is not the assembly itself, and a
 * new component does not repeat one already listed. For a repeated component it rejects, leaving
 * DuplicateFound and DuplicateTovarId for the caller to move to the existing row.
 */
#include "TfrmNewSborka.h"

#include "GoodsRecord.h"
#include "TfrmTovarSelect.h"

#include "common/Language.h"
#include "common/RequiredFields.h"
#include "platform/dataui/FieldBinding.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Session.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmNewSborka::TfrmNewSborka(Session &session, GoodsRecord &record, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_record(record)
{
    setObjectName(QStringLiteral("frmNewSborka"));
    // Every binding below writes to the current row of this dataset, which the caller has already
    // put in append or edit mode.
    DataSet &components = record.components;
    TDM &dm = session.DM();
    auto *form = new QFormLayout;
    // Both goods combos are bound to the same TOVAR_ID field and differ only in the list column
    // shown. Picking an article therefore also changes the name combo, and the reverse.
    const auto goodsCombo = [&](const char *name, const QString &listField) {
        auto *combo = new QComboBox(this);
        combo->setObjectName(QLatin1String(name));
        // The combo's name becomes its objectName, for example cbTOVAR_NAME.
        new LookupComboBinding(&components, QStringLiteral("TOVAR_ID"), combo, &dm.cdsTovarLU, QStringLiteral("ID"), listField);
        return combo;
    };
    auto *byName = new QHBoxLayout;
    byName->addWidget(goodsCombo("cbTOVAR_NAME", QStringLiteral("NAME")), 1);
    auto *pick = new QPushButton(QStringLiteral("..."), this);
    pick->setObjectName(QStringLiteral("btnSelTovar"));
    // The picker button sits beside the name combo and runs pickGoods.
    connect(pick, &QPushButton::clicked, this, &TfrmNewSborka::pickGoods);
    byName->addWidget(pick);
    form->addRow(QStringLiteral("Наименование"), byName);
    form->addRow(QStringLiteral("Артикул"), goodsCombo("cbTOVAR_ARTIKUL", QStringLiteral("ARTIKUL")));
    auto *unit = new QComboBox(this);
    unit->setObjectName(QStringLiteral("cbEDIZM_ID"));
    new LookupComboBinding(&components, QStringLiteral("EDIZM_ID"), unit, &dm.cdsEdizmLU, QStringLiteral("ID"), QStringLiteral("NAME"));
    form->addRow(QStringLiteral("Ед. изм."), unit);
    auto *quantity = new QLineEdit(this);
    quantity->setObjectName(QStringLiteral("edKOLVO"));
    new LineEditBinding(&components, QStringLiteral("KOLVO"), quantity);
    form->addRow(QStringLiteral("Кол-во"), quantity);

    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    m_ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    // Ok runs confirm rather than accept, so the checks decide whether the dialog closes accepted.
    connect(m_ok, &QPushButton::clicked, this, &TfrmNewSborka::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void TfrmNewSborka::showEvent(QShowEvent *event)
{
    // The duplicate report is cleared on each show so a reused dialog does not carry an earlier
    // result.
    DuplicateFound = false;
    DuplicateTovarId = -1;
    QDialog::showEvent(event);
}

void TfrmNewSborka::pickGoods()
{
    DataSet &components = m_record.components;
    TfrmTovarSelect picker(m_session, this);
    picker.ModeNalich = false;
    picker.InclUslugi = false;
    // A null TOVAR_ID is passed to the picker as -1, meaning no preselected goods.
    picker.TovarID = components.field(QStringLiteral("TOVAR_ID"))->isNull() ? -1 : components.field(QStringLiteral("TOVAR_ID"))->asInteger();
    // When goods are already chosen, the picker opens on that goods' group, found through GR_ID in
    // the goods lookup list. Otherwise GroupID is -1.
    picker.GroupID = picker.TovarID < 0
                         ? -1
                         : m_session.DM().cdsTovarLU.lookupValue({QStringLiteral("ID")}, {picker.TovarID}, QStringLiteral("GR_ID")).toInt();
    // Cancelling the picker, or accepting it with no goods chosen, leaves the row unchanged.
    if (picker.exec() != QDialog::Accepted || picker.TovarID < 0)
        return;
    // The row may have been posted since it was opened, so it is reopened before the value is set.
    if (!components.isEditing())
        components.edit();
    components.setValue(QStringLiteral("TOVAR_ID"), picker.TovarID); // the unit follows
    // Quantity is the next field to fill once the goods is known, so focus moves there.
    if (auto *quantity = findChild<QLineEdit *>(QStringLiteral("edKOLVO")))
        quantity->setFocus();
}

void TfrmNewSborka::confirm()
{
    // Moves any typed but unsaved editor text into the row before the row is checked.
    CommitTypedText(this);
    DataSet &components = m_record.components;
    if (!CheckRequiredFields(components,
                             {{QStringLiteral("Наименование"), QStringLiteral("TOVAR_ID")},
                              {QStringLiteral("Количество"), QStringLiteral("KOLVO")},
                              {QStringLiteral("Единица измерения"), QStringLiteral("EDIZM_ID")}},
                             this))
        return;
    // The required-field check above ensures TOVAR_ID is set, so reading it as an integer here is
    // meaningful.
    const int tovarId = components.field(QStringLiteral("TOVAR_ID"))->asInteger();
    // An assembly made of itself would never end.
    if (tovarId == m_record.goods.field(QStringLiteral("ID"))->asInteger()) {
        MessageBoxApp(QStringLiteral("Товар не может входить в собственную сборку."), QMessageBox::Ok, QMessageBox::Warning,
                      QMessageBox::NoButton, this);
        return;
    }
    // Only added components are checked for repeats. Editing an existing row to another goods
    // skips this test.
    if (NewComponent && m_record.hasOtherComponent(tovarId)) {
        MessageBoxApp(GetText(QStringLiteral("MLMSG_this_component_is_already_present_in_the_assembly"),
                              QStringLiteral("Такое комплектующее уже присутствует в сборке.")),
                      QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
        // The dialog rejects instead of staying open. The caller then cancels the appended row and
        // moves to the existing one using DuplicateTovarId.
        DuplicateFound = true;
        DuplicateTovarId = tovarId;
        reject();
        return;
    }
    accept();
}
