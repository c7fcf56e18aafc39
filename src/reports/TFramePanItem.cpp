/*
 * Binds an item panel to its kind and the session. The kind supplies captions, object names and
 * the lookup list's name. choose runs the kind's dialog preset from the kept choice and replaces
 * that choice only on OK.
 */
#include "TFramePanItem.h"

#include "TfrmChooseItem.h"
#include "common/Language.h"
#include "shell/Session.h"

#include <QApplication>

TFramePanItem::TFramePanItem(Session &session, const ItemPanelKind &kind, QWidget *parent)
    : TFramePanBase(QString::fromUtf8(kind.groupCaption), QStringLiteral("PanelDetails"),
                    &kind == &ItemPanelKind::Sklad ? QString() : QStringLiteral("stDetails"), parent)
    , m_session(session)
    , m_kind(kind)
    , m_choice(kind)
{
    setObjectName(QString::fromLatin1(kind.panelName));
    TranslateFrame(this);
    ShowState();
}

void TFramePanItem::InitPanel()
{
    if (&m_kind == &ItemPanelKind::Sklad)
        m_choice = ItemChoice::fromLoginWarehouse(m_session.TGL.SkladId, m_session.TGL.SkladName);
    else
        m_choice = ItemChoice(m_kind);
    ShowState();
}

void TFramePanItem::ShowState()
{
    // Measured with the dialogs' font, as the dialog would show it.
    showTexts(m_choice.ModeCaption, m_choice.DisplayText(), m_choice.Mode == 2, QApplication::font("QDialog"));
}

void TFramePanItem::choose()
{
    TfrmChooseItem dialog(m_kind, this);
    // When the session has no list by this name, the dialog opens with an empty list.
    if (const DataSet *list = m_session.lookupDataSet(QString::fromLatin1(m_kind.lookup)))
        dialog.fill(*list, m_session.TMyApplicationOptions.IF_ShowId);
    dialog.setChoice(m_choice);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_choice = dialog.choice();
    ShowState();
}
