/*
 * Spells non-negative whole numbers and money amounts in Russian words. NumberToWords splits up to
 * twelve digits into groups of three. groupWords spells each group from the hundreds, tens and
 * teens rows, plus a row that puts the last digit and the group's name in the form they need.
 * NumberToWordsNeuter changes a final "один" to "одно", and MoneyToWords rounds to hundredths and
 * adds the unit names and the hundredths in digits. Every word ends with a space, so results do
 * too.
 */
#include "NumberWords.h"

#include "platform/data/Decimal.h"

#include <array>

namespace {

using WordRow = std::array<const char16_t *, 10>;

// Each row is indexed by digit. Index 0 of units, tens and hundreds is empty, so a zero digit adds
// nothing. Tens index 1 is empty because ten to nineteen come from kTeens.
constexpr WordRow kUnits = {u"", u"один ", u"два ", u"три ", u"четыре ",
                            u"пять ", u"шесть ", u"семь ", u"восемь ", u"девять "};
constexpr WordRow kTens = {u"", u"", u"двадцать ", u"тридцать ", u"сорок ",
                           u"пятьдесят ", u"шестьдесят ", u"семьдесят ", u"восемьдесят ", u"девяносто "};
constexpr WordRow kHundreds = {u"", u"сто ", u"двести ", u"триста ", u"четыреста ",
                               u"пятьсот ", u"шестьсот ", u"семьсот ", u"восемьсот ", u"девятьсот "};
constexpr WordRow kTeens = {u"десять ", u"одиннадцать ", u"двенадцать ", u"тринадцать ", u"четырнадцать ",
                            u"пятнадцать ", u"шестнадцать ", u"семнадцать ", u"восемнадцать ", u"девятнадцать "};

// The last digit of a group of thousands, millions or billions with the group's
// name in the form that digit asks for; index 0 is the "many" form, also used
// after a teen and after a last digit 0.
constexpr WordRow kThousands = {u"тысяч ", u"одна тысяча ", u"две тысячи ", u"три тысячи ", u"четыре тысячи ",
                                u"пять тысяч ", u"шесть тысяч ", u"семь тысяч ", u"восемь тысяч ", u"девять тысяч "};
constexpr WordRow kMillions = {u"миллионов ", u"один миллион ", u"два миллиона ", u"три миллиона ",
                               u"четыре миллиона ", u"пять миллионов ", u"шесть миллионов ",
                               u"семь миллионов ", u"восемь миллионов ", u"девять миллионов "};
constexpr WordRow kBillions = {u"миллиардов ", u"один миллиард ", u"два миллиарда ", u"три миллиарда ",
                               u"четыре миллиарда ", u"пять миллиардов ", u"шесть миллиардов ",
                               u"семь миллиардов ", u"восемь миллиардов ", u"девять миллиардов "};

QString word(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// One group of three digits (0..999) with the words of its last digit taken from lastDigit.
QString groupWords(int value, const WordRow &lastDigit)
{
    // Example: 512 thousands gives "пятьсот " + "двенадцать " + "тысяч ", and 21 thousands gives
    // "двадцать " + "одна тысяча ".
    const int hundreds = value / 100;
    const int tens = value / 10 % 10;
    const int units = value % 10;
    QString words = word(kHundreds[hundreds]);
    if (tens == 1) {
        words += word(kTeens[units]);
        // For the units group no name follows the teen, since kUnits[0] is empty anyway.
        if (&lastDigit != &kUnits)
            words += word(lastDigit[0]);
    } else {
        words += word(kTens[tens]);
        // A last digit 0 takes index 0, so 20 thousands gives "двадцать тысяч ".
        words += word(lastDigit[units]);
    }
    return words;
}

const QString kNeuterFrom = QStringLiteral("один ");
const QString kNeuterTo = QStringLiteral("одно ");

} // namespace

QString NumberToWords(const QString &digits)
{
    // Empty text, or any character other than a digit (a sign, a space), gives an empty string.
    if (digits.isEmpty())
        return QString();
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
    }
    QString significant = digits;
    // Leading zeros are stripped but one digit is kept, so "000" becomes "0".
    while (significant.size() > 1 && significant.startsWith(QLatin1Char('0')))
        significant.remove(0, 1);
    // More than 12 significant digits would need a group above billions, so the result is empty.
    if (significant.size() > 12)
        return QString();
    const qint64 number = significant.toLongLong();
    if (number == 0)
        return QStringLiteral("Ноль ");

    // Groups of three digits from the highest; a group of zeros says nothing
    // (1 000 000 is "один миллион", not "один миллион тысяч").
    const std::array<const WordRow *, 4> names = {&kBillions, &kMillions, &kThousands, &kUnits};
    qint64 divisor = 1000000000;
    QString words;
    for (const WordRow *name : names) {
        // Example: 1 002 003 000 gives groups 1, 2, 3 and 0, which spell "один миллиард два
        // миллиона три тысячи ".
        const int group = int(number / divisor % 1000);
        if (group != 0)
            words += groupWords(group, *name);
        divisor /= 1000;
    }
    return words;
}

QString NumberToWordsNeuter(const QString &digits)
{
    // A leading minus gives empty text before any spelling is tried.
    if (digits.startsWith(QLatin1Char('-')))
        return QString();
    QString words = NumberToWords(digits);
    // Only a whole final word changes: "двадцать один " becomes "двадцать одно ". The character
    // before it must be a space, or the text must be that word alone.
    if (words.endsWith(kNeuterFrom) && (words.size() == kNeuterFrom.size()
                                        || words.at(words.size() - kNeuterFrom.size() - 1) == QLatin1Char(' ')))
        words.replace(words.size() - kNeuterFrom.size(), kNeuterFrom.size(), kNeuterTo);
    return words;
}

QString NumberToWordsPlain(const QString &digits)
{
    return NumberToWords(digits);
}

QString MoneyToWords(const QString &amountText, const QString &unitName, const QString &hundredthName)
{
    // The text is trimmed, then parsed; unparseable or negative amounts give an empty string.
    const auto amount = Decimal::tryParse(amountText.trimmed());
    if (!amount || amount->isNegative())
        return QString();
    const QString tooBig = QStringLiteral("<Слишком большое число>");
    if (*amount >= Decimal(2000000000))
        return tooBig; // before rounding, which could overflow for a huge value
    // The rounded amount's units are split into whole units and hundredths: 1234.567 rounds to
    // 123457, which gives 1234 and 57.
    const qint64 cents = RoundMoney(*amount).units();
    const qint64 whole = cents / 100;
    const int hundredths = int(cents % 100);
    // An amount just under the limit can round up to it, as 1999999999.996 does.
    if (whole > 1999999999)
        return tooBig;

    QString words = NumberToWords(QString::number(whole)) + unitName + QLatin1Char(' ');
    // Only the first letter is capitalised; the rest of the words stay lower case.
    words[0] = words.at(0).toUpper();
    // Zero hundredths are written as "00".
    const QString hundredthsText = hundredths == 0 ? QStringLiteral("00") : QString::number(hundredths);
    // Example: 1234.57 with names "R" and "c" gives "Одна тысяча двести тридцать четыре R 57 c ".
    return words + hundredthsText + QLatin1Char(' ') + hundredthName + QLatin1Char(' ');
}
