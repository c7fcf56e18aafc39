/*
 * Edits one row of a barcode dataset: the barcode itself and four parameter lookups, each bound
 * straight to a field of the current row. The caller puts that row into append or edit mode before
 * exec and posts or cancels it after. Ok runs confirm, which keeps the dialog open until the
 * required fields are filled and GoodsRecord::barcodeProblem accepts the code.
 */
#include "TfrmNewBarcode.h"

#include "GoodsRecord.h"

#include "common/Language.h"
#include "common/RequiredFields.h"
#include "platform/data/DataSet.h"
#include "platform/dataui/FieldBinding.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Session.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmNewBarcode::TfrmNewBarcode(Session &session, DataSet &barcodes, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_barcodes(barcodes)
{
    setObjectName(QStringLiteral("frmNewBarcode"));
    auto *form = new QFormLayout;
    auto *code = new QLineEdit(this);
    code->setObjectName(QStringLiteral("edBARCODE"));
    // The length limit applies only when EAN checking is on with a positive length. Otherwise the
    // edit keeps QLineEdit's own limit.
    if (session.UchetOptions.TOVAR_EANCHECK && session.UchetOptions.TOVAR_EANLEN > 0)
        code->setMaxLength(session.UchetOptions.TOVAR_EANLEN);
    new LineEditBinding(&barcodes, QStringLiteral("BARCODE"), code);
    form->addRow(QStringLiteral("Штрихкод"), code);
    // Index n-1 of this table is the lookup list for field PARAMn_ID, so the order must stay 1 to
    // 4.
    DataSet *lists[] = {&session.DM().cdsParam1LU, &session.DM().cdsParam2LU, &session.DM().cdsParam3LU, &session.DM().cdsParam4LU};
    for (int n = 1; n <= 4; ++n) {
        auto *combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("cbPARAM%1_ID").arg(n));
        new LookupComboBinding(&barcodes, QStringLiteral("PARAM%1_ID").arg(n), combo, lists[n - 1], QStringLiteral("ID"),
                               QStringLiteral("NAME"));
        // Each row caption is the configured parameter name, not a fixed text.
        form->addRow(session.UchetOptions.ParamCaption[n - 1], combo);
        // The label created by addRow gets the name lbParamN so it can be found later.
        form->labelForField(combo)->setObjectName(QStringLiteral("lbParam%1").arg(n));
    }
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    m_ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    // Ok goes to confirm instead of straight to accept, so that an invalid row never closes the
    // dialog as accepted.
    connect(m_ok, &QPushButton::clicked, this, &TfrmNewBarcode::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void TfrmNewBarcode::confirm()
{
    // Runs before the checks, which read the dataset fields rather than the editors.
    CommitTypedText(this);
    // The database keeps the third parameter optional only.
    QList<RequiredField> required{{QStringLiteral("Штрихкод"), QStringLiteral("BARCODE")}};
    // Parameters 1, 2 and 4 are required; PARAM3_ID is left out of the list.
    for (int n : {1, 2, 4})
        required << RequiredField{m_session.UchetOptions.ParamCaption[n - 1], QStringLiteral("PARAM%1_ID").arg(n)};
    // CheckRequiredFields returning false leaves the dialog open. Here that means a blank barcode
    // or a blank parameter among 1, 2 and 4.
    if (!CheckRequiredFields(m_barcodes, required, this))
        return;
    // An empty string means the code passes the length and EAN rules in the options. Any other
    // text is the message to show.
    const QString problem = GoodsRecord::barcodeProblem(m_barcodes.field(QStringLiteral("BARCODE"))->asString(), m_session.UchetOptions);
    if (!problem.isEmpty()) {
        MessageBoxApp(problem, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
        return;
    }
    // Only accepts; posting the row is the caller's job.
    accept();
}
