#pragma once

#include "MovesJournal.h"
#include "common/ColumnSet.h"
#include "platform/ui/WindowActions.h"
#include "shell/TfrmRM_mdiform.h"

#include <QHash>
#include <functional>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QTabBar;
class QTableView;

// "Журнал движений": the document lines of a date range at the current
// warehouse, one tab per group of kinds, with the totals per payment method.
// Read-only; the lines and their sums are MovesJournal's.
class TfrmJournalMoves : public TfrmRM_mdiform
{
    Q_OBJECT
public:
    explicit TfrmJournalMoves(Session &session, QWidget *parent = nullptr);

    MovesJournal &journal() { return m_journal; }
    QTableView *grid() const { return m_grid; }
    QTabBar *tabs() const { return m_tabs; }
    QAction *action(const QString &name) const { return m_actions.value(name); }

    void setTab(int tab);
    void setSortOrder(MovesJournal::SortOrder order);
    void setRange(const QDate &from, const QDate &to);
    void reload();
    // Another warehouse became current: its lines, or the window closes when
    // the user may not use the journals there.
    void followWarehouse();
    // The totals panel anew.
    void showTotals();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildActions();
    void buildUi();
    void firstOpen();
    void reopen();
    void choosePeriod();
    void toggleFilter();
    void findLine();
    void setUpColumns();
    void runGuarded(const std::function<void()> &command);

    MovesJournal m_journal;
    TMyColumns m_columns;
    QTableView *m_grid = nullptr;
    QTabBar *m_tabs = nullptr;
    QMenu *m_sortMenu = nullptr;
    QActionGroup *m_sortGroup = nullptr;
    WindowActions m_actions{this, [this](const std::function<void()> &command) { runGuarded(command); }};
    QList<QLabel *> m_totals;
    QStringList m_findTexts; // kept for the next search until the order changes
    bool m_opened = false;
    bool m_closed = false;
};
