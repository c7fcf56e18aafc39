#pragma once

#include "WorkingPeriods.h"
#include "common/ColumnSet.h"
#include "platform/ui/WindowActions.h"
#include "shell/TfrmRM_mdiform.h"

#include <QHash>
#include <functional>

class QAction;
class QTableView;
class WindowHost;

// "Управление рабочими периодами": the list of working periods with their
// balances, and the commands that create, close, reopen and delete them.
class TfrmPeriodMan : public TfrmRM_mdiform
{
    Q_OBJECT
public:
    TfrmPeriodMan(Session &session, WindowHost *host, QWidget *parent = nullptr);
    ~TfrmPeriodMan() override;

    WorkingPeriods &periods() { return m_periods; }

signals:
    // The login's current period was closed, reopened or deleted.
    void currentPeriodChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildUi();
    void runGuarded(const std::function<void()> &command);
    void showCount();
    void afterChange(bool currentChanged);

    void createPeriod();
    void closePeriod();
    void reopenPeriod();
    void deletePeriod();
    void applyColumns();
    void setUpColumns();

    WindowHost *m_host;
    WorkingPeriods m_periods;
    TMyColumns m_columns;
    QTableView *m_grid = nullptr;
    WindowActions m_actions{this, [this](const std::function<void()> &command) { runGuarded(command); }};
    bool m_opened = false;
};
