#pragma once

#include <QString>

// Which goods a stock fill takes: all, one goods item, or a group with or without its
// subgroups, in the form P_FILLMOVES_FROMNALICH takes (unused ids are -1).
struct GoodsChoice
{
    enum class Option { All, Goods, Group };
    Option option = Option::All;
    int goodsId = -1;
    int groupId = -1;
    bool withSubgroups = false;

    int nomenkVar() const;
    int tovarId() const;
    int tovarGrId() const;
    // Empty when complete; otherwise the message that asks for the missing choice.
    QString missingChoiceMessage() const;
};
