#pragma once

#include "NomenkChoice.h"
#include "TFramePanBase.h"

class Session;

// "Номенклатура": the goods a report covers, chosen in "Выберите номенклатуру".
class TFramePanNomenk : public TFramePanBase
{
    Q_OBJECT
public:
    explicit TFramePanNomenk(Session &session, QWidget *parent = nullptr);

    // All goods; the first goods item and the first group of the lists are
    // where the dialog's lists stand.
    void InitPanel();
    void ShowState();
    const NomenkChoice &state() const { return m_choice; }
    // The condition over TOVAR T with its parameters.
    SqlFragment GoodsCondition() const { return m_choice.GoodsCondition(); }
    QString ReportText() const { return m_choice.ReportText(); }
    QString DisplayText() const { return m_choice.DisplayText(); }

protected:
    void choose() override;

private:
    Session &m_session;
    NomenkChoice m_choice;
};
