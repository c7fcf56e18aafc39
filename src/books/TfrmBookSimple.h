#pragma once

#include "BookTable.h"

#include "common/ColumnSet.h"
#include "platform/ui/WindowActions.h"
#include "shell/TfrmRM_mdiform.h"

#include <QHash>
#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QTableView;
class QToolBar;
class TfrmNewItem;
class WindowHost;

// A flat reference book: its rows in a grid, the orders, the quick search,
// the record dialog for new, copied and edited records, deletion, and the
// export and import of its rows. What it shows and edits comes from its
// definition; what the user may do, from the book's right.
class TfrmBookSimple : public TfrmRM_mdiform
{
    Q_OBJECT
public:
    // host (may be nullptr) shows the status texts.
    TfrmBookSimple(Session &session, const BookDefinition &definition, WindowHost *host, QWidget *parent = nullptr);
    ~TfrmBookSimple() override;

    BookTable &table() { return *m_table; }
    QAction *action(const QString &name) const { return m_actions.value(name); }
    QTableView *grid() const { return m_grid; }
    // "Записей в справочнике: N".
    QString statusText() const { return m_status; }
    // The ID chosen by "Вставить в поле"; -1 before.
    int chosenId() const { return m_chosenId; }

signals:
    // A record was chosen with "Вставить в поле" (the window then closes).
    void chosen(int id);

protected:
    // The window's commands, for the books that add their own.
    WindowActions &actions() { return m_actions; }
    // A book over rows of its own kind (the tree books).
    TfrmBookSimple(Session &session, std::unique_ptr<BookTable> table, WindowHost *host, QWidget *parent);

    // The dialog that edits the current record of the book.
    virtual TfrmNewItem *makeDialog(bool isNew);
    // After a record was stored through the dialog.
    virtual void afterStored(bool isNew) { Q_UNUSED(isNew) }
    // What the status line counts: "Записей в справочнике".
    virtual QString countCaption() const;
    // Enables the actions by the rows and the user's rights.
    virtual void updateActions();

    QToolBar *toolBar() const { return m_tools; }
    void updateStatus();
    void logEvent(int code, const QString &detail, int itemId = -1);
    // Runs a command of the window: refusals and errors are shown, never thrown on.
    void runGuarded(const std::function<void()> &command);
    void reportRefusal(const QString &message);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void buildActions();
    void buildUi();

    void runDialog(bool isNew, bool copy);
    void deleteRecord();
    void reload();
    void fastFind();
    void setUpColumns();
    void exportRows();
    void importRows();
    void setSortOrder(int index);

    std::unique_ptr<BookTable> m_table;
    WindowHost *m_host;
    WindowActions m_actions{this, [this](const std::function<void()> &command) { runGuarded(command); }};
    QToolBar *m_tools = nullptr;
    QTableView *m_grid = nullptr;
    QMenu *m_sortMenu = nullptr;
    QActionGroup *m_sortGroup = nullptr;
    TMyColumns m_columns;
    QString m_status;
    int m_chosenId = -1;
    bool m_opened = false;
};
