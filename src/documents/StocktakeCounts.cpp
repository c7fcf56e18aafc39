/*
 * Turns a scanner's count file into a map from goods to quantity. decode settles the code page,
 * then parse reads each non-blank line, resolves its code through the caller's Resolver and adds
 * the quantities per goods. Faults are collected, not thrown, and any fault leaves byGoods empty,
 * so a partly read file is never used.
 */
#include "StocktakeCounts.h"

#include "platform/data/Cp1251.h"

#include <QStringDecoder>

QString StocktakeCounts::decode(const QByteArray &file)
{
    // The stateless decoder makes hasError cover every invalid UTF-8 sequence in the whole file.
    // Only then is the file read as Windows-1251, so a plain ASCII file takes the UTF-8 path.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(file);
    if (!utf8.hasError())
        return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    return Cp1251ToUnicode(file);
}

StocktakeCounts StocktakeCounts::parse(const QByteArray &file, const Resolver &resolve)
{
    StocktakeCounts result;
    const QStringList lines = decode(file).split(QLatin1Char('\n'));
    QHash<int, Decimal> counts;
    bool firstLine = true;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        // Line numbers count blank lines too, since i indexes every split line, so "Строка 5" is
        // the fifth line of the file.
        const QString where = QStringLiteral("Строка %1: ").arg(i + 1);
        // Only the first non-blank line may be a header, and only when its quantity does not parse
        // as a number.
        const bool header = firstLine;
        firstLine = false;
        // Any ';' in the line chooses ';'. Otherwise the first ',' splits code from quantity, and
        // later commas stay in the quantity text.
        const QChar separator = line.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
        const qsizetype at = line.indexOf(separator);
        if (at < 0) {
            result.errors << where + QStringLiteral("нет количества (ожидается «артикул или штрихкод;количество»).");
            continue;
        }
        QString code = line.left(at).trimmed();
        QString quantityText = line.mid(at + 1).trimmed();
        // A quoted value as spreadsheets write it.
        for (QString *value : {&code, &quantityText})
            if (value->size() >= 2 && value->startsWith(QLatin1Char('"')) && value->endsWith(QLatin1Char('"')))
                *value = value->mid(1, value->size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")).trimmed();
        // With ';' only the second field is the quantity; any further fields are dropped.
        if (separator == QLatin1Char(';') && quantityText.contains(QLatin1Char(';')))
            quantityText = quantityText.section(QLatin1Char(';'), 0, 0).trimmed();
        const std::optional<Decimal> quantity = Decimal::tryParse(quantityText);
        if (!quantity) {
            if (header)
                continue; // "Артикул;Количество"
            result.errors << where + QStringLiteral("неверное количество «%1».").arg(quantityText);
            continue;
        }
        // Example: "1.2345" has four decimals and is refused, as is "-1"; "0" is kept.
        if (quantity->isNegative() || quantity->scale() > 3) {
            result.errors << where + QStringLiteral("неверное количество «%1»: нужно неотрицательное число, не более трех знаков после запятой.")
                                         .arg(quantityText);
            continue;
        }
        if (code.isEmpty()) {
            result.errors << where + QStringLiteral("нет артикула или штрихкода.");
            continue;
        }
        const QList<int> goods = resolve(code);
        if (goods.isEmpty()) {
            result.errors << where + QStringLiteral("неизвестный артикул или штрихкод «%1».").arg(code);
            continue;
        }
        if (goods.size() > 1) {
            result.errors << where + QStringLiteral("артикул или штрихкод «%1» есть у нескольких товаров.").arg(code);
            continue;
        }
        // Codes are resolved per line, so a repeated code, or two codes naming the same goods, add
        // up: "A1;2" and "A1;1.5" give 3.500.
        counts[goods.first()] = (counts.value(goods.first(), Decimal::fromUnits(0, 3)) + *quantity).rescaled(3);
    }
    if (result.errors.isEmpty())
        result.byGoods = counts;
    return result;
}
