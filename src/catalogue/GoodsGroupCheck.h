#pragma once

#include <QStringList>
#include <functional>

class DataSet;

// The checks of a goods group before it is stored: a name, and a parent that
// is neither the group itself nor a group below it (which would cut the
// branch off the tree). parentOf gives a group's parent ID, -1 at the top.
// Returns the lines to show after "Заполните поля:"; empty when fine.
QStringList GoodsGroupProblems(const QString &name, int id, int parentId, const std::function<int(int)> &parentOf);

// The same over the current row of a group dataset (ID, PARENT_ID, NAME)
// whose rows make the tree.
QStringList GoodsGroupProblems(const DataSet &groups);
