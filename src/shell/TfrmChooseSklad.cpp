/*
 * A dialog that lists warehouses and passes the current item's id and name to
 * WorkChoice::ChooseSklad. prepare fills the list from one of two lookup data sets, chosen by the
 * session's AppKind, and must run before exec. Its allowCancel flag sets the Cancel button's
 * enabled state, and reject checks that state to decide whether the dialog may close without a
 * choice.
 */
#include "TfrmChooseSklad.h"
#include "Session.h"

#include "TDM.h"
#include "WorkChoice.h"
#include "common/Language.h"
#include "common/ListFill.h"
#include "common/TFrameOkCancel.h"
#include "platform/data/DatabaseError.h"
#include "platform/ui/MessageBoxApp.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmChooseSklad::TfrmChooseSklad(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_dm(session.DM())
{
    setObjectName(QStringLiteral("frmChooseSklad"));
    setWindowTitle(QStringLiteral("Выберите склад"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lbSklad"));
    auto *buttons = new TFrameOkCancel(this);
    buttons->setHelpTopic(QStringLiteral("_vyb_sklad.htm"));
    m_cancel = buttons->btnCancel();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(360, 320);

    connect(buttons, &TFrameOkCancel::okClicked, this, &TfrmChooseSklad::choose);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TfrmChooseSklad::choose);
    connect(buttons, &TFrameOkCancel::cancelClicked, this, &QDialog::reject);
    TranslateForm(this);
}

void TfrmChooseSklad::prepare(bool allowCancel)
{
    m_cancel->setEnabled(allowCancel);
    // Only this branch preselects the session's current warehouse, and only when its id is in the
    // list.
    if (m_session.TGL.AppKind == 2) {
        FillListBox(m_list, m_dm.cdsSkladLU, QStringLiteral("NAME"), true, m_session.TMyApplicationOptions.IF_ShowId);
        if (ItemIndexOfId(m_list, m_session.TGL.SkladId) >= 0)
            SelectId(m_list, m_session.TGL.SkladId);
    } else {
        FillListBox(m_list, m_dm.cdsSkladLU2, QStringLiteral("NAME"), true, m_session.TMyApplicationOptions.IF_ShowId);
    }
    m_list->setFocus();
}

void TfrmChooseSklad::choose()
{
    const QListWidgetItem *item = m_list->currentItem();
    // With no current item Ok does nothing and the dialog stays open.
    if (!item)
        return;
    try {
        const QStringList messages = WorkChoice::ChooseSklad(m_session, item->data(Qt::UserRole).toInt(), item->text());
        // The dialog is accepted before the warnings are shown, so they appear after the list has
        // closed. A database error skips both and keeps the dialog open.
        accept();
        for (const QString &message : messages)
            MessageBoxApp(message, QMessageBox::Ok, QMessageBox::Warning);
    } catch (const DatabaseError &error) {
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical);
    }
}

void TfrmChooseSklad::reject()
{
    // Escape and the title bar's close button also reach reject, so a disabled Cancel makes the
    // choice compulsory.
    if (m_cancel->isEnabled())
        QDialog::reject();
}
