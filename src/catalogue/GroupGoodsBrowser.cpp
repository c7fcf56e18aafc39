/*
 * Shows the group tree beside a read-only goods grid for the selected group, both fed by datasets
 * it owns. The constructor only sets the statements, columns and wiring; open binds both datasets
 * to the session's database and loads them. Each change of tree node reloads the goods for the new
 * group and selects the first goods; moveTo instead selects a given group and goods, opening the
 * datasets first when needed.
 */
#include "GroupGoodsBrowser.h"

#include "CatalogueStatements.h"
#include "TDBTreeViewRs.h"
#include "platform/dataui/DataSetModel.h"
#include "platform/ui/RowGrid.h"
#include "shell/Session.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QTableView>

GroupGoodsBrowser::GroupGoodsBrowser(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    m_groups.setObjectName(QStringLiteral("cdsTovarGr"));
    m_groups.query().setSql(CatalogueStatements::groupTree());
    m_goods.setObjectName(QStringLiteral("cdsTovar"));
    m_goods.query().setSql(CatalogueStatements::goodsOfGroup());

    auto *splitter = new QSplitter(this);
    m_tree = new TDBTreeViewRs(splitter);
    m_tree->setObjectName(QStringLiteral("DBTV"));
    m_tree->setIDField(QStringLiteral("ID"));
    m_tree->setParentIDField(QStringLiteral("PARENT_ID"));
    m_tree->setDisplayField(QStringLiteral("NAME"));
    m_tree->setDataSource(&m_groups);
    m_grid = new QTableView(splitter);
    m_grid->setObjectName(QStringLiteral("DBGrid"));
    SetUpRowGrid(m_grid);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_model = new DataSetModel(&m_goods, this);
    m_model->setColumns({{QStringLiteral("ARTIKUL"), QStringLiteral("Артикул"), true, 90},
                         {QStringLiteral("NAME"), QStringLiteral("Наименование"), true, 0}});
    m_model->setReadOnly(true);
    m_model->bindSelection(m_grid);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    connect(m_tree, &TDBTreeViewRs::nodeChanged, this, [this]() { reloadGoods(-1); });
    connect(m_grid, &QTableView::doubleClicked, this, &GroupGoodsBrowser::goodsActivated);
}

void GroupGoodsBrowser::open()
{
    // The database is taken from the session each time the browser opens.
    m_groups.query().setDatabase(m_session.database());
    m_goods.query().setDatabase(m_session.database());
    m_groups.open();
    reloadGoods(-1);
}

void GroupGoodsBrowser::close()
{
    m_goods.close();
    m_groups.close();
}

int GroupGoodsBrowser::currentGroupId() const
{
    // -1 when the groups are closed or have no current row.
    return m_groups.isActive() && m_groups.currentRow() >= 0 ? m_groups.field(QStringLiteral("ID"))->asInteger() : -1;
}

int GroupGoodsBrowser::currentGoodsId() const
{
    return m_goods.isActive() && m_goods.currentRow() >= 0 ? m_goods.field(QStringLiteral("ID"))->asInteger() : -1;
}

void GroupGoodsBrowser::moveTo(int groupId, int goodsId)
{
    if (!m_groups.isActive())
        open();
    // An unknown group falls back to the first group; SelectCurrentRecord then moves the tree to
    // the dataset's current row.
    if (!m_groups.locate(QStringLiteral("ID"), groupId))
        m_groups.first();
    m_tree->SelectCurrentRecord();
    reloadGoods(goodsId);
}

void GroupGoodsBrowser::reloadGoods(int goodsId)
{
    m_goods.close();
    // The goods statement depends on the group id, so the dataset is closed and reopened with the
    // new value; -1 is bound when there is no current group.
    m_goods.query().setParam(QStringLiteral("PAR_GR"), currentGroupId());
    m_goods.open();
    if (goodsId < 0 || !m_goods.locate(QStringLiteral("ID"), goodsId))
        m_goods.first();
    // An empty list has no current row, so the grid selection is left as it is.
    if (m_goods.currentRow() >= 0)
        m_grid->setCurrentIndex(m_model->index(m_goods.currentRow(), 0));
}
