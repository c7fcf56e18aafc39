/*
 * A goods picker that holds two frames, a catalogue and a stock list, and shows only the one
 * ModeNalich selects. On the first showing of each run it copies the host's inputs into that frame
 * and calls the frame's Frame_FormShow. A goods activation in either frame accepts the dialog.
 * done calls the frame's Frame_FormClose, copies its outputs back whatever the result, and clears
 * m_shown so the next exec sets the frame up afresh.
 */
#include "TfrmTovarSelect.h"

#include "ChooseButtons.h"
#include "TFrameTovarCatalog.h"
#include "TFrameTovarNalich.h"
#include "common/Language.h"
#include "platform/data/DatabaseError.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Session.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TfrmTovarSelect::TfrmTovarSelect(Session &session, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTovarSelect"));
    setWindowTitle(QStringLiteral("Каталог товаров"));
    m_catalog = new TFrameTovarCatalog(session.DMNomenk(), this);
    m_nalich = new TFrameTovarNalich(session, this);
    QHBoxLayout *buttons = NewChooseButtons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_catalog, 1);
    layout->addWidget(m_nalich, 1);
    layout->addLayout(buttons);
    resize(860, 520);

    connect(m_catalog, &TFrameTovarCatalog::goodsActivated, this, &QDialog::accept);
    connect(m_nalich, &TFrameTovarNalich::goodsActivated, this, &QDialog::accept);
    TranslateForm(this);
}

void TfrmTovarSelect::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_shown limits setup to once per run. done clears it.
    if (m_shown)
        return;
    m_shown = true;
    // Both frames are hidden first, so only the frame of the chosen mode appears.
    m_catalog->hide();
    m_nalich->hide();
    try {
        if (ModeNalich) {
            setWindowTitle(GetText(QStringLiteral("TXTM_tovsel_nalich"), QStringLiteral("Наличие на складе")));
            m_nalich->TovarID = TovarID;
            m_nalich->DateNal = DateNal;
            m_nalich->SkladID = SkladID;
            m_nalich->SkladName = SkladName;
            m_nalich->show();
            m_nalich->Frame_FormShow();
        } else {
            setWindowTitle(GetText(QStringLiteral("TXTM_tovsel_catalog"), QStringLiteral("Каталог товаров")));
            m_catalog->InclUslugi = InclUslugi;
            m_catalog->TovarID = TovarID;
            m_catalog->GroupID = GroupID;
            m_catalog->show();
            m_catalog->Frame_FormShow();
        }
    } catch (const DatabaseError &error) {
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
    }
}

void TfrmTovarSelect::done(int result)
{
    // Outputs are copied only after a showing has set a frame up. A second done, or a done without
    // a showing, leaves them untouched.
    if (m_shown) {
        m_shown = false;
        if (ModeNalich) {
            m_nalich->Frame_FormClose();
            TovarID = m_nalich->TovarID;
            Param1ID = m_nalich->Param1ID;
            Param2ID = m_nalich->Param2ID;
            Param3ID = m_nalich->Param3ID;
            Param4ID = m_nalich->Param4ID;
            SlocatID = m_nalich->SlocatID;
        } else {
            m_catalog->Frame_FormClose();
            TovarID = m_catalog->TovarID;
            // The catalogue chooses no parameters, so all four become -1. SlocatID takes the
            // warehouse ID SkladID.
            Param1ID = Param2ID = Param3ID = Param4ID = -1;
            SlocatID = SkladID;
        }
    }
    QDialog::done(result);
}
