/*
 * Produces the text form of the price list. separatorError is meant to be checked before the
 * separator is used. lines walks the rows of an already opened price list dataset and writes the
 * optional header first. After that comes a group line each time the goods group changes, then one
 * delimited line per row. filePath names the file after the price date, inside a folder of the
 * user's writable data location.
 */
#include "PriceListText.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QDir>
#include <QStandardPaths>

namespace PriceListText {

QString separatorError(const QString &separator)
{
    if (separator.isEmpty())
        return QStringLiteral("Укажите разделитель полей.");
    if (separator.contains(QLatin1Char('\n')) || separator.contains(QLatin1Char('\r')))
        return QStringLiteral("Разделитель полей не может содержать перевод строки.");
    return QString();
}

QStringList lines(DataSet &rows, const Header &header, const Options &options)
{
    const QString date = header.date.toString(QStringLiteral("dd.MM.yyyy"));
    QStringList out;
    if (options.header) {
        out << header.nameOrg << QStringLiteral("Прайс-лист на ") + date << QStringLiteral("Склад: ") + header.skladText
            << QStringLiteral("Номенклатура: ") + header.nomenkText
            << (header.scope == PriceGoodsScope::All ? QStringLiteral("Ном/наличие: Вся номенклатура")
                                                     : QStringLiteral("Ном/наличие: Наличие на складе"))
            << QStringLiteral("Артикул  Наименование товара  Ед. изм.  Цена  В наличии");
    }
    // A closed or empty dataset yields only the header lines, or nothing at all when the header is
    // off.
    if (!rows.isActive() || rows.isEmpty())
        return out;
    const QString &sep = options.separator;
    const Field *group = rows.field(QStringLiteral("GR_ID"));
    const Field *groupName = rows.field(QStringLiteral("TOVARGR_NAME"));
    const Field *artikul = rows.field(QStringLiteral("TOVAR_ARTIKUL"));
    const Field *name = rows.field(QStringLiteral("TOVAR_NAME"));
    const Field *params = rows.field(QStringLiteral("PARAMS_TEXT"));
    const Field *unit = rows.field(QStringLiteral("EDIZM_NAME"));
    const Field *price = rows.field(QStringLiteral("CENA1"));
    const Field *stock = rows.field(QStringLiteral("KOLVO"));
    QVariant lastGroup;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QVariant current = group->value();
        // The first row always opens a group. lastGroup is updated even when group names are off,
        // so group lines appear once per change of GR_ID. A group whose rows are not adjacent
        // would get a second group line.
        if (rows.currentRow() == 0 || current != lastGroup) {
            if (options.groupNames)
                out << sep + groupName->asString();
            lastGroup = current;
        }
        // The parameters are joined to the name with no separator, so a row reads like "A1*Shirt
        // red*pcs*100*5" with the default "*".
        out << artikul->asString() + sep + name->asString() + params->asString() + sep + unit->asString() + sep
                + price->asString() + sep + stock->asString();
    }
    return out;
}

QString filePath(const QDate &date)
{
    // The program's folder is not the user's to write: the file goes to his data folder.
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/kalmira"));
    // The date is always dd.MM.yyyy here, whatever the regional format, so the name matches the
    // header's date.
    return folder.filePath(QStringLiteral("Прайс-лист от %1.txt").arg(date.toString(QStringLiteral("dd.MM.yyyy"))));
}

} // namespace PriceListText
