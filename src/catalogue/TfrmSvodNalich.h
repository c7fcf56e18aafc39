#pragma once

#include "StockCard.h"
#include "StockJournalList.h"
#include "common/ColumnSet.h"
#include "platform/data/DataSet.h"
#include "platform/ui/WindowActions.h"
#include "shell/TfrmRM_mdiform.h"

#include <QHash>
#include <functional>

class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTableView;
class QToolBar;

// "Журнал наличия": the stock of every goods item in the working period at the
// current warehouse (or at every warehouse, a row per warehouse), with totals,
// a group filter, two orders and a quick search; below, the card of the goods
// under the cursor. The period and warehouse are those of the moment it
// opened: "Обновить список" and the card keep to them.
class TfrmSvodNalich : public TfrmRM_mdiform
{
    Q_OBJECT
public:
    explicit TfrmSvodNalich(Session &session, QWidget *parent = nullptr);

    DataSet &list() { return m_list; }
    QTableView *grid() const { return m_grid; }
    QAction *action(const QString &name) const { return m_actions.value(name); }
    QString cardText() const;
    StockJournalList::Sort sortOrder() const { return m_sort; }
    const StockCard::Place &place() const { return m_place; }

    void reload();
    void setSortOrder(StockJournalList::Sort sort);
    // Moves to the nearest goods by the order's field (the quick search's OK).
    void findNearest(const QString &text);
    // The filter of one goods group (its own goods), or none.
    void setGroupFilter(int groupId);
    void clearGroupFilter();

signals:
    // "Инвентаризация": a stocktake of the current warehouse is asked for.
    void stocktakeRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildUi();
    void firstOpen();
    void showTotals();
    void showCard();
    void quickSearch();
    void toggleFilter();
    void setUpColumns();
    void saveLayout();
    void runGuarded(const std::function<void()> &command);

    DataSet m_list;
    StockCard::Place m_place;
    StockJournalList::Sort m_sort = StockJournalList::Sort::Name;
    TMyColumns m_columns;
    WindowActions m_actions{this, [this](const std::function<void()> &command) { runGuarded(command); }};
    QToolBar *m_tools = nullptr;
    QMenu *m_sortMenu = nullptr;
    QTableView *m_grid = nullptr;
    QLineEdit *m_count = nullptr;
    QLineEdit *m_kolvo = nullptr;
    QLineEdit *m_summa = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    bool m_opened = false;
    bool m_closed = false;
};
