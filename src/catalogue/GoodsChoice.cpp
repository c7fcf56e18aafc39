/*
 * Turns a goods choice into the numeric and ID arguments of the stock fill, and says which choice
 * is still missing.
 */
#include "GoodsChoice.h"

int GoodsChoice::nomenkVar() const
{
    // All gives 0, one goods item gives 1, a group gives 2, and a group with its subgroups gives
    // 3.
    switch (option) {
    case Option::Goods: return 1;
    case Option::Group: return withSubgroups ? 3 : 2;
    case Option::All: break;
    }
    return 0;
}

int GoodsChoice::tovarId() const
{
    // The ID of an option not chosen is reported as -1, even when a value is still set.
    return option == Option::Goods ? goodsId : -1;
}

int GoodsChoice::tovarGrId() const
{
    return option == Option::Group ? groupId : -1;
}

QString GoodsChoice::missingChoiceMessage() const
{
    if (option == Option::Goods && goodsId < 0)
        return QStringLiteral("Выберите наименование.");
    if (option == Option::Group && groupId < 0)
        return QStringLiteral("Выберите группу товаров.");
    return QString();
}
