#pragma once

#include <QString>

// Amounts in Russian words for printed documents. Every word is followed by
// one space ("двадцать один "); numbers up to twelve digits.

// digits: the decimal digits of a non-negative integer ("0" gives "Ноль ").
// Anything else (a sign, other characters, more than twelve digits) gives "".
QString NumberToWords(const QString &digits);
// The same with a neuter units word: "двадцать одно " (одно окно). Only the
// last word changes; "одиннадцать" and "один миллион" stay.
QString NumberToWordsNeuter(const QString &digits);
QString NumberToWordsPlain(const QString &digits);

// "Одна тысяча двести тридцать четыре руб. 50 коп. " for "1234.5" with the units
// "руб." and "коп.": the whole units in words, capitalised, then the hundredths
// as two digits or fewer ("5 коп.", "00 коп."). The amount is read with either
// separator and rounded half to even to hundredths. Text that is not a
// non-negative amount gives ""; above 1 999 999 999 gives "<Слишком большое число>".
QString MoneyToWords(const QString &amountText, const QString &unitName, const QString &hundredthName);
