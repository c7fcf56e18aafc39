#include "TfrmNewCategory.h"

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
    new LineEditBinding(&categories, QStringLiteral("NAME"), m_name);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Наименование категории"), m_name);
    auto *save = new QPushButton(QStringLiteral("Сохранить"), this);
    save->setObjectName(QStringLiteral("btnOk"));
    save->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(save, &QPushButton::clicked, this, &TfrmNewCategory::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    TranslateForm(this);
}

void TfrmNewCategory::accept()
{
    emit m_name->editingFinished();
    if (!CheckRequiredFields(m_categories, {{QStringLiteral("Наименование категории"), QStringLiteral("NAME")}}, this))
        return;
    QDialog::accept();
}
