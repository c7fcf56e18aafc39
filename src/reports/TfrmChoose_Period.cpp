/*
 * Lets the user choose a report period in one of five modes: the working period, a day, a month of
 * a year, a quarter of a year, or a range between two dates. Each radio button has its own row of
 * inputs, and only the checked mode's row is enabled. setChoice writes a PeriodChoice and the
 * working period's dates into the widgets. choice() reads them back, turning list indices into
 * month and quarter numbers counted from 1.
 */
#include "TfrmChoose_Period.h"

#include "common/Language.h"
#include "common/NumberFormat.h"
#include "common/TFrameOkCancel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A date edit with a calendar pop-up, shown in the regional short date format.
QDateEdit *datePicker(const QString &name, QWidget *parent)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(RegionalForm::ShortDateFormat);
    return edit;
}

// Years between 1900 and 2200, shown without a thousands separator; QSpinBox clamps a value
// outside the range to the nearer bound.
QSpinBox *yearBox(const QString &name, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(1900, 2200);
    box->setGroupSeparatorShown(false);
    return box;
}

// Puts the widgets side by side in a panel that owns them, with no margins and a trailing stretch
// that keeps them to the left.
QWidget *row(QWidget *parent, const QList<QWidget *> &widgets)
{
    auto *panel = new QWidget(parent);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets) {
        widget->setParent(panel);
        layout->addWidget(widget);
    }
    layout->addStretch();
    return panel;
}

} // namespace

TfrmChoose_Period::TfrmChoose_Period(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmChoose_Period"));
    setWindowTitle(QStringLiteral("Выберите период"));
    static const char *const names[] = {"rbRP", "rbDay", "rbMonth", "rbQuarter", "rbCustom"};
    for (int mode = 1; mode <= 5; ++mode) {
        m_modes[mode - 1] = new QRadioButton(PeriodChoice::modeCaption(mode), this);
        m_modes[mode - 1]->setObjectName(QString::fromLatin1(names[mode - 1]));
    }
    // The working period is the starting mode.
    m_modes[0]->setChecked(true);

    m_workFrom = new QLineEdit(this);
    m_workFrom->setObjectName(QStringLiteral("edRP1"));
    m_workTo = new QLineEdit(this);
    m_workTo->setObjectName(QStringLiteral("edRP2"));
    // The working period is only shown here; its dates come from setChoice.
    for (QLineEdit *edit : {m_workFrom, m_workTo})
        edit->setReadOnly(true);
    m_day = datePicker(QStringLiteral("dtpDay"), this);
    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("cbMonth"));
    // Index 0 holds month 1, so index = month - 1 in setChoice and month = index + 1 in choice().
    for (int month = 1; month <= 12; ++month)
        m_month->addItem(PeriodChoice::monthName(month));
    m_monthYear = yearBox(QStringLiteral("seMonthYear"), this);
    m_quarter = new QComboBox(this);
    m_quarter->setObjectName(QStringLiteral("cbQuarter"));
    // Likewise index 0 holds quarter 1.
    for (int quarter = 1; quarter <= 4; ++quarter)
        m_quarter->addItem(PeriodChoice::quarterName(quarter));
    m_quarterYear = yearBox(QStringLiteral("seQuarterYear"), this);
    m_from = datePicker(QStringLiteral("dtpFrom"), this);
    m_to = datePicker(QStringLiteral("dtpTo"), this);

    m_inputs[0] = row(this, {m_workFrom, new QLabel(QStringLiteral("-")), m_workTo});
    m_inputs[1] = row(this, {m_day});
    m_inputs[2] = row(this, {m_month, m_monthYear});
    m_inputs[3] = row(this, {m_quarter, m_quarterYear});
    m_inputs[4] = row(this, {m_from, new QLabel(QStringLiteral("-")), m_to});

    auto *grid = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(m_modes[i], i, 0);
        grid->addWidget(m_inputs[i], i, 1);
        // A switch fires the slot twice, once for the button turned off and once for the one
        // turned on; each run sets all five rows from the buttons, so the end state is the same.
        connect(m_modes[i], &QRadioButton::toggled, this, &TfrmChoose_Period::enableChosenInputs);
    }
    auto *buttons = new TFrameOkCancel(this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    connect(buttons, &TFrameOkCancel::okClicked, this, &QDialog::accept);
    connect(buttons, &TFrameOkCancel::cancelClicked, this, &QDialog::reject);
    // Disables every row but the working period's before the dialog is first shown.
    enableChosenInputs();
    TranslateForm(this);
}

void TfrmChoose_Period::setChoice(const PeriodChoice &choice, const QDate &workFrom, const QDate &workTo)
{
    // A mode outside 1 to 5 keeps the button that is checked.
    if (choice.Mode >= 1 && choice.Mode <= 5)
        m_modes[choice.Mode - 1]->setChecked(true);
    m_workFrom->setText(workFrom.toString(RegionalForm::ShortDateFormat));
    m_workTo->setText(workTo.toString(RegionalForm::ShortDateFormat));
    m_day->setDate(choice.day);
    // Month 3 selects index 2; a month of 0 gives index -1, which clears the selection, and
    // choice() then reads back month 0.
    m_month->setCurrentIndex(choice.month - 1);
    // A year outside 1900 to 2200 is clamped by the spin box.
    m_monthYear->setValue(choice.monthYear);
    m_quarter->setCurrentIndex(choice.quarter - 1);
    m_quarterYear->setValue(choice.quarterYear);
    m_from->setDate(choice.customFrom);
    m_to->setDate(choice.customTo);
}

PeriodChoice TfrmChoose_Period::choice() const
{
    PeriodChoice choice;
    // Mode stays -1 with an empty caption when no button is checked.
    choice.Mode = -1;
    choice.ModeCaption.clear();
    for (int i = 0; i < 5; ++i)
        if (m_modes[i]->isChecked()) {
            choice.Mode = i + 1;
            choice.ModeCaption = m_modes[i]->text();
        }
    choice.day = m_day->date();
    // Index back to number: index 2 gives month 3.
    choice.month = m_month->currentIndex() + 1;
    choice.monthYear = m_monthYear->value();
    choice.quarter = m_quarter->currentIndex() + 1;
    choice.quarterYear = m_quarterYear->value();
    choice.customFrom = m_from->date();
    choice.customTo = m_to->date();
    return choice;
}

void TfrmChoose_Period::enableChosenInputs()
{
    // Rows are disabled, not hidden: all five stay in view, and only the chosen one can be edited.
    for (int i = 0; i < 5; ++i)
        m_inputs[i]->setEnabled(m_modes[i]->isChecked());
}
