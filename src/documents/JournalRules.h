#pragma once

#include <QVector>

class Rights;
struct TGLState;

// What the journal of documents lets the user do, from the work state:
// connection, the current period, the access level at the current warehouse
// and the kinds the user may create.
struct JournalRules
{
    bool connected = false;
    bool periodOpen = false;
    int accessLevel = 0; // at the current warehouse: 2 full, 3 view, 4 create without delete
    bool seesCosts = true; // only then may the user set up columns
    QVector<int> insertKinds;

    // The rules of a work state and its user's rights.
    static JournalRules of(const TGLState &work, const Rights &rights);

    // Create and the quick "create" actions.
    bool canCreate() const;
    // A copy of the selected document.
    bool canCopy(bool listEmpty) const;
    // listEmpty: no document in the list as shown.
    bool canDelete(bool listEmpty) const;
    bool canOpen(bool listEmpty) const;
    bool canSetUpColumns() const;
    // The exchange of the period's documents with text files.
    bool canExport() const;
    bool canImport() const;

    // The kind's button in the new-document dialog. Transfer returns are made
    // only from their transfer; orders and their resets are always offered
    // (creating one still needs the right).
    bool newDocButtonVisible(int kind) const;
    // The automatic write-off from stock (a write-off from the warehouse).
    bool autoWriteOffVisible() const;
};
