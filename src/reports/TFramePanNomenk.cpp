#include "TFramePanNomenk.h"

#include "TfrmChoose_Nomenk.h"
#include "common/Language.h"

#include <QApplication>
#include <QComboBox>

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
    TfrmChoose_Nomenk dialog(m_session);
    dialog.fill();
    m_choice = NomenkChoice();
    if (dialog.nameBox()->count() > 0) {
        m_choice.goodsId = dialog.nameBox()->itemData(0).toInt();
        m_choice.goodsName = dialog.nameBox()->itemText(0);
    }
    if (dialog.groupBox()->count() > 0) {
        m_choice.groupId = dialog.groupBox()->itemData(0).toInt();
        m_choice.groupPath = dialog.groupBox()->itemText(0);
    }
    ShowState();
}

void TFramePanNomenk::ShowState()
{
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
