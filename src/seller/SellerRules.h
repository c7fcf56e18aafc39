#pragma once

#include "documents/JournalRules.h"

// What the seller's main window lets the user do: the journal's rules (an
// open period, the access level at the warehouse) while the list of
// documents is usable, that is open for a warehouse the user may work at.
struct SellerRules
{
    JournalRules journal;
    bool listUsable = false;

    static SellerRules of(const TGLState &work, const Rights &rights, bool listUsable);

    // New sale, sale return, invoice and tax invoice.
    bool canCreate() const { return listUsable && journal.canCreate(); }
    bool canOpen(bool listEmpty) const { return listUsable && journal.canOpen(listEmpty); }
    bool canDelete(bool listEmpty) const { return listUsable && journal.canDelete(listEmpty); }
    // Reload, the reports and the column setup.
    bool canUseList() const { return journal.connected && listUsable; }
    bool canChooseSklad() const { return journal.connected; }
};
