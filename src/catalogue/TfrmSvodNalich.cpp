/*
 * An MDI window for the stock journal: a read-only grid over a dataset that StockJournalList sets
 * up, a totals bar, and below them a text card for the goods under the cursor, read by StockCard.
 * The constructor builds the widgets and the column set of kind 16 and loads the saved column
 * layout, but data opens only on the first showing. At that point the session's period and
 * warehouse are copied into m_place and the list is opened. Sorting, reload, filtering and search
 * act on m_list and then refresh the totals and the card. User commands run through runGuarded, so
 * std::exception errors become program error reports. The first close saves the layout and closes
 * the list.
 */
#include "TfrmSvodNalich.h"

#include "TfrmSelectTGroup.h"
#include "common/GridLayout.h"
#include "common/Language.h"
#include "common/LayoutStore.h"
#include "common/NumberFormat.h"
#include "common/TfrmFastFind.h"
#include "common/TfrmVisColumns.h"
#include "platform/dataui/DataSetModel.h"
#include "platform/settings/Registry.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/RowGrid.h"
#include "shell/Program.h"
#include "shell/Session.h"

#include <QAction>
#include <QActionGroup>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TfrmSvodNalich::TfrmSvodNalich(Session &session, QWidget *parent)
    : TfrmRM_mdiform(session, parent)
{
    setObjectName(QStringLiteral("frmSvodNalich"));
    setWindowTitle(QStringLiteral("Журнал наличия"));
    m_list.setObjectName(QStringLiteral("cdsNalich"));
    // The list is set up before the next line because SetMoneyHandlers needs the SUMMA field to
    // exist.
    StockJournalList::setUp(m_list, session.TGL.RPeriodId, session.TGL.SkladId);
    SetMoneyHandlers(m_list.field(QStringLiteral("SUMMA")), session.UchetOptions);
    buildUi();

    // Kind 16 is the stock journal's set. For users who do not see costs, SUMMA is left out of it
    // entirely.
    BuildColumnSet(m_columns, 16, session.rights());
    TranslateColumnSet(m_columns, objectName(), m_list.objectName());
    Registry registry;
    // The saved layout is loaded after buildUi, because it needs m_grid.
    LayoutStore(registry, session.RegistryPaths.Forms).LoadColumnSet(this, m_grid, m_columns);
    TranslateForm(this);
    setDefaultSize(QSize(860, 600));
    resize(defaultSize());
}

void TfrmSvodNalich::buildUi()
{
    // Every action added here goes through m_actions, whose initializer wraps each command in
    // runGuarded.
    m_actions.add("acPeriodReload", QStringLiteral("Обновить список"), QKeySequence(Qt::Key_F5), [this]() { reload(); });
    m_actions.add("acFind", QStringLiteral("Быстрый поиск"), QKeySequence(Qt::CTRL | Qt::Key_F), [this]() { quickSearch(); });
    m_actions.add("acFilter", QStringLiteral("Фильтр"), {}, [this]() { toggleFilter(); })->setCheckable(true);
    m_actions.add("acColumns", QStringLiteral("Настроить колонки"), {}, [this]() { setUpColumns(); });
    m_actions.add("acHelp", QStringLiteral("Справка"), QKeySequence(Qt::Key_F1),
              [this]() { ShowHelpTopic(QStringLiteral("_docum_nalich.htm"), this); });
    m_actions.add("acStocktake", QStringLiteral("Инвентаризация..."), {}, [this]() { emit stocktakeRequested(); });

    m_sortMenu = new QMenu(QStringLiteral("Сортировка"), this);
    m_sortMenu->setObjectName(QStringLiteral("pmSort"));
    auto *sorts = new QActionGroup(this);
    // There are two sort entries. Each one's check follows m_sort when the menu is built, and
    // m_sort starts as Name.
    const struct { const char *name; const char *caption; StockJournalList::Sort sort; } items[] = {
        {"miSort1", "Сортировать по артикулу", StockJournalList::Sort::Artikul},
        {"miSort2", "Сортировать по наименованию", StockJournalList::Sort::Name}};
    for (const auto &item : items) {
        QAction *action = m_sortMenu->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QLatin1String(item.name));
        action->setCheckable(true);
        action->setChecked(item.sort == m_sort);
        // A QActionGroup is exclusive by default, so checking one sort entry unchecks the other.
        sorts->addAction(action);
        // The sort is captured by value for each entry. An exception from the reload that follows
        // is reported rather than thrown out of the signal.
        connect(action, &QAction::triggered, this, [this, sort = item.sort]() { runGuarded([this, sort]() { setSortOrder(sort); }); });
        // The entries are stored under their object names, so setSortOrder can find them with
        // m_actions.value.
        m_actions.insert(QLatin1String(item.name), action);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_tools = new QToolBar(this);
    m_tools->setObjectName(QStringLiteral("ToolBar"));
    m_tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_tools->addAction(m_actions.value(QStringLiteral("acPeriodReload")));
    m_tools->addAction(m_sortMenu->menuAction());
    // The menu's tool button opens the menu on a plain click, because the menu action has no
    // command of its own.
    if (auto *sortButton = qobject_cast<QToolButton *>(m_tools->widgetForAction(m_sortMenu->menuAction()))) {
        sortButton->setObjectName(QStringLiteral("tbSort"));
        sortButton->setPopupMode(QToolButton::InstantPopup);
    }
    for (const char *name : {"acFind", "acFilter", "acColumns", "acHelp"})
        m_tools->addAction(m_actions.value(QLatin1String(name)));
    m_tools->addSeparator();
    m_tools->addAction(m_actions.value(QStringLiteral("acStocktake")));
    layout->addWidget(m_tools);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    auto *top = new QWidget(splitter);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    m_grid = new QTableView(top);
    m_grid->setObjectName(QStringLiteral("DBGrid"));
    SetUpRowGrid(m_grid);
    // The model shows m_list read-only. The grid cursor and the dataset's current row are tied
    // through bindSelection.
    auto *model = new DataSetModel(&m_list, m_grid);
    model->setReadOnly(true);
    m_grid->setModel(model);
    model->bindSelection(m_grid);
    topLayout->addWidget(m_grid, 1);

    auto *totals = new QWidget(top);
    totals->setObjectName(QStringLiteral("pnlTotals"));
    auto *totalsLayout = new QHBoxLayout(totals);
    totalsLayout->setContentsMargins(4, 2, 4, 2);
    // This makes a caption plus a right-aligned read-only box in the totals row and returns the
    // box, which showTotals fills.
    const auto box = [totals, totalsLayout](const char *label, const char *name, const QString &caption) {
        auto *title = new QLabel(caption, totals);
        title->setObjectName(QLatin1String(label));
        auto *edit = new QLineEdit(totals);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        totalsLayout->addWidget(title);
        totalsLayout->addWidget(edit, 1);
        return edit;
    };
    auto *itogo = new QLabel(QStringLiteral("ИТОГО"), totals);
    itogo->setObjectName(QStringLiteral("lbItogo"));
    totalsLayout->addWidget(itogo);
    m_count = box("lbCount", "edCount", QStringLiteral("поз-ий:"));
    m_kolvo = box("lbKolvo", "edKolvo", QStringLiteral("кол-во:"));
    m_summa = box("lbSumma", "edSumma", QStringLiteral("сумма:"));
    topLayout->addWidget(totals);

    m_memo = new QPlainTextEdit(splitter);
    m_memo->setObjectName(QStringLiteral("MemoInfo"));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)); // the columns line up
    splitter->addWidget(top);
    splitter->addWidget(m_memo);
    // The grid part and the card share the height in a 3 to 2 ratio.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);

    // The card follows the dataset's current row. An error while reading a card is reported, not
    // thrown out of the signal.
    connect(&m_list, &DataSet::currentRowChanged, this, [this]() { runGuarded([this]() { showCard(); }); });
}

void TfrmSvodNalich::showEvent(QShowEvent *event)
{
    TfrmRM_mdiform::showEvent(event);
    // m_opened limits firstOpen to the first showing. Later showings do not reopen or reset the
    // list.
    if (m_opened)
        return;
    m_opened = true;
    runGuarded([this]() { firstOpen(); });
}

void TfrmSvodNalich::firstOpen()
{
    // The period and warehouse are fixed here. Later changes to the session's TGL affect neither
    // reload nor the card of this window.
    const TGLState &work = session().TGL;
    m_place.periodId = work.RPeriodId;
    m_place.periodStart = work.RPeriodDate1;
    m_place.periodEnd = work.RPeriodDate2;
    m_place.skladId = work.SkladId;
    // The list is set up again with the values of this moment, which may differ from those the
    // constructor used.
    StockJournalList::setUp(m_list, m_place.periodId, m_place.skladId);
    m_list.query().setDatabase(session().database());
    m_list.open();
    ApplyColumnSet(m_grid, m_list, m_columns);
    ApplyColumnWidths(m_grid, m_columns);
    ApplyIndicatorToForm(this, session().OptionsNV.ShowIndicator);
    ShowAllFieldsOnForm(this, session().OptionsNV.ShowHiddenColumns, session().rights().seesCosts());
    // setSortOrder ends in reload, which refetches the rows in name order and redoes the totals
    // and the card.
    showTotals();
    setSortOrder(StockJournalList::Sort::Name);
}

void TfrmSvodNalich::reload()
{
    // Before the first showing and after closing, the list is inactive and nothing happens.
    if (!m_list.isActive())
        return;
    // The current goods and warehouse name are kept so reopen can come back to the same row. Both
    // are null when there is no current row.
    const bool current = m_list.currentRow() >= 0;
    const QVariant id = current ? m_list.value(QStringLiteral("ELEMENT_ID")) : QVariant();
    const QVariant sklad = current ? m_list.value(QStringLiteral("SKLAD_NAME")) : QVariant();
    // The group filter in force stays: reopening keeps the dataset's filter.
    StockJournalList::reopen(m_list, id, sklad);
    // The grid cursor goes to the list's row, or to row 0 when there is none; for example, -1
    // becomes 0.
    m_grid->setCurrentIndex(m_grid->model()->index(std::max(m_list.currentRow(), 0), 0));
    showTotals();
    showCard();
}

void TfrmSvodNalich::setSortOrder(StockJournalList::Sort sort)
{
    m_sort = sort;
    // Artikul checks miSort1 and any other order checks miSort2. The exclusive group unchecks the
    // other entry.
    if (QAction *item = m_actions.value(sort == StockJournalList::Sort::Artikul ? QStringLiteral("miSort1") : QStringLiteral("miSort2")))
        item->setChecked(true);
    // The order is written into the query's SQL lines before reload. Before the first open reload
    // returns at once, so only the SQL and m_sort change.
    StockJournalList::applySort(m_list.query().lines(), sort);
    reload();
}

void TfrmSvodNalich::showTotals()
{
    // The CELYESHOWONLY option goes to the totals calculation. The sum box is left empty for users
    // without cost rights.
    const StockJournalList::Totals totals = StockJournalList::totalsOf(m_list, session().UchetOptions.CELYESHOWONLY);
    m_count->setText(totals.count);
    m_kolvo->setText(totals.kolvo);
    m_summa->setText(session().rights().seesCosts() ? totals.summa : QString());
}

void TfrmSvodNalich::showCard()
{
    // The card is cleared when the list is closed, empty or has no current row.
    if (!m_list.isActive() || m_list.isEmpty() || m_list.currentRow() < 0) {
        m_memo->clear();
        return;
    }
    const int goodsId = m_list.value(QStringLiteral("ELEMENT_ID")).toInt();
    // The card is read for m_place, that is, the period and warehouse of the first open, not those
    // the session has now.
    const StockCard::Card card = StockCard::read(session().database(), m_place, goodsId);
    m_memo->setPlainText(StockCard::text(card, session().rights().seesCosts()));
}

QString TfrmSvodNalich::cardText() const
{
    return m_memo->toPlainText();
}

void TfrmSvodNalich::findNearest(const QString &text)
{
    // On a match the grid keeps its current column, or column 0 when it has none (-1 becomes 0).
    if (StockJournalList::findNearest(m_list, m_sort, text))
        m_grid->setCurrentIndex(m_grid->model()->index(m_list.currentRow(), std::max(m_grid->currentIndex().column(), 0)));
}

void TfrmSvodNalich::quickSearch()
{
    // A closed or empty list has nothing to search, so no dialog appears.
    if (!m_list.isActive() || m_list.isEmpty())
        return;
    TfrmFastFind dialog(this); // a new dialog each time: its box starts empty
    // The dialog's title names the field of the current sort order, which is the field findNearest
    // searches.
    dialog.setTitles({StockJournalList::searchTitle(m_sort)});
    if (dialog.exec() == QDialog::Accepted)
        findNearest(dialog.text());
}

void TfrmSvodNalich::setGroupFilter(int groupId)
{
    StockJournalList::filterByGroup(m_list, groupId);
    // The checkable action is checked after the filter is applied, so it shows the filter in
    // force.
    m_actions.value(QStringLiteral("acFilter"))->setChecked(true);
    showTotals();
    showCard();
}

void TfrmSvodNalich::clearGroupFilter()
{
    StockJournalList::removeFilter(m_list);
    m_actions.value(QStringLiteral("acFilter"))->setChecked(false);
    showTotals();
    showCard();
}

void TfrmSvodNalich::toggleFilter()
{
    // The check shows the filter in force, whatever the click did to it.
    QAction *filter = m_actions.value(QStringLiteral("acFilter"));
    // A click on a checkable action toggles it, so the check is first set back to the real filter
    // state.
    filter->setChecked(m_list.isFiltered());
    if (!m_list.isActive())
        return;
    // A click with a filter in force removes the filter. A click without one asks for a group.
    if (m_list.isFiltered()) {
        clearGroupFilter();
        return;
    }
    TfrmSelectTGroup dialog(session(), this);
    // On cancel or when no group is chosen, no filter is set, and the check stays cleared from the
    // step above.
    if (dialog.exec() == QDialog::Accepted && dialog.GroupID >= 0)
        setGroupFilter(dialog.GroupID);
}

void TfrmSvodNalich::setUpColumns()
{
    if (!m_list.isActive())
        return;
    // Current widths are read into m_columns before the dialog edits them, so reapplying the set
    // keeps them.
    ReadColumnWidths(m_grid, m_columns);
    TfrmVisColumns dialog(this);
    // When Execute returns false, the grid stays as it was.
    if (!dialog.Execute(m_columns))
        return;
    ApplyColumnSet(m_grid, m_list, m_columns);
    ApplyColumnWidths(m_grid, m_columns);
}

void TfrmSvodNalich::saveLayout()
{
    // Widths are read from the grid only when the list is open. Otherwise m_columns is saved as it
    // was loaded.
    if (m_list.isActive())
        ReadColumnWidths(m_grid, m_columns);
    Registry registry;
    LayoutStore(registry, session().RegistryPaths.Forms).SaveColumnSet(this, m_grid, m_columns);
}

void TfrmSvodNalich::closeEvent(QCloseEvent *event)
{
    // m_closed keeps a repeated close event from saving the layout and closing the list a second
    // time.
    if (!m_closed) {
        m_closed = true;
        saveLayout();
        m_list.close();
    }
    TfrmRM_mdiform::closeEvent(event);
}

void TfrmSvodNalich::runGuarded(const std::function<void()> &command)
{
    // Only std::exception is caught and reported through ReportProgramError. Anything else
    // propagates.
    try {
        command();
    } catch (const std::exception &error) {
        ReportProgramError(session(), error);
    }
}
