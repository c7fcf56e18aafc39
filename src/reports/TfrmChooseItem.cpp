/*
 * A dialog for choosing all items of a list or one item, plus a grouping box when the kind allows
 * it. The owner fills the combo with fill, presets it with setChoice and, after OK, reads the
 * result with choice. accept refuses OK when "one item" is chosen but the list has no current
 * entry. Toggling "all" switches between the list and the "<all>" label.
 */
#include "TfrmChooseItem.h"

#include "common/Language.h"
#include "common/ListFill.h"
#include "common/TFrameOkCancel.h"
#include "platform/data/DataSet.h"
#include "platform/ui/MessageBoxApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmChooseItem::TfrmChooseItem(const ItemPanelKind &kind, QWidget *parent)
    : QDialog(parent)
    , m_kind(kind)
{
    setObjectName(QString::fromLatin1(kind.dialogName));
    setWindowTitle(QString::fromUtf8(kind.dialogCaption));
    m_all = new QRadioButton(QStringLiteral("Все"), this);
    m_all->setObjectName(QStringLiteral("rbAll"));
    // Checked before showChosenInput runs at the end of the constructor, so the dialog opens
    // showing the label, not the list.
    m_all->setChecked(true);
    m_item = new QRadioButton(QString::fromUtf8(kind.itemCaption), this);
    m_item->setObjectName(QStringLiteral("rbOne"));
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("cbList"));
    m_list->setMinimumWidth(260);
    m_allLabel = new QLabel(QLatin1Char('<') + QString::fromUtf8(kind.allText) + QLatin1Char('>'), this);
    m_allLabel->setObjectName(QStringLiteral("lbAll"));
    auto *grid = new QGridLayout;
    grid->addWidget(m_all, 0, 0);
    grid->addWidget(m_allLabel, 0, 1);
    grid->addWidget(m_item, 1, 0);
    grid->addWidget(m_list, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    if (kind.grouping) {
        m_grouping = new QCheckBox(QStringLiteral("Группировать"), this);
        m_grouping->setObjectName(QStringLiteral("chbGroup"));
        layout->addWidget(m_grouping);
    }
    auto *buttons = new TFrameOkCancel(this);
    layout->addWidget(buttons);
    connect(buttons, &TFrameOkCancel::okClicked, this, &TfrmChooseItem::accept);
    connect(buttons, &TFrameOkCancel::cancelClicked, this, &QDialog::reject);
    connect(m_all, &QRadioButton::toggled, this, &TfrmChooseItem::showChosenInput);
    showChosenInput();
    TranslateForm(this);
}

void TfrmChooseItem::fill(const DataSet &list, bool showId)
{
    m_list->clear();
    // The clear drops any earlier fill, and an inactive dataset leaves the list empty.
    if (list.isActive())
        FillComboBox(m_list, list, QString::fromLatin1(m_kind.textField), true, showId);
}

void TfrmChooseItem::setChoice(const ItemChoice &choice)
{
    (choice.Mode == 2 ? m_item : m_all)->setChecked(true);
    // The saved item is selected only while the list still holds its id; otherwise the list stands
    // on its first entry, as in mode 1.
    if (choice.Mode == 2 && ItemIndexOfId(m_list, choice.SelId) >= 0)
        SelectId(m_list, choice.SelId);
    else if (m_list->count() > 0)
        m_list->setCurrentIndex(0);
    if (m_grouping)
        m_grouping->setChecked(choice.Grouped);
}

ItemChoice TfrmChooseItem::choice() const
{
    ItemChoice choice(m_kind);
    // If neither radio is checked, the mode is -1 and the caption is empty.
    choice.Mode = m_item->isChecked() ? 2 : m_all->isChecked() ? 1 : -1;
    choice.ModeCaption = m_item->isChecked() ? m_item->text() : m_all->isChecked() ? m_all->text() : QString();
    // The list's item is kept whatever the mode: it is where the list stands next time.
    choice.SelId = m_list->currentIndex() >= 0 ? SelectedId(m_list) : -1;
    choice.SelName = m_list->currentText();
    // Grouped is false for kinds built without the grouping box.
    choice.Grouped = m_grouping && m_grouping->isChecked();
    return choice;
}

void TfrmChooseItem::accept()
{
    // Example: choosing one item while the list is empty shows a warning made of the dialog
    // caption plus a period, and the dialog stays open.
    if (m_item->isChecked() && m_list->currentIndex() < 0) {
        MessageBoxApp(QString::fromUtf8(m_kind.dialogCaption) + QLatin1Char('.'), QMessageBox::Ok, QMessageBox::Warning,
                      QMessageBox::NoButton, this);
        return;
    }
    QDialog::accept();
}

void TfrmChooseItem::showChosenInput()
{
    m_list->setVisible(m_item->isChecked());
    m_allLabel->setVisible(m_all->isChecked());
}
