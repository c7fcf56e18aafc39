#pragma once

#include "platform/data/Decimal.h"

#include <QVariant>

// Values inside report expressions are QVariants of a few kinds only:
// invalid (NULL), bool, Decimal (every number: exact, never double),
// QString, QDate, QDateTime and QByteArray (pictures).
namespace ReportValue {

// Brings a dataset or program value to one of the kinds above: integers and
// doubles become Decimal (a double through its shortest exact text).
QVariant normalize(const QVariant &value);

bool isNumber(const QVariant &value);
bool isText(const QVariant &value);

// NULL is 0; text is parsed ("12,50" and "12.50"); throws ReportError for text
// that is not a number.
Decimal toDecimal(const QVariant &value);
// "True"/"False" texts, numbers other than 0, and bools.
bool toBool(const QVariant &value);
// The text a value prints as when no format is given: numbers with a decimal
// comma and their own scale, dates dd.MM.yyyy, NULL as "".
QString toText(const QVariant &value);

// -1, 0, 1; numbers by value, dates by date, otherwise by text. NULL compares
// as 0 against a number and as "" against anything else.
int compare(const QVariant &a, const QVariant &b);

} // namespace ReportValue
