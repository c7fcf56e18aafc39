#include "TFrameDate.h"

#include "common/Language.h"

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
    m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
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
