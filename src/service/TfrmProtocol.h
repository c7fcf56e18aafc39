#pragma once

#include "ActionLogList.h"
#include "common/ColumnSet.h"
#include "platform/ui/WindowActions.h"
#include "shell/TfrmRM_mdiform.h"

#include <functional>

class QComboBox;
class QLabel;
class QTableView;
class WindowHost;

// "Протокол действий": the action log of a date range, read-only, with the
// user and operation to show.
class TfrmProtocol : public TfrmRM_mdiform
{
    Q_OBJECT
public:
    TfrmProtocol(Session &session, WindowHost *host, QWidget *parent = nullptr);
    ~TfrmProtocol() override;

    ActionLogList &entries() { return m_entries; }
    // Takes the range and reads the list again (the period dialog's OK).
    void setRange(const QDate &from, const QDate &to);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildUi();
    void fillFilters();
    void runGuarded(const std::function<void()> &command);
    void reload(bool keepRow);
    void showCount();
    void choosePeriod();
    void chooseLevel(bool high);
    void filtersChanged();
    void applyColumns();
    void setUpColumns();

    WindowHost *m_host;
    ActionLogList m_entries;
    TMyColumns m_columns;
    QTableView *m_grid = nullptr;
    QComboBox *m_user = nullptr;
    QComboBox *m_operation = nullptr;
    QLabel *m_status = nullptr;
    QAction *m_levelNormal = nullptr;
    QAction *m_levelHigh = nullptr;
    WindowActions m_actions{this, [this](const std::function<void()> &command) { runGuarded(command); }};
    bool m_opened = false;
};
