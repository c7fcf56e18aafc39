/*
 * Supplies SQL text that narrows report statements to one creator or buyer and groups the rows by
 * that party. Two constant tables hold the fragments for each party. SqlParts and SqlPartsNested
 * return the flat set or the sub-select set, with each fragment blanked when its switch is off, so
 * callers can always join all of them. Every non-empty fragment ends in a space, and the list
 * fragments end in a comma followed by a space.
 */
#include "GroupingSql.h"

namespace {

struct PartyTexts
{
    // Used by flat statements. condition starts with AND, and selectList and groupBy end in ", "
    // so they come before the statement's own columns.
    const char *condition, *selectList, *groupBy, *orderBy;
    // The inner fragments group over D inside the sub-select. The outer fragments and join regroup
    // SQ and bring in the name only after that inner grouping.
    const char *innerSelectList, *innerGroupBy, *outerSelectList, *outerGroupBy, *join;
};

const PartyTexts &texts(GroupingSql::Party party)
{
    static const PartyTexts user = {"AND D.CREATOR_ID=:USER_ID ",
                                    "D.CREATOR_ID AS USER_ID, U.FIO AS USER_FIO, ",
                                    "D.CREATOR_ID, U.FIO, ",
                                    "USER_FIO, ",
                                    "D.CREATOR_ID AS USER_ID, ",
                                    "D.CREATOR_ID, ",
                                    "SQ.USER_ID, U.FIO AS USER_FIO, ",
                                    "SQ.USER_ID, U.FIO, ",
                                    "LEFT JOIN USERTAB U ON SQ.USER_ID=U.ID "};
    static const PartyTexts pokup = {"AND D.POKUP_ID=:POKUP_ID ",
                                     "D.POKUP_ID, CAG.NAME AS POKUP_NAME, ",
                                     "D.POKUP_ID, CAG.NAME, ",
                                     "POKUP_NAME, ",
                                     "D.POKUP_ID, ",
                                     "D.POKUP_ID, ",
                                     "SQ.POKUP_ID, CAG.NAME AS POKUP_NAME, ",
                                     "SQ.POKUP_ID, CAG.NAME, ",
                                     "LEFT JOIN CAGENT CAG ON SQ.POKUP_ID=CAG.ID "};
    // Any party other than User gets the buyer fragments.
    return party == GroupingSql::Party::User ? user : pokup;
}

QString when(bool on, const char *text)
{
    // An off switch gives an empty QString, so joining that fragment adds nothing.
    return on ? QString::fromLatin1(text) : QString();
}

} // namespace

GroupingSql::Flat GroupingSql::SqlParts(Party party, bool oneChosen, bool grouped)
{
    const PartyTexts &t = texts(party);
    // condition depends only on oneChosen and the rest only on grouped. For example, oneChosen
    // true with grouped false returns just "AND D.CREATOR_ID=:USER_ID ".
    return {when(oneChosen, t.condition), when(grouped, t.selectList), when(grouped, t.groupBy), when(grouped, t.orderBy)};
}

GroupingSql::Nested GroupingSql::SqlPartsNested(Party party, bool oneChosen, bool grouped)
{
    const PartyTexts &t = texts(party);
    // Both shapes share orderBy, which sorts by the aliased name column (USER_FIO or POKUP_NAME)
    // that the outer select list produces.
    return {when(oneChosen, t.condition),      when(grouped, t.innerSelectList), when(grouped, t.innerGroupBy),
            when(grouped, t.outerSelectList), when(grouped, t.outerGroupBy),    when(grouped, t.join),
            when(grouped, t.orderBy)};
}
