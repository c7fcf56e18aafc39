#pragma once

#include <QString>
#include <QVector>
#include <functional>

// A set of goods as the report parameters keep it: ids in the order of adding, each
// at most once.
class GoodsSet
{
public:
    // The goods' article and name, or false when the catalogue lacks it.
    using Lookup = std::function<bool(int id, QString &artikul, QString &name)>;

    explicit GoodsSet(QVector<int> ids = {}) : m_ids(std::move(ids)) {}

    const QVector<int> &ids() const { return m_ids; }
    int size() const { return int(m_ids.size()); }
    // False (and nothing changes) when the goods is already in the set.
    bool add(int id);
    // Removes the item at position; returns the position to select next (-1 when empty).
    int removeAt(int position);

    // "[ARTIKUL] NAME", or "-наименование не найдено-".
    static QString itemText(int id, const Lookup &lookup);
    static QString itemText(const QString &artikul, const QString &name);
    // "<Наименований: N>", as the host shows the size.
    static QString sizeText(int count);

private:
    QVector<int> m_ids;
};
