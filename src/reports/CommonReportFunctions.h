#pragma once

// Adds to the report engine the formatting the programs share: money and
// quantities as the Russian regional settings show them, and amounts in
// words. Call once at start, before templates are rendered.
//
//   MONEYTEXT(x)               "1 234,50"
//   NUMTEXT(x, decimals)       grouped, with exactly that many decimals
//   NUMTEXT3(x)                three decimals, trailing zeros dropped
//   MONEYWORDS(x, unit, cent)  "Одна тысяча двести тридцать четыре руб. 50 коп."
//   NUMBERWORDS(x)             a whole number in words
void registerCommonReportFunctions();
