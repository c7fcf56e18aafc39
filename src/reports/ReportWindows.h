#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QWidget;
class Session;
class WindowHost;

// The report windows of a program: which reports have a window, and the
// actions of the host that open them. Made once by the program.
class ReportWindows
{
public:
    ReportWindows(Session &session, WindowHost &host);

    // At program start, both programs: the report functions the templates call
    // (money texts, amounts in words).
    static void init();

    // A report's window is made by the factory registered under its number.
    using Factory = std::function<QWidget *()>;
    void registerWindow(int number, Factory factory);
    bool isBuilt(int number) const;

    // Opens report number's window (once: a second call brings it forward), or,
    // for a report whose window this version lacks, says so. The rights check
    // is the host's, in front of the action.
    void open(int number);
    // The text that says a report comes in a later version.
    static QString notBuiltText(int number);

    // Attaches the reports and "Дизайнер отчетов..." to the host's actions.
    void attach();

private:
    Session &m_session;
    WindowHost &m_host;
    QHash<int, Factory> m_factories;
};
