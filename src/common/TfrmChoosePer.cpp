/*
 * Builds the period dialog: two calendar date edits, "с" and "по", each starting at today in the
 * short regional date format, above the accept and cancel buttons. Callers preset the range with
 * setRange and read it back with from and to. Nothing ties the two edits together, so a start
 * after the end is returned as entered.
 */
#include "TfrmChoosePer.h"

#include "DialogButtons.h"
#include "Language.h"
#include "NumberFormat.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TfrmChoosePer::TfrmChoosePer(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChoosePer"));
    setWindowTitle(QStringLiteral("Выберите период"));
    const auto dateEdit = [this](const char *name) {
        auto *edit = new QDateEdit(QDate::currentDate(), this);
        edit->setObjectName(QLatin1String(name));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(RegionalForm::ShortDateFormat);
        return edit;
    };
    m_from = dateEdit("dtpDate1");
    m_to = dateEdit("dtpDate2");
    auto *dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("с"), this));
    dates->addWidget(m_from);
    dates->addWidget(new QLabel(QStringLiteral("по"), this));
    dates->addWidget(m_to);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addLayout(AcceptCancelButtons(this, QStringLiteral("Ok")));
    // The fixed-size constraint holds the window at its layout's size hint, so the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    TranslateForm(this);
}

void TfrmChoosePer::setRange(const QDate &from, const QDate &to)
{
    m_from->setDate(from);
    m_to->setDate(to);
}

QDate TfrmChoosePer::from() const
{
    return m_from->date();
}

QDate TfrmChoosePer::to() const
{
    return m_to->date();
}
