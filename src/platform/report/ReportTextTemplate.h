#pragma once

#include "ReportExpression.h"

#include <QList>
#include <QString>
#include <QVariant>

// The text of a text object: literal text with [expressions] in it, e.g.
//   "Итого по группе: [SUM(MasterDS."SUMMA")] [Dened]"
// "[[" stands for a literal "[". Inside the brackets quotes are honoured, so
// ']' may appear in a quoted text.
class ReportTextTemplate
{
public:
    struct Part
    {
        QString literal;
        ReportExpression expression; // empty for a literal part
    };

    // Throws ReportError with the reason; the caller names the object.
    static ReportTextTemplate compile(const QString &text);

    QList<Part> &parts() { return m_parts; }
    const QList<Part> &parts() const { return m_parts; }
    bool hasExpressions() const;
    // The whole text is one expression: its value is the cell's value on export.
    bool isSingleExpression() const;

    // Each expression's value shown through the format (see ReportObject::format).
    // Throws ReportError naming the failing expression (reason and its text).
    QString evaluate(ReportExpression::Context &context, const QString &format,
                     QVariant *singleValue = nullptr) const;

    // A value through a format: "", "number:N", "date:PATTERN", or a registered
    // one-argument function. NULL shows as "".
    static QString formatValue(const QVariant &value, const QString &format);
    // Throws ReportError when the format is not one of those.
    static void checkFormat(const QString &format);

private:
    QList<Part> m_parts;
};
