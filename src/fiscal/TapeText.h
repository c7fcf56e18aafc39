#pragma once

#include <QString>
#include <QStringList>

class Decimal;

// A printed copy laid out as a register prints it on a tape of width
// characters: nothing runs past the edge.
class TapeText
{
public:
    explicit TapeText(int width);

    int width() const { return m_width; }
    void center(const QString &text);
    // Cut into lines of the width; an empty text prints an empty line.
    void text(const QString &text);
    // left at the left edge, right at the right edge; a right part that does
    // not fit goes to a line of its own.
    void pair(const QString &left, const QString &right);
    void rule();

    QString toString() const { return m_lines.join(QLatin1Char('\n')); }

    static QString money(const Decimal &value);
    static QString quantity(const Decimal &value);

private:
    int m_width;
    QStringList m_lines;
};
