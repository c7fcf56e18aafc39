/*
 * A dialog that lists goods groups by their FULLPATH and returns the chosen group's ID in GroupID.
 * The list comes from a given dataset, or from the session's shared group lookup when none is
 * given. Each showing refills the list and preselects the host's GroupID when the list holds it.
 * OK and a double-click both go through choose, which accepts only when an item is current.
 */
#include "TfrmSelectTGroup.h"

#include "common/Language.h"
#include "common/ListFill.h"
#include "common/TFrameOkCancel.h"
#include "shell/TDM.h"
#include "shell/Session.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSelectTGroup::TfrmSelectTGroup(Session &session, QWidget *parent, DataSet *groups)
    : QDialog(parent)
    , m_session(session)
    , m_groups(groups ? groups : &m_session.DM().cdsTovarGrLU)
{
    setObjectName(QStringLiteral("frmSelectTGroup"));
    setWindowTitle(QStringLiteral("Установить фильтр"));
    auto *label = new QLabel(QStringLiteral("Выберите группу товаров"), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lbGroups"));
    auto *buttons = new TFrameOkCancel(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(420, 420);
    connect(buttons, &TFrameOkCancel::okClicked, this, &TfrmSelectTGroup::choose);
    connect(buttons, &TFrameOkCancel::cancelClicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TfrmSelectTGroup::choose);
    TranslateForm(this);
}

void TfrmSelectTGroup::showEvent(QShowEvent *event)
{
    // The list is refilled on every showing, so it matches the dataset's rows at that moment. The
    // session's IF_ShowId option is passed on to the fill.
    FillListBox(m_list, *m_groups, QStringLiteral("FULLPATH"), true, m_session.TMyApplicationOptions.IF_ShowId);
    // Only an ID present in the list is selected. With GroupID -1 nothing is preselected.
    if (ItemIndexOfId(m_list, GroupID) >= 0)
        SelectId(m_list, GroupID);
    QDialog::showEvent(event);
}

void TfrmSelectTGroup::choose()
{
    // Without a current item, OK does nothing and the dialog stays open with GroupID unchanged.
    if (!m_list->currentItem())
        return;
    GroupID = SelectedId(m_list);
    accept();
}
