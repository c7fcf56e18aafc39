#pragma once

#include <QMainWindow>

class QAction;
class QLabel;
class TDM;

// The programs' plain first window: logs in (at start when AutoConnect is
// set), loads the session and lets the user choose the warehouse and period,
// change the workstation and accounting settings, and disconnect.
class StartFrame : public QMainWindow
{
    Q_OBJECT
public:
    StartFrame(TDM &dm, QWidget *parent = nullptr);
    ~StartFrame() override;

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

    TDM &m_dm;
    QLabel *m_state = nullptr;
    QList<QLabel *> m_panels;
    QList<QAction *> m_connectedActions;
    QAction *m_connect = nullptr;
    bool m_started = false;
};
