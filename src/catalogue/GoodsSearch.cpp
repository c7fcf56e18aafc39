/*
 * Builds the goods search statement from up to three criteria, one per column, binding each typed
 * value as a parameter and escaping LIKE wildcards for partial matches.
 */
#include "GoodsSearch.h"

#include "platform/data/Query.h"

namespace {

const char *const kColumns[] = {"ARTIKUL", "EAN13", "NAME"};

} // namespace

QString GoodsSearch::escapeLike(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

void GoodsSearch::prepare(Query &query) const
{
    // ID=ID holds for every row, so each criterion can be appended as an AND line whatever
    // precedes it.
    QStringList lines{QStringLiteral("SELECT GR_ID, ID, ARTIKUL, EAN13, NAME FROM TOVAR"), QStringLiteral("WHERE ID=ID")};
    // Cleared first so a criterion dropped since the last call leaves no parameter behind.
    query.clearParams();
    for (int i = 0; i < ColumnCount; ++i) {
        const Criterion &c = m_criteria[i];
        QString value = c.value.trimmed();
        if (!c.enabled || value.isEmpty())
            continue;
        const QString column = QLatin1String(kColumns[i]);
        const QString parameter = QStringLiteral("P_") + column;
        QString expression = column;
        if (!c.caseSensitive) {
            expression = QStringLiteral("UPPER(%1)").arg(column);
            value = value.toUpper();
        }
        if (c.exact) {
            lines << QStringLiteral("AND %1 = :%2").arg(expression, parameter);
            query.setParam(parameter, value);
        } else {
            lines << QStringLiteral("AND %1 LIKE :%2 ESCAPE '\\'").arg(expression, parameter);
            // A contains-match: typed 50% is bound as %50\%% so its percent sign is matched
            // literally.
            query.setParam(parameter, QStringLiteral("%") + escapeLike(value) + QStringLiteral("%"));
        }
    }
    lines << QStringLiteral("ORDER BY NAME");
    query.lines() = lines;
}
