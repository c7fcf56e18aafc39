#pragma once

#include "shell/WindowHost.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class Session;
class LoginController;
class QAction;
class QLabel;

// The seller's main window: logs in (at start when AutoConnect is set) through
// the login controller, lets the user choose the warehouse and period, change
// the workstation and accounting settings, and disconnect. Its child windows
// are top-level windows of their own.
class StartFrame : public QMainWindow, public WindowHost
{
    Q_OBJECT
public:
    explicit StartFrame(Session &session, QWidget *parent = nullptr);
    ~StartFrame() override;

    LoginController &login() const { return *m_login; }

    // WindowHost
    QWidget *openChild(const QString &key, const std::function<QWidget *()> &create) override;
    void setOpener(const QString &actionName, std::function<void()> opener) override;
    void showStatus(const QString &message) override { updateStatusBar(message); }
    QWidget *dialogParent() override { return this; }

    // The login with everything after it; true when a session is ready.
    bool connectToDatabase();
    void disconnectFromDatabase(bool ask);
    void chooseSklad(bool allowCancel);
    void updateStatusBar(const QString &message = QString());

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *addAction(QMenu *menu, const char *name, const QString &caption, bool needsConnection);
    void updateActions();

    Session &m_session;
    LoginController *m_login = nullptr;
    QHash<QString, QPointer<QWidget>> m_children;
    QLabel *m_state = nullptr;
    QList<QLabel *> m_panels;
    QList<QAction *> m_connectedActions;
    QAction *m_connect = nullptr;
    bool m_started = false;
};
