/*
 * Checks a goods group before it is stored, returning one text line for a blank name and one for a
 * parent that would loop back. The DataSet form reads the current row and answers parent lookups
 * from the same rows.
 */
#include "GoodsGroupCheck.h"

#include "platform/data/DataSet.h"

QStringList GoodsGroupProblems(const QString &name, int id, int parentId, const std::function<int(int)> &parentOf)
{
    QStringList problems;
    if (name.trimmed().isEmpty())
        problems << QStringLiteral("Наименование группы");
    // Choosing the group as its own parent ends the check at once, because the walk below would
    // only find the same thing.
    if (parentId == id) {
        problems << QStringLiteral("Родительской группой не может быть сама группа.\n Выберите другую родительскую группу.");
        return problems;
    }
    // Up from the chosen parent; a walk that meets the group was below it.
    int step = parentId;
    // The guard stops the walk after 10000 steps, so a loop already stored among other groups
    // cannot hang the check. Example: group 5 with chosen parent 9, whose parent is 5, is refused
    // at the second step.
    for (int guard = 0; step >= 0 && guard < 10000; ++guard) {
        if (step == id) {
            problems << QStringLiteral("Родительской группой не может быть группа, входящая в данную группу.\n"
                                       " Выберите другую родительскую группу.");
            break;
        }
        step = parentOf(step);
    }
    return problems;
}

QStringList GoodsGroupProblems(const DataSet &groups)
{
    const Field *idField = groups.field(QStringLiteral("ID"));
    const Field *parentField = groups.field(QStringLiteral("PARENT_ID"));
    // A null ID or a null parent becomes -1, which the walk treats as the top of the tree.
    const int id = idField->isNull() ? -1 : idField->asInteger();
    const int parentId = parentField->isNull() ? -1 : parentField->asInteger();
    const auto parentOf = [&](int group) {
        const QVariant parent = groups.lookupValue({QStringLiteral("ID")}, {group}, QStringLiteral("PARENT_ID"));
        // An unknown group or a null parent gives -1, which ends the walk.
        return parent.isValid() && !parent.isNull() ? parent.toInt() : -1;
    };
    return GoodsGroupProblems(groups.field(QStringLiteral("NAME"))->asString(), id, parentId, parentOf);
}
