#pragma once

#include <QString>

class Session;

// Setting the current warehouse and working period of the work state.
namespace WorkChoice {

// Takes warehouse skladId (shown as name) into the session's TGL, with its
// sale price kind, and the user's access level there into TDOSTUP. Returns
// the messages to show, in order (empty when all is well).
QStringList ChooseSklad(Session &session, int skladId, const QString &name);

// Takes the working period into the session's TGL; -1 (no period) clears it.
void ChoosePeriod(Session &session, int periodId);

} // namespace WorkChoice
