/*
 * Holds one global hook and calls it on a window only when one is set.
 */
#include "ReportWindowHook.h"

namespace {
ReportWindowHook g_hook = nullptr;
} // namespace

void setReportWindowHook(ReportWindowHook hook)
{
    g_hook = hook;
}

void applyReportWindowHook(QWidget *window)
{
    if (g_hook)
        g_hook(window);
}
