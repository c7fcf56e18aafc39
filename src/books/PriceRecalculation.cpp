/*
 * Recalculates one price column of the goods table from another. formula builds the text the
 * dialog shows, priceFor computes one new price, and run applies priceFor to every chosen TOVAR
 * row. Prices go by index 0..8; priceField and priceNames map the same index to the column and to
 * its title, so target and base match the list the user picks from.
 */
#include "PriceRecalculation.h"

#include "platform/data/Apply.h"
#include "platform/data/DataSet.h"

QString PriceRecalculation::priceField(int index)
{
    // 0 gives CENA_UCH, 3 gives PROD_CENA3.
    return index == 0 ? QStringLiteral("CENA_UCH") : QStringLiteral("PROD_CENA%1").arg(index);
}

QStringList PriceRecalculation::priceNames()
{
    // Nine titles in priceField's order: index 0 is the accounting price, 1..8 the selling prices.
    QStringList names{QStringLiteral("Учетная цена")};
    for (int i = 1; i <= 8; ++i)
        names << QStringLiteral("Продажная цена %1").arg(i);
    return names;
}

std::optional<Decimal> PriceRecalculation::parseNumber(const QString &text)
{
    // Example: " 1 234,5 " is trimmed, the comma becomes a dot and the inner space goes, leaving
    // 1234.5; blank text gives nullopt, anything else is whatever Decimal::tryParse makes of it.
    QString plain = text.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    plain.remove(QLatin1Char(' '));
    if (plain.isEmpty())
        return std::nullopt;
    return Decimal::tryParse(plain);
}

QString PriceRecalculation::formula(const QString &groupName) const
{
    // Example: group Bread with subgroups, target 1, base 0, coefficient 1.1, no value gives "Для
    // группы Bread (включая подгруппы) установить", a blank line, then "Продажная цена 1 = Учетная
    // цена * 1,1".
    QString text = group < 0 ? QStringLiteral("Для всей номенклатуры")
                             : QStringLiteral("Для группы ") + groupName + (withSubgroups ? QStringLiteral(" (включая подгруппы)") : QString());
    text += QStringLiteral(" установить\n\n") + priceNames().value(target) + QStringLiteral(" = ");
    QStringList parts;
    if (useBase)
        parts << priceNames().value(base) + QStringLiteral(" * ") + coefficient.normalized().toString(-1, QLatin1Char(','));
    if (useValue)
        parts << value.normalized().toString(-1, QLatin1Char(','));
    // With neither part the price reads "(пусто)" and no rounding note is added, as priceFor then
    // returns nullopt.
    text += parts.isEmpty() ? QStringLiteral("(пусто)") : parts.join(QStringLiteral(" + "));
    if (roundToWhole && !parts.isEmpty())
        text += QStringLiteral(" (округлить)");
    return text;
}

std::optional<Decimal> PriceRecalculation::priceFor(const std::optional<Decimal> &basePrice) const
{
    if (!useBase && !useValue)
        return std::nullopt;
    // A two-decimal zero, so a value-only formula starts from 0.00.
    Decimal price = Decimal::fromUnits(0, 2);
    // Example: base 100.00 × 1.1 gives 110.00, plus value 20 gives 130.00; a null base counts as
    // 0.00, so the same formula gives 20.00.
    if (useBase)
        price = Decimal::product(basePrice.value_or(Decimal::fromUnits(0, 2)), coefficient, 2);
    if (useValue)
        price = RoundMoney(price + value);
    if (roundToWhole)
        price = Decimal::product(price, Decimal::fromUnits(1, 0), 0).rescaled(2);
    return price;
}

int PriceRecalculation::run(const QSqlDatabase &db, const std::function<void(int)> &started, const std::function<void()> &step) const
{
    DataSet goods;
    goods.setObjectName(QStringLiteral("cdsRecalc"));
    QString condition;
    if (group >= 0)
        condition = withSubgroups ? QStringLiteral("WHERE (GR_ID=:GR OR (SELECT RES FROM ISCHILDGR(:GR, GR_ID))=1)\n")
                                  : QStringLiteral("WHERE GR_ID=:GR\n");
    goods.query().setSql(QStringLiteral("SELECT * FROM TOVAR\n") + condition + QStringLiteral("ORDER BY ID"));
    goods.query().setDatabase(db);
    if (group >= 0)
        goods.query().setParam(QStringLiteral("GR"), group);
    goods.setUpdateTable(QStringLiteral("TOVAR"));
    goods.open();
    // started gets the row count before the loop, so a progress bar knows its length.
    if (started)
        started(goods.rowCount());
    const QString targetField = priceField(target);
    const QString baseField = priceField(base);
    // Each row is edited and posted in the dataset only; nothing reaches the database until
    // applyUpdates after the loop.
    for (goods.first(); !goods.eof(); goods.next()) {
        const Field *basePrice = goods.field(baseField);
        const std::optional<Decimal> price = priceFor(basePrice->isNull() ? std::nullopt : std::optional<Decimal>(basePrice->asDecimal()));
        goods.edit();
        // A nullopt price stores NULL in the target column.
        goods.setValue(targetField, price ? QVariant::fromValue(*price) : QVariant());
        goods.post();
        if (step)
            step();
    }
    applyUpdates({&goods}, db);
    // The number of rows read, which is the number recalculated.
    return goods.rowCount();
}
