/*
 * Gives the goods box and its completer a flat Qt list model to read directly. setChoices swaps
 * the whole list inside a model reset, so the attached views read it again.
 */
#include "GoodsChoiceList.h"

void GoodsChoiceList::setChoices(QList<Choice> choices)
{
    beginResetModel();
    m_choices = std::move(choices);
    endResetModel();
}

int GoodsChoiceList::rowCount(const QModelIndex &parent) const
{
    // A list model has no children, so a valid parent has zero rows.
    return parent.isValid() ? 0 : int(m_choices.size());
}

QVariant GoodsChoiceList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_choices.size())
        return QVariant();
    const Choice &choice = m_choices.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return choice.text;
    case Qt::UserRole:
        return choice.data;
    default:
        return QVariant();
    }
}
