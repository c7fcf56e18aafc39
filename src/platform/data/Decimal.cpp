/*
 * Fixed-point decimal arithmetic: a value is a 64-bit count of units read at a scale of decimal
 * places. Each operation works in a 128-bit integer, rounds half to even where places are dropped,
 * and throws DecimalError when the result no longer fits 64 bits. Parsing accepts a sign, '.' or
 * ',' as the point and thousands groups, then rounds or pads to the requested scale. Formatting
 * writes the digits back with an optional separator. Comparison and hashing go by value, so one
 * number at different scales is equal and hashes alike.
 */
#include "Decimal.h"

#include <QDebug>
#include <QHashFunctions>

#include <algorithm>
#include <array>
#include <limits>

namespace {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

constexpr std::array<Int128, 39> makePowersOfTen()
{
    std::array<Int128, 39> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}

// 10^38 is the largest power of ten an Int128 holds.
constexpr std::array<Int128, 39> kPow10 = makePowersOfTen();

constexpr Int128 kInt64Min = std::numeric_limits<qint64>::min();
constexpr Int128 kInt64Max = std::numeric_limits<qint64>::max();

bool fitsInt64(Int128 value)
{
    return value >= kInt64Min && value <= kInt64Max;
}

[[noreturn]] void throwOverflow()
{
    throw DecimalError(QStringLiteral("Переполнение: число слишком велико.").toStdString());
}

void checkScale(int scale)
{
    if (scale < 0 || scale > Decimal::MaxScale) {
        throw DecimalError(QStringLiteral("Недопустимое число знаков после запятой: %1 (допустимо от 0 до %2).")
                               .arg(scale)
                               .arg(Decimal::MaxScale)
                               .toStdString());
    }
}

// n / d rounded half to even; d > 0.
Int128 divideHalfEven(Int128 n, Int128 d)
{
    Int128 quotient = n / d;
    const Int128 remainder = n % d; // carries the sign of n
    // A remainder of exactly half rounds to the even quotient, and anything more moves away from
    // zero: 25/10 gives 2, 35/10 gives 4, 26/10 gives 3 and -25/10 gives -2.
    if (remainder != 0) {
        const Int128 twice = 2 * (remainder < 0 ? -remainder : remainder);
        if (twice > d || (twice == d && (quotient & 1) != 0))
            quotient += n < 0 ? -1 : 1;
    }
    return quotient;
}

// units scaled up to 'scale' (>= its own); exact, at most 9.3e36.
Int128 widened(qint64 units, int fromScale, int toScale)
{
    return Int128(units) * kPow10[toScale - fromScale];
}

UInt128 magnitude(Int128 value)
{
    // Negating in the unsigned type keeps the magnitude of the smallest qint64, which has no
    // positive counterpart in 64 bits.
    return value < 0 ? UInt128(0) - UInt128(value) : UInt128(value);
}

// Plain digits of 'magnitude' read at 'scale', with 'extraZeros' zeros appended to the fraction.
QString formatMagnitude(UInt128 value, bool negative, int scale, int extraZeros, QChar decimalPoint,
                        QChar groupSeparator)
{
    char buffer[48];
    int length = 0;
    // Digits are collected lowest first and read backwards. Padding to scale+1 digits guarantees
    // at least one integer digit, so units 5 at scale 2 print as 0.05.
    do {
        buffer[length++] = char('0' + int(value % 10));
        value /= 10;
    } while (value != 0);
    while (length < scale + 1)
        buffer[length++] = '0';

    // A value whose digits are all zeros gets no minus sign, so a negative amount rounded to zero
    // shows as 0, not -0.
    const bool allZero = std::all_of(buffer, buffer + length, [](char c) { return c == '0'; });
    const int integerDigits = length - scale;

    QString text;
    text.reserve(length + length / 3 + extraZeros + 3);
    if (negative && !allZero)
        text += QLatin1Char('-');
    for (int i = 0; i < integerDigits; ++i) {
        // A separator goes before each integer digit that has a multiple of three digits after it.
        // With seven digits that is before positions 1 and 4, giving 1 234 567.
        if (!groupSeparator.isNull() && i > 0 && (integerDigits - i) % 3 == 0)
            text += groupSeparator;
        text += QLatin1Char(buffer[length - 1 - i]);
    }
    // extraZeros pads the fraction without arithmetic, which is how a value is shown with more
    // places than its scale.
    if (scale + extraZeros > 0) {
        text += decimalPoint;
        for (int i = integerDigits; i < length; ++i)
            text += QLatin1Char(buffer[length - 1 - i]);
        text += QString(extraZeros, QLatin1Char('0'));
    }
    return text;
}

enum class ParseStatus { Ok, Invalid, TooLarge };

bool isGroupSeparator(QChar c)
{
    // An ordinary space, a no-break space and a narrow no-break space are all taken as thousands
    // separators.
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F);
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

ParseStatus parseDecimal(QStringView text, int scale, qint64 &units, int &resultScale)
{
    // After trimming, an optional '+', '-' or Unicode minus comes first. A scale of -1 keeps as
    // many places as the text has.
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-') || t[i] == QChar(0x2212))) {
        negative = t[i] != QLatin1Char('+');
        ++i;
    }

    // The integer part stops accumulating past 10^19: such a number fits nowhere,
    // but the rest of the text is still checked so that "1e99999…" says "not a number".
    const Int128 integerLimit = kPow10[19];
    Int128 integerPart = 0;
    Int128 fraction = 0;
    int fractionDigits = 0;
    bool seenPoint = false;
    bool anyDigit = false;
    bool tooLarge = false;
    bool grouped = false;     // a group separator was seen
    int digitsInGroup = 0;    // integer digits since the start or the last separator

    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isAsciiDigit(c)) {
            const int digit = c.unicode() - '0';
            anyDigit = true;
            if (seenPoint) {
                // More fraction digits than MaxScale make the text invalid; they are not rounded
                // away.
                if (fractionDigits == Decimal::MaxScale)
                    return ParseStatus::Invalid;
                fraction = fraction * 10 + digit;
                ++fractionDigits;
            } else {
                ++digitsInGroup;
                if (!tooLarge) {
                    integerPart = integerPart * 10 + digit;
                    tooLarge = integerPart > integerLimit;
                }
            }
        } else if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            // A point after grouping must close a group of exactly three digits, so '1 234,5'
            // passes and '1 23,5' does not.
            if (seenPoint || (grouped && digitsInGroup != 3))
                return ParseStatus::Invalid;
            seenPoint = true;
        } else if (isGroupSeparator(c)) {
            // Only where thousands go: "1 234 567", not "12 34", "1  234" or "1 ,5".
            const bool groupOk = grouped ? digitsInGroup == 3 : (digitsInGroup >= 1 && digitsInGroup <= 3);
            if (seenPoint || !groupOk)
                return ParseStatus::Invalid;
            grouped = true;
            digitsInGroup = 0;
        } else {
            return ParseStatus::Invalid;
        }
    }
    // Text with no digit at all, such as '-' or ',', is invalid. Without a point, the last group
    // must also hold three digits.
    if (!anyDigit || (grouped && !seenPoint && digitsInGroup != 3))
        return ParseStatus::Invalid;
    if (tooLarge)
        return ParseStatus::TooLarge;

    Int128 value = integerPart * kPow10[fractionDigits] + fraction;
    if (negative)
        value = -value;
    const int target = scale < 0 ? fractionDigits : scale;
    // When the text has more places than the target, the value is rounded: '1.235' at scale 2 is
    // 1235 divided by 10, a tie that goes to even, giving 1.24.
    if (target < fractionDigits) {
        value = divideHalfEven(value, kPow10[fractionDigits - target]);
    } else {
        // The value is checked against 64 bits before widening as well as after, so the
        // multiplication starts from a value that fits 64 bits.
        if (!fitsInt64(value))
            return ParseStatus::TooLarge;
        value *= kPow10[target - fractionDigits];
    }
    if (!fitsInt64(value))
        return ParseStatus::TooLarge;
    units = qint64(value);
    resultScale = target;
    return ParseStatus::Ok;
}

} // namespace

Decimal Decimal::fromUnits(qint64 units, int scale)
{
    checkScale(scale);
    return Decimal(units, scale);
}

std::optional<Decimal> Decimal::tryParse(QStringView text, int scale)
{
    // Scale -1 means the text's own number of places. Any other out-of-range scale, like any parse
    // failure, gives an empty optional instead of an exception.
    if (scale < -1 || scale > MaxScale)
        return std::nullopt;
    qint64 units = 0;
    int resultScale = 0;
    if (parseDecimal(text, scale, units, resultScale) != ParseStatus::Ok)
        return std::nullopt;
    return Decimal(units, resultScale);
}

Decimal Decimal::parse(QStringView text, int scale)
{
    if (scale != -1)
        checkScale(scale);
    qint64 units = 0;
    int resultScale = 0;
    // Text that is too large and text that is not a number throw different messages, both quoting
    // the trimmed input.
    switch (parseDecimal(text, scale, units, resultScale)) {
    case ParseStatus::Ok:
        return Decimal(units, resultScale);
    case ParseStatus::TooLarge:
        throw DecimalError(QStringLiteral("Значение «%1» слишком велико.").arg(text.trimmed()).toStdString());
    case ParseStatus::Invalid:
        break;
    }
    throw DecimalError(QStringLiteral("Значение «%1» не является числом.").arg(text.trimmed()).toStdString());
}

Decimal Decimal::abs() const
{
    // abs of the smallest qint64 throws, because it goes through negation.
    return m_units < 0 ? -*this : *this;
}

Decimal Decimal::operator-() const
{
    // The smallest qint64 has no positive counterpart, so negating it is an overflow.
    if (m_units == std::numeric_limits<qint64>::min())
        throwOverflow();
    return Decimal(-m_units, m_scale);
}

Decimal Decimal::rescaled(int scale) const
{
    checkScale(scale);
    if (scale == m_scale)
        return *this;
    // Gaining places multiplies exactly, and losing them rounds half to even: 2.345 to scale 2
    // gives 2.34, and 2.355 gives 2.36.
    Int128 value = scale > m_scale ? widened(m_units, m_scale, scale)
                                   : divideHalfEven(m_units, kPow10[m_scale - scale]);
    if (!fitsInt64(value))
        throwOverflow();
    return Decimal(qint64(value), scale);
}

Decimal Decimal::normalized() const
{
    if (m_units == 0)
        return Decimal();
    qint64 units = m_units;
    int scale = m_scale;
    // Trailing zero places are dropped, so 1.50 becomes 1.5 and 1.00 becomes 1 at scale 0.
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    return Decimal(units, scale);
}

QString Decimal::toString() const
{
    // The plain form uses '.' with no grouping and exactly the value's own places.
    return formatMagnitude(magnitude(m_units), m_units < 0, m_scale, 0, QLatin1Char('.'), QChar());
}

QString Decimal::toString(int decimals, QChar decimalPoint, QChar groupSeparator) const
{
    // A negative decimals count means the value's own scale. More places are padded with zeros and
    // fewer round half to even. The sign comes from the unrounded value, so a result rounded to
    // zero prints without it.
    if (decimals < 0 || decimals == m_scale)
        return formatMagnitude(magnitude(m_units), m_units < 0, m_scale, 0, decimalPoint, groupSeparator);
    if (decimals > m_scale) {
        return formatMagnitude(magnitude(m_units), m_units < 0, m_scale, decimals - m_scale, decimalPoint,
                               groupSeparator);
    }
    const Int128 rounded = divideHalfEven(m_units, kPow10[m_scale - decimals]);
    return formatMagnitude(magnitude(rounded), m_units < 0, decimals, 0, decimalPoint, groupSeparator);
}

double Decimal::toDouble() const
{
    static constexpr std::array<double, MaxScale + 1> powers = {
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
        1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18,
    };
    // m_scale indexes a table of powers of ten, and the one division rounds once to the nearest
    // double.
    return double(m_units) / powers[m_scale];
}

Decimal operator+(const Decimal &a, const Decimal &b)
{
    // Both operands are widened to the larger scale so the sum is exact: 1.5 + 0.25 is 150 + 25 at
    // scale 2, giving 1.75. Only a result beyond 64 bits throws.
    const int scale = std::max(a.m_scale, b.m_scale);
    const Int128 sum = widened(a.m_units, a.m_scale, scale) + widened(b.m_units, b.m_scale, scale);
    if (!fitsInt64(sum))
        throwOverflow();
    return Decimal(qint64(sum), scale);
}

Decimal operator-(const Decimal &a, const Decimal &b)
{
    const int scale = std::max(a.m_scale, b.m_scale);
    const Int128 difference = widened(a.m_units, a.m_scale, scale) - widened(b.m_units, b.m_scale, scale);
    if (!fitsInt64(difference))
        throwOverflow();
    return Decimal(qint64(difference), scale);
}

Decimal operator*(const Decimal &a, const Decimal &b)
{
    const Int128 product = Int128(a.m_units) * b.m_units; // |product| <= 2^126
    const int exactScale = a.m_scale + b.m_scale;
    const int lowestScale = std::max(a.m_scale, b.m_scale);
    // The exact product carries the sum of both scales; 1.5 times 2.25 is 3375 at scale 3, or
    // 3.375. When it does not fit, places are dropped one at a time, rounding half to even, down
    // to the larger operand scale before overflow is thrown.
    for (int scale = std::min(exactScale, Decimal::MaxScale); scale >= lowestScale; --scale) {
        const Int128 value = scale == exactScale ? product : divideHalfEven(product, kPow10[exactScale - scale]);
        if (fitsInt64(value))
            return Decimal(qint64(value), scale);
    }
    throwOverflow();
}

Decimal operator/(const Decimal &a, const Decimal &b)
{
    // Plain division keeps at least six places, or more when either operand has more.
    return Decimal::divide(a, b, std::max({a.m_scale, b.m_scale, 6}));
}

namespace {

// units = numerator * 10^shift / denominator, rounded once, half to even.
// A shift up to 36 comes from long division, so nothing overflows on the way;
// a negative shift (at most 19 digits) goes into the denominator.
qint64 quotientUnits(UInt128 numerator, UInt128 denominator, int shift, bool negative)
{
    // A shift below -19 is refused with the overflow error. Otherwise the shift moves into the
    // denominator, multiplying it by at most 10^19.
    if (shift < 0) {
        if (shift < -19)
            throwOverflow();
        denominator *= UInt128(kPow10[-shift]); // denominator < 2^64, 10^19 < 2^64
    }
    UInt128 quotient = numerator / denominator;
    UInt128 remainder = numerator % denominator;
    const UInt128 limit = UInt128(1) << 63; // |qint64 min|
    // Each step brings down one more decimal digit. Once the quotient exceeds 2^63 it can only
    // grow, so the loop stops before the 128-bit value could wrap.
    for (int i = 0; i < shift; ++i) {
        if (quotient > limit)
            throwOverflow();
        remainder *= 10;
        quotient = quotient * 10 + remainder / denominator;
        remainder %= denominator;
    }
    // The remainder rounds the last digit half to even. A negative result may reach 2^63, because
    // the smallest qint64 has that magnitude.
    if (2 * remainder > denominator || (2 * remainder == denominator && (quotient & 1) != 0))
        ++quotient;
    if (quotient > (negative ? limit : limit - 1))
        throwOverflow();
    return qint64(negative ? -Int128(quotient) : Int128(quotient));
}

} // namespace

Decimal Decimal::divide(const Decimal &a, const Decimal &b, int resultScale)
{
    checkScale(resultScale);
    if (b.m_units == 0)
        throw DecimalError(QStringLiteral("Деление на ноль.").toStdString());
    const bool negative = (a.m_units < 0) != (b.m_units < 0);
    // Dividing units gives a result at scale a minus b, so the shift adds what resultScale needs
    // beyond that. For 1.00 divided by 3 at scale 6 the shift is 4, and 100·10^4/3 rounds to
    // 333333, which is 0.333333.
    return Decimal(quotientUnits(magnitude(a.m_units), magnitude(b.m_units), resultScale - a.m_scale + b.m_scale, negative),
                   resultScale);
}

Decimal Decimal::mulDiv(const Decimal &a, const Decimal &b, const Decimal &d, int resultScale)
{
    checkScale(resultScale);
    if (d.m_units == 0)
        throw DecimalError(QStringLiteral("Деление на ноль.").toStdString());
    // The sign follows the parity of the negative operands, and a zero factor makes it positive.
    const bool negative = ((a.m_units < 0) != (b.m_units < 0)) != (d.m_units < 0) && a.m_units != 0 && b.m_units != 0;
    // The two magnitudes are multiplied once in 128 bits, so a·b/d is rounded a single time, at
    // resultScale.
    const UInt128 product = magnitude(a.m_units) * magnitude(b.m_units); // < 2^126
    return Decimal(quotientUnits(product, magnitude(d.m_units), resultScale - a.m_scale - b.m_scale + d.m_scale, negative),
                   resultScale);
}

Decimal Decimal::product(const Decimal &a, const Decimal &b, int resultScale)
{
    // A divisor of one turns mulDiv into a product rounded once straight to resultScale, unlike
    // operator*, which chooses its own scale.
    return mulDiv(a, b, Decimal(1), resultScale);
}

std::strong_ordering operator<=>(const Decimal &a, const Decimal &b)
{
    // Equal scales compare units directly. Otherwise both sides are widened to the larger scale,
    // so 1.5 and 1.50 compare equal.
    if (a.m_scale == b.m_scale)
        return a.m_units <=> b.m_units;
    const int scale = std::max(a.m_scale, b.m_scale);
    const Int128 left = widened(a.m_units, a.m_scale, scale);
    const Int128 right = widened(b.m_units, b.m_scale, scale);
    if (left < right)
        return std::strong_ordering::less;
    if (left > right)
        return std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

bool operator==(const Decimal &a, const Decimal &b)
{
    return (a <=> b) == 0;
}

Decimal RoundMoney(const Decimal &value)
{
    // Two places, rounded half to even as in rescaled, so 2.345 becomes 2.34.
    return value.rescaled(2);
}

size_t qHash(const Decimal &value, size_t seed)
{
    // Hashing the normalized form makes values that compare equal across scales, such as 1.5 and
    // 1.50, hash alike.
    const Decimal n = value.normalized();
    return qHashMulti(seed, n.units(), n.scale());
}

QDebug operator<<(QDebug debug, const Decimal &value)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "Decimal(" << value.toString() << ')';
    return debug;
}
