/*
 * JournalRules::of copies connection, period state, access level, cost visibility and creatable
 * kinds into one value. The can methods decide the journal's actions from that copy alone, so it
 * must be taken again whenever the work state or the rights change.
 */
#include "JournalRules.h"

#include "DocumentKinds.h"
#include "common/Rights.h"
#include "common/WorkState.h"

JournalRules JournalRules::of(const TGLState &work, const Rights &rights)
{
    JournalRules rules;
    rules.connected = work.Connected;
    // A period counts as open only when one is chosen (id 0 or above) and its open flag is set.
    rules.periodOpen = work.RPeriodId >= 0 && work.RPeriodOpen;
    rules.accessLevel = rights.accessLevel();
    rules.seesCosts = rights.seesCosts();
    rules.insertKinds = rights.creatableKinds();
    return rules;
}

bool JournalRules::canCreate() const
{
    // Level 3 only views, so creating needs level 2 or 4.
    return connected && periodOpen && (accessLevel == 2 || accessLevel == 4);
}

bool JournalRules::canCopy(bool listEmpty) const
{
    return canCreate() && !listEmpty;
}

bool JournalRules::canDelete(bool listEmpty) const
{
    // Only full access (2) may delete; level 4 may create but not delete.
    return connected && periodOpen && !listEmpty && accessLevel == 2;
}

bool JournalRules::canOpen(bool listEmpty) const
{
    // Opening does not check periodOpen, so documents of a closed period can still be opened at
    // levels 2 to 4.
    return connected && !listEmpty && accessLevel >= 2 && accessLevel <= 4;
}

bool JournalRules::canSetUpColumns() const
{
    return seesCosts;
}

bool JournalRules::canExport() const
{
    return connected && (accessLevel == 2 || accessLevel == 4);
}

bool JournalRules::canImport() const
{
    return canExport() && periodOpen;
}

bool JournalRules::newDocButtonVisible(int kind) const
{
    if (kind == PeremVoz)
        return false;
    // Order kinds and the ZakSbPrihod to ZakSbRealiz range are offered without checking
    // insertKinds.
    if (IsOrderKind(kind) || (kind >= ZakSbPrihod && kind <= ZakSbRealiz))
        return true;
    // Any other kind must lie in the document kind range and be one the user may create.
    return kind >= kFirstDocKind && kind <= kLastDocKind && insertKinds.contains(kind);
}

bool JournalRules::autoWriteOffVisible() const
{
    return insertKinds.contains(SpisOstSklad);
}
