/*
 * Edits a goods group's name and parent, with both editors bound to the current record of the
 * groups dataset. The parent is picked from a second dataset by ID and shown by FULLPATH. When the
 * record's PARENT_ID is -1, showEvent disables both editors. accept runs GoodsGroupProblems and
 * closes only when it reports nothing.
 */
#include "TfrmNewGroup.h"

#include "GoodsGroupCheck.h"

#include "common/DialogButtons.h"
#include "common/RequiredFields.h"
#include "platform/data/DataSet.h"
#include "platform/dataui/FieldBinding.h"
#include "platform/ui/MessageBoxApp.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmNewGroup::TfrmNewGroup(DataSet &groups, DataSet &groupList, QWidget *parent)
    : QDialog(parent)
    , m_groups(groups)
{
    setObjectName(QStringLiteral("frmNewGroup"));
    setWindowTitle(QStringLiteral("Новая группа"));
    auto *box = new QGroupBox(QStringLiteral("Группа"), this);
    auto *form = new QFormLayout(box);
    m_name = new QLineEdit(box);
    m_name->setObjectName(QStringLiteral("edNAME"));
    new LineEditBinding(&groups, QStringLiteral("NAME"), m_name);
    form->addRow(QStringLiteral("Наименование группы"), m_name);
    m_parent = new QComboBox(box);
    m_parent->setObjectName(QStringLiteral("cbPARENT_ID"));
    // The lookup writes the chosen row's ID into PARENT_ID and shows that row's FULLPATH.
    new LookupComboBinding(&groups, QStringLiteral("PARENT_ID"), m_parent, &groupList, QStringLiteral("ID"), QStringLiteral("FULLPATH"));
    form->addRow(QStringLiteral("Родительская группа"), m_parent);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(AcceptCancelButtons(this, QStringLiteral("Сохранить")));
}

void TfrmNewGroup::showEvent(QShowEvent *event)
{
    // The base show runs first, so the enable and focus changes below apply to a visible dialog.
    QDialog::showEvent(event);
    const Field *parent = m_groups.findField(QStringLiteral("PARENT_ID"));
    // A missing PARENT_ID field or a null value counts as not root; only an explicit -1 marks the
    // root group.
    const bool root = parent && !parent->isNull() && parent->asInteger() == -1;
    m_name->setEnabled(!root);
    m_parent->setEnabled(!root);
    // Focus goes to the name only when it is enabled, because a disabled widget cannot take focus.
    if (!root)
        m_name->setFocus();
}

void TfrmNewGroup::accept()
{
    CommitTypedText(this);
    // Each entry names a field that needs attention. FillInFieldsMessage joins them into one
    // warning.
    const QStringList problems = GoodsGroupProblems(m_groups);
    if (!problems.isEmpty()) {
        MessageBoxApp(FillInFieldsMessage(problems), QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
        return;
    }
    // Any accept() on this dialog passes these checks before it closes.
    QDialog::accept();
}
