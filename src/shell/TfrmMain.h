#pragma once

#include "WindowHost.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class Session;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTimer;
class QToolBar;
class LoginController;
class RegisterTools;

// The manager's main window: the menus with the rights in front of every
// action, the status bar, the open child windows; the login is the
// controller's. Windows of the other subsystems are attached as openers of
// their actions; an action without one stays disabled and says so.
class TfrmMain : public QMainWindow, public WindowHost
{
    Q_OBJECT
public:
    explicit TfrmMain(Session &session, QWidget *parent = nullptr);
    ~TfrmMain() override;

    QAction *action(const QString &name) const;
    LoginController &login() const { return *m_login; }

    // WindowHost
    void setOpener(const QString &actionName, std::function<void()> opener) override;
    QWidget *openChild(const QString &key, const std::function<QWidget *()> &create) override;
    void showStatus(const QString &message) override { UpdateStatusBar(message); }
    QWidget *dialogParent() override { return this; }

    // The register's tools for the settings dialog's register page.
    void setRegisterTools(RegisterTools *tools) { m_registerTools = tools; }

    bool IsMdiChild(const QWidget *window) const;
    QMdiArea *mdiArea() const { return m_mdi; }

    bool connectToDatabase();
    void disconnectFromDatabase(bool ask);
    void chooseSklad(bool allowCancel);
    void UpdateStatusBar(const QString &message = QString());
    QString panelText(int panel) const;
    // The ten-second look for new chat messages (TimerChatRemind).
    void checkChat();

signals:
    // The login's loading steps, for the welcome window.
    void loadingStarted();
    void loadingStep(int index, const QString &text);
    void loadingFinished();
    void firstShown();
    void warehouseChosen();
    void periodChosen(); // another working period became current
    void placementChanged(); // moved or resized: floating windows follow
    // The chat holds a message newer than the last one shown (LastChatMesId).
    void chatMessageWaiting(int newestId);
    // The window is closing and the program is no longer connected: what is
    // done on exit (the copy of the local database) runs now.
    void programClosing();

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createActions();
    void trigger(const QString &name);
    void updateActions();
    void refreshToolIcons();
    void fitToolBar();
    void rebuildWindowPanel();
    void showChanges();

    Session &m_session;
    LoginController *m_login = nullptr;
    RegisterTools *m_registerTools = nullptr;
    QMdiArea *m_mdi = nullptr;
    QToolBar *m_windowPanel = nullptr;
    QToolBar *m_tools = nullptr;
    QList<QLabel *> m_panels;
    QHash<QString, QAction *> m_actions;
    QHash<QString, std::function<void()>> m_openers;
    QHash<QString, QPointer<QMdiSubWindow>> m_children;
    QTimer *m_chatTimer = nullptr;
    bool m_shown = false;
};
