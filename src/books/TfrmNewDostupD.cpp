#include "TfrmNewDostupD.h"

#include "common/Language.h"
#include "common/TFrameOkCancel.h"
#include "platform/dataui/FieldBinding.h"
#include "shell/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TfrmNewDostupD::TfrmNewDostupD(Session &session, DataSet &row, QWidget *parent)
    : QDialog(parent)
    , m_row(row)
{
    setObjectName(QStringLiteral("frmNewDostupD"));
    setWindowTitle(QStringLiteral("Права на операции с документами"));
    m_row.edit();
    auto *kind = new QLineEdit(m_row.field(QStringLiteral("KINDDOC_NAME"))->asString(), this);
    kind->setObjectName(QStringLiteral("edKindDoc"));
    kind->setReadOnly(true);
    auto *level = new QComboBox(this);
    level->setObjectName(QStringLiteral("cbDOSTUPD_ID"));
    new LookupComboBinding(&m_row, QStringLiteral("DOSTUPD_ID"), level, &session.DMDostup().cdsDostupDLU, QStringLiteral("ID"),
                           QStringLiteral("NAME"));

    m_operations = new QGroupBox(QStringLiteral("Доступны операции:"), this);
    m_operations->setObjectName(QStringLiteral("gbOperations"));
    auto *operations = new QVBoxLayout(m_operations);
    auto *view = new QCheckBox(QStringLiteral("Просмотр"), m_operations);
    view->setObjectName(QStringLiteral("chbView"));
    view->setChecked(true);
    view->setEnabled(false);
    operations->addWidget(view);
    const std::pair<const char *, const char *> flags[] = {
        {"Ввод", "INSRT_ENABLED"}, {"Редактирование", "EDIT_ENABLED"}, {"Удаление", "DELT_ENABLED"}};
    for (const auto &[caption, field] : flags) {
        auto *box = new QCheckBox(QString::fromUtf8(caption), m_operations);
        box->setObjectName(QStringLiteral("chb") + QLatin1String(field));
        new CheckBoxBinding(&m_row, QLatin1String(field), box);
        operations->addWidget(box);
    }
    // The operations show only at level 2; their values stay as they are.
    const auto follow = [this]() { m_operations->setVisible(m_row.field(QStringLiteral("DOSTUPD_ID"))->asInteger() == 2); };
    connect(&m_row, &DataSet::fieldValueChanged, this, follow);
    follow();

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Вид документа"), kind);
    form->addRow(QStringLiteral("Права"), level);
    auto *buttons = new TFrameOkCancel(this);
    connect(buttons, &TFrameOkCancel::okClicked, this, &QDialog::accept);
    connect(buttons, &TFrameOkCancel::cancelClicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_operations);
    layout->addWidget(buttons);
    TranslateForm(this);
}

void TfrmNewDostupD::done(int result)
{
    if (m_row.isEditing()) {
        if (result == QDialog::Accepted)
            m_row.post();
        else
            m_row.cancel();
    }
    QDialog::done(result);
}
