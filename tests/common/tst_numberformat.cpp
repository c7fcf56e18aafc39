/*
 * Checks the routines that turn numbers, money and dates into text and read typed money back.
 * Amounts are spelled in Russian words (plain, masculine and neuter forms, plus roubles and
 * kopecks). Display text groups thousands with a no-break space and uses a comma for decimals. The
 * money handlers are tried on a real DataSet field under both accounting settings. Smaller helpers
 * cover zero trimming, padding, periods, line splitting and four flags packed into one integer.
 * Most tests are paired: a *_data slot builds the rows, and the slot of the same name fetches and
 * compares them. Every rounding step seen here is half to even.
 */
#include "common/NumberFormat.h"
#include "common/NumberWords.h"
#include "common/TextRoutines.h"
#include "common/UchetOptions.h"
#include "platform/data/DataSet.h"

#include <QTest>

// How numbers, money and dates are shown and read, and amounts in words.
class TestNumberFormat : public QObject
{
    Q_OBJECT

private:
    // Test tables write the thousands separator as '_'; the programs show a no-break space.
    static QString grouped(const char *text)
    {
        // Turns the readable '_' in expected strings into U+00A0, the separator the display
        // routines emit.
        return QString::fromUtf8(text).replace(QLatin1Char('_'), QChar(0x00A0));
    }
    // Parses test literals; each literal below is meant to be a valid decimal.
    static Decimal dec(const char *text) { return Decimal::parse(QString::fromUtf8(text)); }

private slots:
    // Each non-empty result ends with one space. Zero alone is written "Ноль" with a capital
    // letter. Thousands take feminine forms with the plural changing at 2-4 and 5+ (1000 "одна
    // тысяча", 22000 "две тысячи", 5000 "пять тысяч"), while millions and billions stay masculine.
    void numberToWords_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("words");
        const struct { const char *digits; const char *words; } cases[] = {
            {"0", "Ноль "},
            {"1", "один "},
            {"2", "два "},
            {"5", "пять "},
            {"10", "десять "},
            {"11", "одиннадцать "},
            {"12", "двенадцать "},
            {"13", "тринадцать "},
            {"14", "четырнадцать "},
            {"15", "пятнадцать "},
            {"16", "шестнадцать "},
            {"17", "семнадцать "},
            {"18", "восемнадцать "},
            {"19", "девятнадцать "},
            {"20", "двадцать "},
            {"21", "двадцать один "},
            {"40", "сорок "},
            {"99", "девяносто девять "},
            {"100", "сто "},
            {"101", "сто один "},
            {"110", "сто десять "},
            {"115", "сто пятнадцать "},
            {"999", "девятьсот девяносто девять "},
            {"1000", "одна тысяча "},
            {"1001", "одна тысяча один "},
            {"1234", "одна тысяча двести тридцать четыре "},
            {"2000", "две тысячи "},
            {"3000", "три тысячи "},
            {"4000", "четыре тысячи "},
            {"5000", "пять тысяч "},
            {"10000", "десять тысяч "},
            {"11000", "одиннадцать тысяч "},
            {"15000", "пятнадцать тысяч "},
            {"20000", "двадцать тысяч "},
            {"21000", "двадцать одна тысяча "},
            {"22000", "двадцать две тысячи "},
            {"100000", "сто тысяч "},
            {"111111", "сто одиннадцать тысяч сто одиннадцать "},
            {"1000000", "один миллион "},
            {"1000001", "один миллион один "},
            {"1001000", "один миллион одна тысяча "},
            {"1010000", "один миллион десять тысяч "},
            {"2000000", "два миллиона "},
            {"5000000", "пять миллионов "},
            {"12000000", "двенадцать миллионов "},
            {"15015015", "пятнадцать миллионов пятнадцать тысяч пятнадцать "},
            {"1000000000", "один миллиард "},
            {"1999999999", "один миллиард девятьсот девяносто девять миллионов девятьсот девяносто девять тысяч "
                           "девятьсот девяносто девять "},
            {"2000000000", "два миллиарда "},
            {"2000000001", "два миллиарда один "},
            {"11000000000", "одиннадцать миллиардов "},
            {"999999999999", "девятьсот девяносто девять миллиардов девятьсот девяносто девять миллионов "
                             "девятьсот девяносто девять тысяч девятьсот девяносто девять "},
            {"007", "семь "},
            {"000", "Ноль "},
            // Not a digit string, or beyond the billions: no words.
            {"", ""},
            {"-5", ""},
            {"12a", ""},
            {"1.5", ""},
            {"1000000000000", ""},
        };
        // A row name cannot be empty, so the empty input is labelled "empty".
        for (const auto &c : cases)
            QTest::newRow(c.digits[0] ? c.digits : "empty") << QString::fromUtf8(c.digits) << QString::fromUtf8(c.words);
    }
    // Both entry points must give identical words for every row, the rejected inputs included.
    void numberToWords()
    {
        QFETCH(QString, digits);
        QFETCH(QString, words);
        QCOMPARE(NumberToWords(digits), words);
        QCOMPARE(NumberToWordsPlain(digits), words);
    }

    // Only the final units group switches to the neuter "одно". Teens, the feminine thousands and
    // the masculine millions keep their own forms: 1021 gives "одна тысяча двадцать одно".
    void neuterChangesOnlyTheUnitsWord_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("words");
        QTest::newRow("1") << "1" << QStringLiteral("одно ");
        QTest::newRow("21") << "21" << QStringLiteral("двадцать одно ");
        QTest::newRow("101") << "101" << QStringLiteral("сто одно ");
        QTest::newRow("2") << "2" << QStringLiteral("два ");
        QTest::newRow("11 keeps its teen word") << "11" << QStringLiteral("одиннадцать ");
        QTest::newRow("1000") << "1000" << QStringLiteral("одна тысяча ");
        QTest::newRow("million keeps один") << "1000000" << QStringLiteral("один миллион ");
        QTest::newRow("1000001") << "1000001" << QStringLiteral("один миллион одно ");
        QTest::newRow("1021") << "1021" << QStringLiteral("одна тысяча двадцать одно ");
        QTest::newRow("negative") << "-1" << QString();
    }
    void neuterChangesOnlyTheUnitsWord()
    {
        QFETCH(QString, digits);
        QFETCH(QString, words);
        QCOMPARE(NumberToWordsNeuter(digits), words);
    }

    // Dot or comma is accepted as the decimal separator, ordinary spaces as grouping, and a bare
    // leading separator as zero units. Kopecks are printed as a number, "00" for none but a single
    // digit for 1-9 (0.05 gives "5 коп."), and the first word is capitalised.
    void moneyToWords_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        const struct { const char *amount; const char *words; } cases[] = {
            {"1234.5", "Одна тысяча двести тридцать четыре руб. 50 коп. "},
            {"1234,50", "Одна тысяча двести тридцать четыре руб. 50 коп. "},
            {"1 234,50", "Одна тысяча двести тридцать четыре руб. 50 коп. "},
            {"0", "Ноль руб. 00 коп. "},
            {"0.05", "Ноль руб. 5 коп. "},
            {"0,5", "Ноль руб. 50 коп. "},
            {",5", "Ноль руб. 50 коп. "},
            {"12.", "Двенадцать руб. 00 коп. "},
            {"100.00", "Сто руб. 00 коп. "},
            {"101.05", "Сто один руб. 5 коп. "},
            {"11.11", "Одиннадцать руб. 11 коп. "},
            {"1000000", "Один миллион руб. 00 коп. "},
            {"1000001.01", "Один миллион один руб. 1 коп. "},
            {"21000", "Двадцать одна тысяча руб. 00 коп. "},
            // More than two decimals: rounded like money, half to even.
            {"1.005", "Один руб. 00 коп. "},
            {"1.015", "Один руб. 2 коп. "},
            {"1.999", "Два руб. 00 коп. "},
            {"1999999999.99", "Один миллиард девятьсот девяносто девять миллионов девятьсот девяносто девять "
                              "тысяч девятьсот девяносто девять руб. 99 коп. "},
            {"2000000000", "<Слишком большое число>"},
            {"1999999999.995", "<Слишком большое число>"},
            {"5000000000000000", "<Слишком большое число>"},
            {"", ""},
            {".", ""},
            {"abc", ""},
            {"12,5 руб", ""},
            {"-5", ""},
        };
        for (const auto &c : cases)
            QTest::newRow(c.amount[0] ? c.amount : "empty") << QString::fromUtf8(c.amount) << QString::fromUtf8(c.words);
    }
    void moneyToWords()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        // The rouble and kopeck words come from the caller and are placed after each part.
        QCOMPARE(MoneyToWords(amount, QStringLiteral("руб."), QStringLiteral("коп.")), words);
    }

    // MoneyText uses two decimals, or whole units when showWholeOnly is set, and rounds half to
    // even either way: 1234.5 gives 1234, 1235.5 gives 1236.
    void moneyText_data()
    {
        QTest::addColumn<Decimal>("value");
        QTest::addColumn<bool>("showWholeOnly");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouped") << dec("1234.5") << false << grouped("1_234,50");
        QTest::newRow("whole units: half to even down") << dec("1234.5") << true << grouped("1_234");
        QTest::newRow("whole units: half to even up") << dec("1235.5") << true << grouped("1_236");
        QTest::newRow("whole units: above half") << dec("0.51") << true << QStringLiteral("1");
        QTest::newRow("zero") << Decimal() << false << QStringLiteral("0,00");
        QTest::newRow("millions") << dec("1000000") << false << grouped("1_000_000,00");
        QTest::newRow("negative") << dec("-1234567.891") << false << grouped("-1_234_567,89");
        QTest::newRow("negative whole") << dec("-1234567.891") << true << grouped("-1_234_568");
        // -0.004 rounds to zero and is shown without a minus sign.
        QTest::newRow("no minus for a rounded zero") << dec("-0.004") << false << QStringLiteral("0,00");
        QTest::newRow("no trimming") << dec("12.10") << false << QStringLiteral("12,10");
        QTest::newRow("cent half to even") << dec("0.125") << false << QStringLiteral("0,12");
        QTest::newRow("largest money") << dec("9999999999999.99") << false << grouped("9_999_999_999_999,99");
    }
    void moneyText()
    {
        QFETCH(Decimal, value);
        QFETCH(bool, showWholeOnly);
        QFETCH(QString, text);
        QCOMPARE(MoneyText(value, showWholeOnly), text);
    }

    // NumTextN rounds to the given number of decimals half to even, then drops trailing zeros and
    // a bare separator, while keeping grouping. For example, 0.0125 at 3 decimals gives 0.012
    // because 2 is even, and 1.0004 gives 1.000, which is shown as "1".
    void numText_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<Decimal>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("3: fraction trimmed") << 3 << dec("1234.5") << grouped("1_234,5");
        QTest::newRow("3: whole") << 3 << dec("2.000") << QStringLiteral("2");
        QTest::newRow("3: all decimals") << 3 << dec("0.125") << QStringLiteral("0,125");
        QTest::newRow("3: rounded away") << 3 << dec("1.0004") << QStringLiteral("1");
        QTest::newRow("3: rounded half even") << 3 << dec("0.0125") << QStringLiteral("0,012");
        QTest::newRow("3: thousands kept") << 3 << dec("-1000") << grouped("-1_000");
        QTest::newRow("3: million") << 3 << dec("1000000.100") << grouped("1_000_000,1");
        QTest::newRow("0: thousands kept") << 0 << dec("1000") << grouped("1_000");
        QTest::newRow("0: hundred kept") << 0 << dec("100") << QStringLiteral("100");
        QTest::newRow("6: percentage") << 6 << dec("12.345600") << QStringLiteral("12,3456");
        QTest::newRow("6: zero") << 6 << dec("0.000000") << QStringLiteral("0");
    }
    void numText()
    {
        QFETCH(int, decimals);
        QFETCH(Decimal, value);
        QFETCH(QString, text);
        QCOMPARE(NumTextN(decimals, value), text);
        // NumText3 is checked against the same rows, so it must match NumTextN with 3 decimals.
        if (decimals == 3)
            QCOMPARE(NumText3(value), text);
    }

    // Zeros are trimmed only after a decimal separator. Several dots count as grouping
    // ("1.000.000" is kept), a dot after a comma is the decimal point ("1,234.50" becomes
    // "1,234.5"), and a no-break-space group without a separator is left alone.
    void trimZeros_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("comma") << "12,50" << "12,5";
        QTest::newRow("comma whole") << "12,00" << "12";
        QTest::newRow("dot") << "12.50" << "12.5";
        QTest::newRow("dot whole") << "12.000" << "12";
        QTest::newRow("zero") << "0,000" << "0";
        QTest::newRow("no separator") << "100" << "100";
        QTest::newRow("grouped, no separator") << grouped("1_000") << grouped("1_000");
        QTest::newRow("grouped with fraction") << grouped("1_000,000") << grouped("1_000");
        QTest::newRow("dots group thousands") << "1.000.000" << "1.000.000";
        QTest::newRow("dot after comma groups") << "1,234.50" << "1,234.5";
        QTest::newRow("nothing to trim") << "0,125" << "0,125";
        QTest::newRow("empty") << "" << "";
    }
    void trimZeros()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(TrimZeros(text), trimmed);
    }

    // DotText writes a plain dot-decimal number with no grouping and no trailing zeros. StripNbsp
    // removes only U+00A0.
    void dotTextAndStripNbsp()
    {
        QCOMPARE(DotText(dec("12.50")), QStringLiteral("12.5"));
        QCOMPARE(DotText(dec("100")), QStringLiteral("100"));
        QCOMPARE(DotText(dec("100.000")), QStringLiteral("100"));
        QCOMPARE(DotText(dec("-0.125")), QStringLiteral("-0.125"));
        QCOMPARE(DotText(dec("1234567.8")), QStringLiteral("1234567.8"));
        QCOMPARE(StripNbsp(grouped("1_234_567,89")), QStringLiteral("1234567,89"));
        QCOMPARE(StripNbsp(QStringLiteral("1 234")), QStringLiteral("1 234")); // only no-break spaces go
    }

    // A money field of a real dataset with the display and entry handlers the
    // grids and editors install, under both accounting settings.
    void moneyFieldHandlers_data()
    {
        QTest::addColumn<bool>("showWholeOnly");
        QTest::addColumn<bool>("roundTyped");
        QTest::addColumn<QString>("typed");
        // An empty expected value means the field must end up NULL.
        QTest::addColumn<QString>("stored"); // empty: NULL
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << false << false << "1234,56" << "1234.56" << grouped("1_234,56");
        QTest::newRow("as shown") << false << false << grouped("1_234,56") << "1234.56" << grouped("1_234,56");
        QTest::newRow("dot") << false << false << "0.5" << "0.50" << "0,50";
        // Extra decimals are rounded half to even on entry: 2,345 is stored as 2.34.
        QTest::newRow("more decimals: cent half to even") << false << false << "2,345" << "2.34" << "2,34";
        QTest::newRow("negative") << false << false << "-1500" << "-1500.00" << grouped("-1_500,00");
        QTest::newRow("blank is NULL") << false << false << "  " << "" << "";
        // showWholeOnly changes only the display: 1234.56 is stored exactly but shown as 1 235.
        QTest::newRow("shown whole") << true << false << "1234,56" << "1234.56" << grouped("1_235");
        // roundTyped rounds the typed value to whole units before storing it, while the stored
        // scale stays 2.
        QTest::newRow("rounded typed") << false << true << grouped("1_234,56") << "1235.00" << grouped("1_235,00");
        QTest::newRow("rounded half to even down") << false << true << "2,5" << "2.00" << "2,00";
        QTest::newRow("rounded half to even up") << false << true << "3,5" << "4.00" << "4,00";
        QTest::newRow("rounded below half") << false << true << "0,49" << "0.00" << "0,00";
        // With both settings on, 999,5 rounds to the even 1000, which is stored as 1000.00 and
        // shown grouped without decimals.
        QTest::newRow("both settings") << true << true << "999,5" << "1000.00" << grouped("1_000");
    }
    void moneyFieldHandlers()
    {
        QFETCH(bool, showWholeOnly);
        QFETCH(bool, roundTyped);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shown);

        DataSet lines;
        lines.addField(QStringLiteral("ID"), FieldType::Integer);
        // Scale 2 is what the stored-value and scale checks below expect.
        Field *sum = lines.addField(QStringLiteral("SUMMA"), FieldType::Decimal, 2);
        SetMoneyHandlers(sum, showWholeOnly, roundTyped);
        lines.openEmpty();
        lines.append();
        lines.setValue(QStringLiteral("ID"), 1);
        // Text goes through the installed entry handler, which parses it and applies roundTyped.
        sum->setText(typed);
        lines.post();

        QCOMPARE(sum->isNull(), stored.isEmpty());
        if (!stored.isEmpty()) {
            QCOMPARE(sum->asDecimal().toString(), stored);
            QCOMPARE(sum->asDecimal().scale(), 2);
        }
        QCOMPARE(sum->displayText(), shown);
        // The dataset's own display path for row 0 must agree with the field's.
        QCOMPARE(lines.displayTextAt(0, sum), shown);
    }

    // Each text is refused whether or not roundTyped is on.
    void typedTextThatIsNotMoneyIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << "abc";
        QTest::newRow("number and unit") << "12 руб.";
        QTest::newRow("two separators") << "1,2,3";
        QTest::newRow("exponent") << "1e3";
        // More digits than a money value holds; the largest shown in moneyText is
        // 9999999999999.99.
        QTest::newRow("too large") << "99999999999999999999";
    }
    void typedTextThatIsNotMoneyIsRefused()
    {
        QFETCH(QString, typed);
        // Both values of roundTyped are tried, since the entry handler differs between them.
        for (const bool roundTyped : {false, true}) {
            DataSet lines;
            Field *sum = lines.addField(QStringLiteral("SUMMA"), FieldType::Decimal, 2);
            SetMoneyHandlers(sum, false, roundTyped);
            lines.openEmpty();
            lines.append();
            sum->setValue(QVariant::fromValue(dec("10.25")));
            lines.post();
            lines.edit();
            // A refused text throws ConversionError instead of storing anything.
            QVERIFY_THROWS_EXCEPTION(ConversionError, sum->setText(typed));
            QCOMPARE(sum->asDecimal(), dec("10.25"));
            // The record can still be posted, and it keeps the value it had before the failed
            // entry.
            lines.post();
            QCOMPARE(sum->displayText(), QStringLiteral("10,25"));
        }
    }

    // Without explicit flags the routines follow the accounting settings given.
    void currentAccountingSettings()
    {
        TMyUchetOptions settings;
        settings.CELYESHOWONLY = true;
        settings.CELYEROUND = true;
        DataSet lines;
        Field *sum = lines.addField(QStringLiteral("SUMMA"), FieldType::Decimal, 2);
        // This overload takes CELYESHOWONLY as showWholeOnly and CELYEROUND as roundTyped, as the
        // values below show.
        SetMoneyHandlers(sum, settings);
        lines.openEmpty();
        lines.append();
        // CELYEROUND rounds 1234,6 to 1235 on entry, without a post.
        sum->setText(QStringLiteral("1234,6"));
        const Decimal stored = sum->asDecimal();
        const QString shown = sum->displayText();
        const QString money = MoneyText(dec("1234.5"), settings);
        const QString fieldMoney = FieldMoneyText(*sum, QString(), settings);

        QCOMPARE(stored, dec("1235"));
        QCOMPARE(shown, grouped("1_235"));
        // MoneyText with the settings shows whole units: 1234.5 rounds half to even to 1234.
        QCOMPARE(money, grouped("1_234"));
        QCOMPARE(fieldMoney, grouped("1_235"));
        settings.CELYESHOWONLY = false;
        // The settings are read on each call, so clearing CELYESHOWONLY brings the decimals back
        // at once.
        QCOMPARE(MoneyText(dec("1234.5"), settings), grouped("1_234,50"));
    }

    // Field-based text routines return the caller's placeholder for a NULL field, and otherwise
    // format its value.
    void fieldTexts()
    {
        DataSet lines;
        Field *qty = lines.addField(QStringLiteral("KOLVO"), FieldType::Decimal, 3);
        Field *sum = lines.addField(QStringLiteral("SUMMA"), FieldType::Decimal, 2);
        Field *disc = lines.addField(QStringLiteral("SKIDKAPR"), FieldType::Decimal, 6);
        // Only KOLVO gets the NumText3 display handler, so its displayText follows NumText3.
        SetNumTextDisplay(qty, 3);
        lines.openEmpty();
        lines.append();
        QCOMPARE(FieldMoneyText(*sum, QStringLiteral("-"), false), QStringLiteral("-"));
        QCOMPARE(FieldNumText3(*qty, QStringLiteral("нет")), QStringLiteral("нет"));
        QCOMPARE(FieldNumTextN(*disc, 6, QString()), QString());
        // A NULL field with that handler displays as empty text.
        QCOMPARE(qty->displayText(), QString());

        qty->setValue(QVariant::fromValue(dec("1500.250")));
        sum->setValue(QVariant::fromValue(dec("123456.70")));
        disc->setValue(QVariant::fromValue(dec("2.500000")));
        QCOMPARE(FieldMoneyText(*sum, QString(), false), grouped("123_456,70"));
        // Whole units: 123456.70 rounds up to 123457.
        QCOMPARE(FieldMoneyText(*sum, QString(), true), grouped("123_457"));
        QCOMPARE(FieldNumText3(*qty, QString()), grouped("1_500,25"));
        QCOMPARE(qty->displayText(), grouped("1_500,25"));
        QCOMPARE(FieldNumTextN(*disc, 6, QString()), QStringLiteral("2,5"));
        // With 0 decimals, 2.5 rounds half to even to 2.
        QCOMPARE(FieldNumTextN(*disc, 0, QString()), QStringLiteral("2"));
    }

    // The results are computed here and only compared in padding(). ZeroPad cuts an over-long
    // number to its leading digits (1234567 gives 12345). PadRight truncates as well as pads.
    // ExtAfterDot returns everything after the first dot, and empty text when nothing follows.
    void padding_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero pad") << ZeroPad(42, 5) << "00042";
        QTest::newRow("zero pad exact") << ZeroPad(12345, 5) << "12345";
        QTest::newRow("zero pad cut") << ZeroPad(1234567, 5) << "12345";
        QTest::newRow("zero pad zero") << ZeroPad(0, 3) << "000";
        QTest::newRow("pad right") << PadRight(QStringLiteral("Дата"), 8) << "Дата    ";
        QTest::newRow("pad right cut") << PadRight(QStringLiteral("Комментарий"), 5) << "Комме";
        QTest::newRow("pad right empty") << PadRight(QString(), 3) << "   ";
        QTest::newRow("ext") << ExtAfterDot(QStringLiteral("report.fr3")) << "fr3";
        QTest::newRow("ext first dot") << ExtAfterDot(QStringLiteral("a.tar.gz")) << "tar.gz";
        QTest::newRow("ext none") << ExtAfterDot(QStringLiteral("README")) << "";
        QTest::newRow("ext trailing dot") << ExtAfterDot(QStringLiteral("name.")) << "";
    }
    void padding()
    {
        QFETCH(QString, result);
        QFETCH(QString, expected);
        QCOMPARE(result, expected);
    }

    void isBlank()
    {
        QVERIFY(IsBlank(QString()));
        QVERIFY(IsBlank(QStringLiteral("   ")));
        QVERIFY(!IsBlank(QStringLiteral("  x ")));
        // "0" has content, so it is not blank.
        QVERIFY(!IsBlank(QStringLiteral("0")));
    }

    // PeriodText writes the shared month or year only once. A single day is still written as a
    // range ("09-09.02.2011"), and different years print both dates in full. DateInWords uses the
    // genitive month, a day without a leading zero, and a trailing " г.".
    void dates_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("expected");
        QTest::newRow("same month") << PeriodText(QDate(2011, 1, 1), QDate(2011, 1, 31)) << "01-31.01.2011";
        QTest::newRow("same year") << PeriodText(QDate(2011, 1, 1), QDate(2011, 3, 31)) << "01.01-31.03.2011";
        QTest::newRow("other year, same month")
            << PeriodText(QDate(2010, 1, 5), QDate(2011, 1, 7)) << "05.01.2010-07.01.2011";
        QTest::newRow("one day") << PeriodText(QDate(2011, 2, 9), QDate(2011, 2, 9)) << "09-09.02.2011";
        QTest::newRow("in words") << DateInWords(QDate(2011, 1, 5)) << "5 января 2011 г.";
        QTest::newRow("in words may") << DateInWords(QDate(2024, 5, 31)) << "31 мая 2024 г.";
        QTest::newRow("in words december") << DateInWords(QDate(1999, 12, 10)) << "10 декабря 1999 г.";
    }
    void dates()
    {
        QFETCH(QString, result);
        QFETCH(QString, expected);
        QCOMPARE(result, expected);
    }

    // TextToLines replaces what the list held. It drops empty and whitespace-only lines, keeps the
    // spaces inside the lines it keeps, and treats \r\n as one break.
    void textToLines()
    {
        QStringList lines{QStringLiteral("old")};
        TextToLines(QStringLiteral("first\n\n  \n second \r\nthird\r\n"), lines);
        QCOMPARE(lines, (QStringList{QStringLiteral("first"), QStringLiteral(" second "), QStringLiteral("third")}));
        // Empty text leaves the list empty.
        TextToLines(QString(), lines);
        QVERIFY(lines.isEmpty());
    }

    // Each flag takes one hex digit, b1 the lowest. Mask 5 sets b1 and b3, so packed is 0x101
    // (257) and the row is named "1010".
    void packFlags_data()
    {
        QTest::addColumn<bool>("b1");
        QTest::addColumn<bool>("b2");
        QTest::addColumn<bool>("b3");
        QTest::addColumn<bool>("b4");
        QTest::addColumn<int>("packed");
        for (int mask = 0; mask < 16; ++mask) {
            const bool b[4] = {bool(mask & 1), bool(mask & 2), bool(mask & 4), bool(mask & 8)};
            const int packed = (b[0] ? 0x1 : 0) | (b[1] ? 0x10 : 0) | (b[2] ? 0x100 : 0) | (b[3] ? 0x1000 : 0);
            QTest::addRow("%d%d%d%d", b[0], b[1], b[2], b[3]) << b[0] << b[1] << b[2] << b[3] << packed;
        }
    }
    void packFlags()
    {
        QFETCH(bool, b1);
        QFETCH(bool, b2);
        QFETCH(bool, b3);
        QFETCH(bool, b4);
        QFETCH(int, packed);
        // Packing and each unpacking call must agree for all 16 combinations.
        QCOMPARE(PackFlags(b1, b2, b3, b4), packed);
        QCOMPARE(PackedFlag1(packed), b1);
        QCOMPARE(PackedFlag2(packed), b2);
        QCOMPARE(PackedFlag3(packed), b3);
        QCOMPARE(PackedFlag4(packed), b4);
    }

    // Stored values written by other means: any non-zero digit sets its flag.
    void packedFlagsReadEachDigit()
    {
        // 0x0F has F in the first hex digit, so flag 1 is set, and 0 in the second, so flag 2 is
        // clear.
        QVERIFY(PackedFlag1(0x0F));
        QVERIFY(!PackedFlag2(0x0F));
        QVERIFY(PackedFlag2(0x20));
        QVERIFY(!PackedFlag1(0x20));
        // 0x100 is 256, yet its second hex digit is 0, so only flag 3 is set.
        QVERIFY(!PackedFlag2(0x100)); // above 15, yet its second digit is 0
        QVERIFY(PackedFlag3(0x100));
        // 0x0FFF has a 0 as its fourth hex digit, so flag 4 is clear.
        QVERIFY(!PackedFlag4(0x0FFF));
        QVERIFY(PackedFlag4(0x3000));
        QVERIFY(!PackedFlag1(0x3000) && !PackedFlag2(0x3000) && !PackedFlag3(0x3000));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
