/*
 * Turns a goods choice into an SQL condition with named parameters, and into texts for report
 * headers and the panel. GoodsCondition picks the condition and its parameters by mode. Word
 * searches are escaped by likeLiteral, and sets are split into IN lists by idListCondition. Mode 1
 * and any mode outside 2 to 5 add no condition.
 */
#include "NomenkChoice.h"

#include <QStringList>

namespace {

// LIKE takes "%" and "_" as wildcards; the word is searched as typed.
QString likeLiteral(const QString &word)
{
    // Each backslash, % and _ gets a backslash in front, to match ESCAPE '\' in the condition. For
    // example, 50%_off becomes 50\%\_off.
    QString escaped;
    for (const QChar c : word) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    // The surrounding % signs let the word appear anywhere in the name.
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// Firebird takes at most 1500 values in one IN list.
QString idListCondition(const QVector<int> &ids)
{
    // For example, 3200 ids give lists of 1500, 1500 and 200 joined by OR. The outer parentheses
    // keep the ORs inside the AND in front of them.
    const int chunk = 1500;
    QStringList lists;
    for (int start = 0; start < ids.size(); start += chunk) {
        QStringList numbers;
        for (int i = start; i < qMin<int>(start + chunk, ids.size()); ++i)
            numbers << QString::number(ids.at(i));
        lists << QStringLiteral("T.ID IN (") + numbers.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // A single list is returned without parentheses. GoodsCondition never passes an empty vector.
    return lists.size() == 1 ? lists.first() : QLatin1Char('(') + lists.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

} // namespace

QString NomenkChoice::modeCaption(int mode)
{
    switch (mode) {
    case 1: return QStringLiteral("Вся");
    case 2: return QStringLiteral("Наименование");
    case 3: return QStringLiteral("Группа");
    case 4: return QStringLiteral("По слову");
    case 5: return QStringLiteral("Набор");
    }
    // An unknown mode has an empty caption.
    return QString();
}

SqlFragment NomenkChoice::GoodsCondition() const
{
    SqlFragment fragment;
    switch (Mode) {
    case 2:
        fragment.text = QStringLiteral("AND (T.ID=:NOMENK_TOVAR_ID) ");
        // The id travels as a parameter and is not spliced into the text.
        fragment.params = {{QStringLiteral("NOMENK_TOVAR_ID"), goodsId}};
        break;
    case 3:
        // With subgroups, a row also matches when the ISCHILDGR procedure returns RES=1 for the
        // chosen group and the row's group.
        fragment.text = withSubgroups
                            ? QStringLiteral("AND (T.GR_ID=:NOMENK_GR_ID OR (SELECT RES FROM ISCHILDGR(:NOMENK_GR_ID,T.GR_ID))=1) ")
                            : QStringLiteral("AND T.GR_ID=:NOMENK_GR_ID ");
        fragment.params = {{QStringLiteral("NOMENK_GR_ID"), groupId}};
        break;
    case 4:
        fragment.text = caseSensitive ? QStringLiteral("AND T.NAME LIKE :NOMENK_WORD ESCAPE '\\'")
                                      : QStringLiteral("AND UPPER(T.NAME) LIKE :NOMENK_WORD ESCAPE '\\'");
        // Without case sensitivity both sides are upper-cased: the column by UPPER in SQL, and the
        // word by toUpper before it is escaped.
        fragment.params = {{QStringLiteral("NOMENK_WORD"), likeLiteral(caseSensitive ? word : word.toUpper())}};
        break;
    case 5:
        if (!goodsSet.isEmpty())
            fragment.text = QStringLiteral("AND ") + idListCondition(goodsSet);
        break;
    }
    // The space is added in every mode. Mode 1 and an empty set therefore give a single space, and
    // mode 4's text, which lacks a trailing space, gets one here.
    fragment.text += QLatin1Char(' ');
    return fragment;
}

QString NomenkChoice::ReportText() const
{
    switch (Mode) {
    case 1: return QStringLiteral("Вся номенклатура");
    case 2: return QStringLiteral("Наименование ") + goodsName;
    // Modes 3 and 4 reuse DisplayText, so the header carries the subgroup note or the quoted word.
    case 3: return QStringLiteral("Группа ") + DisplayText();
    case 4: return QStringLiteral("Наименования содержащие ") + DisplayText();
    case 5: return QStringLiteral("Набор - наименований: %1").arg(goodsSet.size());
    }
    return QString();
}

QString NomenkChoice::DisplayText() const
{
    switch (Mode) {
    case 1: return QStringLiteral("Вся номенклатура");
    case 2: return goodsName;
    case 3: return withSubgroups ? groupPath + QStringLiteral(" (включая подгруппы)") : groupPath;
    case 4: return QLatin1Char('"') + word + QLatin1Char('"');
    case 5: return QStringLiteral("Наименований: %1").arg(goodsSet.size());
    }
    return QString();
}
