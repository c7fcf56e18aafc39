#pragma once

#include "platform/data/Decimal.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

// A file of counted quantities as a scanner exports it: one "article or
// barcode;quantity" a line, in UTF-8 or Windows-1251, separated by ';' or ','
// (then the quantity may still have a decimal comma). Repeated codes add up.
// A first line whose quantity is no number is a header. Every fault is named
// with its line; a file with faults gives no counts at all.
struct StocktakeCounts
{
    QHash<int, Decimal> byGoods; // goods ID -> counted quantity
    QStringList errors;          // "Строка 3: ..."

    bool ok() const { return errors.isEmpty(); }

    // The goods IDs a code names (article, main barcode or additional barcode).
    using Resolver = std::function<QList<int>(const QString &code)>;
    static StocktakeCounts parse(const QByteArray &file, const Resolver &resolve);
    // Text of a file in either code page.
    static QString decode(const QByteArray &file);
};
