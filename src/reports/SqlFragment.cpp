/*
 * Looks up a fragment's parameter by name, ignoring case and taking the first match, and copies
 * every parameter onto a query.
 */
#include "SqlFragment.h"

#include "platform/data/Query.h"

QVariant SqlFragment::param(const QString &name) const
{
    for (const auto &p : params)
        if (p.first.compare(name, Qt::CaseInsensitive) == 0)
            return p.second;
    return QVariant();
}

void SqlFragment::bindTo(Query &query) const
{
    for (const auto &p : params)
        query.setParam(p.first, p.second);
}
