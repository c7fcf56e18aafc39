/*
 * Shows the selected working period's dates and document count, and the period that closing will
 * feed, then closes it on confirmation. fill reads the period list once, in the constructor, and
 * keeps the current period's id, so go closes that period even if the list cursor moves later. go
 * passes the end date from the date edit to closePeriod and records whether the period was closed
 * and whether the login's current period changed. It always ends the dialog with OK.
 */
#include "TfrmPeriodClose.h"

#include "WorkingPeriods.h"
#include "common/Language.h"
#include "common/NumberFormat.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Program.h"
#include "shell/Session.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds a read-only line edit with the given object name, for values shown but not edited.
QLineEdit *readOnlyEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

} // namespace

TfrmPeriodClose::TfrmPeriodClose(Session &session, WorkingPeriods &periods, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_periods(periods)
{
    setObjectName(QStringLiteral("frmPeriodClose"));
    setWindowTitle(QStringLiteral("Закрыть рабочий период"));

    auto *closing = new QGroupBox(QStringLiteral("Закрываемый период"), this);
    closing->setObjectName(QStringLiteral("gbClosing"));
    m_date1 = readOnlyEdit("dbeDate1", closing);
    m_date2 = readOnlyEdit("dbeDate2", closing);
    m_docs = readOnlyEdit("dbeDocsCnt", closing);
    auto *closingForm = new QFormLayout(closing);
    closingForm->addRow(QStringLiteral("Начало"), m_date1);
    closingForm->addRow(QStringLiteral("Окончание"), m_date2);
    closingForm->addRow(QStringLiteral("Документов"), m_docs);

    m_newGroup = new QGroupBox(QStringLiteral("Новый период"), this);
    m_newGroup->setObjectName(QStringLiteral("gbNew"));
    m_newDate1 = readOnlyEdit("edNewDate1", m_newGroup);
    m_newDate2 = new QDateEdit(m_newGroup);
    m_newDate2->setObjectName(QStringLiteral("dtpNewDate2"));
    m_newDate2->setCalendarPopup(true);
    m_newDate2->setDisplayFormat(RegionalForm::ShortDateFormat);
    auto *newForm = new QFormLayout(m_newGroup);
    newForm->addRow(QStringLiteral("Начало"), m_newDate1);
    newForm->addRow(QStringLiteral("Окончание"), m_newDate2);

    auto *actions = new QGroupBox(QStringLiteral("Действия"), this);
    actions->setObjectName(QStringLiteral("gbActions"));
    m_info = new QLabel(actions);
    m_info->setObjectName(QStringLiteral("lbInfo"));
    m_info->setStyleSheet(QStringLiteral("color: blue;"));
    auto *actionsLayout = new QVBoxLayout(actions);
    actionsLayout->addWidget(m_info);

    auto *go = new QPushButton(QStringLiteral("Закрыть период"), this);
    go->setObjectName(QStringLiteral("btnGo"));
    go->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *help = new QPushButton(QStringLiteral("Справка"), this);
    help->setObjectName(QStringLiteral("btnHelp"));
    connect(go, &QPushButton::clicked, this, &TfrmPeriodClose::go);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this]() { ShowHelpTopic(QStringLiteral("_rabper_zakr.htm"), this); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(go);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(closing);
    layout->addWidget(m_newGroup);
    layout->addWidget(actions);
    layout->addLayout(buttons);
    fill();
    TranslateForm(this);
}

void TfrmPeriodClose::fill()
{
    // The id is captured here so that go closes the same period whose dates this dialog shows.
    m_periodId = m_periods.currentId();
    const WorkingPeriods::Dates closing = m_periods.selectedDates();
    m_date1->setText(closing.first.toString(RegionalForm::ShortDateFormat));
    m_date2->setText(closing.last.toString(RegionalForm::ShortDateFormat));
    m_docs->setText(QString::number(m_periods.selectedDocuments()));
    // With a later period the new-period group is hidden, but its fields still receive that
    // period's dates. As a result, go passes the later period's own end date to closePeriod.
    if (m_periods.hasSuccessor()) {
        const WorkingPeriods::Dates later = m_periods.successorDates();
        m_info->setText(QStringLiteral("Более поздний период уже существует.\nОстатки на начало будут записаны в него."));
        m_newGroup->setVisible(false);
        m_newDate1->setText(later.first.toString(RegionalForm::ShortDateFormat));
        m_newDate2->setDate(later.last);
    } else {
        // Without one, the new period follows the closing period's end date as PeriodAfter
        // computes it. The minimum date stops the chosen end from falling before the new start.
        const WorkingPeriods::Dates next = WorkingPeriods::PeriodAfter(closing.last);
        m_info->setText(QStringLiteral("Будет создан новый рабочий период.\nБудут сформированы остатки на начало нового периода."));
        m_newGroup->setVisible(true);
        m_newDate1->setText(next.first.toString(RegionalForm::ShortDateFormat));
        m_newDate2->setDate(next.last);
        m_newDate2->setMinimumDate(next.first);
    }
    // A session accounting option decides whether the end date can be changed. Either way, its
    // current value is what go sends.
    m_newDate2->setEnabled(m_session.UchetOptions.AVAIL_PERIOD_DATE2);
}

void TfrmPeriodClose::go()
{
    // No is the default button. On No the dialog still ends with OK, but m_closed stays false.
    if (MessageBoxApp(QStringLiteral("Закрыть рабочий период?"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Question,
                      QMessageBox::No, this)
        == QMessageBox::Yes) {
        try {
            // closePeriod's result tells whether the login's current period changed. m_closed is
            // set only when the call returns without throwing.
            m_currentChanged = m_periods.closePeriod(m_periodId, m_newDate2->date());
            m_closed = true;
        } catch (const std::exception &error) {
            ReportProgramError(m_session, error);
        }
    }
    QDialog::accept();
}
