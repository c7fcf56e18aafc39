/*
 * Shows the goods groups as a tree over cdsTovarGr beside a read-only grid over cdsTovar, with two
 * exclusive actions that switch between the view by groups and the plain list. When a node is
 * chosen, the tree emits nodeChanged, and DBTVChange reopens the goods for the current group's ID,
 * or for -1 in list view. Frame_FormShow opens the groups and positions on GroupID, then on
 * TovarID. Frame_FormClose stores the current goods ID and closes the goods.
 */
#include "TFrameTovarCatalog.h"

#include "TDBTreeViewRs.h"
#include "shell/TDMNomenk.h"
#include "common/Language.h"
#include "platform/dataui/DataSetModel.h"
#include "platform/ui/RowGrid.h"

#include <QActionGroup>
#include <QHeaderView>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

TFrameTovarCatalog::TFrameTovarCatalog(TDMNomenk &goods, QWidget *parent)
    : QWidget(parent)
    , m_dm(goods)
{
    setObjectName(QStringLiteral("FrameTovarCatalog"));
    MarkAsFrame(this);

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    auto *views = new QActionGroup(this);
    m_acViewTree = new QAction(QStringLiteral("Просмотр по группам"), this);
    m_acViewTree->setObjectName(QStringLiteral("acViewTree"));
    m_acViewPlain = new QAction(QStringLiteral("Просмотр списком"), this);
    m_acViewPlain->setObjectName(QStringLiteral("acViewPlain"));
    for (QAction *action : {m_acViewTree, m_acViewPlain}) {
        action->setCheckable(true);
        views->addAction(action);
        toolBar->addAction(action);
        // Both actions share one handler. The action group has already moved the check mark when
        // triggered fires, so the handler can read m_acViewTree.
        connect(action, &QAction::triggered, this, &TFrameTovarCatalog::acViewTreePlainExecute);
    }
    // setChecked emits no triggered, so building the frame loads no goods.
    m_acViewTree->setChecked(true);

    auto *splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    m_tree = new TDBTreeViewRs(splitter);
    m_tree->setObjectName(QStringLiteral("DBTV"));
    m_tree->setIDField(QStringLiteral("ID"));
    m_tree->setParentIDField(QStringLiteral("PARENT_ID"));
    m_tree->setDisplayField(QStringLiteral("NAME"));
    m_tree->setDefaultImageIndex(0);
    m_tree->setDataSource(&m_dm.cdsTovarGr);

    m_grid = new QTableView(splitter);
    m_grid->setObjectName(QStringLiteral("DBGrid"));
    SetUpRowGrid(m_grid);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_model = new DataSetModel(&m_dm.cdsTovar, this);
    m_model->setColumns({{QStringLiteral("ARTIKUL"), QStringLiteral("Артикул"), true, 90},
                         {QStringLiteral("NAME"), QStringLiteral("Наименование"), true, 350},
                         {QStringLiteral("EAN13"), QStringLiteral("Штрих-код"), true, 0}});
    m_model->setReadOnly(true);
    m_model->bindSelection(m_grid);
    // The extra width on resize goes to the goods grid.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 480});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar);
    layout->addWidget(splitter);

    connect(m_tree, &TDBTreeViewRs::nodeChanged, this, &TFrameTovarCatalog::DBTVChange);
    connect(m_grid, &QTableView::doubleClicked, this, &TFrameTovarCatalog::goodsActivated);
    TranslateFrame(this);
}

// The order matters: the group is positioned first and the tree follows it, then the goods are
// opened for that group, and only then is TovarID located in the freshly opened goods. Locating
// the goods before the reopen would lose that position.
void TFrameTovarCatalog::Frame_FormShow()
{
    DataSet &groups = m_dm.cdsTovarGr;
    if (!groups.isActive())
        m_dm.openGroups();
    if (!groups.locate(QStringLiteral("ID"), GroupID))
        groups.first();
    m_tree->SelectCurrentRecord();
    // DBTVChange is called directly rather than left to nodeChanged, which is documented for a
    // selection made by the user.
    DBTVChange();
    if (!m_dm.cdsTovar.locate(QStringLiteral("ID"), TovarID))
        m_dm.cdsTovar.first();
}

void TFrameTovarCatalog::DBTVChange()
{
    const DataSet &groups = m_dm.cdsTovarGr;
    // Example: in tree view on group 12, openTovar gets 12; in list view or with no current group,
    // it gets -1.
    const int groupId = m_acViewPlain->isChecked() || groups.currentRow() < 0 ? -1 : groups.field(QStringLiteral("ID"))->asInteger();
    m_dm.openTovar(groupId, InclUslugi);
}

// Switching views reopens both datasets, so the current group ID and goods ID are saved first and
// located again afterwards, falling back to the first row.
void TFrameTovarCatalog::acViewTreePlainExecute()
{
    const bool byGroups = m_acViewTree->isChecked();
    m_tree->setEnabled(byGroups);
    DataSet &groups = m_dm.cdsTovarGr;
    const QVariant groupId = groups.currentRow() >= 0 ? groups.value(QStringLiteral("ID")) : QVariant();
    const QVariant goodsId = m_dm.cdsTovar.isActive() && m_dm.cdsTovar.currentRow() >= 0
                                 ? m_dm.cdsTovar.value(QStringLiteral("ID")) : QVariant();
    m_dm.openGroups();
    if (!groupId.isValid() || !groups.locate(QStringLiteral("ID"), groupId))
        groups.first();
    m_tree->SelectCurrentRecord();
    const int parGr = byGroups && groups.currentRow() >= 0 ? groups.field(QStringLiteral("ID"))->asInteger() : -1;
    const QVariant inclusl = m_dm.cdsTovar.query().param(QStringLiteral("INCLUSL"));
    // The service flag carries over from the previous goods query's INCLUSL parameter when there
    // is one: 1 gives true and any other value gives false, even when InclUslugi is true.
    // InclUslugi is used only when the parameter is absent.
    m_dm.openTovar(parGr, inclusl.isValid() ? inclusl.toInt() == 1 : InclUslugi);
    if (!goodsId.isValid() || !m_dm.cdsTovar.locate(QStringLiteral("ID"), goodsId))
        m_dm.cdsTovar.first();
}

// TovarID keeps its earlier value when no goods row is current; the goods are closed either way.
void TFrameTovarCatalog::Frame_FormClose()
{
    DataSet &goods = m_dm.cdsTovar;
    if (goods.isActive() && goods.currentRow() >= 0)
        TovarID = goods.field(QStringLiteral("ID"))->asInteger();
    goods.close();
}
