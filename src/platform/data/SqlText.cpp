/*
 * Parses Firebird SQL in a single pass, character by character. Quoted strings, quoted
 * identifiers, line comments and block comments are copied unchanged, and each :NAME outside them
 * is replaced by a "?" or by the text the mark function gives. The other functions build on this
 * scan: parameterNames reads its name list, and isPlainIdentifier reuses its character rules.
 */
#include "SqlText.h"

namespace SqlText {

namespace {
bool isNameStart(QChar c)
{
    // A name starts with a Unicode letter or an underscore; digits and "$" are allowed only after
    // the first character.
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}
} // namespace

Positional toPositional(const QString &sql)
{
    // An empty mark function makes every parameter a plain "?".
    return toPositional(sql, {});
}

Positional toPositional(const QString &sql, const std::function<QString(const QString &name)> &mark)
{
    Positional result;
    result.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        // Example: 'it''s :X' is copied whole and yields no parameter, because the doubled quote
        // does not end the string.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text runs to the matching quote; a doubled quote stays inside.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unterminated quote leaves j at n; mid clamps to the end, so the rest of the text
            // is copied as part of the quote.
            result.sql += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            // The comment is copied up to the newline; the newline itself then goes through the
            // default branch.
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            result.sql += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            // An unterminated block comment runs to the end of the text.
            qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            result.sql += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameStart(sql.at(i + 1))) {
            qsizetype j = i + 1;
            while (j < n && isNamePart(sql.at(j)))
                ++j;
            // Example: "ID = :id OR P = :Id" becomes "ID = ? OR P = ?", with names [ID, ID].
            result.parameterNames << sql.mid(i + 1, j - i - 1).toUpper();
            if (mark)
                result.sql += mark(result.parameterNames.last());
            else
                result.sql += QLatin1Char('?');
            i = j;
        } else {
            result.sql += c;
            ++i;
        }
    }
    return result;
}

QStringList parameterNames(const QString &sql)
{
    QStringList names = toPositional(sql).parameterNames;
    // removeDuplicates keeps the first occurrence of each name, so the order is that of first
    // appearance.
    names.removeDuplicates();
    return names;
}

bool isPlainIdentifier(const QString &name)
{
    // An identifier allows at most 63 characters, all ASCII, and must start with a letter or an
    // underscore.
    if (name.isEmpty() || !isNameStart(name.at(0)) || name.size() > 63)
        return false;
    for (QChar c : name)
        if (!(c.unicode() < 128 && isNamePart(c)))
            return false;
    return true;
}

} // namespace SqlText
