#pragma once

#include <QString>
#include <functional>

class QWidget;
class TfrmMain;

// Starting the report subsystem and reaching the report windows.
namespace ReportWindows {

// At program start, both programs: the report functions the templates call
// (money texts, amounts in words) and the report data module.
void init();

// A report's window is made by the factory registered under its number;
// the report windows register themselves as they are built.
using Factory = std::function<QWidget *()>;
void registerWindow(int number, Factory factory);
bool isBuilt(int number);

// Opens report number's window (once: a second call brings it forward), or,
// for a report whose window this version lacks, says so. The rights check
// is the main window's, in front of the action.
void open(int number, TfrmMain &main);
// The text that says a report comes in a later version.
QString notBuiltText(int number);

// Attaches the reports and "Дизайнер отчетов..." to the manager's main window.
void attach(TfrmMain &main);

} // namespace ReportWindows
