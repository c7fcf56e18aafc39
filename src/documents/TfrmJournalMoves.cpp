/*
 * Builds and runs the read-only moves journal window: a grid over the journal's moves data set, a
 * toolbar and popup menu that share one set of named actions, a totals panel and a tab bar along
 * the bottom. The constructor builds the actions before the UI because buildUi fetches them by
 * name. The journal is opened only on the first show, with the session's period and the current
 * tab. Tab, sort, filter and period changes go to MovesJournal and then refresh the totals labels.
 * Sort items, tab changes and the first open run through runGuarded, which reports exceptions.
 * Closing stores the column set once.
 */
#include "TfrmJournalMoves.h"

#include "catalogue/TfrmSelectTGroup.h"
#include "common/GridLayout.h"
#include "common/Language.h"
#include "common/LayoutStore.h"
#include "common/TfrmChoosePer.h"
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
#include <QGridLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TfrmJournalMoves::TfrmJournalMoves(Session &session, QWidget *parent)
    : TfrmRM_mdiform(session, parent)
    , m_journal(session)
{
    // The object name must be set before the column set is translated, because TranslateColumnSet
    // takes objectName() as the form key.
    setObjectName(QStringLiteral("frmJournalMoves"));
    setWindowTitle(GetText(QStringLiteral("MLMSG_moves_register"), QStringLiteral("Журнал движений")));
    buildActions();
    buildUi();
    // The column set is built from the user's rights, translated, then overlaid with the saved
    // layout; its columns reach the grid only in firstOpen, once the data set is open.
    BuildColumnSet(m_columns, 17, session.rights());
    TranslateColumnSet(m_columns, objectName(), m_journal.moves().objectName());
    Registry registry;
    LayoutStore(registry, session.RegistryPaths.Forms).LoadColumnSet(this, m_grid, m_columns);
    TranslateForm(this);
    setDefaultSize(QSize(900, 560));
    resize(defaultSize());
}

void TfrmJournalMoves::buildActions()
{
    // Each action is registered under a name that buildUi and the popup menu look up, so the
    // constructor must call buildActions before buildUi.
    m_actions.add("acReload", QStringLiteral("Обновить список"), QKeySequence(Qt::Key_F5), [this]() { reload(); });
    m_actions.add("acChoosePeriod", QStringLiteral("Выбрать период"), {}, [this]() { choosePeriod(); });
    m_actions.add("acFind", QStringLiteral("Быстрый поиск"), QKeySequence(Qt::CTRL | Qt::Key_F), [this]() { findLine(); });
    QAction *filter = m_actions.add("acFilter", QStringLiteral("Фильтр"), {}, [this]() { toggleFilter(); });
    // The filter action is checkable, and toggleFilter relies on Qt having already flipped its
    // check when it runs.
    filter->setCheckable(true);
    m_actions.add("acColumns", QStringLiteral("Настроить колонки"), {}, [this]() { setUpColumns(); });
    m_actions.add("acHelp", QStringLiteral("Справка"), QKeySequence(Qt::Key_F1),
                     [this]() { ShowHelpTopic(QStringLiteral("_docum_jmoves.htm"), this); });

    m_sortMenu = new QMenu(QStringLiteral("Сортировка"), this);
    m_sortMenu->setObjectName(QStringLiteral("pmSort"));
    m_sortGroup = new QActionGroup(this);
    // There is one checkable item per sort order in a QActionGroup, which is exclusive by default.
    // Item i is named miSort(i+1) and is also stored in m_actions, so action("miSort1") finds it.
    // setSortOrder relies on the group keeping the items in enum order.
    for (int i = 0; i < MovesJournal::kSortOrderCount; ++i) {
        const auto order = MovesJournal::SortOrder(i);
        QAction *item = m_sortMenu->addAction(MovesJournal::SortCaption(order));
        const QString name = QStringLiteral("miSort%1").arg(i + 1);
        item->setObjectName(name);
        item->setCheckable(true);
        item->setChecked(i == 0);
        m_sortGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, order]() { runGuarded([this, order]() { setSortOrder(order); }); });
        m_actions.insert(name, item);
    }
}

void TfrmJournalMoves::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("ToolBar"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addAction(m_actions.value(QStringLiteral("acReload")));
    tools->addAction(m_actions.value(QStringLiteral("acChoosePeriod")));
    tools->addAction(m_sortMenu->menuAction());
    // InstantPopup makes a click on the sort button open the menu at once, because the menu's own
    // action has nothing to run.
    if (auto *sortButton = qobject_cast<QToolButton *>(tools->widgetForAction(m_sortMenu->menuAction())))
        sortButton->setPopupMode(QToolButton::InstantPopup);
    tools->addAction(m_actions.value(QStringLiteral("acFind")));
    tools->addAction(m_actions.value(QStringLiteral("acFilter")));
    tools->addSeparator();
    tools->addAction(m_actions.value(QStringLiteral("acColumns")));
    tools->addAction(m_actions.value(QStringLiteral("acHelp")));
    layout->addWidget(tools);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid"));
    SetUpRowGrid(m_grid);
    // The model is read-only, which keeps the grid from editing the moves.
    auto *model = new DataSetModel(&m_journal.moves(), m_grid);
    model->setReadOnly(true);
    m_grid->setModel(model);
    model->bindSelection(m_grid);
    auto *popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("pmMoves"));
    popup->addAction(m_actions.value(QStringLiteral("acReload")));
    popup->addAction(m_actions.value(QStringLiteral("acChoosePeriod")));
    popup->addAction(m_actions.value(QStringLiteral("acFilter")));
    popup->addMenu(m_sortMenu);
    popup->addAction(m_actions.value(QStringLiteral("acColumns")));
    AttachGridMenu(m_grid, popup);
    layout->addWidget(m_grid, 1);

    auto *totals = new QGridLayout;
    auto *caption = new QLabel(QStringLiteral("ИТОГО"), this);
    caption->setObjectName(QStringLiteral("lbTotal"));
    totals->addWidget(caption, 0, 0, 2, 1);
    // Each pair holds a value label's object name and its caption. The caption label's name swaps
    // the "st" prefix for "lb", so "stKolvo" becomes "lbKolvo".
    const QList<QPair<const char *, const char *>> cells{
        {"stPos", "поз-ий:"}, {"stKolvo", "кол-во:"}, {"stSumma", "сумма:"}, {"stSummaRealiz", "cумма реализ.:"},
        {"stSummaWNDS", "сумма с НДС:"}, {"stSummaWNDS1", "наличными:"}, {"stSummaWNDS2", "безналич.р.:"},
        {"stSummaWNDS3", "картой:"}};
    for (int i = 0; i < cells.size(); ++i) {
        // Cells 0–4 fill row 0 at columns 1, 3, 5, 7 and 9, with the caption at the odd column and
        // the value beside it. Cells 5–7 go to row 1 at columns 5, 7 and 9 (1 + 2·(i − 3)), under
        // the last three cells of row 0.
        const int row = i < 5 ? 0 : 1;
        const int column = 1 + 2 * (i < 5 ? i : i - 3);
        auto *title = new QLabel(QString::fromUtf8(cells.at(i).second), this);
        title->setObjectName(QStringLiteral("lb") + QLatin1String(cells.at(i).first).mid(2));
        auto *value = new QLabel(this);
        value->setObjectName(QLatin1String(cells.at(i).first));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(90);
        value->setFrameShape(QFrame::StyledPanel);
        totals->addWidget(title, row, column);
        totals->addWidget(value, row, column + 1);
        // The index in m_totals matches the cell index and the index of the text in showTotals.
        m_totals << value;
    }
    // The cost sum is not for those who do not see costs.
    const bool costs = session().rights().seesCosts();
    // Index 2 is stSumma, and its caption is found by the lbSumma name built in the loop.
    m_totals.at(2)->setVisible(costs);
    if (auto *title = findChild<QLabel *>(QStringLiteral("lbSumma")))
        title->setVisible(costs);
    layout->addLayout(totals);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tcMoves"));
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setExpanding(false);
    for (int tab = 0; tab < MovesJournal::kTabCount; ++tab)
        m_tabs->addTab(MovesJournal::TabCaption(tab));
    // A tab change goes through runGuarded to setTab, which also handles tab changes made in code.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) { runGuarded([this, tab]() { setTab(tab); }); });
    layout->addWidget(m_tabs);
}

void TfrmJournalMoves::showEvent(QShowEvent *event)
{
    TfrmRM_mdiform::showEvent(event);
    // The guard makes the journal open only on the first show; setRange uses the same flag to
    // decide whether to reopen.
    if (m_opened)
        return;
    m_opened = true;
    runGuarded([this]() { firstOpen(); });
}

void TfrmJournalMoves::firstOpen()
{
    // The range and tab are set before the open. ApplyColumnSet comes after reopen because it maps
    // columns onto the open moves data set.
    m_journal.setRange(session().TGL.RPeriodDate1, session().TGL.RPeriodDate2);
    m_journal.setTab(m_tabs->currentIndex());
    reopen();
    ApplyColumnSet(m_grid, m_journal.moves(), m_columns);
    ApplyColumnWidths(m_grid, m_columns);
    ApplyIndicatorToForm(this, session().OptionsNV.ShowIndicator);
    ShowAllFieldsOnForm(this, session().OptionsNV.ShowHiddenColumns, session().rights().seesCosts());
}

void TfrmJournalMoves::reopen()
{
    // Unlike reload, this opens the journal whatever its state and resets the title from the
    // journal's caption.
    m_journal.open();
    showTotals();
    setWindowTitle(m_journal.caption());
}

void TfrmJournalMoves::reload()
{
    if (!m_journal.isOpen())
        return;
    m_journal.reload();
    showTotals();
}

void TfrmJournalMoves::followWarehouse()
{
    // The window stays only if the user may use the journal and sees costs. When it sits in an MDI
    // sub-window, that frame is closed rather than only the inner widget.
    if (!session().rights().mayUseJournal() || !session().rights().seesCosts()) {
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            frame->close();
        else
            close();
        return;
    }
    runGuarded([this]() { reload(); });
}

void TfrmJournalMoves::setTab(int tab)
{
    // Changing the bar emits currentChanged, which calls setTab again with a matching index. So
    // the journal is updated exactly once, on the second pass.
    if (m_tabs->currentIndex() != tab) {
        m_tabs->setCurrentIndex(tab); // comes back here through the tab bar
        return;
    }
    m_journal.setTab(tab);
    if (m_journal.isOpen())
        showTotals();
}

void TfrmJournalMoves::setSortOrder(MovesJournal::SortOrder order)
{
    // The saved search texts are cleared because the search titles depend on the sort order.
    if (QAction *item = m_sortGroup->actions().value(int(order)))
        item->setChecked(true);
    m_journal.setSortOrder(order);
    m_findTexts.clear();
    showTotals();
}

void TfrmJournalMoves::findLine()
{
    if (!m_journal.isOpen())
        return;
    TfrmFastFind dialog(this);
    // The dialog's fields follow the titles for the current order and are prefilled with the last
    // accepted texts. After OK, one text per title is kept.
    const QStringList titles = MovesJournal::SearchTitles(m_journal.sortOrder());
    dialog.setTitles(titles);
    for (int row = 0; row < m_findTexts.size(); ++row)
        dialog.setText(row, m_findTexts.at(row));
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_findTexts.clear();
    for (int row = 0; row < titles.size(); ++row)
        m_findTexts << dialog.text(row);
    m_journal.quickFind(m_findTexts);
}

void TfrmJournalMoves::setRange(const QDate &from, const QDate &to)
{
    m_journal.setRange(from, to);
    if (m_opened)
        reopen();
}

void TfrmJournalMoves::choosePeriod()
{
    TfrmChoosePer dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    setRange(dialog.from(), dialog.to());
}

void TfrmJournalMoves::toggleFilter()
{
    // When the action is now unchecked, the filter was on, and -1 clears it. Otherwise the check
    // is dropped until a group is really chosen, so a cancel or a negative GroupID leaves the
    // action unchecked and the filter unchanged.
    QAction *filter = m_actions.value(QStringLiteral("acFilter"));
    // The action's check has already flipped: on means it was off.
    if (!filter->isChecked()) {
        m_journal.setGroupFilter(-1);
        showTotals();
        return;
    }
    filter->setChecked(false);
    TfrmSelectTGroup dialog(session(), this);
    if (dialog.exec() != QDialog::Accepted || dialog.GroupID < 0)
        return;
    m_journal.setGroupFilter(dialog.GroupID);
    filter->setChecked(true);
    showTotals();
}

void TfrmJournalMoves::showTotals()
{
    // texts.value(i) gives an empty string when the journal returns fewer texts than there are
    // labels.
    const QStringList texts = m_journal.totals().texts(session().UchetOptions);
    for (int i = 0; i < m_totals.size(); ++i)
        m_totals.at(i)->setText(texts.value(i));
}

void TfrmJournalMoves::setUpColumns()
{
    // Widths are read from the grid first, so columns the user dragged keep their widths through
    // the dialog.
    ReadColumnWidths(m_grid, m_columns);
    TfrmVisColumns dialog(this);
    if (!dialog.Execute(m_columns))
        return;
    ApplyColumnSet(m_grid, m_journal.moves(), m_columns);
    ApplyColumnWidths(m_grid, m_columns);
}

void TfrmJournalMoves::runGuarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &error) {
        ReportProgramError(session(), error);
    }
}

void TfrmJournalMoves::closeEvent(QCloseEvent *event)
{
    // m_closed makes the save happen once per window. Widths are read back only while the journal
    // is open; otherwise the set is saved as it was loaded.
    if (!m_closed) {
        m_closed = true;
        if (m_journal.isOpen())
            ReadColumnWidths(m_grid, m_columns);
        m_journal.close();
        Registry registry;
        LayoutStore(registry, session().RegistryPaths.Forms).SaveColumnSet(this, m_grid, m_columns);
    }
    TfrmRM_mdiform::closeEvent(event);
}
