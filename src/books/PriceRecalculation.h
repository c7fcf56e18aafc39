#pragma once

#include "platform/data/Decimal.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// A price of many goods computed anew: target = base price × coefficient
// (when the base is used) + value (when the value is used), rounded to a
// whole number when asked (half to even), empty when neither is used. A base
// price without a value counts as 0. Document prices are never touched.
struct PriceRecalculation
{
    // The nine prices: 0 the accounting price CENA_UCH, 1..8 PROD_CENA1..8.
    static QString priceField(int index);
    static QStringList priceNames();

    int target = 1;
    bool useBase = true;
    int base = 0;
    Decimal coefficient = Decimal::parse(u"1.1");
    bool useValue = false;
    Decimal value = Decimal::parse(u"20");
    bool roundToWhole = false;
    // -1: every goods; else the group, with its subgroups when asked.
    int group = -1;
    bool withSubgroups = false;

    // "Итоговая формула" as the dialog shows it.
    QString formula(const QString &groupName) const;
    // The new price of a goods whose base price is basePrice (null: 0).
    std::optional<Decimal> priceFor(const std::optional<Decimal> &basePrice) const;
    // Recalculates the chosen goods in one transaction; returns how many.
    // started(count) before, step() after each goods.
    int run(const QSqlDatabase &db, const std::function<void(int)> &started = {}, const std::function<void()> &step = {}) const;

    // A typed number, with ',' or '.' as the separator; nullopt when it is none.
    static std::optional<Decimal> parseNumber(const QString &text);
};
