#include "JournalRules.h"

#include "DocumentKinds.h"
#include "common/Rights.h"
#include "common/WorkState.h"

JournalRules JournalRules::Current()
{
    JournalRules rules;
    rules.connected = TGL.Connected;
    rules.periodOpen = TGL.RPeriodId >= 0 && TGL.RPeriodOpen;
    const Rights rights = Rights::Current();
    rules.accessLevel = rights.accessLevel();
    rules.seesCosts = rights.seesCosts();
    rules.insertKinds = rights.creatableKinds();
    return rules;
}

bool JournalRules::canCreate() const
{
    return connected && periodOpen && (accessLevel == 2 || accessLevel == 4);
}

bool JournalRules::canCopy(bool listEmpty) const
{
    return canCreate() && !listEmpty;
}

bool JournalRules::canDelete(bool listEmpty) const
{
    return connected && periodOpen && !listEmpty && accessLevel == 2;
}

bool JournalRules::canOpen(bool listEmpty) const
{
    return connected && !listEmpty && accessLevel >= 2 && accessLevel <= 4;
}

bool JournalRules::canSetUpColumns() const
{
    return seesCosts;
}

bool JournalRules::newDocButtonVisible(int kind) const
{
    if (kind == PeremVoz)
        return false;
    if (IsOrderKind(kind) || (kind >= ZakSbPrihod && kind <= ZakSbRealiz))
        return true;
    return kind >= kFirstDocKind && kind <= kLastDocKind && insertKinds.contains(kind);
}

bool JournalRules::autoWriteOffVisible() const
{
    return insertKinds.contains(SpisOstSklad);
}
