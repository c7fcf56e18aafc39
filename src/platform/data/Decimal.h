#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <compare>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <type_traits>

class QDebug;

// Thrown on overflow, division by zero, an out-of-range scale and unparsable text.
// what() is a Russian message in UTF-8, fit to show to the user as is.
class DecimalError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Exact fixed-point number: value = units / 10^scale, scale 0..18.
// Money uses scale 2, quantities, rates and mark-ups 3, discount percentages 6.
// Nothing here goes through double (toDouble() is a one-way exit for charts).
//
// Arithmetic:
//  - a + b, a - b: scale max(sa, sb), exact; a result outside 64 bits throws.
//  - a * b: exact at scale sa + sb when that is <= 18 and the units fit in 64 bits.
//    Otherwise the scale is lowered one digit at a time (each attempt rounds the
//    exact 128-bit product once, half to even, so there is no double rounding),
//    but never below max(sa, sb); if the value still does not fit, it throws.
//  - a / b: scale max(sa, sb, 6), rounded half to even; divide() picks the scale.
//  - Comparison and equality are by value: 1.50 == 1.5, and they hash equally.
class Decimal
{
public:
    static constexpr int MaxScale = 18;

    Decimal() = default;
    // Implicit so that 'price * 2' and 'sum > 0' read naturally; scale 0.
    Decimal(qint64 integer) : m_units(integer) {}
    // A double would silently truncate to an integer here; parse text or use fromUnits().
    template <typename T>
        requires std::is_floating_point_v<T>
    Decimal(T) = delete;

    static Decimal fromUnits(qint64 units, int scale);

    // Accepts an optional sign ('+', '-', U+2212), digits, at most one decimal separator
    // ('.' or ','), and group separators (space, U+00A0, U+202F) between thousands of the
    // integer part: "1 234 567,89". Surrounding whitespace is ignored; ".5" and "5." are fine.
    // Refused: no digits, letters, exponents, more than 18 fraction digits, a value
    // that does not fit in 64 bits at the resulting scale.
    // scale = -1: the scale is the number of fraction digits typed (at most 18).
    // scale 0..18: the result has exactly that scale; extra digits are rounded half to even.
    static std::optional<Decimal> tryParse(QStringView text, int scale = -1);
    static Decimal parse(QStringView text, int scale = -1);

    qint64 units() const { return m_units; }
    int scale() const { return m_scale; }

    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }
    int sign() const { return m_units < 0 ? -1 : (m_units > 0 ? 1 : 0); }

    // Both throw for the one value without a positive counterpart (units = qint64 min).
    Decimal abs() const;
    Decimal operator-() const;

    Decimal rescaled(int scale) const;
    Decimal normalized() const;

    // "-1234.50": '.' separator, exactly scale() decimals, no grouping. The form
    // bound to NUMERIC parameters and parsed back from their text.
    QString toString() const;
    // For display: rounded half to even to 'decimals' (negative = keep scale()).
    QString toString(int decimals, QChar decimalPoint, QChar groupSeparator = QChar()) const;

    double toDouble() const;

    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend Decimal operator*(const Decimal &a, const Decimal &b);
    friend Decimal operator/(const Decimal &a, const Decimal &b);

    Decimal &operator+=(const Decimal &other) { return *this = *this + other; }
    Decimal &operator-=(const Decimal &other) { return *this = *this - other; }
    Decimal &operator*=(const Decimal &other) { return *this = *this * other; }
    Decimal &operator/=(const Decimal &other) { return *this = *this / other; }

    static Decimal divide(const Decimal &a, const Decimal &b, int resultScale);
    // a * b / d from the exact 128-bit product, rounded once, half to even, to
    // resultScale: the rule the database procedures price lines by, too.
    static Decimal mulDiv(const Decimal &a, const Decimal &b, const Decimal &d, int resultScale);
    // a * b rounded once, half to even, to resultScale (a line's sum).
    static Decimal product(const Decimal &a, const Decimal &b, int resultScale);

    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b);
    friend bool operator==(const Decimal &a, const Decimal &b);

private:
    Decimal(qint64 units, int scale) : m_units(units), m_scale(scale) {}

    qint64 m_units = 0;
    int m_scale = 0;
};

// Money rounding: two decimals, an exact half goes to the even cent.
Decimal RoundMoney(const Decimal &value);

size_t qHash(const Decimal &value, size_t seed = 0);
QDebug operator<<(QDebug debug, const Decimal &value);

Q_DECLARE_METATYPE(Decimal)
