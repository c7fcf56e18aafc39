/*
 * Formats Decimal values and numeric field values as Russian-style text, and installs display and
 * entry handlers on Field objects. decimalOf turns a QVariant of several numeric types into a
 * Decimal. valueText chooses between the null text, a formatter and the value's own text. The
 * Money and NumText functions are thin wrappers that choose decimals and trimming, and the
 * TMyUchetOptions overloads just pass CELYESHOWONLY and CELYEROUND through.
 */
#include "NumberFormat.h"

#include "UchetOptions.h"
#include "platform/data/Field.h"

#include <QVariant>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

// A field value as a Decimal; nothing for NULL or a value that is not a number.
std::optional<Decimal> decimalOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<Decimal>())
        return value.value<Decimal>();
    if (type == QMetaType::fromType<int>() || type == QMetaType::fromType<qlonglong>()
        || type == QMetaType::fromType<short>() || type == QMetaType::fromType<uint>())
        return Decimal(value.toLongLong());
    if (type == QMetaType::fromType<QString>())
        return Decimal::tryParse(value.toString());
    if (type == QMetaType::fromType<double>()) // Float fields only; money is never a double
        return Decimal::tryParse(QString::number(value.toDouble(), 'f', 6));
    return std::nullopt;
}

QString valueText(const QVariant &value, const QString &nullText, const std::function<QString(const Decimal &)> &format)
{
    if (!value.isValid() || value.isNull())
        return nullText;
    if (const auto number = decimalOf(value))
        return format(*number);
    // A non-null value that is not a number is shown by its own text.
    return value.toString();
}

} // namespace

QString NumberText(const Decimal &value, int decimals)
{
    // The grouping and decimal characters come from RegionalForm, never from the system locale.
    return value.toString(decimals, QChar(RegionalForm::DecimalSeparator), QChar(RegionalForm::ThousandSeparator));
}

QString MoneyText(const Decimal &value, bool showWholeOnly)
{
    // Whole-only passes 0 decimals, so rounding is left to Decimal::toString.
    return NumberText(value, showWholeOnly ? 0 : 2);
}

QString FieldMoneyText(const Field &field, const QString &nullText, bool showWholeOnly)
{
    return valueText(field.value(), nullText, [showWholeOnly](const Decimal &d) { return MoneyText(d, showWholeOnly); });
}

QString NumText3(const Decimal &value)
{
    return NumTextN(3, value);
}

QString NumTextN(int decimals, const Decimal &value)
{
    // Example: NumTextN(3, 1234.5) formats "1 234,500", which trims to "1 234,5".
    return TrimZeros(NumberText(value, decimals));
}

QString FieldNumText3(const Field &field, const QString &nullText)
{
    return FieldNumTextN(field, 3, nullText);
}

QString FieldNumTextN(const Field &field, int decimals, const QString &nullText)
{
    return valueText(field.value(), nullText, [decimals](const Decimal &d) { return NumTextN(decimals, d); });
}

QString TrimZeros(const QString &numberText)
{
    // The decimal separator is the last '.' or ','; one that occurs twice groups thousands.
    const qsizetype separator = std::max(numberText.lastIndexOf(QLatin1Char('.')),
                                         numberText.lastIndexOf(QLatin1Char(',')));
    // With no separator, or with the last one's character occurring again (as in "1,234,567"), the
    // text is taken as grouped digits and returned unchanged.
    if (separator < 0 || numberText.count(numberText.at(separator)) > 1)
        return numberText;
    for (qsizetype i = separator + 1; i < numberText.size(); ++i) {
        // Anything but digits after the separator, such as a unit, leaves the text unchanged.
        if (!numberText.at(i).isDigit())
            return numberText;
    }
    qsizetype end = numberText.size();
    // Trailing zeros are removed. If all of them go, the bare separator goes too: in "12,00" end
    // stops at 3 and then drops to 2, giving "12".
    while (end > separator + 1 && numberText.at(end - 1) == QLatin1Char('0'))
        --end;
    if (end == separator + 1)
        --end;
    return numberText.left(end);
}

QString StripNbsp(const QString &text)
{
    QString result = text;
    // The no-break space is also the thousands separator, so "1 234,50" copied from a display
    // becomes "1234,50".
    result.remove(QChar(RegionalForm::NoBreakSpace));
    return result;
}

QString DotText(const Decimal &value)
{
    return value.normalized().toString();
}

void SetMoneyHandlers(Field *field, bool showWholeOnly, bool roundTyped)
{
    // The handler ignores the field and formats only the value; NULL shows as empty text.
    field->displayHandler = [showWholeOnly](const Field &, const QVariant &value) {
        return valueText(value, QString(), [showWholeOnly](const Decimal &d) { return MoneyText(d, showWholeOnly); });
    };
    field->entryHandler = [roundTyped](const Field &f, const QString &text) -> QVariant {
        const QString plain = StripNbsp(text).trimmed();
        // Blank text becomes an invalid QVariant, which is NULL.
        if (plain.isEmpty())
            return QVariant();
        const auto number = Decimal::tryParse(plain);
        if (!number) {
            // The message carries the trimmed typed text and the field's display label.
            throw ConversionError(QStringLiteral("«%1» не является суммой (поле «%2»)")
                                      .arg(text.trimmed(), f.displayLabel()));
        }
        // With roundTyped the number is rescaled to 0 decimals; otherwise the parsed scale is
        // kept.
        return QVariant::fromValue(roundTyped ? number->rescaled(0) : *number);
    };
}

QString MoneyText(const Decimal &value, const TMyUchetOptions &settings)
{
    return MoneyText(value, settings.CELYESHOWONLY);
}

QString FieldMoneyText(const Field &field, const QString &nullText, const TMyUchetOptions &settings)
{
    return FieldMoneyText(field, nullText, settings.CELYESHOWONLY);
}

void SetMoneyHandlers(Field *field, const TMyUchetOptions &settings)
{
    SetMoneyHandlers(field, settings.CELYESHOWONLY, settings.CELYEROUND);
}

void SetNumTextDisplay(Field *field, int decimals)
{
    // The same pattern as the money display, with the decimals captured instead.
    field->displayHandler = [decimals](const Field &, const QVariant &value) {
        return valueText(value, QString(), [decimals](const Decimal &d) { return NumTextN(decimals, d); });
    };
}
