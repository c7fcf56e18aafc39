/*
 * Resets the session part of the work state to the struct's defaults and keeps the program's own
 * settings.
 */
#include "WorkState.h"

void TGLState::clearSession()
{
    Connected = false;
    UserId = -1;
    UserLogin.clear();
    UserFio.clear();
    SkladId = -1;
    SkladName.clear();
    SkladRealizId = -1;
    SkladRealizName.clear();
    RPeriodId = -1;
    RPeriodDate1 = QDate();
    RPeriodDate2 = QDate();
    RPeriodOpen = false;
}
