#pragma once

#include <QDate>

class Session;
#include <QStringList>

// The assistant's tips of the day and the once-a-day move to the next one.

// The fixed Russian tips in showing order (never translated).
const QStringList &AssistantTips();

// What the daily advance leaves in the Assistant settings.
struct TipDayState
{
    QDate CurDate;
    int MesIndex = 0;
    bool Advanced = false; // the settings changed and are to be saved
};

// On a day other than curDate, and only while the assistant is shown at
// start, the stored tip moves on by one, wrapping to 0 after the last tip.
// A stored index outside the list (settings edited by hand) starts again at 0.
TipDayState AdvanceTipDay(const QDate &today, const QDate &curDate, int mesIndex, bool showOnRun, int tipCount);

// The tip to show for a stored index: the index itself when inside the list,
// else 0, so the list is never read out of its bounds.
int TipIndexInRange(int index, int tipCount);

// The advance done once at the main window's first show: applies
// AdvanceTipDay to OptionsNV, saves the settings when they changed (Debug
// section only with DebugFlag) and returns the tip the assistant starts with.
// saved is false when the settings file could not be written.
int RunDailyTipAdvance(Session &session, const QDate &today, bool *saved = nullptr);
