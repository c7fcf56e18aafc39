/*
 * Keeps the goods choice. InitPanel resets it to a default NomenkChoice with the first goods item
 * by name and the first group row preselected. choose refills the goods dialog on each call and
 * takes its choice only on OK.
 */
#include "TFramePanNomenk.h"

#include "TfrmChoose_Nomenk.h"
#include "common/Language.h"
#include "platform/data/DataSet.h"
#include "shell/Session.h"

#include <QApplication>

TFramePanNomenk::TFramePanNomenk(Session &session, QWidget *parent)
    : TFramePanBase(QStringLiteral("Номенклатура"), QStringLiteral("PanelNomenk"), QStringLiteral("stNomenk"), parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("TFramePanNomenk"));
    TranslateFrame(this);
    ShowState();
}

void TFramePanNomenk::InitPanel()
{
    m_choice = NomenkChoice();
    const auto goods = TfrmChoose_Nomenk::goodsByName(m_session.DM().cdsTovarLU);
    // An empty goods list, or a group list that is inactive or empty, leaves those fields as the
    // default choice has them.
    if (!goods.isEmpty()) {
        m_choice.goodsId = goods.first().id;
        m_choice.goodsName = goods.first().name;
    }
    const DataSet &groups = m_session.DM().cdsTovarGrLU;
    if (groups.isActive() && !groups.isEmpty()) {
        m_choice.groupId = groups.valueAt(0, groups.field(QStringLiteral("ID"))).toInt();
        m_choice.groupPath = groups.valueAt(0, groups.field(QStringLiteral("FULLPATH"))).toString();
    }
    ShowState();
}

void TFramePanNomenk::ShowState()
{
    // Only modes 2 to 4 may move a long text to the static text; any other mode keeps it in the
    // details panel.
    const bool widthTest = m_choice.Mode >= 2 && m_choice.Mode <= 4;
    showTexts(m_choice.ModeCaption, m_choice.DisplayText(), widthTest, QApplication::font("QDialog"));
}

void TFramePanNomenk::choose()
{
    TfrmChoose_Nomenk dialog(m_session, this);
    dialog.fill();
    dialog.setChoice(m_choice);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_choice = dialog.choice();
    ShowState();
}
