#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

// A filter that does not parse. what() reads
// "Ошибка в условии фильтра в позиции 12: ожидается ')'" (UTF-8); the position is
// 1-based, and one past the last character when the text ends too early.
class FilterError : public std::runtime_error
{
public:
    FilterError(int position, const QString &reason);

    int position() const { return m_position; }
    QString reason() const { return m_reason; }

private:
    int m_position;
    QString m_reason;
};

// A row filter a window puts on a client dataset, e.g.
//   (KINDDOC_ID=5 OR KINDDOC_ID=6) AND SKLAD_ID=3 AND NOT (SLUG='T') AND PARENT_ID IS NULL
//
// Grammar, loosest first: OR, AND, NOT, then a comparison
//   operand (= | <> | != | < | > | <= | >=) operand
//   operand IS [NOT] NULL
//   operand [NOT] LIKE 'pattern'        -- % any run, _ one character, case-sensitive
// with parentheses for grouping. An operand is a field name, a number (-2, 1.5),
// a 'string' ('' inside is a quote) or NULL. Keywords and field names are
// case-insensitive.
//
// Values: a comparison involving NULL is false (only IS NULL sees it); NOT simply
// negates, so NOT (FLAG='T') holds for a NULL flag. Numbers (integers, Decimal, numeric
// literals, and a string that reads as a number when the other side is a number)
// compare exactly as Decimal. Strings compare case-sensitively. A date or timestamp
// compares with a string in 'dd.MM.yyyy' or 'yyyy-MM-dd' form (optionally followed by
// ' hh:mm[:ss]'); a date on its own is midnight. A bool compares with 'T'/'F'
// ('Y'/'N', '1'/'0') or with 1/0. Anything that cannot be compared is false.
//
// The text is parsed once; matches() walks a small tree and is meant to run per row.
class FilterExpression
{
public:
    struct Node;

    FilterExpression();

    // Blank text gives an empty expression, which matches every row.
    static FilterExpression parse(const QString &text);

    bool isEmpty() const;
    QString text() const { return m_text; }

    // Upper-case field names in order of first use, each once.
    QStringList fieldNames() const { return m_fieldNames; }

    using Resolver = std::function<QVariant(const QString &upperFieldName)>;
    bool matches(const Resolver &valueOf) const;

private:
    std::shared_ptr<const Node> m_root;
    QStringList m_fieldNames;
    QString m_text;
};
