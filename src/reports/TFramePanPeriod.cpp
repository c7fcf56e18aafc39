/*
 * Holds the period choice, starting from PeriodChoice::initial for today's date. Date1, Date2 and
 * PeriodText pass the session's report period dates (RPeriodDate1, RPeriodDate2) to the choice,
 * and the dialog is given the same dates.
 */
#include "TFramePanPeriod.h"

#include "TfrmChoose_Period.h"
#include "common/Language.h"
#include "shell/Session.h"

#include <QApplication>

TFramePanPeriod::TFramePanPeriod(Session &session, QWidget *parent)
    : TFramePanBase(QStringLiteral("Период"), QStringLiteral("PanelPeriod"), QString(), parent)
    , m_session(session)
    , m_choice(PeriodChoice::initial(QDate::currentDate()))
{
    setObjectName(QStringLiteral("TFramePanPeriod"));
    TranslateFrame(this);
    ShowState();
}

void TFramePanPeriod::InitPanel()
{
    m_choice = PeriodChoice::initial(QDate::currentDate());
    ShowState();
}

void TFramePanPeriod::ShowState()
{
    // There is no width test here, and the panel is built without a static text, so the period
    // always shows in the details panel.
    showTexts(m_choice.ModeCaption, PeriodText(), false, QApplication::font("QDialog"));
}

QDate TFramePanPeriod::Date1() const
{
    return m_choice.Date1(m_session.TGL.RPeriodDate1);
}

QDate TFramePanPeriod::Date2() const
{
    return m_choice.Date2(m_session.TGL.RPeriodDate2);
}

QString TFramePanPeriod::PeriodText() const
{
    return m_choice.PeriodText(m_session.TGL.RPeriodDate1, m_session.TGL.RPeriodDate2);
}

void TFramePanPeriod::choose()
{
    TfrmChoose_Period dialog(this);
    dialog.setChoice(m_choice, m_session.TGL.RPeriodDate1, m_session.TGL.RPeriodDate2);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_choice = dialog.choice();
    ShowState();
}
