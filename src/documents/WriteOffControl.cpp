/*
 * Checks that a document takes no more from its warehouse than is free there. HasWriteOffControl
 * picks the kinds under control. FreeFor takes the smaller of the stock on the document's date and
 * at the period's end, and WriteOffRefusal compares one line with that. DocumentWriteOffRefusal
 * opens two LineStock views of a stored document's warehouse and walks its lines until the first
 * refusal.
 */
#include "WriteOffControl.h"
#include "shell/Session.h"

#include "DocumentKinds.h"
#include "DocumentStatements.h"
#include "LineEntry.h"
#include "common/UchetOptions.h"
#include "platform/data/Query.h"

#include <QSqlQuery>

#include <algorithm>

bool HasWriteOffControl(int kind)
{
    // Only outgoing kinds count, and of those Schet and SchetFact are left out, so they are never
    // refused.
    return IsOutgoingKind(kind) && kind != Schet && kind != SchetFact;
}

FreeStock FreeFor(const StockFigures &atDate, const StockFigures &atPeriodEnd)
{
    const auto quantity = [](const StockFigures &f) { return f.found ? f.kolvoS() : Decimal(); };
    const auto sum = [](const StockFigures &f) { return f.found ? f.summaS() : Decimal(); };
    // Quantity and sum each take the smaller of their two figures: with 10 free on the date and 4
    // left at the period's end, 4 may be taken.
    return {std::min(quantity(atDate), quantity(atPeriodEnd)), std::min(sum(atDate), sum(atPeriodEnd))};
}

QDate AfterEveryDocument()
{
    return QDate(9999, 12, 31);
}

QString WriteOffRefusal(const TMyUchetOptions &settings, const Decimal &freeQuantity, const Decimal &freeSum,
                        const Decimal &quantity, const Decimal &sum, const QString &unit)
{
    // Quantity is tested first and returns at once, so when both are over only the quantity text
    // is given; an amount equal to what is free passes.
    if (settings.SPISCONTROL && quantity > freeQuantity)
        return QStringLiteral("Списывается со склада количество больше, чем свободно (в наличии) на складе.\n\n")
               + QStringLiteral("Списывается: ") + GeneralNumber(quantity) + QLatin1Char(' ') + unit + QStringLiteral(" \n")
               + QStringLiteral("Свободно: ") + GeneralNumber(freeQuantity) + QLatin1Char(' ') + unit + QLatin1Char(' ');
    if (settings.SPISCONTROLSUM && sum > freeSum)
        return QStringLiteral("Списывается со склада сумма больше, чем свободно (в наличии) на складе.\n\n")
               + QStringLiteral("Списывается: ") + GeneralNumber(sum) + QLatin1Char(' ') + settings.DENED
               + QStringLiteral(" \n") + QStringLiteral("Свободно: ") + GeneralNumber(freeSum) + QLatin1Char(' ')
               + settings.DENED + QLatin1Char(' ');
    return QString();
}

QString DocumentWriteOffRefusal(const Session &session, int docId)
{
    if (!session.UchetOptions.SPISCONTROL && !session.UchetOptions.SPISCONTROLSUM)
        return QString();
    Query doc(DocumentStatements::placeAndDate(), session.database());
    doc.setParam(QStringLiteral("ID"), docId);
    QSqlQuery header = doc.select();
    // No header row, a kind without control or a null third column means nothing is checked and no
    // refusal is returned.
    if (!header.next() || !HasWriteOffControl(header.value(0).toInt()) || header.value(2).isNull())
        return QString();
    LineStock stock, stockAtEnd;
    stock.open(session.database(), header.value(1).toInt(), header.value(2).toInt(), header.value(3).toDate(), docId);
    // Both views use the same warehouse and goods columns, once at the document's date and once
    // past every document, and both are given docId.
    stockAtEnd.open(session.database(), header.value(1).toInt(), header.value(2).toInt(), AfterEveryDocument(), docId);

    // The ordinary lines of goods (services take nothing from stock), summed
    // per goods, unit, parameters and serial as the stock is kept.
    Query lines(DocumentStatements::linesToWriteOff(), session.database());
    lines.setParam(QStringLiteral("ID"), docId);
    QSqlQuery rows = lines.select();
    while (rows.next()) {
        // Columns 0 to 6 form the stock key, 7 and 8 are the line's quantity and sum, 9 is the
        // goods name for the message and 10 is the unit text.
        LineStock::Key key;
        key.goodsId = rows.value(0).toInt();
        key.unitId = rows.value(1).toInt();
        for (int i = 0; i < 4; ++i)
            key.params[i] = rows.value(2 + i).toInt();
        key.serial = rows.value(6).toString();
        const FreeStock free = FreeFor(stock.find(key), stockAtEnd.find(key));
        const QString refusal =
            WriteOffRefusal(session.UchetOptions, free.quantity, free.sum, Decimal::parse(rows.value(7).toString()),
                            Decimal::parse(rows.value(8).toString()), rows.value(10).toString());
        // The first refusing line ends the walk, and later lines are not examined.
        if (!refusal.isEmpty())
            return QStringLiteral("Товар «%1»: ").arg(rows.value(9).toString()) + refusal;
    }
    return QString();
}
