#include "BuiltWindows.h"

BuiltWindows &BuiltWindows::instance()
{
    static BuiltWindows announcer;
    return announcer;
}
