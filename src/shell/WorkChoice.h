#pragma once

#include <QString>

class TDM;

// Setting the current warehouse and working period of the work state.
namespace WorkChoice {

// Takes warehouse skladId (shown as name) into TGL, with its sale price kind,
// and the user's access level there into TDOSTUP. Returns the messages to
// show, in order (empty when all is well).
QStringList ChooseSklad(TDM &dm, int skladId, const QString &name);

// Takes the working period into TGL; -1 (no period) clears it.
void ChoosePeriod(int periodId);

} // namespace WorkChoice
