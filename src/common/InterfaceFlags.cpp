/*
 * Defines the Enter-moves-to-next-control flag, off until the settings set it.
 */
#include "InterfaceFlags.h"

bool IF_GotoEnter = false;
