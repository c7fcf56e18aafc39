/*
 * Keeps the ordered goods ids of a goods set and formats its list items and size line.
 */
#include "GoodsSet.h"

bool GoodsSet::add(int id)
{
    if (m_ids.contains(id))
        return false;
    m_ids.append(id);
    return true;
}

int GoodsSet::removeAt(int position)
{
    // Out of range removes nothing and returns the position clamped into the list, e.g. -5 among
    // three items gives 0.
    if (position < 0 || position >= m_ids.size())
        return m_ids.isEmpty() ? -1 : std::min(std::max(position, 0), int(m_ids.size()) - 1);
    m_ids.remove(position);
    if (m_ids.isEmpty())
        return -1;
    // Selects the item that moved into the freed slot, or the new last one: removing position 2 of
    // 3 returns 1.
    return std::min(position, int(m_ids.size()) - 1);
}

QString GoodsSet::itemText(const QString &artikul, const QString &name)
{
    return QStringLiteral("[") + artikul + QStringLiteral("] ") + name;
}

QString GoodsSet::itemText(int id, const Lookup &lookup)
{
    QString artikul;
    QString name;
    if (!lookup || !lookup(id, artikul, name))
        return QStringLiteral("-наименование не найдено-");
    return itemText(artikul, name);
}

QString GoodsSet::sizeText(int count)
{
    return QStringLiteral("<Наименований: ") + QString::number(count) + QStringLiteral(">");
}
