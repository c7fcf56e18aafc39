#pragma once

#include <QString>

// The fragments a report adds to group its rows by the documents' creator
// (user panel) or buyer (buyer panel). The condition uses the parameter
// USER_ID or POKUP_ID, which the report binds to the panel's SelectedId.
struct GroupingSql
{
    // A flat statement over DOCS D.
    struct Flat
    {
        QString condition, selectList, groupBy, orderBy;
    };
    // A statement that groups a sub-select aliased SQ.
    struct Nested
    {
        QString condition, innerSelectList, innerGroupBy, outerSelectList, outerGroupBy, join, orderBy;
    };
    enum class Party { User, Pokup };

    // oneChosen: the panel names one item; grouped: its grouping is on.
    static Flat SqlParts(Party party, bool oneChosen, bool grouped);
    static Nested SqlPartsNested(Party party, bool oneChosen, bool grouped);
};
