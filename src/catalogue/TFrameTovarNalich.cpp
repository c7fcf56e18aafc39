/*
 * Lists the goods on stock at one warehouse on one date in the dataset m_stock, which StockList
 * sets up with the parameter lookup and the places dataset. A stacked widget shows either the grid
 * or a "nothing found" label, depending on whether m_stock is empty. Frame_FormShow sets the
 * columns and the DATENAL and SKLAD_ID parameters, then reopens on TovarID. A sort choice rewrites
 * the query through StockList::applySort and reopens on the row that was current. Frame_FormClose
 * copies the current row's IDs into the public fields and closes the dataset.
 */
#include "TFrameTovarNalich.h"

#include "common/Language.h"
#include "platform/dataui/DataSetModel.h"
#include "platform/ui/RowGrid.h"
#include "shell/TDM.h"
#include "shell/Session.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TFrameTovarNalich::TFrameTovarNalich(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("FrameTovarNalich"));
    MarkAsFrame(this);

    m_stock.setObjectName(QStringLiteral("cdsTovFnd"));
    StockList::setUpDataSet(m_stock, &m_session.DM().cdsParamLU, &m_places);

    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnlTop"));
    auto *label = new QLabel(QStringLiteral("Склад:"), top);
    label->setObjectName(QStringLiteral("Label1"));
    m_skladName = new QLineEdit(top);
    m_skladName->setObjectName(QStringLiteral("edCurrentSkladName"));
    m_skladName->setReadOnly(true);
    m_sortButton = new QToolButton(top);
    m_sortButton->setObjectName(QStringLiteral("sbSort"));
    m_sortButton->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    m_sortButton->setToolTip(QStringLiteral("Сортировка"));
    m_sortMenu = new QMenu(m_sortButton);
    m_sortMenu->setObjectName(QStringLiteral("popSort"));
    auto *sorts = new QActionGroup(this);
    // The order must follow the values of StockList::Sort, because sort checks
    // m_sortActions[int(sort)] and each action is stored at its loop index.
    const struct { const char *name; const char *caption; StockList::Sort sort; } items[] = {
        {"miSortArtikul", "по артикулу", StockList::Sort::Artikul},
        {"miSortName", "по наименованию", StockList::Sort::Name},
        {"miSortKolvo", "по количеству", StockList::Sort::Kolvo}};
    for (int i = 0; i < 3; ++i) {
        QAction *action = m_sortMenu->addAction(QString::fromUtf8(items[i].caption));
        action->setObjectName(QLatin1String(items[i].name));
        action->setCheckable(true);
        sorts->addAction(action);
        // Each lambda captures its own sort value, so every menu item sorts by its own key.
        connect(action, &QAction::triggered, this, [this, sort = items[i].sort]() { this->sort(sort); });
        m_sortActions[i] = action;
    }
    // Checking the action here runs no sort, so the first opening uses the query as StockList set
    // it up.
    m_sortActions[0]->setChecked(true);
    connect(m_sortButton, &QToolButton::clicked, this, &TFrameTovarNalich::sbSortClick);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(4, 4, 4, 4);
    topLayout->addWidget(label);
    topLayout->addWidget(m_skladName, 1);
    topLayout->addWidget(m_sortButton);

    m_pages = new QStackedWidget(this);
    // The label is page 0 and the grid page 1; showRowsOrNothing switches between them.
    m_nothingFound = new QLabel(QStringLiteral("<Ничего не найдено>"), m_pages);
    m_nothingFound->setObjectName(QStringLiteral("lbNothingFound"));
    m_nothingFound->setAlignment(Qt::AlignCenter);
    m_grid = new QTableView(m_pages);
    m_grid->setObjectName(QStringLiteral("DBGrid"));
    SetUpRowGrid(m_grid);
    m_grid->verticalHeader()->hide();
    m_pages->addWidget(m_nothingFound);
    m_pages->addWidget(m_grid);
    m_model = new DataSetModel(&m_stock, this);
    m_model->setReadOnly(true);
    m_model->bindSelection(m_grid);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    layout->addWidget(m_pages, 1);
    connect(m_grid, &QTableView::doubleClicked, this, &TFrameTovarNalich::goodsActivated);
    TranslateFrame(this);
}

void TFrameTovarNalich::Frame_FormShow()
{
    m_skladName->setText(SkladName);
    // Sums are cost figures: only the full view (RM 0) shows them.
    const bool showSums = m_session.rights().seesCosts();
    // The columns are set again on each show, so SUMMA's visibility follows the session's rights
    // at that moment.
    m_model->setColumns({{QStringLiteral("ARTIKUL"), QStringLiteral("Артикул"), true, 90},
                         {QStringLiteral("NAME"), QStringLiteral("Наименование"), true, 280},
                         {QStringLiteral("PARAM1_NAME"), QStringLiteral("Параметр 1"), true, 0},
                         {QStringLiteral("PARAM2_NAME"), QStringLiteral("Параметр 2"), true, 0},
                         {QStringLiteral("PARAM3_NAME"), QStringLiteral("Параметр 3"), true, 0},
                         {QStringLiteral("PARAM4_NAME"), QStringLiteral("Параметр 4"), true, 0},
                         {QStringLiteral("EDIZM_NAME"), QStringLiteral("Ед.изм."), true, 60},
                         {QStringLiteral("KOLVO"), QStringLiteral("Кол-во"), true, 80},
                         {QStringLiteral("SUMMA"), QStringLiteral("Сумма"), showSums, 90},
                         {QStringLiteral("SLOCAT_NAME"), QStringLiteral("Место хранения"), true, 180}});
    // The parameters must be set before reopenOnId, which runs the query.
    m_stock.query().setParam(QStringLiteral("DATENAL"), DateNal);
    m_stock.query().setParam(QStringLiteral("SKLAD_ID"), SkladID);
    reopenOnId(TovarID);
}

void TFrameTovarNalich::reopenOnId(const QVariant &id)
{
    // The database is assigned again before every reopen, from the session.
    m_stock.query().setDatabase(m_session.database());
    StockList::reopen(m_stock, m_places, id);
    showRowsOrNothing();
}

void TFrameTovarNalich::showRowsOrNothing()
{
    // The cast gives the conditional one pointer type; QLabel* and QTableView* have none in common
    // otherwise.
    m_pages->setCurrentWidget(m_stock.isEmpty() ? static_cast<QWidget *>(m_nothingFound) : m_grid);
    // This moves the grid's cursor to the dataset's current row after a reopen, since the dataset
    // may have been positioned on an ID.
    if (!m_stock.isEmpty() && m_stock.currentRow() >= 0)
        m_grid->setCurrentIndex(m_model->index(m_stock.currentRow(), 0));
}

void TFrameTovarNalich::sbSortClick()
{
    m_sortMenu->popup(m_sortButton->mapToGlobal(QPoint(0, m_sortButton->height())));
}

void TFrameTovarNalich::sort(StockList::Sort sort)
{
    // sort is public, so checking the action here keeps the menu in step when a host calls it
    // directly.
    m_sortActions[int(sort)]->setChecked(true);
    StockList::applySort(m_stock.query().lines(), sort);
    // The current row's ID is saved before the reopen so the list lands on the same goods. With no
    // current row, an invalid QVariant is passed instead.
    const QVariant id = m_stock.isActive() && m_stock.currentRow() >= 0 ? m_stock.value(QStringLiteral("ID")) : QVariant();
    reopenOnId(id);
}

void TFrameTovarNalich::Frame_FormClose()
{
    if (m_stock.isActive() && m_stock.currentRow() >= 0) {
        // A null column gives -1. For example, a row without a third parameter sets Param3ID to
        // -1.
        auto id = [this](const char *name) {
            const Field *field = m_stock.field(QLatin1String(name));
            return field->isNull() ? -1 : field->asInteger();
        };
        TovarID = id("ID");
        Param1ID = id("PARAM1_ID");
        Param2ID = id("PARAM2_ID");
        Param3ID = id("PARAM3_ID");
        Param4ID = id("PARAM4_ID");
        SlocatID = id("SLOCAT_ID");
    }
    // When no row is current, the public IDs keep their earlier values; the dataset is closed
    // either way.
    m_stock.close();
}
