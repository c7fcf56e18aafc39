/*
 * Qt Test suite that fixes the expected behaviour of Decimal, a signed 64-bit count of units shown
 * with 0 to 18 fraction digits. Most checks are table-driven: a _data slot adds named rows, and
 * the matching slot QFETCHes one row, runs the operation and compares the toString text. Comparing
 * text checks the resulting scale along with the value, since trailing zeros stay visible. The
 * rows cover scale rules per operator, half-to-even rounding, overflow and division-by-zero
 * exceptions with their exact messages, parsing of localized text, comparison across scales,
 * display formatting, hashing and QVariant storage.
 */
#include "Decimal.h"

#include <QHash>
#include <QTest>
#include <QVariant>

#include <limits>

// QTest finds this free function when a QCOMPARE on two Decimals fails and prints its text. It
// must return a qstrdup copy because QTest frees the buffer with delete[].
char *toString(const Decimal &value)
{
    return qstrdup(value.toString().toUtf8().constData());
}

namespace {

// The extreme unit counts. At scale 2, kMax is 92233720368547758.07, the largest value several
// rows hit exactly.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// Parses with the default scale, so the text's own digits set the scale: "1.50" stays at scale 2
// and "0" at scale 0.
Decimal dec(const char *text)
{
    return Decimal::parse(QString::fromUtf8(text));
}

// A no-break space, U+00A0, used as the group separator in displayText expectations.
QString nbsp()
{
    return QString(QChar(0x00A0));
}

} // namespace

// QTest runs the private slots in declaration order, and for each slot X it first runs X_data if
// one exists and feeds it the rows.
class TestDecimal : public QObject
{
    Q_OBJECT

private slots:
    void tenthsAddUpExactly();

    void arithmetic_data();
    void arithmetic();

    void divideToScale_data();
    void divideToScale();

    void overflowRaises_data();
    void overflowRaises();

    void divisionByZeroRaises_data();
    void divisionByZeroRaises();

    void roundMoney_data();
    void roundMoney();

    void rescaled_data();
    void rescaled();

    void parseAccepted_data();
    void parseAccepted();

    void parseRefused_data();
    void parseRefused();

    void parseErrorMessages();
    void numericLimitRoundTrip_data();
    void numericLimitRoundTrip();

    void comparisonAcrossScales_data();
    void comparisonAcrossScales();

    void displayText_data();
    void displayText();

    void normalized_data();
    void normalized();

    void signAndNegation();
    void integersMixIn();
    void toDouble();
    void variantRoundTrip();
};

void TestDecimal::tenthsAddUpExactly()
{
    // Both operands have scale 1, so the sum keeps scale 1 and prints "0.3" rather than "0.30".
    const Decimal sum = dec("0.1") + dec("0.2");
    QCOMPARE(sum, dec("0.3"));
    QCOMPARE(sum.toString(), QStringLiteral("0.3"));

    // A hundred ten-kopeck lines make exactly ten roubles, which double would not.
    Decimal total = Decimal::fromUnits(0, 2);
    // Each addend has scale 2, like the start value, so the scale stays 2 and the total prints
    // "10.00", not "10".
    for (int i = 0; i < 100; ++i)
        total += dec("0.10");
    QCOMPARE(total.toString(), QStringLiteral("10.00"));
}

void TestDecimal::arithmetic_data()
{
    // Operands and expected result are text, so each row states the scale it expects through its
    // trailing zeros.
    QTest::addColumn<QString>("left");
    QTest::addColumn<char>("op");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("expected");

    // The sum takes the larger operand scale: 1.5 + 2.25 is computed at scale 2, 150 + 225 = 375
    // units.
    QTest::newRow("sum takes the larger scale") << "1.5" << '+' << "2.25" << "3.75";
    // Zero is not normalized: the result keeps scale 2 and prints "0.00".
    QTest::newRow("sum cancelling to zero keeps scale") << "-0.10" << '+' << "0.1" << "0.00";
    QTest::newRow("sum of two NUMERIC(15,2) maxima") << "9999999999999.99" << '+' << "9999999999999.99"
                                                     << "19999999999999.98";
    QTest::newRow("sum below the NUMERIC(15,2) limit") << "9999999999999.99" << '+' << "-0.99"
                                                       << "9999999999999.00";
    // 9223372036854775806 + 1 units at scale 2 lands exactly on kMax, which must not be reported
    // as overflow.
    QTest::newRow("sum at qint64 max") << "92233720368547758.06" << '+' << "0.01" << "92233720368547758.07";
    QTest::newRow("difference") << "0.3" << '-' << "0.1" << "0.2";
    QTest::newRow("difference across scales") << "1" << '-' << "0.001" << "0.999";
    // The result is kMin units at scale 2, the lower end of the range.
    QTest::newRow("difference at qint64 min") << "-92233720368547758.07" << '-' << "0.01"
                                              << "-92233720368547758.08";

    // The exact product has scale 3 + 2 = 5: 2500 × 1999 = 4997500 units, printed 49.97500.
    QTest::newRow("quantity times price is exact") << "2.500" << '*' << "19.99" << "49.97500";
    QTest::newRow("quantity times price, odd cents") << "0.333" << '*' << "0.03" << "0.00999";
    QTest::newRow("signs multiply") << "1.5" << '*' << "-1.5" << "-2.25";
    QTest::newRow("both negative") << "-0.5" << '*' << "-0.5" << "0.25";
    // 999999999999999 × 9223 = 9222999999999990777 units at scale 2, just under kMax. The 9224 row
    // in overflowRaises goes past it.
    QTest::newRow("NUMERIC max times largest integer that fits") << "9999999999999.99" << '*' << "9223"
                                                                 << "92229999999999907.77";
    // Exact scale 8 does not fit; 7 does not either; 6 does.
    QTest::newRow("money times percent near the limit") << "9999999999999.99" << '*' << "0.150000"
                                                        << "1499999999999.998500";
    // Same operand scales as the row above, but the exact scale 8 result, 9259200000 units, fits,
    // so no digits are dropped.
    QTest::newRow("money times percent, exact") << "1234.56" << '*' << "0.075000" << "92.59200000";
    // Scale 19 is beyond the maximum: 1.5e-18 and 2.5e-18 both round to the even 2e-18.
    QTest::newRow("scale above 18, half up to even") << "0.000000001" << '*' << "0.0000000015"
                                                     << "0.000000000000000002";
    QTest::newRow("scale above 18, half down to even") << "0.000000001" << '*' << "0.0000000025"
                                                       << "0.000000000000000002";
    // Half-to-even is symmetric: -2.5 units at scale 18 rounds to -2.
    QTest::newRow("scale above 18, negative half") << "-0.000000001" << '*' << "0.0000000025"
                                                   << "-0.000000000000000002";
    // The exact square is 1.00000000020000000001 at scale 20. Rounding to 18 drops the final 01
    // and leaves the trailing zeros.
    QTest::newRow("scale above 18 drops the tail") << "1.0000000001" << '*' << "1.0000000001"
                                                   << "1.000000000200000000";

    // Operands of scale 0 still give a quotient with 6 fraction digits, the smallest quotient
    // scale these rows show.
    QTest::newRow("one third") << "1" << '/' << "3" << "0.333333";
    QTest::newRow("two thirds rounds up") << "2" << '/' << "3" << "0.666667";
    QTest::newRow("negative divisor") << "1" << '/' << "-3" << "-0.333333";
    QTest::newRow("money by integer") << "10.00" << '/' << "4" << "2.500000";
    QTest::newRow("negative eighth") << "-1" << '/' << "8" << "-0.125000";
    // The dividend's scale 7 exceeds 6, so the quotient keeps 7: 0.00000025 is 2.5 units, which
    // rounds to the even 2.
    QTest::newRow("quotient half to even, down") << "0.0000025" << '/' << "10" << "0.0000002";
    QTest::newRow("quotient half to even, up") << "0.0000035" << '/' << "10" << "0.0000004";
    QTest::newRow("negative quotient half to even") << "-0.0000025" << '/' << "10" << "-0.0000002";
    // At scale 18 the quotient of two equal tiny values is 10^18 units, which still fits.
    QTest::newRow("tiny by tiny") << "0.000000000000000001" << '/' << "0.000000000000000001"
                                  << "1.000000000000000000";
    // The quotient scale is the larger of 2, 1 and 6. 1999999999.98 at scale 6 is about 2e15
    // units.
    QTest::newRow("by a fraction grows") << "999999999.99" << '/' << "0.5" << "1999999999.980000";
    // Scale 6 leaves room for about 9.2e12.
    QTest::newRow("largest quotient at scale 6") << "-9223372036854.775808" << '/' << "1"
                                                 << "-9223372036854.775808";
    // The divisor's scale 8 beats the default 6: 1/7 = 0.142857142... rounds to 0.14285714.
    QTest::newRow("larger scale wins") << "1" << '/' << "7.00000000" << "0.14285714";
}

// Checks each operator together with its compound assignment, so both forms must give the same
// text. A DecimalError in a row where none is expected becomes a test failure carrying the error's
// message.
void TestDecimal::arithmetic()
{
    QFETCH(QString, left);
    QFETCH(char, op);
    QFETCH(QString, right);
    QFETCH(QString, expected);

    const Decimal a = Decimal::parse(left);
    const Decimal b = Decimal::parse(right);
    Decimal result;
    // A separate copy, so the compound form starts from the unchanged left operand.
    Decimal compound = a;
    try {
        switch (op) {
        case '+':
            result = a + b;
            compound += b;
            break;
        case '-':
            result = a - b;
            compound -= b;
            break;
        case '*':
            result = a * b;
            compound *= b;
            break;
        case '/':
            result = a / b;
            compound /= b;
            break;
        default:
            QFAIL("unknown operator in the table");
        }
    } catch (const DecimalError &error) {
        QFAIL(error.what());
    }
    QCOMPARE(result.toString(), expected);
    QCOMPARE(compound.toString(), expected);
}

void TestDecimal::divideToScale_data()
{
    // Rows for Decimal::divide, which rounds the quotient half to even to exactly the requested
    // scale.
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("expected");

    QTest::newRow("thirds to cents") << "10" << "3" << 2 << "3.33";
    // 0.125 sits exactly on the half, and 2 is even, so the result is 0.12. In the next row 0.375
    // goes up to the even 0.38.
    QTest::newRow("eighth half to even down") << "1" << "8" << 2 << "0.12";
    QTest::newRow("three eighths half to even up") << "3" << "8" << 2 << "0.38";
    QTest::newRow("negative eighth") << "-1" << "8" << 2 << "-0.12";
    QTest::newRow("negative by negative") << "-3" << "-8" << 2 << "0.38";
    QTest::newRow("drop fraction") << "123.456" << "1" << 0 << "123";
    QTest::newRow("two and a half to even") << "2.5" << "1" << 0 << "2";
    QTest::newRow("three and a half to even") << "3.5" << "1" << 0 << "4";
    // 1234.5678 / 0.01 = 123456.78, rounded to scale 0 gives 123457.
    QTest::newRow("by hundredth to units") << "1234.5678" << "0.01" << 0 << "123457";
    // A remainder just above half must round up, so the whole dropped tail decides, not only the
    // first dropped digit.
    QTest::newRow("just above half") << "0.1250001" << "1" << 2 << "0.13";
    QTest::newRow("price per unit") << "100.00" << "3.000" << 4 << "33.3333";
    // kMin at scale 0 divided by 1 must come back intact. The quotient has no room for an
    // intermediate negation.
    QTest::newRow("qint64 min survives") << "-9223372036854775808" << "1" << 0 << "-9223372036854775808";
    QTest::newRow("qint64 max by -1") << "9223372036854775807" << "-1" << 0 << "-9223372036854775807";
}

void TestDecimal::divideToScale()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, scale);
    QFETCH(QString, expected);

    // The scale check below matters as much as the text: divide must return exactly the requested
    // scale, with no widening to a default.
    const Decimal result = Decimal::divide(Decimal::parse(left), Decimal::parse(right), scale);
    QCOMPARE(result.toString(), expected);
    QCOMPARE(result.scale(), scale);
}

void TestDecimal::overflowRaises_data()
{
    // Columns hold Decimal values directly, so rows can use kMax and kMin units that are awkward
    // to write as text.
    QTest::addColumn<Decimal>("left");
    QTest::addColumn<char>("op");
    QTest::addColumn<Decimal>("right");

    QTest::newRow("max + 1") << Decimal(kMax) << '+' << Decimal(1);
    // kMax units at scale 2 plus one unit.
    QTest::newRow("max cents + 1 cent") << Decimal::fromUnits(kMax, 2) << '+' << dec("0.01");
    // The sum needs the integer at scale 2: 922337203685477580 × 100 units does not fit, even
    // though both values are far below kMax.
    QTest::newRow("sum after rescaling the integer") << dec("0.01") << '+' << Decimal(kMax / 10);
    QTest::newRow("min - 1") << Decimal(kMin) << '-' << Decimal(1);
    QTest::newRow("max - (-1)") << Decimal(kMax) << '-' << Decimal(-1);
    QTest::newRow("max * 2") << Decimal(kMax) << '*' << Decimal(2);
    // 3037000500² = 9223372037000250000, which is above kMax = 9223372036854775807.
    QTest::newRow("square just over max") << Decimal(3037000500) << '*' << Decimal(3037000500);
    // -kMin is one more than kMax, so negating through multiplication overflows.
    QTest::newRow("min * -1") << Decimal(kMin) << '*' << Decimal(-1);
    QTest::newRow("NUMERIC max times integer past the limit") << dec("9999999999999.99") << '*' << Decimal(9224);
    // The product is about 1e19, above kMax even with no fraction digits.
    QTest::newRow("cannot drop below operand scale") << dec("9999999999999.99") << '*' << dec("1000000.00");
    // 12.5 needs 1.25e19 units at scale 18, and 18 is the floor here.
    QTest::newRow("scale 18 operand keeps its scale") << dec("5.000000000000000000") << '*' << dec("2.5");
    // Dividing by 0.5 doubles the value to 2 × kMax.
    QTest::newRow("max / 0.5") << Decimal(kMax) << '/' << dec("0.5");
    // The quotient 10^18 needs 10^36 units at the operand scale 18.
    QTest::newRow("1 / 1e-18") << Decimal(1) << '/' << dec("0.000000000000000001");
    QTest::newRow("min / -1") << Decimal(kMin) << '/' << Decimal(-1);
}

void TestDecimal::overflowRaises()
{
    QFETCH(Decimal, left);
    QFETCH(char, op);
    QFETCH(Decimal, right);

    try {
        Decimal result;
        switch (op) {
        case '+': result = left + right; break;
        case '-': result = left - right; break;
        case '*': result = left * right; break;
        case '/': result = left / right; break;
        default: QFAIL("unknown operator in the table");
        }
        // Reached only when no exception was thrown, and reports the unexpected result.
        QFAIL(qPrintable(QStringLiteral("no overflow, got %1").arg(result.toString())));
    } catch (const DecimalError &error) {
        // The message is compared verbatim, so editing the text in Decimal breaks this assertion.
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Переполнение: число слишком велико."));
    }
}

void TestDecimal::divisionByZeroRaises_data()
{
    QTest::addColumn<Decimal>("left");
    QTest::addColumn<Decimal>("right");

    QTest::newRow("1 / 0") << Decimal(1) << Decimal(0);
    QTest::newRow("0 / 0") << Decimal(0) << Decimal(0);
    QTest::newRow("money / 0.00") << dec("12.50") << dec("0.00");
    // A zero divisor counts as zero at any scale, including 0.000000 built from units.
    QTest::newRow("negative / 0.000000") << dec("-1") << Decimal::fromUnits(0, 6);
}

void TestDecimal::divisionByZeroRaises()
{
    QFETCH(Decimal, left);
    QFETCH(Decimal, right);

    // -1 stands for the operator / path, 2 for Decimal::divide at scale 2. Both must raise the
    // same message, 0 / 0 included.
    for (int scale : {-1, 2}) {
        try {
            const Decimal result = scale < 0 ? left / right : Decimal::divide(left, right, scale);
            QFAIL(qPrintable(QStringLiteral("no error, got %1").arg(result.toString())));
        } catch (const DecimalError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Деление на ноль."));
        }
    }
}

void TestDecimal::roundMoney_data()
{
    // RoundMoney must give scale 2, rounding half to even or widening shorter values.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0.125 down to even") << "0.125" << "0.12";
    QTest::newRow("0.375 up to even") << "0.375" << "0.38";
    QTest::newRow("0.135 up to even") << "0.135" << "0.14";
    QTest::newRow("0.145 down to even") << "0.145" << "0.14";
    QTest::newRow("-0.125") << "-0.125" << "-0.12";
    QTest::newRow("-0.375") << "-0.375" << "-0.38";
    QTest::newRow("-0.135") << "-0.135" << "-0.14";
    QTest::newRow("above half goes up") << "0.1251" << "0.13";
    QTest::newRow("below half goes down") << "0.1249999" << "0.12";
    QTest::newRow("negative above half") << "-0.1251" << "-0.13";
    // Half a cent rounds to the even 0. The negative case below also prints "0.00" with no minus
    // sign.
    QTest::newRow("half cent to zero") << "0.005" << "0.00";
    QTest::newRow("minus half cent to zero") << "-0.005" << "0.00";
    QTest::newRow("one and a half cents") << "0.015" << "0.02";
    QTest::newRow("carry into integer") << "0.995" << "1.00";
    // Rounding up carries through every digit and adds an integer digit: 9999999999999.995 becomes
    // 10000000000000.00.
    QTest::newRow("NUMERIC max carries") << "9999999999999.995" << "10000000000000.00";
    QTest::newRow("NUMERIC max stays") << "9999999999999.985" << "9999999999999.98";
    QTest::newRow("fewer decimals widen") << "1.5" << "1.50";
    QTest::newRow("integer widens") << "7" << "7.00";
    // The full dropped tail, 0.004999..., is below half. Rounding one digit at a time would
    // instead cascade up to 2.01.
    QTest::newRow("long fraction") << "2.004999999999999999" << "2.00";
}

void TestDecimal::roundMoney()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);

    const Decimal rounded = RoundMoney(Decimal::parse(value));
    QCOMPARE(rounded.toString(), expected);
    QCOMPARE(rounded.scale(), 2);
}

void TestDecimal::rescaled_data()
{
    QTest::addColumn<QString>("value");
    // Rescaling to a smaller scale rounds half to even. A larger scale appends zeros.
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("expected");

    QTest::newRow("2.5 to even 2") << "2.5" << 0 << "2";
    QTest::newRow("3.5 to even 4") << "3.5" << 0 << "4";
    QTest::newRow("0.5 to 0") << "0.5" << 0 << "0";
    QTest::newRow("1.5 to 2") << "1.5" << 0 << "2";
    QTest::newRow("-2.5 to -2") << "-2.5" << 0 << "-2";
    QTest::newRow("-3.5 to -4") << "-3.5" << 0 << "-4";
    QTest::newRow("-2.51 to -3") << "-2.51" << 0 << "-3";
    // 1.0005 is on the half and 0 is even, so it drops to 1.000. 1.0015 goes up to the even 1.002.
    QTest::newRow("quantity half") << "1.0005" << 3 << "1.000";
    QTest::newRow("quantity half up") << "1.0015" << 3 << "1.002";
    QTest::newRow("widen") << "1.5" << 3 << "1.500";
    QTest::newRow("widen negative") << "-1" << 6 << "-1.000000";
    QTest::newRow("same scale") << "1.25" << 2 << "1.25";
    // The kMin units at scale 18 round to -9 at scale 0, so the extreme units must be handled
    // without negating them.
    QTest::newRow("qint64 min to scale 0") << "-9.223372036854775808" << 0 << "-9";
    QTest::newRow("qint64 max to scale 0") << "9.223372036854775807" << 0 << "9";
}

void TestDecimal::rescaled()
{
    QFETCH(QString, value);
    QFETCH(int, scale);
    QFETCH(QString, expected);

    const Decimal result = Decimal::parse(value).rescaled(scale);
    QCOMPARE(result.toString(), expected);
    QCOMPARE(result.scale(), scale);
}

void TestDecimal::parseAccepted_data()
{
    QTest::addColumn<QString>("text");
    // A scale of -1 keeps the scale written in the text. A scale of 0 to 18 rounds half to even or
    // widens to that scale.
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << "0" << -1 << "0";
    QTest::newRow("point") << "1234.5" << -1 << "1234.5";
    // Either a comma or a point can be the decimal separator, and the fraction digits are kept as
    // written.
    QTest::newRow("comma") << "1234,50" << -1 << "1234.50";
    QTest::newRow("space groups") << "1 234,50" << -1 << "1234.50";
    QTest::newRow("no-break space groups") << QStringLiteral("1\u00A0234,50") << -1 << "1234.50";
    // U+202F works as a group separator the same way as a plain space and U+00A0.
    QTest::newRow("narrow no-break space groups") << QStringLiteral("1\u202F234\u202F567,89") << -1
                                                  << "1234567.89";
    QTest::newRow("groups without fraction") << "12 345 678" << -1 << "12345678";
    QTest::newRow("leading point") << ".5" << -1 << "0.5";
    // A trailing point with no digits gives scale 0.
    QTest::newRow("trailing point") << "5." << -1 << "5";
    QTest::newRow("negative comma") << "-0,5" << -1 << "-0.5";
    QTest::newRow("plus") << "+7" << -1 << "7";
    // U+2212, the typographic minus, counts as a negative sign.
    QTest::newRow("unicode minus") << QStringLiteral("\u22123.25") << -1 << "-3.25";
    // A negative zero prints without its minus sign.
    QTest::newRow("negative zero") << "-0" << -1 << "0";
    QTest::newRow("surrounding whitespace") << "  42  " << -1 << "42";
    QTest::newRow("tabs and newline") << "\t-1.0\n" << -1 << "-1.0";
    QTest::newRow("no-break space around") << QStringLiteral("\u00A012,5\u00A0") << -1 << "12.5";
    // Leading zeros of the integer part are dropped, but trailing fraction zeros stay and keep
    // scale 2.
    QTest::newRow("leading zeros") << "00012.30" << -1 << "12.30";
    QTest::newRow("18 fraction digits") << "0.000000000000000001" << -1 << "0.000000000000000001";
    QTest::newRow("qint64 max") << "9223372036854775807" << -1 << "9223372036854775807";
    QTest::newRow("qint64 min") << "-9223372036854775808" << -1 << "-9223372036854775808";
    // Grouped digits can reach kMin exactly.
    QTest::newRow("qint64 min with groups") << "-9 223 372 036 854 775 808" << -1 << "-9223372036854775808";

    QTest::newRow("to scale, half down to even") << "1.005" << 2 << "1.00";
    QTest::newRow("to scale, half up to even") << "1.015" << 2 << "1.02";
    QTest::newRow("to scale, negative half") << "-1.005" << 2 << "-1.00";
    QTest::newRow("to scale, widened") << "12" << 3 << "12.000";
    QTest::newRow("to scale 0, half to even") << "-2.5" << 0 << "-2";
    // Grouping and rounding combine: 1234567.891 at scale 2 becomes 1234567.89.
    QTest::newRow("to scale, grouped") << "1 234 567,891" << 2 << "1234567.89";
    QTest::newRow("to scale 18") << "1.5" << 18 << "1.500000000000000000";
    // -5 × 10^-18 rounds to zero at scale 2 and prints unsigned.
    QTest::newRow("18 fraction digits to cents") << "-0.000000000000000005" << 2 << "0.00";
}

void TestDecimal::parseAccepted()
{
    QFETCH(QString, text);
    QFETCH(int, scale);
    QFETCH(QString, expected);

    // Checks both entry points for the same row: tryParse reports failure by an empty optional,
    // while parse throws.
    const std::optional<Decimal> value = Decimal::tryParse(text, scale);
    QVERIFY(value.has_value());
    QCOMPARE(value->toString(), expected);
    QCOMPARE(Decimal::parse(text, scale).toString(), expected);
}

void TestDecimal::parseRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("scale");

    QTest::newRow("empty") << "" << -1;
    QTest::newRow("blank") << "   " << -1;
    QTest::newRow("lone minus") << "-" << -1;
    QTest::newRow("lone plus") << "+" << -1;
    QTest::newRow("lone point") << "." << -1;
    QTest::newRow("sign and point") << "-," << -1;
    QTest::newRow("two points") << "1.2.3" << -1;
    // A comma followed by a point is refused, so a comma never acts as a group separator here.
    QTest::newRow("comma and point") << "1,234.50" << -1;
    QTest::newRow("letters") << "abc" << -1;
    QTest::newRow("trailing letter") << "12a" << -1;
    QTest::newRow("exponent") << "1e5" << -1;
    QTest::newRow("capital exponent") << "1.5E2" << -1;
    QTest::newRow("hex") << "0x10" << -1;
    QTest::newRow("double sign") << "--1" << -1;
    QTest::newRow("mixed signs") << "+-1" << -1;
    QTest::newRow("trailing sign") << "5-" << -1;
    QTest::newRow("space after sign") << "- 5" << -1;
    QTest::newRow("apostrophe") << "1'234" << -1;
    QTest::newRow("underscore") << "1_000" << -1;
    QTest::newRow("arabic-indic digits") << QStringLiteral("\u0661\u0662") << -1;
    QTest::newRow("two spaces") << "1  234" << -1;
    // After the first group of one to three digits, each group must have exactly three digits. The
    // next row refuses a four-digit first group.
    QTest::newRow("group too short") << "12 34" << -1;
    QTest::newRow("first group too long") << "1234 567" << -1;
    QTest::newRow("space before separator") << "1 ,5" << -1;
    QTest::newRow("group in fraction") << "0,123 456" << -1;
    QTest::newRow("19 fraction digits") << "0.0000000000000000001" << -1;
    // More than 18 fraction digits are refused even when the requested scale would round them
    // away.
    QTest::newRow("19 fraction digits even with a scale") << "0.1000000000000000000" << 2;
    QTest::newRow("qint64 max + 1") << "9223372036854775808" << -1;
    QTest::newRow("qint64 min - 1") << "-9223372036854775809" << -1;
    QTest::newRow("huge") << "123456789012345678901234567890" << -1;
    // That is kMax + 1 units at scale 2.
    QTest::newRow("fraction pushes past max") << "92233720368547758.08" << -1;
    // 10 at scale 18 needs 10^19 units.
    QTest::newRow("does not fit the asked scale") << "10" << 18;
    QTest::newRow("widening overflows") << "92233720368547758.08" << 3;
    // 9223372036854775807.5 rounds half to even up to ...808, one past kMax. The value only fails
    // after rounding.
    QTest::newRow("rounding pushes past max") << "9223372036854775807.5" << 0;
    // Scale arguments outside -1 to 18 are refused.
    QTest::newRow("scale too large") << "1" << 19;
    QTest::newRow("scale below -1") << "1" << -2;
}

void TestDecimal::parseRefused()
{
    QFETCH(QString, text);
    QFETCH(int, scale);

    const std::optional<Decimal> value = Decimal::tryParse(text, scale);
    // On an unexpected success, the failure message shows the parsed value.
    QVERIFY2(!value.has_value(), qPrintable(value ? value->toString() : QString()));
    QVERIFY_THROWS_EXCEPTION(DecimalError, Decimal::parse(text, scale));
}

void TestDecimal::parseErrorMessages()
{
    // Not-a-number text and out-of-range text produce two different messages, and each one quotes
    // the input inside guillemets.
    try {
        Decimal::parse(u"abc");
        QFAIL("no error");
    } catch (const DecimalError &error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Значение «abc» не является числом."));
    }
    try {
        Decimal::parse(u"99999999999999999999");
        QFAIL("no error");
    } catch (const DecimalError &error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Значение «99999999999999999999» слишком велико."));
    }
}

void TestDecimal::numericLimitRoundTrip_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("NUMERIC(15,2) max") << "9999999999999.99";
    QTest::newRow("NUMERIC(15,2) min") << "-9999999999999.99";
    QTest::newRow("NUMERIC(15,3) max") << "999999999999.999";
    QTest::newRow("NUMERIC(18,6) max") << "999999999999.999999";
    QTest::newRow("smallest cent") << "-0.01";
    QTest::newRow("qint64 max at scale 18") << "9.223372036854775807";
    QTest::newRow("qint64 min at scale 18") << "-9.223372036854775808";
}

void TestDecimal::numericLimitRoundTrip()
{
    QFETCH(QString, text);

    const Decimal value = Decimal::parse(text);
    QCOMPARE(value.toString(), text);
    // The expected scale is the count of characters after the point. For "9999999999999.99": 16 -
    // 13 - 1 = 2. Every row contains a point, as this formula needs.
    const int scale = int(text.size() - text.indexOf(QLatin1Char('.')) - 1);
    QCOMPARE(value.scale(), scale);
    // Parsing the printed text again at its own scale must give an equal value.
    QCOMPARE(Decimal::parse(value.toString(), scale), value);
    // units() and scale() together rebuild the value exactly.
    QCOMPARE(Decimal::fromUnits(value.units(), value.scale()).toString(), text);
    // Subtracting a value from itself gives zero at the same scale, not at scale 0.
    QCOMPARE((value - value).toString(), Decimal::fromUnits(0, scale).toString());
}

void TestDecimal::comparisonAcrossScales_data()
{
    QTest::addColumn<Decimal>("left");
    QTest::addColumn<Decimal>("right");
    // expected is -1, 0 or 1 for less, equal or greater, compared by numeric value regardless of
    // scale.
    QTest::addColumn<int>("expected");

    QTest::newRow("1.50 == 1.5") << dec("1.50") << dec("1.5") << 0;
    QTest::newRow("0 == 0.000") << dec("0") << dec("0.000") << 0;
    QTest::newRow("-0.10 == -0.1") << dec("-0.10") << dec("-0.1") << 0;
    QTest::newRow("1.5 > 1.49") << dec("1.5") << dec("1.49") << 1;
    QTest::newRow("-1.5 < -1.49") << dec("-1.5") << dec("-1.49") << -1;
    QTest::newRow("-0.001 < 0") << dec("-0.001") << dec("0") << -1;
    QTest::newRow("1.000000000000000001 > 1") << dec("1.000000000000000001") << dec("1") << 1;
    QTest::newRow("2 > 1.999999999999999999") << dec("2") << dec("1.999999999999999999") << 1;
    // Bringing kMax to scale 18 would overflow, so the comparison must order the values without
    // rescaling them into 64 bits.
    QTest::newRow("max at scale 0 > max at scale 18") << Decimal(kMax) << Decimal::fromUnits(kMax, 18) << 1;
    QTest::newRow("min at scale 0 < min at scale 18") << Decimal(kMin) << Decimal::fromUnits(kMin, 18) << -1;
    // 5 units at scale 1 is 0.5, which is larger than 0.05.
    QTest::newRow("same units, larger scale is smaller") << Decimal::fromUnits(5, 1) << Decimal::fromUnits(5, 2) << 1;
    // 9 equals 9 × 10^18 units at scale 18.
    QTest::newRow("9 == 9.000000000000000000") << Decimal::fromUnits(9, 0)
                                                  << Decimal::fromUnits(9000000000000000000, 18) << 0;
    QTest::newRow("min vs max") << Decimal(kMin) << Decimal(kMax) << -1;
}

void TestDecimal::comparisonAcrossScales()
{
    QFETCH(Decimal, left);
    QFETCH(Decimal, right);
    QFETCH(int, expected);

    const std::strong_ordering order = left <=> right;
    QCOMPARE(order < 0, expected < 0);
    QCOMPARE(order > 0, expected > 0);
    QCOMPARE(left == right, expected == 0);
    QCOMPARE(left != right, expected != 0);
    QCOMPARE(left < right, expected < 0);
    QCOMPARE(left >= right, expected >= 0);
    // Mirrored.
    QCOMPARE((right <=> left) < 0, expected > 0);
    // Values that compare equal at different scales must hash alike, with or without a seed, and
    // compare equal inside QVariant. Keys in QHash depend on this.
    if (expected == 0) {
        QCOMPARE(qHash(left), qHash(right));
        QCOMPARE(qHash(left, 7), qHash(right, 7));
        QVERIFY(QVariant::fromValue(left) == QVariant::fromValue(right));
    }
}

void TestDecimal::displayText_data()
{
    QTest::addColumn<QString>("value");
    // decimals -1 keeps the value's own scale, and a null QChar as group turns grouping off.
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QChar>("point");
    QTest::addColumn<QChar>("group");
    QTest::addColumn<QString>("expected");

    const QChar nb(0x00A0);
    QTest::newRow("grouped money") << "1234567.89" << 2 << QChar(',') << nb << "1" + nbsp() + "234" + nbsp() + "567,89";
    QTest::newRow("grouped negative") << "-1234567.89" << 2 << QChar(',') << nb
                                      << "-1" + nbsp() + "234" + nbsp() + "567,89";
    QTest::newRow("three digits, no group") << "123.4" << 2 << QChar(',') << nb << "123,40";
    QTest::newRow("four digits") << "-1000" << 2 << QChar(',') << nb << "-1" + nbsp() + "000,00";
    QTest::newRow("half to even at 0 decimals") << "1234.5" << 0 << QChar(',') << QChar(' ') << "1 234";
    QTest::newRow("half to even up at 0 decimals") << "1235.5" << 0 << QChar(',') << QChar(' ') << "1 236";
    // -0.004 rounds to zero and loses its minus sign. -0.015 rounds to -0.02 and keeps it.
    QTest::newRow("no minus on rounded zero") << "-0.004" << 2 << QChar(',') << nb << "0,00";
    QTest::newRow("minus on rounded half cent") << "-0.015" << 2 << QChar(',') << nb << "-0,02";
    // A rounding carry can add a digit that starts a new group: 999.995 becomes 1 000,00.
    QTest::newRow("rounding carries into a new group") << "999.995" << 2 << QChar(',') << QChar(' ') << "1 000,00";
    QTest::newRow("more decimals than scale") << "0.5" << 3 << QChar('.') << QChar() << "0.500";
    QTest::newRow("integer with decimals") << "1234567" << 2 << QChar('.') << QChar(',') << "1,234,567.00";
    QTest::newRow("no grouping") << "1234567.891" << 2 << QChar(',') << QChar() << "1234567,89";
    QTest::newRow("keep scale") << "12345.678" << -1 << QChar(',') << QChar(' ') << "12 345,678";
    QTest::newRow("integer keeps no point") << "100" << -1 << QChar(',') << QChar(' ') << "100";
    QTest::newRow("qint64 min") << "-9223372036854775808" << 0 << QChar(',') << QChar(' ')
                                << "-9 223 372 036 854 775 808";
    // kMin units at scale 18 rounded to 2 decimals give -9,22, so display rounding handles the
    // extreme too.
    QTest::newRow("qint64 min at scale 18, 2 decimals") << "-9.223372036854775808" << 2 << QChar(',') << QChar()
                                                        << "-9,22";
}

void TestDecimal::displayText()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(QChar, point);
    QFETCH(QChar, group);
    QFETCH(QString, expected);

    QCOMPARE(Decimal::parse(value).toString(decimals, point, group), expected);
}

void TestDecimal::normalized_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    // normalized strips trailing fraction zeros only. Zeros of the integer part, as in "100",
    // stay.
    QTest::newRow("trailing zeros") << "1.500" << "1.5";
    QTest::newRow("zero") << "0.000" << "0";
    QTest::newRow("integral") << "-120.00" << "-120";
    QTest::newRow("zeros of the integer stay") << "100" << "100";
    QTest::newRow("nothing to strip") << "0.001" << "0.001";
}

void TestDecimal::normalized()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);

    const Decimal original = Decimal::parse(value);
    const Decimal result = original.normalized();
    QCOMPARE(result.toString(), expected);
    // Stripping changes only the scale: the result still compares equal to the original.
    QCOMPARE(result, original);
}

void TestDecimal::signAndNegation()
{
    QCOMPARE(dec("-1.5").sign(), -1);
    QCOMPARE(dec("0.00").sign(), 0);
    QCOMPARE(dec("0.01").sign(), 1);
    QVERIFY(dec("-0.01").isNegative());
    // "-0.00" parses to a zero that is not negative.
    QVERIFY(!dec("-0.00").isNegative());
    QVERIFY(dec("-0.00").isZero());
    QCOMPARE(dec("-1.50").abs().toString(), QStringLiteral("1.50"));
    QCOMPARE((-dec("2.25")).toString(), QStringLiteral("-2.25"));
    // abs of kMax matches negating -kMax, so the upper end stays representable.
    QCOMPARE(Decimal(kMax).abs(), -Decimal(-kMax));
    // kMin has no positive counterpart, so both negation and abs throw.
    QVERIFY_THROWS_EXCEPTION(DecimalError, -Decimal(kMin));
    QVERIFY_THROWS_EXCEPTION(DecimalError, Decimal::fromUnits(kMin, 4).abs());
    // fromUnits accepts only scales 0 to 18.
    QVERIFY_THROWS_EXCEPTION(DecimalError, Decimal::fromUnits(1, 19));
    QVERIFY_THROWS_EXCEPTION(DecimalError, Decimal::fromUnits(1, -1));
    QVERIFY_THROWS_EXCEPTION(DecimalError, Decimal::divide(Decimal(kMin), Decimal(-1), 0));
    // kMax at scale 1 needs ten times the units.
    QVERIFY_THROWS_EXCEPTION(DecimalError, Decimal(kMax).rescaled(1));
    QVERIFY_THROWS_EXCEPTION(DecimalError, dec("1").rescaled(19));
}

void TestDecimal::integersMixIn()
{
    const Decimal price = dec("19.99");
    // A plain integer acts as a scale 0 operand, so the result keeps the price's scale 2.
    QCOMPARE((price * 3).toString(), QStringLiteral("59.97"));
    QCOMPARE((price + 1).toString(), QStringLiteral("20.99"));
    QCOMPARE((1 - price).toString(), QStringLiteral("-18.99"));
    QVERIFY(price > 19);
    QVERIFY(price < 20);
    QVERIFY(Decimal(0) == dec("0.00"));
    // 2^40 goes beyond 32 bits, so this checks that the qint64 constructor keeps all 64 bits.
    const qint64 big = Q_INT64_C(1) << 40;
    QCOMPARE(Decimal(big).toString(), QString::number(big));
}

void TestDecimal::toDouble()
{
    // QCOMPARE on doubles uses Qt's fuzzy comparison, so 9999999999999.99 only needs to match to
    // about 12 significant digits.
    QCOMPARE(dec("1234.5").toDouble(), 1234.5);
    QCOMPARE(dec("-0.25").toDouble(), -0.25);
    QCOMPARE(dec("9999999999999.99").toDouble(), 9999999999999.99);
    QCOMPARE(Decimal(0).toDouble(), 0.0);
}

void TestDecimal::variantRoundTrip()
{
    const QVariant v = QVariant::fromValue(dec("12.30"));
    // The QVariant keeps Decimal's own metatype, not a conversion to double or string.
    QCOMPARE(v.metaType(), QMetaType::fromType<Decimal>());
    QCOMPARE(v.value<Decimal>().toString(), QStringLiteral("12.30"));
    QVERIFY(v != QVariant::fromValue(dec("12.31")));

    // 1.5 and 1.500 land on the same key, while -1.5 adds a second one, so there are two keys and
    // 1.50 finds a count of 2.
    QHash<Decimal, int> counts;
    ++counts[dec("1.5")];
    ++counts[dec("1.500")];
    ++counts[dec("-1.5")];
    QCOMPARE(counts.size(), 2);
    QCOMPARE(counts.value(dec("1.50")), 2);
}

// Builds main with a QCoreApplication and no GUI. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestDecimal)
#include "tst_decimal.moc"
