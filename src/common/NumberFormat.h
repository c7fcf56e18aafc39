#pragma once

#include "platform/data/Decimal.h"

#include <QString>

class Field;
class QVariant;
struct TMyUchetOptions;

// Numbers as the Russian regional settings show them, whatever the machine's
// locale: "1 234 567,89" with a no-break space between thousands and a
// decimal comma. Money is rounded half to even to its decimals for display
// (RoundMoney of Decimal.h does the same for arithmetic).
namespace RegionalForm {
inline constexpr char16_t DecimalSeparator = u',';
inline constexpr char16_t ThousandSeparator = u'\u00A0';
inline constexpr char16_t NoBreakSpace = u'\u00A0';
inline const QString ShortDateFormat = QStringLiteral("dd.MM.yyyy");
} // namespace RegionalForm

// Grouped, with the given decimals (no trimming).
QString NumberText(const Decimal &value, int decimals);

// Money: 2 decimals, or none when the accounting setting CELYESHOWONLY is on.
QString MoneyText(const Decimal &value, bool showWholeOnly);
// nullText for NULL, else MoneyText of the field's value.
QString FieldMoneyText(const Field &field, const QString &nullText, bool showWholeOnly);

// 3 (or n) decimals, trailing zeros of the fraction dropped: 1 234,5.
QString NumText3(const Decimal &value);
QString NumTextN(int decimals, const Decimal &value);
QString FieldNumText3(const Field &field, const QString &nullText);
QString FieldNumTextN(const Field &field, int decimals, const QString &nullText);

// Drops trailing zeros of the fraction, then a bare separator: "12,50" -> "12,5",
// "12,00" -> "12". Text without a decimal separator stays as it is ("1 000",
// "100"); a separator that occurs more than once is a thousands separator.
QString TrimZeros(const QString &numberText);

// Typed money loses its no-break spaces before it is read.
QString StripNbsp(const QString &text);

// The shortest text of the number with a '.' separator: 12.5, 100, -0.125.
QString DotText(const Decimal &value);

// Display and entry of a money field, following the accounting settings:
// shown by FieldMoneyText (empty for NULL, whole units with showWholeOnly);
// typed text loses its no-break spaces, blank is NULL, and with roundTyped
// (CELYEROUND) the number is rounded half to even to whole units. Text that is
// not a number throws ConversionError and the field keeps its old value.
void SetMoneyHandlers(Field *field, bool showWholeOnly, bool roundTyped);

// The same as the accounting settings say (CELYESHOWONLY, CELYEROUND).
QString MoneyText(const Decimal &value, const TMyUchetOptions &settings);
QString FieldMoneyText(const Field &field, const QString &nullText, const TMyUchetOptions &settings);
void SetMoneyHandlers(Field *field, const TMyUchetOptions &settings);

// Display of a quantity or percentage field by FieldNumTextN (empty for NULL).
void SetNumTextDisplay(Field *field, int decimals);
