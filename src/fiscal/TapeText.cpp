/*
 * Lays out a printed copy of a register tape line by line. Each layout call appends one or more
 * lines of at most the width in characters, and toString joins them. The static helpers only
 * format numbers for use in those lines.
 */
#include "TapeText.h"

#include "platform/data/Decimal.h"

// The width is kept at least 1 so that the wrapping loop in text always advances.
TapeText::TapeText(int width)
    : m_width(qMax(1, width))
{
}

void TapeText::center(const QString &text)
{
    if (text.size() >= m_width) {
        this->text(text);
        return;
    }
    // Left padding is half the spare width, rounded down: a width of 32 and a 4-character text
    // give 14 spaces.
    m_lines << QString((m_width - text.size()) / 2, QLatin1Char(' ')) + text;
}

void TapeText::text(const QString &text)
{
    if (text.isEmpty()) {
        m_lines << QString();
        return;
    }
    for (int from = 0; from < text.size(); from += m_width)
        m_lines << text.mid(from, m_width);
}

void TapeText::pair(const QString &left, const QString &right)
{
    // At least one space must separate the parts. With width 20, "Итого" and "12.50" need 11
    // characters, so 10 spaces go between them.
    if (left.size() + 1 + right.size() <= m_width) {
        m_lines << left + QString(m_width - left.size() - right.size(), QLatin1Char(' ')) + right;
        return;
    }
    text(left);
    // The right part goes on its own line, aligned to the right edge, and is cut to the width if
    // it is longer.
    m_lines << QString(qMax(0, m_width - int(right.size())), QLatin1Char(' ')) + right.left(m_width);
}

void TapeText::rule()
{
    m_lines << QString(m_width, QLatin1Char('-'));
}

QString TapeText::money(const Decimal &value)
{
    return value.toString(2, QLatin1Char('.'));
}

QString TapeText::quantity(const Decimal &value)
{
    return value.normalized().toString(-1, QLatin1Char('.'));
}
