#pragma once

#include "DocumentFactory.h"
#include "JournalDocsList.h"
#include "common/ColumnSet.h"
#include "shell/TfrmRM_mdiform.h"

#include <QHash>
#include <QPointer>
#include <functional>

class DocumentDesk;
class QAction;
class QActionGroup;
class QMenu;
class QTabBar;
class QTableView;
class QToolBar;

// "Журнал документов": the documents of the current period and warehouse in
// group tabs, where documents are created, copied, opened and deleted. At
// most one is open; editors that close and new documents refresh it. The
// decisions are JournalQuery's and JournalRules'; the window shows and asks.
class TfrmJournalDocs : public TfrmRM_mdiform
{
    Q_OBJECT
public:
    // Follows the desk's documents: a new document's tab and count, editors
    // that close, another warehouse or period.
    explicit TfrmJournalDocs(DocumentDesk &desk, QWidget *parent = nullptr);
    ~TfrmJournalDocs() override;

    JournalDocsList &list() { return m_list; }
    QTableView *grid() const { return m_grid; }
    QAction *action(const QString &name) const { return m_actions.value(name); }

    // Reads the work state again (warehouse, period, rights) and reloads,
    // keeping the selected document.
    void reloadWorkState();
    // Reloads keeping the selected document ("Обновить список документов").
    void reload();
    void setTab(int tab);
    int tab() const;
    void setSortOrder(JournalQuery::SortOrder order);
    // A new document of kind is on its way: show its group.
    void followNewDocument(int kind);
    // "Документов в списке: n" in the main window's status bar.
    void showCount();
    QString countText() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *addJournalAction(const char *name, const QString &caption, const QKeySequence &shortcut,
                              const std::function<void()> &run, bool needsActive = true);
    void buildUi();
    void followDesk();
    void buildActions();
    void firstOpen();
    void updateActions();
    bool isActiveJournal() const;
    void runGuarded(const std::function<void()> &command);

    void newDocument();
    void createKind(int kind, CreateMode mode);
    void copyDocument();
    void openDocument();
    void deleteDocument();
    void findGoodsInDocuments();
    void exportDocuments();
    void importDocuments();
    void setUpColumns();
    void selectAfterCreating(int id);

    void saveLayout();

    DocumentDesk &m_desk;
    JournalDocsList m_list;
    TMyColumns m_columns;
    QTabBar *m_tabs = nullptr;
    QTableView *m_grid = nullptr;
    QToolBar *m_tools = nullptr;
    QMenu *m_sortMenu = nullptr;
    QActionGroup *m_sortGroup = nullptr;
    QHash<QString, QAction *> m_actions;
    QString m_countText;
    bool m_opened = false;
    bool m_closed = false;
};
