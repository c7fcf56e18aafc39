/*
 * The logged-in user's rights, from the global TDOSTUP record and TGL.AppKind.
 */
#include "Rights.h"

Rights Rights::Current()
{
    return Rights(TDOSTUP, TGL.AppKind);
}
