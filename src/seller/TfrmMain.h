#pragma once

#include "SellerDocsList.h"
#include "common/ColumnSet.h"
#include "shell/WindowHost.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class DocumentDesk;
class LoginController;
class QAction;
class QLabel;
class QMenu;
class QTableView;
class QToolBar;
class RegisterTools;
class Session;
class TfrmRpSimple;

namespace seller {

// The seller's main window: the sales documents of the current period and
// warehouse, where sales, returns, invoices and tax invoices are created,
// opened in the document editor (modal, one at a time) and deleted, the
// warehouse is chosen, the three reports run and the workstation is set up.
// The connection lasts as long as the program: there is no disconnect.
class TfrmMain : public QMainWindow, public WindowHost
{
    Q_OBJECT
public:
    explicit TfrmMain(Session &session, QWidget *parent = nullptr);
    ~TfrmMain() override;

    QAction *action(const QString &name) const { return m_actions.value(name); }
    LoginController &login() const { return *m_login; }
    DocumentDesk &desk() const { return *m_desk; }
    SellerDocsList &list() { return m_list; }
    QTableView *grid() const { return m_grid; }

    // The register's tools for the settings dialog's register page.
    void setRegisterTools(RegisterTools *tools) { m_registerTools = tools; }
    // A report's dialog, made on its first opening and shown again after.
    using ReportFactory = std::function<TfrmRpSimple *(QWidget *parent)>;
    void setReport(const QString &actionName, int number, ReportFactory factory);

    // WindowHost: the document editor opens as a modal window of its own.
    QWidget *openChild(const QString &key, const std::function<QWidget *()> &create) override;
    void setOpener(const QString &actionName, std::function<void()> opener) override;
    void showStatus(const QString &message) override { updateStatusBar(message); }
    QWidget *dialogParent() override { return this; }

    // The login, the list and the warehouse; true when a session is ready.
    bool connectToDatabase();
    // The warehouse dialog; the list follows the choice.
    void chooseSklad(bool allowCancel);
    void updateStatusBar(const QString &message = QString());
    QString panelText(int panel) const;
    QString countText() const;

    // The commands of the actions.
    void newDocument(int kind);
    void openDocument();
    void deleteDocument();
    void reload(int id = -1);
    void setUpColumns();

signals:
    // The login's loading steps, for the welcome window.
    void loadingStarted();
    void loadingStep(int index, const QString &text);
    void loadingFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *addCommand(const char *name, const QString &caption, const std::function<void()> &run);
    void buildActions();
    void buildUi();
    QMenu *dropDown(const char *menuName, const char *actionName, const QString &caption,
                    const QList<const char *> &items);
    void openList();
    void loadColumns();
    void applyColumns();
    void saveColumns();
    void updateActions();
    void runGuarded(const std::function<void()> &command);

    Session &m_session;
    LoginController *m_login = nullptr;
    std::unique_ptr<DocumentDesk> m_desk;
    RegisterTools *m_registerTools = nullptr;
    SellerDocsList m_list;
    TMyColumns m_columns;
    QTableView *m_grid = nullptr;
    QToolBar *m_tools = nullptr;
    QLabel *m_skladLabel = nullptr;
    QLabel *m_operatorLabel = nullptr;
    QList<QLabel *> m_panels;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QPointer<QWidget>> m_children;
    struct ReportEntry
    {
        int number = 0;
        ReportFactory factory;
        QPointer<TfrmRpSimple> dialog;
    };
    QHash<QString, ReportEntry> m_reports;
    bool m_shown = false;
};

} // namespace seller
