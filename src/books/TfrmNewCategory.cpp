/*
 * Edits the name of the current category row in a small dialog whose single line edit is bound to
 * NAME of the given data set. Accepting first pushes typed text into the record, then keeps the
 * dialog open while the name is blank.
 */
#include "TfrmNewCategory.h"

#include "common/DialogButtons.h"
#include "common/Language.h"
#include "common/RequiredFields.h"
#include "platform/data/DataSet.h"
#include "platform/dataui/FieldBinding.h"
#include "platform/ui/MessageBoxApp.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmNewCategory::TfrmNewCategory(DataSet &categories, QWidget *parent)
    : QDialog(parent)
    , m_categories(categories)
{
    setObjectName(QStringLiteral("frmNewCategory"));
    setWindowTitle(QStringLiteral("Редактирование группы"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edNAME"));
    // The binding carries text between the edit and the current row's NAME; nothing here keeps a
    // pointer to it.
    new LineEditBinding(&categories, QStringLiteral("NAME"), m_name);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Наименование категории"), m_name);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(AcceptCancelButtons(this, QStringLiteral("Сохранить")));
    TranslateForm(this);
}

void TfrmNewCategory::accept()
{
    // Text still in the edit may not yet be in the record; committing it first lets the check see
    // what the user typed.
    CommitTypedText(this);
    // On a blank name the dialog stays open.
    if (!CheckRequiredFields(m_categories, {{QStringLiteral("Наименование категории"), QStringLiteral("NAME")}}, this))
        return;
    QDialog::accept();
}
