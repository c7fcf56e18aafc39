#pragma once

#include "PeriodChoice.h"
#include "TFramePanBase.h"

class Session;

// "Период": the report's first and last date, chosen in "Выберите период".
class TFramePanPeriod : public TFramePanBase
{
    Q_OBJECT
public:
    explicit TFramePanPeriod(Session &session, QWidget *parent = nullptr);

    void InitPanel();
    void ShowState();
    const PeriodChoice &state() const { return m_choice; }
    QDate Date1() const;
    QDate Date2() const;
    QString PeriodText() const;

protected:
    void choose() override;

private:
    Session &m_session;
    PeriodChoice m_choice;
};
