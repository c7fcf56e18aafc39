#pragma once

#include <QList>
#include <QString>

class Session;

// What stands in front of an action of the manager's main window.
enum class ActionRight {
    None,          // anyone connected
    Warehouse,     // an access level at the current warehouse
    Book,          // reference book number in BooksEnabled
    Report,        // report number in ReportsEnabled
    ChoosePeriod,  // CHOOSE_RPERIOD
    WorkPeriod,    // WORK_RPERIOD
    WorkDb,        // WORK_DB
    Disconnected   // only while no one is connected (backup, restore)
};

struct MainActionDef
{
    const char *menu;    // menu title
    const char *name;    // objectName of the action
    const char *caption;
    bool needsConnection; // enabled only while connected
    ActionRight right;
    int number;          // book or report number
};

// The menu actions of the main window, in menu order.
const QList<MainActionDef> &MainActionTable();
const MainActionDef *FindMainAction(const QString &name);

// The message that refuses an action to the current user; empty when allowed.
QString MainActionRefusal(const MainActionDef &action, const Session &session);

// Shown or hidden by the access level (the journals need 2..4, movements also RM 0).
bool MainActionVisible(const MainActionDef &action, const Session &session);
