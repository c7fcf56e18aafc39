/*
 * Registers five formatting functions in the shared ReportFunctions registry. Each one is a lambda
 * that converts its arguments with ReportValue and returns the formatted text as a QVariant.
 */
#include "CommonReportFunctions.h"

#include "common/NumberFormat.h"
#include "common/NumberWords.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportFunctions.h"
#include "platform/report/ReportValue.h"

void registerCommonReportFunctions()
{
    ReportFunctions &functions = ReportFunctions::instance();
    functions.add(QStringLiteral("MONEYTEXT"), 1, 1, [](const QVariantList &a) {
        return QVariant(MoneyText(ReportValue::toDecimal(a.at(0)), false));
    });
    functions.add(QStringLiteral("NUMTEXT"), 2, 2, [](const QVariantList &a) {
        // The decimals argument is brought to scale 0 and checked against the range 0 to
        // Decimal::MaxScale before it is used. A value outside that range stops the report with a
        // ReportError.
        const qint64 decimals = ReportValue::toDecimal(a.at(1)).rescaled(0).units();
        if (decimals < 0 || decimals > Decimal::MaxScale)
            throw ReportError(QStringLiteral("недопустимое число знаков %1").arg(decimals));
        return QVariant(NumberText(ReportValue::toDecimal(a.at(0)), int(decimals)));
    });
    functions.add(QStringLiteral("NUMTEXT3"), 1, 1, [](const QVariantList &a) {
        return QVariant(NumText3(ReportValue::toDecimal(a.at(0))));
    });
    functions.add(QStringLiteral("MONEYWORDS"), 3, 3, [](const QVariantList &a) {
        const Decimal amount = ReportValue::toDecimal(a.at(0));
        // The amount is passed to MoneyToWords as its decimal text, together with the unit and
        // cent words, and the result is trimmed.
        return QVariant(MoneyToWords(amount.toString(), ReportValue::toText(a.at(1)), ReportValue::toText(a.at(2))).trimmed());
    });
    functions.add(QStringLiteral("NUMBERWORDS"), 1, 1, [](const QVariantList &a) {
        // The sign is dropped and the value is brought to scale 0. Only a non-negative whole
        // number is therefore spelled by NumberToWords.
        const Decimal whole = ReportValue::toDecimal(a.at(0)).abs().rescaled(0);
        return QVariant(NumberToWords(QString::number(whole.units())).trimmed());
    });
}
