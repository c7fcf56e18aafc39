/*
 * Shows the goods group tree for picking one group. The tree view reads ID, PARENT_ID and NAME
 * from a dataset built on the group-tree statement. The dataset is opened on each show with its
 * current record moved to GroupID. OK or a double click writes the selected node's id back to
 * GroupID and accepts.
 */
#include "TfrmSelGroup.h"

#include "CatalogueStatements.h"
#include "TDBTreeViewRs.h"
#include "common/Language.h"
#include "common/TFrameOkCancel.h"
#include "platform/data/DatabaseError.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Session.h"

#include <QVBoxLayout>

TfrmSelGroup::TfrmSelGroup(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmSelGroup"));
    setWindowTitle(QStringLiteral("Группа товаров"));
    m_groups.setObjectName(QStringLiteral("cdsTovarGr"));
    m_groups.query().setSql(CatalogueStatements::groupTree());
    m_tree = new TDBTreeViewRs(this);
    m_tree->setObjectName(QStringLiteral("DBTV"));
    m_tree->setIDField(QStringLiteral("ID"));
    m_tree->setParentIDField(QStringLiteral("PARENT_ID"));
    m_tree->setDisplayField(QStringLiteral("NAME"));
    m_tree->setDataSource(&m_groups);
    auto *buttons = new TFrameOkCancel(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addWidget(buttons);
    resize(360, 420);
    connect(buttons, &TFrameOkCancel::okClicked, this, &TfrmSelGroup::choose);
    connect(buttons, &TFrameOkCancel::cancelClicked, this, &QDialog::reject);
    connect(m_tree, &QTreeView::doubleClicked, this, &TfrmSelGroup::choose);
    TranslateForm(this);
}

void TfrmSelGroup::showEvent(QShowEvent *event)
{
    try {
        // The database is attached here rather than in the constructor, and the query reopens on
        // every show.
        m_groups.query().setDatabase(m_session.database());
        m_groups.open();
        // An ID not in the tree, such as the initial -1, falls back to the first group.
        if (!m_groups.locate(QStringLiteral("ID"), GroupID))
            m_groups.first();
        m_tree->SelectCurrentRecord();
    } catch (const DatabaseError &error) {
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
    }
    QDialog::showEvent(event);
}

void TfrmSelGroup::choose()
{
    // With no node selected nothing happens: the dialog stays open and GroupID keeps its incoming
    // value.
    if (!m_tree->currentIndex().isValid())
        return;
    GroupID = m_tree->selectedId();
    accept();
}
