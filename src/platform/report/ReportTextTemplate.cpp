/*
 * Compiles report text into an ordered list of parts, literal runs and parsed expressions, then
 * evaluates them against a context, formatting each expression's value and concatenating the
 * results. compile scans the text once, turns "[[" into "[" and matches nested brackets while
 * skipping quoted text. Formatting accepts an empty format, "number:N", "date:PATTERN" or a
 * function name passed to ReportFunctions. checkFormat validates those forms ahead of evaluation.
 */
#include "ReportTextTemplate.h"

#include "ReportError.h"
#include "ReportFunctions.h"
#include "ReportValue.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

ReportTextTemplate ReportTextTemplate::compile(const QString &text)
{
    ReportTextTemplate result;
    // Collects literal characters until an expression starts, so adjacent literal text ends up in
    // a single part.
    QString literal;
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('[')) {
            literal += c;
            ++i;
            continue;
        }
        // A doubled bracket emits one '[' and skips both characters. A lone ']' outside an
        // expression stays literal.
        if (i + 1 < n && text.at(i + 1) == QLatin1Char('[')) {
            literal += c;
            i += 2;
            continue;
        }
        // Find the matching ']' outside quotes.
        int depth = 1;
        // Starts after the opening bracket with depth 1; for "[A[1]]" the depth rises to 2 at the
        // inner '[' and the scan stops at the final ']'. A quote closes only at the same quote
        // character, so brackets inside it are ignored.
        int j = i + 1;
        QChar quote;
        for (; j < n; ++j) {
            const QChar d = text.at(j);
            if (!quote.isNull()) {
                if (d == quote)
                    quote = QChar();
                continue;
            }
            if (d == QLatin1Char('\'') || d == QLatin1Char('"'))
                quote = d;
            else if (d == QLatin1Char('['))
                ++depth;
            else if (d == QLatin1Char(']') && --depth == 0)
                break;
        }
        // Reaching the end means the bracket never closed, which also covers an unterminated
        // quote.
        if (j >= n)
            throw ReportError(QStringLiteral("нет закрывающей скобки «]» после «%1»").arg(text.mid(i)));
        // The text between the brackets, without them; "[]" gives an empty source, which goes to
        // the parser as is.
        const QString source = text.mid(i + 1, j - i - 1);
        ReportExpression expression;
        try {
            expression = ReportExpression::parse(source);
        } catch (const ReportError &e) {
            // Rethrows with the bracketed source, so the message shows which expression failed to
            // parse.
            throw ReportError(QStringLiteral("выражение «%1»: %2").arg(source, e.message()));
        }
        // Flushes the pending literal before the expression so parts keep text order; an empty
        // literal is never stored.
        if (!literal.isEmpty())
            result.m_parts << Part{literal, ReportExpression()};
        literal.clear();
        result.m_parts << Part{QString(), expression};
        i = j + 1;
    }
    if (!literal.isEmpty())
        result.m_parts << Part{literal, ReportExpression()};
    return result;
}

bool ReportTextTemplate::hasExpressions() const
{
    for (const Part &part : m_parts)
        if (!part.expression.isEmpty())
            return true;
    return false;
}

bool ReportTextTemplate::isSingleExpression() const
{
    // True only when no literal surrounds the expression: "[X]" qualifies, " [X]" does not.
    return m_parts.size() == 1 && !m_parts.front().expression.isEmpty();
}

QString ReportTextTemplate::evaluate(ReportExpression::Context &context, const QString &format,
                                     QVariant *singleValue) const
{
    QString result;
    for (const Part &part : m_parts) {
        if (part.expression.isEmpty()) {
            result += part.literal;
            continue;
        }
        QVariant value;
        try {
            value = part.expression.evaluate(context);
            result += formatValue(value, format);
        } catch (const ReportMissingDataError &) {
            throw;
        } catch (const ReportError &e) {
            throw ReportError(QStringLiteral("выражение «%1»: %2").arg(part.expression.text(), e.message()));
        }
        // With several expressions, singleValue ends up holding the last one's raw, unformatted
        // value.
        if (singleValue)
            *singleValue = value;
    }
    return result;
}

QString ReportTextTemplate::formatValue(const QVariant &value, const QString &format)
{
    // NULL ignores the format and prints as plain text, which is empty.
    if (format.isEmpty() || !value.isValid())
        return ReportValue::toText(value);
    if (format.startsWith(QLatin1String("number:"))) {
        // The digits after "number:" give the decimal places, passed to Decimal::toString along
        // with a comma and a non-breaking space.
        const int decimals = format.mid(7).toInt();
        return ReportValue::toDecimal(value).toString(decimals, QLatin1Char(','), QChar(0x00A0));
    }
    if (format.startsWith(QLatin1String("date:"))) {
        // Month and day names are Russian whatever the machine's locale.
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        const QString pattern = format.mid(5);
        if (value.metaType().id() == QMetaType::QDate)
            return russian.toString(value.toDate(), pattern);
        if (value.metaType().id() == QMetaType::QDateTime)
            return russian.toString(value.toDateTime(), pattern);
        // Values that are not dates ignore a date format and print as plain text.
        return ReportValue::toText(value);
    }
    // Any other format names a one-argument function, and its result is printed as plain text.
    return ReportValue::toText(ReportFunctions::instance().call(format, QVariantList{value}));
}

void ReportTextTemplate::checkFormat(const QString &format)
{
    // Date patterns are not checked; any text after "date:" is accepted.
    if (format.isEmpty() || format.startsWith(QLatin1String("date:")))
        return;
    if (format.startsWith(QLatin1String("number:"))) {
        bool ok = false;
        const int decimals = format.mid(7).toInt(&ok);
        // A non-integer suffix such as "number:x", an empty suffix, a negative count or a scale
        // above Decimal::MaxScale is rejected.
        if (ok && decimals >= 0 && decimals <= Decimal::MaxScale)
            return;
        throw ReportError(QStringLiteral("недопустимый формат «%1»").arg(format));
    }
    // Other formats must name a function that takes one argument; a non-empty result describes why
    // the call is not allowed.
    const QString problem = ReportFunctions::instance().checkCall(format, 1);
    if (!problem.isEmpty())
        throw ReportError(QStringLiteral("формат «%1»: %2").arg(format, problem));
}
