/*
 * Builds the "На дату" group: one calendar-popup date edit in the regional short date format, set
 * to the current moment on construction and again by InitPanel. SelectedDate reads back only the
 * date part.
 */
#include "TFrameDate.h"

#include "common/Language.h"
#include "common/NumberFormat.h"

#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>

TFrameDate::TFrameDate(QWidget *parent)
    : QGroupBox(QStringLiteral("На дату"), parent)
{
    setObjectName(QStringLiteral("TFrameDate"));
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("dtpDate"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(RegionalForm::ShortDateFormat);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_date);
    layout->addStretch();
    TranslateFrame(this);
    InitPanel();
}

void TFrameDate::InitPanel()
{
    m_date->setDateTime(QDateTime::currentDateTime());
    setFocusPolicy(Qt::NoFocus);
}

QDate TFrameDate::SelectedDate() const
{
    return m_date->date();
}
