/*
 * Exercises FilterExpression end to end. parse turns filter text into an expression once. matches
 * evaluates it against one row, asking a lookup callback for each field value it needs. fieldNames
 * lists the upper-cased fields the text mentions, and parse reports bad text by throwing
 * FilterError with a position and a reason. The data-driven rows pin down operator precedence, how
 * mixed value kinds compare, NULL handling, dates, booleans and LIKE patterns, and the last test
 * runs one parsed filter over many generated rows.
 */
#include "FilterExpression.h"

#include "Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QPoint>
#include <QTest>
#include <QVariantMap>

#include <limits>

namespace {

// Builds an exact decimal from its text, so rows can carry scales such as 10.50 or 10.500 and
// values a double cannot hold, like 0.30000000000000001.
QVariant dec(const char *text)
{
    return QVariant::fromValue(Decimal::parse(QString::fromUtf8(text)));
}

// Returns a null QVariant that still carries a type, unlike a default QVariant, so rows can show
// that both kinds of null are treated alike.
QVariant typedNull(QMetaType type)
{
    return QVariant(type);
}

} // namespace

class TestFilterExpression : public QObject
{
    Q_OBJECT

private slots:
    void matches_data();
    void matches();

    void blankTextMatchesEverything_data();
    void blankTextMatchesEverything();

    void parseErrors_data();
    void parseErrors();

    void errorMessageNamesThePosition();

    void fieldNames_data();
    void fieldNames();

    void manyRows();
};

// Each row gives filter text, the row's field values keyed by upper-case name, and the expected
// result of matches.
void TestFilterExpression::matches_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<bool>("expected");

    // An untyped null, used wherever a field holds SQL NULL.
    const QVariant null;

    // OR / AND / NOT and their precedence
    QTest::newRow("or, second alternative") << "KINDDOC_ID=1 OR KINDDOC_ID=2" << QVariantMap{{"KINDDOC_ID", 2}} << true;
    QTest::newRow("or, neither") << "KINDDOC_ID=1 OR KINDDOC_ID=2" << QVariantMap{{"KINDDOC_ID", 3}} << false;
    // AND binds tighter than OR, so without the parentheses this would read KINDDOC_ID=5 OR
    // (KINDDOC_ID=6 AND SKLAD_ID=3); the following rows set the two readings against each other.
    QTest::newRow("grouped or and") << "(KINDDOC_ID=5 OR KINDDOC_ID=6) AND SKLAD_ID=3"
                                    << QVariantMap{{"KINDDOC_ID", 6}, {"SKLAD_ID", 3}} << true;
    QTest::newRow("grouped or and, other warehouse") << "(KINDDOC_ID=5 OR KINDDOC_ID=6) AND SKLAD_ID=3"
                                                     << QVariantMap{{"KINDDOC_ID", 6}, {"SKLAD_ID", 4}} << false;
    QTest::newRow("grouped or and, other kind") << "(KINDDOC_ID=5 OR KINDDOC_ID=6) AND SKLAD_ID=3"
                                                << QVariantMap{{"KINDDOC_ID", 7}, {"SKLAD_ID", 3}} << false;
    // With KINDDOC_ID=5 the OR is already true, so SKLAD_ID=4 does not matter; the same row fails
    // in the next case once the parentheses put the AND over both.
    QTest::newRow("and binds tighter than or") << "KINDDOC_ID=5 OR KINDDOC_ID=6 AND SKLAD_ID=3"
                                               << QVariantMap{{"KINDDOC_ID", 5}, {"SKLAD_ID", 4}} << true;
    QTest::newRow("parentheses override") << "(KINDDOC_ID=5 OR KINDDOC_ID=6) AND SKLAD_ID=3"
                                          << QVariantMap{{"KINDDOC_ID", 5}, {"SKLAD_ID", 4}} << false;
    // NOT takes only the comparison right after it, giving (NOT A=1) AND B=1: A=2, B=1 matches
    // while A=1, B=1 does not.
    QTest::newRow("not binds tighter than and") << "NOT A=1 AND B=1" << QVariantMap{{"A", 2}, {"B", 1}} << true;
    QTest::newRow("not applies to one comparison") << "NOT A=1 AND B=1" << QVariantMap{{"A", 1}, {"B", 1}} << false;
    QTest::newRow("not binds tighter than or") << "NOT A=1 OR B=1" << QVariantMap{{"A", 1}, {"B", 1}} << true;
    QTest::newRow("not over a group") << "NOT (A=1 AND B=1)" << QVariantMap{{"A", 1}, {"B", 2}} << true;
    QTest::newRow("double not") << "NOT NOT A=1" << QVariantMap{{"A", 1}} << true;
    QTest::newRow("three-way and") << "A=1 AND B=2 AND C=3" << QVariantMap{{"A", 1}, {"B", 2}, {"C", 4}} << false;
    QTest::newRow("nested groups") << "((A=1) OR (B=2 AND (C=3 OR C=4)))"
                                   << QVariantMap{{"A", 0}, {"B", 2}, {"C", 4}} << true;
    // Keywords and field names are case-insensitive; the lookup is asked for the upper-cased name,
    // which is why the row keyed KINDDOC_ID is found for kinddoc_id.
    QTest::newRow("keywords and fields in any case") << "kinddoc_id = 1 or Kinddoc_Id = 2"
                                                     << QVariantMap{{"KINDDOC_ID", 2}} << true;
    QTest::newRow("no spaces") << "(A=1)AND(B<>2)" << QVariantMap{{"A", 1}, {"B", 3}} << true;

    // comparison operators on numbers of mixed kinds
    QTest::newRow("not equal") << "A != 1" << QVariantMap{{"A", 2}} << true;
    QTest::newRow("<> on equal") << "A <> 1" << QVariantMap{{"A", 1}} << false;
    // A minus sign directly before digits belongs to the literal, so -2 is one number; with a
    // space in between it is a parse error, as parseErrors shows.
    QTest::newRow("negative literal") << "ID >= -2" << QVariantMap{{"ID", -2}} << true;
    QTest::newRow("negative literal, below") << "ID >= -2" << QVariantMap{{"ID", -3}} << false;
    QTest::newRow("negative literal, decimal value") << "ID >= -2" << QVariantMap{{"ID", dec("-1.5")}} << true;
    QTest::newRow("negative literal without spaces") << "ID>-2.5" << QVariantMap{{"ID", -2}} << true;
    // Numbers compare by value across kinds and scales: 10.50 equals 10.5, so > is false, while
    // 10.51 is greater.
    QTest::newRow("decimal vs literal, equal") << "PRICE > 10.5" << QVariantMap{{"PRICE", dec("10.50")}} << false;
    QTest::newRow("decimal vs literal, a cent more") << "PRICE > 10.5" << QVariantMap{{"PRICE", dec("10.51")}} << true;
    QTest::newRow("<= across scales") << "PRICE <= 10.5" << QVariantMap{{"PRICE", dec("10.500")}} << true;
    QTest::newRow("< strictly") << "PRICE < 10.5" << QVariantMap{{"PRICE", dec("10.500")}} << false;
    QTest::newRow("int vs decimal literal") << "QTY = 2.000" << QVariantMap{{"QTY", 2}} << true;
    // Integer literals keep full 64-bit precision; a 20-digit literal is rejected by parse
    // instead.
    QTest::newRow("qlonglong at the limit") << "ID = 9223372036854775807"
                                            << QVariantMap{{"ID", std::numeric_limits<qlonglong>::max()}} << true;
    // Compared exactly rather than as doubles: 0.30000000000000001 rounds to the same double as
    // 0.3, yet here the two differ.
    QTest::newRow("no rounding through double") << "SUMMA = 0.3"
                                                << QVariantMap{{"SUMMA", dec("0.30000000000000001")}} << false;
    QTest::newRow("leading point literal") << "A = .5" << QVariantMap{{"A", dec("0.5")}} << true;
    QTest::newRow("double value") << "A = 1.5" << QVariantMap{{"A", 1.5}} << true;
    QTest::newRow("unsigned value") << "A > 4" << QVariantMap{{"A", 5u}} << true;

    // numbers against strings
    QTest::newRow("string field reads as number") << "CODE = 10" << QVariantMap{{"CODE", "10"}} << true;
    QTest::newRow("string field with fraction") << "CODE = 10" << QVariantMap{{"CODE", "10.0"}} << true;
    QTest::newRow("string literal reads as number") << "ID = '5'" << QVariantMap{{"ID", 5}} << true;
    QTest::newRow("numeric order, not text order") << "ID < '10'" << QVariantMap{{"ID", 9}} << true;
    // A string that does not read as a number makes every comparison with a number false, the
    // not-equal one included.
    QTest::newRow("unparsable string vs number") << "CODE = 10" << QVariantMap{{"CODE", "abc"}} << false;
    QTest::newRow("unparsable string, not equal is false too") << "CODE <> 10" << QVariantMap{{"CODE", "abc"}}
                                                               << false;
    // Two strings compare as text: '10.0' differs from '10', and '9' sorts after '10' character by
    // character.
    QTest::newRow("text compare when both are strings") << "CODE = '10'" << QVariantMap{{"CODE", "10.0"}} << false;
    QTest::newRow("text order when both are strings") << "CODE < '10'" << QVariantMap{{"CODE", "9"}} << false;

    // strings
    QTest::newRow("string not equal") << "NAME<>'abc'" << QVariantMap{{"NAME", "abc"}} << false;
    // Text comparison is case-sensitive and by character code, so 'ABC' differs from 'abc' and 'B'
    // sorts before 'b'.
    QTest::newRow("string compare is case-sensitive") << "NAME<>'abc'" << QVariantMap{{"NAME", "ABC"}} << true;
    QTest::newRow("string equal, different case") << "NAME = 'Abc'" << QVariantMap{{"NAME", "abc"}} << false;
    QTest::newRow("string order") << "NAME < 'b'" << QVariantMap{{"NAME", "a"}} << true;
    QTest::newRow("string order, upper before lower") << "NAME > 'b'" << QVariantMap{{"NAME", "B"}} << false;
    // Inside a quoted literal two quotes stand for one, and keywords, parentheses and non-Latin
    // letters are plain text.
    QTest::newRow("doubled quote") << "NAME = 'O''Brien'" << QVariantMap{{"NAME", "O'Brien"}} << true;
    QTest::newRow("keywords inside a string") << "NAME = 'a AND b OR (c'" << QVariantMap{{"NAME", "a AND b OR (c"}}
                                              << true;
    QTest::newRow("cyrillic") << QStringLiteral("NAME = 'Склад №1'") << QVariantMap{{"NAME", QStringLiteral("Склад №1")}}
                              << true;
    QTest::newRow("empty string literal") << "NAME = ''" << QVariantMap{{"NAME", ""}} << true;
    QTest::newRow("char(1) flag") << "SLUG = 'T'" << QVariantMap{{"SLUG", "T"}} << true;
    QTest::newRow("char(1) flag, other case") << "SLUG = 'T'" << QVariantMap{{"SLUG", "t"}} << false;
    QTest::newRow("QChar flag") << "SLUG = 'T'" << QVariantMap{{"SLUG", QChar('T')}} << true;

    // NULL
    QTest::newRow("not over a null flag") << "NOT (SLUG='T')" << QVariantMap{{"SLUG", null}} << true;
    QTest::newRow("not over T") << "NOT (SLUG='T')" << QVariantMap{{"SLUG", "T"}} << false;
    QTest::newRow("not over F") << "NOT (SLUG='T')" << QVariantMap{{"SLUG", "F"}} << true;
    QTest::newRow("equal with null") << "A = 1" << QVariantMap{{"A", null}} << false;
    QTest::newRow("not equal with null") << "NAME<>'abc'" << QVariantMap{{"NAME", null}} << false;
    QTest::newRow("less with null") << "A < 1" << QVariantMap{{"A", null}} << false;
    // A typed null is null too: A >= 0 is false even though the variant's type is int.
    QTest::newRow("typed null") << "A >= 0" << QVariantMap{{"A", typedNull(QMetaType::fromType<int>())}} << false;
    QTest::newRow("null literal") << "A = NULL" << QVariantMap{{"A", null}} << false;
    // The NULL literal acts like a null value, so both = NULL and <> NULL are false; only IS NULL
    // and IS NOT NULL test for it.
    QTest::newRow("null literal, not equal") << "A <> NULL" << QVariantMap{{"A", 1}} << false;
    QTest::newRow("null or true") << "A = 1 OR B = 2" << QVariantMap{{"A", null}, {"B", 2}} << true;
    // IS NULL is true for an untyped null, a typed null and an invalid QDate, but not for 0; IS
    // NOT NULL holds for an empty string.
    QTest::newRow("is null") << "PARENT_ID IS NULL" << QVariantMap{{"PARENT_ID", null}} << true;
    QTest::newRow("is null, zero") << "PARENT_ID IS NULL" << QVariantMap{{"PARENT_ID", 0}} << false;
    QTest::newRow("is null, typed null") << "PARENT_ID IS NULL"
                                         << QVariantMap{{"PARENT_ID", typedNull(QMetaType::fromType<qlonglong>())}}
                                         << true;
    QTest::newRow("is null, lower case") << "parent_id is null" << QVariantMap{{"PARENT_ID", null}} << true;
    QTest::newRow("is not null, empty string") << "COMMENT IS NOT NULL" << QVariantMap{{"COMMENT", ""}} << true;
    QTest::newRow("is not null, null") << "COMMENT IS NOT NULL" << QVariantMap{{"COMMENT", null}} << false;
    QTest::newRow("is null, invalid date") << "DATEDOC IS NULL" << QVariantMap{{"DATEDOC", QDate()}} << true;
    // Two fields may be compared with each other; the number and NULL rules apply to both sides.
    QTest::newRow("field vs field") << "A = B" << QVariantMap{{"A", 1}, {"B", dec("1.0")}} << true;
    QTest::newRow("field vs null field") << "A = B" << QVariantMap{{"A", 1}, {"B", null}} << false;

    // dates
    const QDate feb1(2024, 2, 1);
    // A string literal compared with a date field is read as a date, written either day.month.year
    // or ISO; 01.02.2024 is 1 February.
    QTest::newRow("date >= dotted literal") << "DATEDOC >= '01.02.2024'" << QVariantMap{{"DATEDOC", feb1}} << true;
    QTest::newRow("date before dotted literal") << "DATEDOC >= '01.02.2024'"
                                                << QVariantMap{{"DATEDOC", QDate(2024, 1, 31)}} << false;
    QTest::newRow("date = ISO literal") << "DATEDOC = '2024-02-01'" << QVariantMap{{"DATEDOC", feb1}} << true;
    // The literal is 2 January 2024, so 31 December 2023 is earlier by calendar order.
    QTest::newRow("date compares as date, not text") << "DATEDOC < '02.01.2024'"
                                                     << QVariantMap{{"DATEDOC", QDate(2023, 12, 31)}} << true;
    // A date-only literal stands for that day's midnight against a timestamp: 23:59 on 1 February
    // is before 2 February, while 10:00 on 1 February is not equal to 1 February.
    QTest::newRow("timestamp before next midnight") << "DATEDOC < '02.02.2024'"
                                                    << QVariantMap{{"DATEDOC", QDateTime(feb1, QTime(23, 59))}} << true;
    QTest::newRow("timestamp is not the bare date") << "DATEDOC = '01.02.2024'"
                                                    << QVariantMap{{"DATEDOC", QDateTime(feb1, QTime(10, 0))}} << false;
    // A literal may also carry a time, in the dotted form or the ISO form.
    QTest::newRow("timestamp with time literal") << "DATEDOC = '01.02.2024 10:00'"
                                                 << QVariantMap{{"DATEDOC", QDateTime(feb1, QTime(10, 0))}} << true;
    QTest::newRow("timestamp with ISO time literal") << "DATEDOC > '2024-02-01T09:59:59'"
                                                     << QVariantMap{{"DATEDOC", QDateTime(feb1, QTime(10, 0))}} << true;
    // A date field compares with a timestamp field as that date's midnight, so one second past
    // midnight is later.
    QTest::newRow("date vs timestamp field") << "D1 < D2"
                                             << QVariantMap{{"D1", feb1}, {"D2", QDateTime(feb1, QTime(0, 0, 1))}}
                                             << true;
    // Text that is not a date, an impossible date such as 31 February, or a number against a date
    // makes the comparison false, <> included.
    QTest::newRow("date vs text") << "DATEDOC = 'tomorrow'" << QVariantMap{{"DATEDOC", feb1}} << false;
    QTest::newRow("date vs text, not equal") << "DATEDOC <> 'tomorrow'" << QVariantMap{{"DATEDOC", feb1}} << false;
    QTest::newRow("date vs impossible date") << "DATEDOC < '31.02.2024'" << QVariantMap{{"DATEDOC", feb1}} << false;
    QTest::newRow("date vs number") << "DATEDOC > 5" << QVariantMap{{"DATEDOC", feb1}} << false;

    // bool
    QTest::newRow("bool true vs T") << "ACTIVE = 'T'" << QVariantMap{{"ACTIVE", true}} << true;
    QTest::newRow("bool false vs T") << "ACTIVE = 'T'" << QVariantMap{{"ACTIVE", false}} << false;
    QTest::newRow("bool false vs F") << "ACTIVE = 'F'" << QVariantMap{{"ACTIVE", false}} << true;
    QTest::newRow("bool vs 1") << "ACTIVE = 1" << QVariantMap{{"ACTIVE", true}} << true;
    QTest::newRow("bool vs 0") << "ACTIVE <> 0" << QVariantMap{{"ACTIVE", false}} << false;
    QTest::newRow("bool vs other text") << "ACTIVE = 'yes'" << QVariantMap{{"ACTIVE", true}} << false;

    // LIKE
    QTest::newRow("like prefix") << "NAME LIKE 'Ab%'" << QVariantMap{{"NAME", "Abc"}} << true;
    QTest::newRow("like prefix, exact") << "NAME LIKE 'Ab%'" << QVariantMap{{"NAME", "Ab"}} << true;
    QTest::newRow("like is case-sensitive") << "NAME LIKE 'Ab%'" << QVariantMap{{"NAME", "abc"}} << false;
    QTest::newRow("like suffix") << "NAME LIKE '%c'" << QVariantMap{{"NAME", "abc"}} << true;
    QTest::newRow("like suffix, mismatch") << "NAME LIKE '%c'" << QVariantMap{{"NAME", "abcd"}} << false;
    QTest::newRow("like contains") << "NAME LIKE '%b%'" << QVariantMap{{"NAME", "abc"}} << true;
    QTest::newRow("like underscores") << "NAME LIKE '_b_'" << QVariantMap{{"NAME", "abc"}} << true;
    QTest::newRow("like underscore is one char") << "NAME LIKE '_b_'" << QVariantMap{{"NAME", "abcd"}} << false;
    QTest::newRow("like underscore needs a char") << "NAME LIKE 'a_'" << QVariantMap{{"NAME", "a"}} << false;
    // Here the first c after a is followed by no e-ending tail, so the % runs must be retried at
    // other lengths before the match is found.
    QTest::newRow("like needs backtracking") << "NAME LIKE 'a%c%e'" << QVariantMap{{"NAME", "abxcycze"}} << true;
    QTest::newRow("like backtracking, no end") << "NAME LIKE 'a%c%e'" << QVariantMap{{"NAME", "abxcycz"}} << false;
    QTest::newRow("like without wildcards is equality") << "NAME LIKE 'abc'" << QVariantMap{{"NAME", "abcd"}} << false;
    QTest::newRow("like percent matches empty") << "NAME LIKE '%'" << QVariantMap{{"NAME", ""}} << true;
    // A null value fails both LIKE and NOT LIKE.
    QTest::newRow("like on null") << "NAME LIKE '%'" << QVariantMap{{"NAME", null}} << false;
    QTest::newRow("not like") << "NAME NOT LIKE 'A%'" << QVariantMap{{"NAME", "Bob"}} << true;
    QTest::newRow("not like, matching") << "NAME NOT LIKE 'A%'" << QVariantMap{{"NAME", "Ann"}} << false;
    QTest::newRow("not like on null") << "NAME NOT LIKE 'A%'" << QVariantMap{{"NAME", null}} << false;
    // A number is matched by its text form, so 123 matches '12%'.
    QTest::newRow("like on a number") << "CODE LIKE '12%'" << QVariantMap{{"CODE", 123}} << true;
    QTest::newRow("like lower-case keyword") << "name like 'x_z'" << QVariantMap{{"NAME", "xyz"}} << true;

    // odd shapes
    QTest::newRow("literal vs literal") << "1 = 1" << QVariantMap{} << true;
    QTest::newRow("literal on the left") << "3 < SKLAD_ID" << QVariantMap{{"SKLAD_ID", 4}} << true;
    // A value of a type the filter does not handle compares false with anything and does not count
    // as null.
    QTest::newRow("value of an unknown type") << "A = 1" << QVariantMap{{"A", QPoint(1, 1)}} << false;
    QTest::newRow("unknown type is not null") << "A IS NULL" << QVariantMap{{"A", QPoint(1, 1)}} << false;
}

// Besides the result, checks that every name the filter asks the lookup for appears in fieldNames,
// so fieldNames covers every field matches can request.
void TestFilterExpression::matches()
{
    QFETCH(QString, expression);
    QFETCH(QVariantMap, row);
    QFETCH(bool, expected);

    const FilterExpression filter = FilterExpression::parse(expression);
    // Every row's text is non-blank, so the parsed filter must not be empty.
    QVERIFY(!filter.isEmpty());
    const QStringList known = filter.fieldNames();
    QStringList asked;
    // Records each requested name; a key missing from the row gives an untyped null, so an absent
    // field behaves as NULL.
    const bool result = filter.matches([&](const QString &name) {
        asked.append(name);
        return row.value(name);
    });
    QCOMPARE(result, expected);
    for (const QString &name : asked)
        QVERIFY2(known.contains(name), qPrintable(name));
}

void TestFilterExpression::blankTextMatchesEverything_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("null") << QString();
    QTest::newRow("blanks") << "  \t\n ";
}

// Empty, null and whitespace-only text all parse to an empty filter that matches without calling
// the lookup; a default-constructed filter matches even when given an empty function.
void TestFilterExpression::blankTextMatchesEverything()
{
    QFETCH(QString, text);

    const FilterExpression filter = FilterExpression::parse(text);
    QVERIFY(filter.isEmpty());
    QVERIFY(filter.fieldNames().isEmpty());
    bool asked = false;
    QVERIFY(filter.matches([&](const QString &) {
        asked = true;
        return QVariant();
    }));
    QVERIFY(!asked);
    QVERIFY(FilterExpression().matches({}));
}

// Positions are 1-based; an error at the end of the text reports one past the last character, as
// with 12 for the 11 characters of (A=1 OR B=2.
void TestFilterExpression::parseErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("reason");

    const QString operandExpected = QStringLiteral("ожидается имя поля или значение");
    QTest::newRow("unclosed group") << "(A=1 OR B=2" << 12 << "ожидается ')'";
    QTest::newRow("unclosed inner group") << "A = 1 AND (B = 2 OR C = 3" << 26 << "ожидается ')'";
    QTest::newRow("dangling or") << "A=1 OR" << 7 << operandExpected;
    QTest::newRow("missing right operand") << "A=" << 3 << operandExpected;
    QTest::newRow("starts with and") << "AND A=1" << 1 << operandExpected;
    // The position is that of the token where an operand was expected: the ')' at 2 here, the end
    // at 4 for NOT, the OR at 5 in A = OR.
    QTest::newRow("empty group") << "()" << 2 << operandExpected;
    QTest::newRow("lone not") << "NOT" << 4 << operandExpected;
    QTest::newRow("keyword as right operand") << "A = OR" << 5 << operandExpected;
    // A field alone is not a condition; it must be followed by a comparison, IS or LIKE.
    QTest::newRow("no operator") << "A 1" << 3 << "ожидается оператор сравнения";
    QTest::newRow("bare field") << "A" << 2 << "ожидается оператор сравнения";
    QTest::newRow("extra closing") << "A=1)" << 4 << "лишняя ')'";
    // At 5, B starts a second condition with no AND or OR before it.
    QTest::newRow("missing and") << "A=1 B=2" << 5 << "ожидается AND, OR или конец условия";
    // An unclosed string is reported at its opening quote; in NAME='abc'' the trailing pair is one
    // quote character, so the string is still open.
    QTest::newRow("unclosed string") << "NAME='abc" << 6 << "строка не закрыта кавычкой";
    QTest::newRow("unclosed string ending in a doubled quote") << "NAME='abc''" << 6 << "строка не закрыта кавычкой";
    QTest::newRow("stray ampersand") << "A=1 & B=2" << 5 << "недопустимый символ «&»";
    QTest::newRow("double quotes") << "NAME = \"abc\"" << 8 << "недопустимый символ «\"»";
    QTest::newRow("is without null") << "A IS 5" << 6 << "ожидается NULL";
    QTest::newRow("is not without null") << "A IS NOT" << 9 << "ожидается NULL";
    QTest::newRow("like without pattern") << "A LIKE 5" << 8 << "после LIKE ожидается шаблон в кавычках";
    // NOT after an operand is accepted only as the start of NOT LIKE, so the = at 7 is rejected.
    QTest::newRow("not before an operator") << "A NOT = 1" << 7 << "ожидается LIKE";
    // Number errors point at the offending character: the second point at 8, the A after 12 at 7,
    // the lone minus at 5; an out-of-range number is reported at its first digit.
    QTest::newRow("two decimal points") << "A = 1.2.3" << 8 << "неверно записано число";
    QTest::newRow("number glued to a name") << "A = 12AB" << 7 << "неверно записано число";
    QTest::newRow("sign apart from digits") << "A = - 1" << 5 << "недопустимый символ «-»";
    QTest::newRow("number too large") << "A = 99999999999999999999" << 5
                                      << "число «99999999999999999999» вне допустимого диапазона";
    // A lone ! is rejected, with a hint naming the accepted not-equal forms.
    QTest::newRow("bare exclamation") << "A ! B" << 3 << "недопустимый символ «!»; для неравенства пишется <> или !=";
}

// what() must combine position and reason in one UTF-8 message, so code that only logs the
// exception still shows where the text went wrong.
void TestFilterExpression::parseErrors()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, reason);

    try {
        FilterExpression::parse(text);
        QFAIL("parsed without an error");
    } catch (const FilterError &error) {
        QCOMPARE(error.reason(), reason);
        QCOMPARE(error.position(), position);
        QCOMPARE(QString::fromUtf8(error.what()),
                 QStringLiteral("Ошибка в условии фильтра в позиции %1: %2").arg(position).arg(reason));
    }
}

// Checks the full message for one known case, with the position placed inside the sentence.
void TestFilterExpression::errorMessageNamesThePosition()
{
    try {
        FilterExpression::parse(QStringLiteral("(A=1 OR B=2"));
        QFAIL("parsed without an error");
    } catch (const FilterError &error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Ошибка в условии фильтра в позиции 12: ожидается ')'"));
    }
}

// fieldNames lists each field once, upper-cased, in order of first appearance, and leaves out
// literals, NULL and words inside strings.
void TestFilterExpression::fieldNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("upper-cased, each once, in order")
        << "kinddoc_id=1 OR KindDoc_Id=2 AND sklad_id = 3" << QStringList{"KINDDOC_ID", "SKLAD_ID"};
    QTest::newRow("both sides") << "A = b" << QStringList{"A", "B"};
    QTest::newRow("like, is null, not") << "NAME LIKE 'x%' AND NOT (parent_id IS NULL)"
                                        << QStringList{"NAME", "PARENT_ID"};
    QTest::newRow("literals only") << "'A' = 'A'" << QStringList{};
    QTest::newRow("null is not a field") << "X = null" << QStringList{"X"};
    QTest::newRow("names inside strings are text") << "name = 'FIELD_IN_STRING'" << QStringList{"NAME"};
    // Names may start with an underscore and contain digits, underscores and $.
    QTest::newRow("digits and underscore") << "_A1 = 1 OR B_2$ = 2" << QStringList{"_A1", "B_2$"};
}

void TestFilterExpression::fieldNames()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    QCOMPARE(FilterExpression::parse(text).fieldNames(), expected);
}

// Builds 100000 rows from i: the kind cycles through 8 values, the warehouse through 5 and SLUG
// through null, T and F, then counts matches against the same rule written in C++.
void TestFilterExpression::manyRows()
{
    // The way a dataset uses it: one parse, then every row.
    const FilterExpression filter =
        FilterExpression::parse(QStringLiteral("(KINDDOC_ID=5 OR KINDDOC_ID=6) AND SKLAD_ID=3 AND NOT (SLUG='T')"));
    const QString kind = QStringLiteral("KINDDOC_ID");
    const QString warehouse = QStringLiteral("SKLAD_ID");
    const QString slug = QStringLiteral("SLUG");
    const QVariant flagT(QStringLiteral("T"));
    const QVariant flagF(QStringLiteral("F"));

    int expected = 0;
    int matched = 0;
    for (int i = 0; i < 100000; ++i) {
        const int kindValue = i % 8;
        const int warehouseValue = i % 5;
        // A null SLUG (i%3==0) passes NOT (SLUG='T'), because the comparison with null is false.
        const QVariant slugValue = i % 3 == 0 ? QVariant() : (i % 3 == 1 ? flagT : flagF);
        // Four values of i in every 120 pass, for example i=38: kind 6, warehouse 3, SLUG F.
        if ((kindValue == 5 || kindValue == 6) && warehouseValue == 3 && i % 3 != 1)
            ++expected;
        // The lookup returns SLUG's value for any name other than the two ids, relying on the
        // filter asking only for its three fields.
        const bool match = filter.matches([&](const QString &name) -> QVariant {
            if (name == kind)
                return kindValue;
            if (name == warehouse)
                return warehouseValue;
            return slugValue;
        });
        if (match)
            ++matched;
    }
    // Guards against a rule that matches no row, which would let the comparison pass trivially.
    QVERIFY(expected > 0);
    QCOMPARE(matched, expected);
}

QTEST_GUILESS_MAIN(TestFilterExpression)
#include "tst_filterexpression.moc"
