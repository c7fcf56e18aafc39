#include "RenderedReport.h"

#include <algorithm>

int RenderedReport::addStyle(const RenderedStyle &style)
{
    const int found = int(styles.indexOf(style));
    if (found >= 0)
        return found;
    styles << style;
    return int(styles.size()) - 1;
}

QStringList RenderedReport::pageTexts(int page) const
{
    QList<const RenderedItem *> texts;
    for (const RenderedItem &item : pages.at(page).items)
        if (item.kind == RenderedItem::Kind::Text)
            texts << &item;
    std::stable_sort(texts.begin(), texts.end(), [](const RenderedItem *a, const RenderedItem *b) {
        return a->rect.top() != b->rect.top() ? a->rect.top() < b->rect.top() : a->rect.left() < b->rect.left();
    });
    QStringList result;
    for (const RenderedItem *item : texts)
        result << item->lines.join(QLatin1Char('\n'));
    return result;
}
