/*
 * Asks for the dates of a new working period, defaulting to the first and last day of the current
 * month. Before accepting, it checks the dates with WorkingPeriods::DatesRefusal. On a refusal it
 * shows the message and stays open so the dates can be corrected.
 */
#include "TfrmPeriodNew.h"

#include "WorkingPeriods.h"
#include "common/DialogButtons.h"
#include "common/Language.h"
#include "common/NumberFormat.h"
#include "platform/ui/MessageBoxApp.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QVBoxLayout>

namespace {

// Creates a date edit with a calendar popup in the program's short date format.
QDateEdit *dateEdit(const char *name, const QDate &date, QWidget *parent)
{
    auto *edit = new QDateEdit(date, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(RegionalForm::ShortDateFormat);
    return edit;
}

} // namespace

TfrmPeriodNew::TfrmPeriodNew(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPeriodNew"));
    setWindowTitle(QStringLiteral("Новый период"));
    const QDate today = QDate::currentDate();
    m_date1 = dateEdit("dtpDate1", QDate(today.year(), today.month(), 1), this);
    // daysInMonth gives the end day, which is 28, 29, 30 or 31 depending on the month.
    m_date2 = dateEdit("dtpDate2", QDate(today.year(), today.month(), today.daysInMonth()), this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Начало"), m_date1);
    form->addRow(QStringLiteral("Окончание"), m_date2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(AcceptCancelButtons(this, QStringLiteral("Ok")));
    TranslateForm(this);
}

QDate TfrmPeriodNew::date1() const
{
    return m_date1->date();
}

QDate TfrmPeriodNew::date2() const
{
    return m_date2->date();
}

void TfrmPeriodNew::accept()
{
    const QString refusal = WorkingPeriods::DatesRefusal(date1(), date2());
    if (!refusal.isEmpty()) {
        MessageBoxApp(refusal, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, this);
        return;
    }
    QDialog::accept();
}
