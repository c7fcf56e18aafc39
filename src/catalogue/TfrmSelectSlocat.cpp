/*
 * A dialog for picking one storage place of a warehouse from a tree built over a dataset of that
 * warehouse's places. The constructor sets only the query text and the widgets. Each showing
 * rebinds the dataset to the session's database with the host's SkladID, reopens it, rebuilds the
 * tree, and moves to the host's SlocatID or else to the first row. Tree clicks, dataset moves and
 * exact-address search all end in showCurrent, which copies the current row's full address and
 * name into the labels. accept writes the current row's ID back to SlocatID, and done closes the
 * dataset whatever the result.
 */
#include "TfrmSelectSlocat.h"

#include "CatalogueStatements.h"
#include "TDBTreeViewRs.h"

#include "common/DialogButtons.h"
#include "common/Language.h"
#include "shell/Session.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSelectSlocat::TfrmSelectSlocat(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmSelectSlocat"));
    setWindowTitle(QStringLiteral("Место хранения"));
    m_places.setObjectName(QStringLiteral("cdsSlocat"));
    m_places.query().setSql(CatalogueStatements::placesOfWarehouse());

    m_tree = new TDBTreeViewRs(this);
    m_tree->setObjectName(QStringLiteral("TreeView"));
    m_tree->setIDField(QStringLiteral("ID"));
    m_tree->setParentIDField(QStringLiteral("PARENT_ID"));
    m_tree->setDisplayField(QStringLiteral("NAME"));
    m_tree->setRootID(-1);
    m_tree->setDataSource(&m_places);
    // Both signals lead to showCurrent, so the labels follow the current row whether the user
    // clicks a tree node or the dataset moves through locate or first.
    connect(m_tree, &TDBTreeViewRs::nodeChanged, this, &TfrmSelectSlocat::showCurrent);
    connect(&m_places, &DataSet::currentRowChanged, this, &TfrmSelectSlocat::showCurrent);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("edSearch"));
    connect(m_search, &QLineEdit::textChanged, this, &TfrmSelectSlocat::search);
    m_address = new QLabel(this);
    m_address->setObjectName(QStringLiteral("lbFullAddress"));
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("lbFullName"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Полный адрес (поиск)"), m_search);
    form->addRow(QStringLiteral("Полный адрес"), m_address);
    form->addRow(QStringLiteral("Полное наименование"), m_name);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(form);
    layout->addLayout(AcceptCancelButtons(this, QStringLiteral("Выбрать")));
    resize(440, 480);
    TranslateForm(this);
}

void TfrmSelectSlocat::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The dataset is closed before the database and SKLAD_ID are set. Each showing therefore
    // queries afresh for the SkladID the host set, even when the same dialog is shown again for
    // another warehouse.
    m_places.close();
    m_places.query().setDatabase(m_session.database());
    m_places.query().setParam(QStringLiteral("SKLAD_ID"), SkladID);
    m_places.open();
    // The tree is rebuilt only after open, so its nodes come from the rows just fetched and not
    // from an earlier warehouse.
    m_tree->RebuildTree(false);
    m_tree->expandAll();
    // A negative SlocatID means nothing was chosen yet, and an ID missing from this warehouse's
    // places also falls back. For example, SlocatID -1 goes straight to the first row without
    // calling locate.
    if (SlocatID < 0 || !m_places.locate(QStringLiteral("ID"), SlocatID))
        m_places.first();
    // This moves the tree's selection to the dataset's current row, whether locate found it or
    // first chose it.
    m_tree->SelectCurrentRecord();
    showCurrent();
}

void TfrmSelectSlocat::showCurrent()
{
    // Fields are read only when the dataset is open and has rows. Otherwise both labels are
    // cleared.
    const bool any = m_places.isActive() && !m_places.isEmpty();
    m_address->setText(any ? m_places.field(QStringLiteral("FULLSLADR"))->asString() : QString());
    m_name->setText(any ? m_places.field(QStringLiteral("FULLSLNAME"))->asString() : QString());
}

void TfrmSelectSlocat::search(const QString &address)
{
    // Only the whole address moves: a part of it matches too many places.
    if (m_places.isActive() && m_places.locate(QStringLiteral("FULLSLADR"), address)) {
        m_tree->SelectCurrentRecord();
        showCurrent();
    }
}

void TfrmSelectSlocat::accept()
{
    // On a closed or empty dataset SlocatID keeps the host's value, but the dialog still accepts.
    if (m_places.isActive() && !m_places.isEmpty())
        SlocatID = m_places.field(QStringLiteral("ID"))->asInteger();
    QDialog::accept();
}

void TfrmSelectSlocat::done(int result)
{
    // The dataset is closed on every outcome. The next showing reopens it in showEvent.
    QDialog::done(result);
    m_places.close();
}
