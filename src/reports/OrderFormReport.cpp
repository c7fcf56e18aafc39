/*
 * Builds the order form report. orderFormStatement assembles the stock-on-a-date statement with
 * its price columns, the goods condition and the parameters. orderFormVariables and
 * applyOrderFormOptions set the header texts and which objects are shown. finishOrderFormRows then
 * fills in each row's checked picture and the per-item row count and padding. finishOrderFormRows
 * needs the rows of one goods item to be next to each other, which the statement's ORDER BY
 * FULLPATH, T.NAME, T.ID guarantees.
 */
#include "OrderFormReport.h"

#include "common/NumberFormat.h"
#include "platform/data/DataSet.h"
#include "platform/report/Report.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// The picture as stored, when it decodes as the picture it claims to be.
QVariant readablePicture(const QVariant &stored, const QString &type)
{
    const QByteArray data = stored.toByteArray();
    if (data.isEmpty())
        return QVariant();
    // Any type other than BMP (ignoring case and surrounding spaces) is tried as JPEG. For
    // example, " bmp " is read as bmp and "PNG" as jpeg.
    const QByteArray format = type.trimmed().toUpper() == QLatin1String("BMP") ? QByteArrayLiteral("bmp") : QByteArrayLiteral("jpeg");
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, format);
    // Data the reader cannot take as that format gives a null value, so the picture object
    // receives nothing.
    return reader.canRead() ? QVariant(data) : QVariant();
}

} // namespace

ReportStatement orderFormStatement(const OrderFormInput &input)
{
    const StockPriceColumns price = stockPriceColumnsOf(input.priceItem);
    // With pictures off, the image column is still selected as NULL, so the rows keep the same
    // shape. TOVAR_IMAGE always starts as an empty BLOB that finishOrderFormRows fills.
    const QString pictures = input.pictures
                                 ? QStringLiteral("T.IMAGE AS TOVAR_IMAGE2, CAST(NULL AS BLOB) AS TOVAR_IMAGE, T.IMGTYPE, ")
                                 : QStringLiteral("NULL AS TOVAR_IMAGE2, CAST(NULL AS BLOB) AS TOVAR_IMAGE, T.IMGTYPE, ");
    // "WHERE T.ID=T.ID" is always true, so the goods fragment can be appended as it is. RCNT and
    // the twenty-space ADDLF are placeholders that finishOrderFormRows overwrites; the padding
    // written there is at most seven line breaks. HAVING drops goods whose total quantity and
    // total sum are both zero.
    const QString sql =
        QStringLiteral("SELECT T.GR_ID, TG.NAME AS TOVARGR_NAME, T.EAN13 AS TOVAR_EAN13, "
                       "(SELECT FP FROM P_FULLPATH(T.GR_ID)) AS FULLPATH, (SELECT FP FROM P_FULLPATH(T.GR_ID))||T.NAME AS FULLPATH2, ")
        + pictures
        + QStringLiteral("T.ID AS TOVAR_ID, T.ARTIKUL AS TOVAR_ARTIKUL, T.NAME AS TOVAR_NAME, EZ.NAME EDIZM_NAME,"
                         "N.PARAM1_ID, N.PARAM2_ID, N.PARAM3_ID, N.PARAM4_ID, "
                         "P1.NAME AS PARAM1_NAME, P2.NAME AS PARAM2_NAME, P3.NAME AS PARAM3_NAME, P4.NAME AS PARAM4_NAME, "
                         "SUM(N.KOLVO) AS KOLVO, ")
        + price.price + price.sum
        + QStringLiteral(", 0 AS RCNT, '                    ' AS ADDLF "
                         "FROM P_REPNALICH1(:DATENAL, :SKLAD_ID) N JOIN TOVAR T ON N.ELEMENT_ID=T.ID "
                         "JOIN TOVARGR TG ON T.GR_ID=TG.ID JOIN EDIZM EZ ON EZ.ID=N.EDIZM_ID "
                         "JOIN PARAM P1 ON N.PARAM1_ID=P1.ID JOIN PARAM P2 ON N.PARAM2_ID=P2.ID "
                         "JOIN PARAM P3 ON N.PARAM3_ID=P3.ID JOIN PARAM P4 ON N.PARAM4_ID=P4.ID WHERE T.ID=T.ID ")
        + goodsFragment(input.goods)
        + QStringLiteral("GROUP BY T.GR_ID, TG.NAME, T.EAN13, FULLPATH, T.IMAGE, T.IMGTYPE, T.CENA_UCH, "
                         "T.PROD_CENA1, T.PROD_CENA2, T.PROD_CENA3, T.PROD_CENA4, T.PROD_CENA5, T.PROD_CENA6, T.PROD_CENA7, "
                         "T.PROD_CENA8, T.ID, T.ARTIKUL, T.NAME, EDIZM_NAME, N.PARAM1_ID, N.PARAM2_ID, N.PARAM3_ID, N.PARAM4_ID, "
                         "PARAM1_NAME, PARAM2_NAME, PARAM3_NAME, PARAM4_NAME "
                         "HAVING SUM(N.KOLVO)<>0 OR SUM(N.SUMMA)<>0 ORDER BY FULLPATH, T.NAME, T.ID");
    QVariantMap own{{QStringLiteral("DATENAL"), input.date}, {QStringLiteral("SKLAD_ID"), input.skladId}};
    // RM is bound only when the price columns in use need it.
    if (price.cost)
        own.insert(QStringLiteral("RM"), input.rm);
    return {sql, withGoodsParams(own, input.goods)};
}

QVariantMap orderFormVariables(const OrderFormInput &input, const OrderFormTexts &texts)
{
    // priceItem counts from 1 while the list counts from 0, hence the minus one.
    QVariantMap variables{{QStringLiteral("NameOrg"), texts.nameOrg},
                          {QStringLiteral("Dened"), texts.dened},
                          {QStringLiteral("Date_1"), input.date.toString(RegionalForm::ShortDateFormat)},
                          {QStringLiteral("SKLAD_NAME"), texts.skladName},
                          {QStringLiteral("NOMENK_TEXT"), texts.nomenkText},
                          {QStringLiteral("CENASUMMA_TEXT"), stockPriceItems().value(input.priceItem - 1)}};
    for (int i = 0; i < 4; ++i)
        variables.insert(QStringLiteral("PARAM%1_TITLE").arg(i + 1), texts.paramTitles[i]);
    return variables;
}

void applyOrderFormOptions(Report &report, const OrderFormInput &input)
{
    // Price and sum objects are shown when rm is 0 or when the price item is above 2. For example,
    // rm 1 with item 2 hides them, and rm 1 with item 3 shows them.
    const bool shown = input.rm == 0 || input.priceItem > 2;
    for (const char *name : {"HeadCena", "MemoCena", "HeadSumma", "MemoSumma"})
        report.setObjectVisible(QLatin1String(name), shown);
    report.setObjectVisible(QStringLiteral("PictureTovar"), input.pictures);
}

QString orderFormPadding(int rowsOfItem)
{
    // Gives 1 + max(0, 6 − n) line breaks: 7 for n = 0, 6 for one row of an item, and 1 for six or
    // more rows.
    return QString(1 + qMax(0, 6 - rowsOfItem), QLatin1Char('\n'));
}

void finishOrderFormRows(DataSet &rows)
{
    const int count = rows.rowCount();
    int itemRows = 0;
    for (int row = 0; row < count; ++row) {
        // edit and setValue work on the current row, so each row is made current first.
        rows.moveTo(row);
        const QVariant item = rows.value(QStringLiteral("TOVAR_ID"));
        ++itemRows;
        // The next row's TOVAR_ID is read by index, without moving. A row is the last of its item
        // at the end of the data or where the id changes.
        const bool lastOfItem = row + 1 == count || rows.valueAt(row + 1, rows.field(QStringLiteral("TOVAR_ID"))) != item;
        rows.edit();
        rows.setValue(QStringLiteral("TOVAR_IMAGE"),
                      readablePicture(rows.value(QStringLiteral("TOVAR_IMAGE2")), rows.value(QStringLiteral("IMGTYPE")).toString()));
        // Only the last row of an item gets RCNT and ADDLF. The item's earlier rows keep 0 and the
        // spaces.
        if (lastOfItem) {
            rows.setValue(QStringLiteral("RCNT"), itemRows);
            rows.setValue(QStringLiteral("ADDLF"), orderFormPadding(itemRows));
            itemRows = 0;
        }
        rows.post();
    }
    // Returns to the first row only when there is one.
    if (count > 0)
        rows.first();
}
