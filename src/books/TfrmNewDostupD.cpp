/*
 * Edits one user's rights row for a document kind: the kind's name shown read-only, the level
 * chosen from the rights lookup, and below them the insert, edit and delete flags. The flags'
 * group is shown only while DOSTUPD_ID is 2. A handler on the row's field changes keeps it in
 * step, and it also runs once at build so the first view matches the row.
 */
#include "TfrmNewDostupD.h"

#include "common/Language.h"
#include "platform/dataui/FieldBinding.h"
#include "shell/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TfrmNewDostupD::TfrmNewDostupD(Session &session, DataSet &row, QWidget *parent)
    : RightsRowDialog(row, parent)
{
    setObjectName(QStringLiteral("frmNewDostupD"));
    setWindowTitle(QStringLiteral("Права на операции с документами"));
    // The name is copied once; the edit does not follow later changes of the row.
    auto *kind = new QLineEdit(row.field(QStringLiteral("KINDDOC_NAME"))->asString(), this);
    kind->setObjectName(QStringLiteral("edKindDoc"));
    kind->setReadOnly(true);
    auto *level = new QComboBox(this);
    level->setObjectName(QStringLiteral("cbDOSTUPD_ID"));
    new LookupComboBinding(&row, QStringLiteral("DOSTUPD_ID"), level, &session.DMDostup().cdsDostupDLU, QStringLiteral("ID"),
                           QStringLiteral("NAME"));
    form()->addRow(QStringLiteral("Вид документа"), kind);
    form()->addRow(QStringLiteral("Права"), level);

    auto *operations = new QGroupBox(QStringLiteral("Доступны операции:"), this);
    operations->setObjectName(QStringLiteral("gbOperations"));
    auto *boxes = new QVBoxLayout(operations);
    // Viewing is always offered here, so this box is ticked, locked and bound to no field.
    auto *view = new QCheckBox(QStringLiteral("Просмотр"), operations);
    view->setObjectName(QStringLiteral("chbView"));
    view->setChecked(true);
    view->setEnabled(false);
    boxes->addWidget(view);
    // Caption and field pairs; each box is bound to its flag and named "chb" plus the field name.
    const std::pair<const char *, const char *> flags[] = {
        {"Ввод", "INSRT_ENABLED"}, {"Редактирование", "EDIT_ENABLED"}, {"Удаление", "DELT_ENABLED"}};
    for (const auto &[caption, field] : flags) {
        auto *box = new QCheckBox(QString::fromUtf8(caption), operations);
        box->setObjectName(QStringLiteral("chb") + QLatin1String(field));
        new CheckBoxBinding(&row, QLatin1String(field), box);
        boxes->addWidget(box);
    }
    addBelow(operations);
    // The operations show only at level 2; their values stay as they are.
    const auto follow = [this, operations]() {
        // Reads the level from the row rather than from the combo, so a change made through any
        // binding counts.
        operations->setVisible(this->row().field(QStringLiteral("DOSTUPD_ID"))->asInteger() == 2);
    };
    // Every field change of the row re-runs the test, not only a change of DOSTUPD_ID.
    connect(&row, &DataSet::fieldValueChanged, this, follow);
    follow();
    TranslateForm(this);
}
