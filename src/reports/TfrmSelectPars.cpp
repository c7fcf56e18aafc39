/*
 * Asks how the price list is written as text: the field separator, whether the header part is
 * written and whether group names are. options() reads the three inputs into
 * PriceListText::Options. accept() lets the dialog close only when PriceListText::separatorError
 * returns no error for the separator.
 */
#include "TfrmSelectPars.h"

#include "common/Language.h"
#include "platform/ui/MessageBoxApp.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSelectPars::TfrmSelectPars(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectPars"));
    setWindowTitle(QStringLiteral("Параметры вывода"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    // The separator starts as "*", and both boxes below start checked.
    m_separator = new QLineEdit(QStringLiteral("*"), this);
    m_separator->setObjectName(QStringLiteral("edRazd"));
    form->addRow(QStringLiteral("Разделитель полей"), m_separator);
    layout->addLayout(form);
    m_header = new QCheckBox(QStringLiteral("Выводить заголовочную часть"), this);
    m_header->setObjectName(QStringLiteral("chbHeader"));
    m_header->setChecked(true);
    m_groupNames = new QCheckBox(QStringLiteral("Выводить названия групп"), this);
    m_groupNames->setObjectName(QStringLiteral("chbGroups"));
    m_groupNames->setChecked(true);
    layout->addWidget(m_header);
    layout->addWidget(m_groupNames);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("Вывести"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Goes through the overridden accept(), so the separator is checked before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmSelectPars::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmSelectPars::reject);
    layout->addWidget(buttons);
    TranslateForm(this);
}

PriceListText::Options TfrmSelectPars::options() const
{
    PriceListText::Options options;
    options.separator = m_separator->text();
    options.header = m_header->isChecked();
    options.groupNames = m_groupNames->isChecked();
    return options;
}

void TfrmSelectPars::accept()
{
    // An empty error text means the separator is accepted.
    const QString error = PriceListText::separatorError(m_separator->text());
    if (!error.isEmpty()) {
        MessageBoxApp(error, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, this);
        // Focus goes back to the separator so the user can correct it at once.
        m_separator->setFocus();
        return;
    }
    QDialog::accept();
}
