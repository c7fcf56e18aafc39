// The price list and the price tags without their windows: the statements
// built for each choice run on the sample database with goods of their own,
// the text export's lines, and the price tags laid out by the report engine
// from the delivered template.

#include "TestDatabase.h"

#include "common/NumberFormat.h"
#include "platform/data/DataSet.h"
#include "platform/data/Decimal.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "reports/CommonReportFunctions.h"
#include "reports/PriceListText.h"
#include "reports/PriceReportStatements.h"
#include "reports/PriceTagLayout.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <stdexcept>

namespace {

// The fixture's goods: a group of 100 goods for the tags (the last without a
// barcode) and a group with one goods item kept by parameters and serials.
constexpr int TagGroup = 70;
// The tag group's goods get ids 1001 to 1100 and codes 001 to 100; only the last one is stored
// without a barcode, which is why the tag test expects 99 barcodes.
constexpr int TagGoods = 100;
constexpr int ParamGroup = 71;
// Used as the id and code of the goods kept by parameters, and fed to ean13, so its barcode is
// 460000002001 followed by its check digit.
constexpr int ParamGoods = 2001;
const QString TagGroupName = QStringLiteral("Ценники");
const QString ParamGroupName = QStringLiteral("Бумага цветная");
// The name holds an apostrophe, so it is doubled before it goes into the INSERT's quoted literal;
// the text export test compares against this unescaped form.
const QString ParamGoodsName = QStringLiteral("Бумага цветная 'Радуга'");

// A valid EAN-13 for a number: twelve digits and their check digit.
QString ean13(int n)
{
    // Pads n to nine digits behind the fixed 460, so any n from 0 to 999999999 gives exactly
    // twelve digits; for example, n = 5 gives 460000000005.
    const QString digits = QStringLiteral("460%1").arg(n, 9, 10, QLatin1Char('0'));
    int sum = 0;
    // Weights alternate 1 and 3 from the first digit. For n = 5 the sum is 4·1 + 6·3 + 5·3 = 37,
    // so the check digit is 3 and the code is 4600000000053.
    for (int i = 0; i < 12; ++i)
        sum += digits.at(i).digitValue() * (i % 2 ? 3 : 1);
    // The outer % 10 turns a sum ending in 0 into check digit 0 rather than 10.
    return digits + QString::number((10 - sum % 10) % 10);
}

// The price k of the n-th goods item of the tags' group, as stored.
QString tagPrice(int n, int k)
{
    // The integer part is n·10 + k and the cents are n % 100. For example, n = 7 and k = 3 give
    // 73.07, and n = 100 gives 1003.00. Parsing at two places and printing with a dot gives the
    // same text for the INSERT literal and for the expectation.
    return Decimal::parse(QStringLiteral("%1.%2").arg(n * 10 + k).arg(n % 100, 2, 10, QLatin1Char('0')), 2).toString(2, QLatin1Char('.'));
}

// A goods condition: SQL text appended to a statement, plus its named parameter GR bound to the
// group id.
GoodsCondition group(int id)
{
    return {QStringLiteral("AND T.GR_ID=:GR"), {{QStringLiteral("GR"), id}}};
}

} // namespace

// All tests share one sample database, filled once in initTestCase. After that the tests only read
// it, so each test's expected counts rest on that fixture.
class TestPriceReports : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase and released in cleanupTestCase; every DataSet opened by open()
    // works against it.
    std::unique_ptr<TestDatabase> m_db;
    // The first day of period 1. The receipt is dated the next day, and most reports ask for the
    // tenth day after, so that date sees the stock.
    QDate m_day1;

    // Adds one line of the receipt for the parameter goods. KOLVO is passed as text and used
    // twice, so SUMMA is computed by SQL; quantity 5 gives a sum of 50 at price 10.
    void stockLine(int id, int param1, const QString &serial, const QString &kolvo)
    {
        m_db->exec(QStringLiteral("INSERT INTO MOVES (DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, SLOCAT_ID, PARAM1_ID, SERIAL) "
                                  "VALUES (%1, %2, %3, 1, 10, %3 * 10, 1, 1, %4, '%5')")
                       .arg(id)
                       .arg(ParamGoods)
                       .arg(kolvo)
                       .arg(param1)
                       .arg(serial));
    }

    // Builds a DataSet from a statement's SQL and binds each named parameter from its map before
    // opening. The caller owns the result.
    std::unique_ptr<DataSet> open(const ReportStatement &statement) const
    {
        auto data = std::make_unique<DataSet>();
        data->query().setDatabase(m_db->db());
        data->query().setSql(statement.sql);
        for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
            data->query().setParam(it.key(), it.value());
        data->open();
        return data;
    }

    // The goods' stored price k by name, as the database keeps it.
    QMap<QString, QVariant> storedPrices(int k, int groupId) const
    {
        QMap<QString, QVariant> prices;
        QSqlQuery q(m_db->db());
        // The price is cast to text and parsed as a two-place Decimal, so it compares with the
        // dataset's Decimal column digit for digit.
        q.exec(QStringLiteral("SELECT NAME, CAST(PROD_CENA%1 AS VARCHAR(30)) FROM TOVAR WHERE GR_ID=%2").arg(k).arg(groupId));
        while (q.next())
            prices.insert(q.value(0).toString(), q.value(1).isNull() ? QVariant() : QVariant::fromValue(Decimal::parse(q.value(1).toString(), 2)));
        return prices;
    }

    static QString templatePath(const QString &file)
    {
        // The delivered templates must sit in a Reports folder beside the test executable.
        return QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/") + file;
    }

    // The common list input: ten days after the period's start (after the receipt), warehouse 1,
    // goods limited to one group. The columns keep their defaults.
    PriceListInput listInput(PriceGoodsScope scope, int groupId) const
    {
        PriceListInput input;
        input.scope = scope;
        input.date = m_day1.addDays(10);
        input.skladId = 1;
        input.goods = group(groupId);
        return input;
    }

private slots:
    void initTestCase()
    {
        // Registered before any report renders; the tag and list tests render templates that may
        // call these functions.
        registerCommonReportFunctions();
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample);
        m_day1 = m_db->scalar(QStringLiteral("SELECT DATE_1 FROM RPERIOD WHERE ID = 1")).toDate();
        // The groups are inserted before the goods that refer to them through GR_ID.
        m_db->exec(QStringLiteral("INSERT INTO TOVARGR (ID, PARENT_ID, NAME) VALUES (%1, 0, '%2')").arg(TagGroup).arg(TagGroupName));
        m_db->exec(QStringLiteral("INSERT INTO TOVARGR (ID, PARENT_ID, NAME) VALUES (%1, 0, '%2')").arg(ParamGroup).arg(ParamGroupName));
        for (int n = 1; n <= TagGoods; ++n) {
            // The last goods item gets an unquoted SQL NULL. Every other one gets its barcode as a
            // quoted literal.
            const QString barcode = n == TagGoods ? QStringLiteral("NULL") : QLatin1Char('\'') + ean13(n) + QLatin1Char('\'');
            // The three-digit number goes into the article, short name and name. For example, n =
            // 7 gives the article Ц-007 and a name ending in 007, which the tag test looks for on
            // each page. The six prices fill %5 to %10 in one multi-argument call.
            m_db->exec(QStringLiteral("INSERT INTO TOVAR (ID, KOD, ARTIKUL, EAN13, KRNAME, NAME, GR_ID, DEF_EDIZM_ID, CENA_UCH, "
                                      "PROD_CENA1, PROD_CENA2, PROD_CENA3, PROD_CENA4, PROD_CENA5, PROD_CENA6) "
                                      "VALUES (%1, %1, 'Ц-%2', %3, 'Ц%2', 'Товар для ценника %2', %4, 1, 1.00, %5, %6, %7, %8, %9, %10)")
                           .arg(1000 + n)
                           .arg(n, 3, 10, QLatin1Char('0'))
                           .arg(barcode)
                           .arg(TagGroup)
                           .arg(tagPrice(n, 1), tagPrice(n, 2), tagPrice(n, 3), tagPrice(n, 4), tagPrice(n, 5), tagPrice(n, 6)));
        }
        // The goods kept by parameters: a picture, and a receipt of three
        // parameter and serial combinations on the first day.
        m_db->exec(QStringLiteral("INSERT INTO TOVAR (ID, KOD, ARTIKUL, EAN13, KRNAME, NAME, GR_ID, DEF_EDIZM_ID, CENA_UCH, PROD_CENA1, PROD_CENA2) "
                                  "VALUES (%1, %1, 'БЦ-1', '%2', 'БЦ', '%3', %4, 1, 10.00, 15.50, 14.25)")
                       .arg(ParamGoods)
                       .arg(ean13(ParamGoods), QString(ParamGoodsName).replace(QStringLiteral("'"), QStringLiteral("''")))
                       .arg(ParamGroup));
        // An 8 by 8 red image encoded as BMP into a byte array, used to check that pictures reach
        // the price list.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "BMP");
        QSqlQuery q(m_db->db());
        // The picture is bound as a parameter rather than written into the SQL text, since it is
        // binary data.
        q.prepare(QStringLiteral("UPDATE TOVAR SET IMAGE=?, IMGTYPE='BMP' WHERE ID=?"));
        q.addBindValue(bytes);
        q.addBindValue(ParamGoods);
        // A failure here aborts the whole test case, as every later test relies on this fixture.
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        // The document takes its date from period 1 as DATE_1 + 1. Stock asked for on m_day1 is
        // therefore empty, and stock asked for ten days later holds it.
        m_db->exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID, SKLADKOR_ID, "
                                  "POSTAV_ID, SOTRUD_ID, OBEKT_ID, POKUP_ID, COMMENT, CREATOR_ID, MODIFIER_ID, CHECK_PRINTED, "
                                  "NDSVDOC, SPOSOPL, DOSTFAKT) SELECT 200, 1, R.ID, R.DATE_1 + 1, 200, 0, 1, NULL, 1, -1, -1, -1, "
                                  "'Бумага', 1, 1, 'F', 1, 1, 'T' FROM RPERIOD R WHERE R.ID = 1"));
        // Three lines: parameter 1 with serial S1 (5), parameter 2 with S1 (3), and parameter 1
        // with S2 (2). That is 10 in all at a cost of 100. The list shows three stock rows, and
        // the tags show two, with 7 and 3.
        stockLine(200, 1, QStringLiteral("S1"), QStringLiteral("5"));
        stockLine(200, 2, QStringLiteral("S1"), QStringLiteral("3"));
        stockLine(200, 1, QStringLiteral("S2"), QStringLiteral("2"));
    }

    // Drops the database after the last test.
    void cleanupTestCase() { m_db.reset(); }

    // Each price column carries the sale price its list names, exactly as
    // stored; an unchecked column is empty and titled "####".
    void priceListColumnsAreTheStoredPrices_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<bool>("showStock");
        QTest::addColumn<QVariantList>("columns"); // price number per column, 0 unchecked
        QTest::addColumn<bool>("pictures");
        // Each row names the price number shown in the three list columns in order. Mixed orders
        // such as 6 4 5 check that a column follows its own choice rather than its position.
        QTest::newRow("all goods, prices 1 2 3") << int(PriceGoodsScope::All) << false << QVariantList{1, 2, 3} << false;
        QTest::newRow("all goods, column 2 off") << int(PriceGoodsScope::All) << false << QVariantList{1, 0, 3} << false;
        QTest::newRow("all goods, prices 6 4 5, stock") << int(PriceGoodsScope::All) << true << QVariantList{6, 4, 5} << false;
        QTest::newRow("all goods, column 3 off, stock, pictures") << int(PriceGoodsScope::All) << true << QVariantList{2, 1, 0} << true;
        QTest::newRow("stock only, prices 1 2 3") << int(PriceGoodsScope::InStock) << false << QVariantList{1, 2, 3} << false;
        QTest::newRow("stock only, column 1 off, pictures") << int(PriceGoodsScope::InStock) << false << QVariantList{0, 2, 1} << true;
    }

    // Each row runs against both groups: the tag group has prices 1 to 6 and no stock, and the
    // parameter goods has prices 1 and 2 and three stock lines.
    void priceListColumnsAreTheStoredPrices()
    {
        QFETCH(int, scope);
        QFETCH(bool, showStock);
        QFETCH(QVariantList, columns);
        QFETCH(bool, pictures);
        for (int groupId : {TagGroup, ParamGroup}) {
            PriceListInput input = listInput(PriceGoodsScope(scope), groupId);
            input.showStock = showStock;
            input.pictures = pictures;
            for (int c = 0; c < kPriceListColumns; ++c)
                input.columns[size_t(c)] = columns[c].toInt() ? std::optional<int>(columns[c].toInt()) : std::nullopt;
            const auto data = open(priceListStatement(input));
            const bool inStock = PriceGoodsScope(scope) == PriceGoodsScope::InStock;
            // The 100 goods have no stock: listed with every goods item only.
            const int expectedRows = groupId == TagGroup ? (inStock ? 0 : TagGoods) : (inStock ? 3 : 1);
            QCOMPARE(data->rowCount(), expectedRows);
            const QVariantMap variables = priceListVariables(input, PriceListTexts());
            for (int c = 0; c < kPriceListColumns; ++c) {
                const int k = columns[c].toInt();
                const QString column = QStringLiteral("CENA%1").arg(c + 1);
                // The column title is the COLn variable: the price's name with its number, or ####
                // when unchecked.
                QCOMPARE(variables.value(QStringLiteral("COL%1").arg(c + 1)).toString(),
                         k ? QStringLiteral("Прод.цена %1").arg(k) : QStringLiteral("####"));
                // Expected values come from the table itself. For the parameter goods, only prices
                // 1 and 2 were inserted, so other numbers compare against whatever the table holds
                // for them, null included.
                const QMap<QString, QVariant> stored = k ? storedPrices(k, groupId) : QMap<QString, QVariant>();
                for (int row = 0; row < data->rowCount(); ++row) {
                    data->moveTo(row);
                    const QVariant value = data->value(column);
                    if (!k) {
                        QVERIFY2(value.isNull(), qPrintable(column));
                        continue;
                    }
                    // Rows are matched to stored prices by goods name. All three stock rows of the
                    // parameter goods share one name and so one price.
                    const QVariant expected = stored.value(data->value(QStringLiteral("TOVAR_NAME")).toString());
                    // Nullness is compared first; the Decimal values are compared only when a
                    // price exists.
                    QCOMPARE(value.isNull(), expected.isNull());
                    if (!expected.isNull())
                        QCOMPARE(value.value<Decimal>(), expected.value<Decimal>());
                }
            }
            // The picture comes with the row only when asked for.
            if (groupId == ParamGroup && data->rowCount() > 0) {
                // Only the first row is checked, since every row of this group is the same goods
                // item with one picture.
                data->first();
                QCOMPARE(data->field(QStringLiteral("TOVAR_IMAGE2"))->asBytes().isEmpty(), !pictures);
            }
        }
    }

    // "Показать наличие" lists goods without stock too, with empty quantities;
    // stock only gives one row per parameter combination and serial.
    void stockInThePriceList()
    {
        PriceListInput all = listInput(PriceGoodsScope::All, ParamGroup);
        all.showStock = true;
        auto data = open(priceListStatement(all));
        // With stock shown for all goods, the three lines fold into one row: quantity 5 + 3 + 2 =
        // 10 at three places, and cost 10 × 10 = 100.
        QCOMPARE(data->rowCount(), 1);
        QCOMPARE(data->value(QStringLiteral("KOLVO")).value<Decimal>(), Decimal::parse(u"10", 3));
        QCOMPARE(data->value(QStringLiteral("SUMMA")).value<Decimal>(), Decimal::parse(u"100", 2));

        all.goods = group(TagGroup);
        // The same input on the tag group lists all 100 goods, each with a null quantity, because
        // none was received.
        data = open(priceListStatement(all));
        QCOMPARE(data->rowCount(), TagGoods);
        for (int row = 0; row < data->rowCount(); ++row)
            QVERIFY(data->valueAt(row, data->field(QStringLiteral("KOLVO"))).isNull());

        // Before the receipt nothing is in stock.
        PriceListInput stock = listInput(PriceGoodsScope::InStock, ParamGroup);
        // The receipt is dated the following day, so on this date the stock is empty.
        stock.date = m_day1;
        QCOMPARE(open(priceListStatement(stock))->rowCount(), 0);
        stock.date = m_day1.addDays(10);
        data = open(priceListStatement(stock));
        QStringList rows;
        // Each row becomes "parameters|serial|quantity". The quantity is printed with a comma and
        // three places, as in 5,000.
        for (data->first(); !data->eof(); data->next())
            rows << QStringLiteral("%1|%2|%3").arg(data->field(QStringLiteral("PARAMS_TEXT"))->asString(),
                                                  data->field(QStringLiteral("SERIAL"))->asString(),
                                                  data->field(QStringLiteral("KOLVO"))->asString());
        // Both lists are sorted, so the check does not depend on the statement's row order.
        rows.sort();
        // The parameter texts are taken from the database procedure the statement also uses. The
        // test requires them to be non-empty and distinct, so that rows with different parameters
        // can be told apart.
        const QString a4 = m_db->scalar(QStringLiteral("SELECT PT FROM GET_PARAMS_TEXT_P(1, -1, -1, -1)")).toString();
        const QString a5 = m_db->scalar(QStringLiteral("SELECT PT FROM GET_PARAMS_TEXT_P(2, -1, -1, -1)")).toString();
        QVERIFY(!a4.isEmpty() && a4 != a5);
        QStringList expected{a4 + QStringLiteral("|S1|5,000"), a5 + QStringLiteral("|S1|3,000"), a4 + QStringLiteral("|S2|2,000")};
        expected.sort();
        QCOMPARE(rows, expected);

        // A user who may not see costs gets the quantities without the cost.
        stock.rm = 1;
        // With rm set to 1, the same three rows come back; only the cost column is emptied.
        data = open(priceListStatement(stock));
        QCOMPARE(data->rowCount(), 3);
        for (int row = 0; row < data->rowCount(); ++row)
            QVERIFY(data->valueAt(row, data->field(QStringLiteral("SUMMA"))).isNull());
    }

    void priceNumbersOutOfRangeAreRefused()
    {
        PriceListInput list = listInput(PriceGoodsScope::All, TagGroup);
        // A list column naming price 7, and a tag price number of 9, are refused while the
        // statement is built, before any SQL runs.
        list.columns[1] = 7;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, priceListStatement(list));
        PriceTagInput tags;
        tags.priceNumber = 9;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, priceTagStatement(tags));
        // A goods parameter named like the statement's own would bind the wrong value.
        PriceListInput clash = listInput(PriceGoodsScope::InStock, TagGroup);
        // In stock scope the statement binds a parameter named SKLAD_ID itself, so a goods
        // condition using that name must be rejected rather than merged.
        clash.goods = {QStringLiteral("AND T.ID=:SKLAD_ID"), {{QStringLiteral("SKLAD_ID"), 1}}};
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, priceListStatement(clash));
    }

    // The text file: the header, a group line before each group's first row
    // (so the first line after the header is always one), and a line per row.
    void textExport_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("header");
        QTest::addColumn<bool>("groupNames");
        // The rows cover a one-character and a two-character separator, a tab, and each on/off
        // pairing of the header and the group lines.
        QTest::newRow("defaults") << QStringLiteral("*") << true << true;
        QTest::newRow("semicolon, no header") << QStringLiteral(";") << false << true;
        QTest::newRow("tab, no group names") << QStringLiteral("\t") << true << false;
        QTest::newRow("two characters, bare") << QStringLiteral("||") << false << false;
    }

    void textExport()
    {
        QFETCH(QString, separator);
        QFETCH(bool, header);
        QFETCH(bool, groupNames);
        PriceListInput input = listInput(PriceGoodsScope::InStock, ParamGroup);
        // Group 1 of the sample is added to the parameter group, so the export holds at least two
        // groups and more than three rows.
        input.goods = {QStringLiteral("AND T.GR_ID IN (:GR1, 1)"), {{QStringLiteral("GR1"), ParamGroup}}};
        input.date = QDate::currentDate(); // the sample's own stock is today's
        auto data = open(priceListStatement(input));
        QVERIFY(data->rowCount() > 3);
        // The header's fields, in order: organisation, date, warehouse, goods description and
        // scope. The scope is printed as its own text in the fifth line.
        PriceListText::Header head{QStringLiteral("ООО \"Ромашка\""), input.date, QStringLiteral("Склад \"Главный\""),
                                   QStringLiteral("<Все товары>"), input.scope};
        // The options are the separator, whether to write the header, and whether to write group
        // lines.
        const QStringList lines = PriceListText::lines(*data, head, {separator, header, groupNames});

        // The index of the first body line: 6 after the six header lines, or 0 without them.
        int at = 0;
        if (header) {
            // The date is printed as dd.MM.yyyy, and the last header line holds the column titles.
            const QStringList expectedHead{QStringLiteral("ООО \"Ромашка\""),
                                           QStringLiteral("Прайс-лист на ") + input.date.toString(QStringLiteral("dd.MM.yyyy")),
                                           QStringLiteral("Склад: Склад \"Главный\""), QStringLiteral("Номенклатура: <Все товары>"),
                                           QStringLiteral("Ном/наличие: Наличие на складе"),
                                           QStringLiteral("Артикул  Наименование товара  Ед. изм.  Цена  В наличии")};
            QCOMPARE(lines.mid(0, 6), expectedHead);
            at = 6;
        }
        // Rebuild what the file must hold from the dataset, row by row.
        QStringList expected;
        // Group names already written. A group whose rows come back later in the dataset gets no
        // second group line.
        QSet<QString> groups;
        for (data->first(); !data->eof(); data->next()) {
            const QString groupName = data->field(QStringLiteral("TOVARGR_NAME"))->asString();
            if (!groups.contains(groupName) || data->currentRow() == 0) {
                groups.insert(groupName);
                // A group line is the separator followed by the name, for example *Бумага цветная
                // with the default star.
                if (groupNames)
                    expected << separator + groupName;
            }
            // A row line joins article, name with the parameter text appended directly, unit,
            // price 1 and quantity, using the separator. With a two-character separator the join
            // uses both characters.
            expected << QStringList{data->field(QStringLiteral("TOVAR_ARTIKUL"))->asString(),
                                    data->field(QStringLiteral("TOVAR_NAME"))->asString() + data->field(QStringLiteral("PARAMS_TEXT"))->asString(),
                                    data->field(QStringLiteral("EDIZM_NAME"))->asString(),
                                    data->field(QStringLiteral("CENA1"))->asString(),
                                    data->field(QStringLiteral("KOLVO"))->asString()}
                            .join(separator);
        }
        // At least two groups must appear, so the group-line rule is exercised more than once.
        QVERIFY(groups.size() >= 2);
        QCOMPARE(lines.mid(at), expected);
        if (groupNames)
            QCOMPARE(lines.at(at), separator + data->valueAt(0, data->field(QStringLiteral("TOVARGR_NAME"))).toString());
        // One goods item's line as the user reads it.
        const QString a4 = m_db->scalar(QStringLiteral("SELECT PT FROM GET_PARAMS_TEXT_P(1, -1, -1, -1)")).toString();
        const QString unit = m_db->scalar(QStringLiteral("SELECT NAME FROM EDIZM WHERE ID=1")).toString();
        const QString line = QStringList{QStringLiteral("БЦ-1"), ParamGoodsName + a4, unit, QStringLiteral("15,50"), QStringLiteral("5,000")}.join(separator);
        // On failure the message shows the wanted line and then the whole file.
        QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral("\n---\n") + lines.join(QLatin1Char('\n'))));
    }

    void textSeparatorsThatCannotBeUsed_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("usable");
        // separatorError returns empty text for a usable separator. Star and space pass; empty
        // text, a line feed, or text containing a carriage return are refused.
        QTest::newRow("star") << QStringLiteral("*") << true;
        QTest::newRow("space") << QStringLiteral(" ") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("line feed") << QStringLiteral("\n") << false;
        QTest::newRow("carriage return in text") << QStringLiteral(";\r") << false;
    }

    void textSeparatorsThatCannotBeUsed()
    {
        QFETCH(QString, separator);
        QFETCH(bool, usable);
        QCOMPARE(PriceListText::separatorError(separator).isEmpty(), usable);
    }

    // 100 goods on the delivered template: three tags across, seven lines a
    // sheet, every tag with its goods' price and barcode, in the list's order.
    void priceTagsFillTheirSheets()
    {
        PriceTagInput input;
        input.date = m_day1.addDays(10);
        input.skladId = 1;
        // Sale price 3 is chosen, so each tag should show n·10 + 3 with cents n % 100.
        input.priceNumber = 3;
        input.goods = group(TagGroup);
        const auto data = open(priceTagStatement(input));
        QCOMPARE(data->rowCount(), TagGoods);

        Report report;
        report.loadFromFile(templatePath(QStringLiteral("RepCennik.fr3")));
        // The layout is read from the loaded template: 3 tags across and 7 lines, so 21 a sheet.
        const PriceTagLayout layout = PriceTagLayout::of(report.reportTemplate());
        QCOMPARE(layout.across, 3);
        QCOMPARE(layout.lines, 7);
        QCOMPARE(layout.perPage(), 21);
        // The dataset name must match the one the template's data band reads.
        report.setDataSet(QStringLiteral("MasterDS"), data.get());
        PriceTagTexts texts;
        texts.nameOrg = QStringLiteral("ООО \"Ромашка\"");
        texts.dened = QStringLiteral("руб.");
        setReportVariables(report, priceTagVariables(input, texts));
        const RenderedReport out = report.render();
        // The goods item without a barcode must produce no warning; its tag simply has no bars.
        QCOMPARE(out.warnings, QStringList()); // the goods without a barcode get none, silently

        // A rounding-up division: (100 + 20) / 21 gives 5 sheets, the last holding 100 − 4 × 21 =
        // 16 tags.
        const int pages = (TagGoods + layout.perPage() - 1) / layout.perPage();
        QCOMPARE(int(out.pages.size()), pages);
        QStringList barcodes;
        int tags = 0;
        for (int p = 0; p < out.pages.size(); ++p) {
            const RenderedPage page = out.pages.at(p);
            QList<QRectF> frames;
            for (const RenderedItem &item : page.items) {
                // Each rectangle is taken as one tag's frame, and each bar item adds its encoded
                // data, in render order.
                if (item.kind == RenderedItem::Kind::Rect)
                    frames << item.rect;
                if (item.kind == RenderedItem::Kind::Bars)
                    barcodes << item.data;
                // Nothing leaves the sheet's printable area.
                QVERIFY2(QRectF(10, 10, 190, 277).adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(item.rect),
                         qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(item.lines.join(QLatin1Char(' ')))));
            }
            // Full sheets hold 21 tags; the last holds the remainder.
            const int expected = p + 1 < pages ? layout.perPage() : TagGoods - (pages - 1) * layout.perPage();
            QCOMPARE(int(frames.size()), expected);
            tags += int(frames.size());
            // Tags never overlap: three to a line, side by side.
            for (int i = 0; i < frames.size(); ++i)
                for (int j = i + 1; j < frames.size(); ++j)
                    QVERIFY(!frames[i].intersects(frames[j]));
            // The second frame shares the first one's top and lies to its right, so the band fills
            // a line across before going down.
            QCOMPARE(frames.at(1).top(), frames.at(0).top());
            QVERIFY(frames.at(1).left() > frames.at(0).right());
            const QString pageText = out.pageTexts(p).join(QLatin1Char('\n'));
            // The first goods item on sheet p is p × 21 + 1, so the sheets start at 1, 22, 43, 64
            // and 85.
            const int first = p * layout.perPage() + 1;
            QVERIFY2(pageText.contains(QStringLiteral("Товар для ценника %1").arg(first, 3, 10, QLatin1Char('0'))), qPrintable(pageText));
            // The tag's price is the chosen sale price, as money.
            const QString price = MoneyText(Decimal::parse(tagPrice(first, 3), 2), false);
            QVERIFY2(pageText.contains(price), qPrintable(price + QLatin1Char('\n') + pageText));
        }
        QCOMPARE(tags, TagGoods);
        QStringList expectedBarcodes;
        // Only goods 1 to 99 have barcodes, in the list's order.
        for (int n = 1; n < TagGoods; ++n)
            expectedBarcodes << ean13(n);
        QCOMPARE(barcodes, expectedBarcodes);
    }

    // The seller's tags: the warehouse's sale kind picks the price (none
    // outside 1..8), the stock only without stock figures; the accounting
    // price stays hidden from a user who may not see costs.
    void sellerTagsFollowTheSaleKind_data()
    {
        QTest::addColumn<int>("saleKind");
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("price"); // of the parameter goods
        // Kinds 1 and 2 give the parameter goods' stored prices 1 and 2. Kinds 0 and 9 lie outside
        // 1 to 8 and give a price of 0.
        QTest::newRow("kind 1, all goods") << 1 << int(PriceGoodsScope::All) << QStringLiteral("15.50");
        QTest::newRow("kind 2, stock only") << 2 << int(PriceGoodsScope::InStock) << QStringLiteral("14.25");
        QTest::newRow("kind 0, stock only") << 0 << int(PriceGoodsScope::InStock) << QStringLiteral("0");
        QTest::newRow("kind 9, all goods") << 9 << int(PriceGoodsScope::All) << QStringLiteral("0");
    }

    void sellerTagsFollowTheSaleKind()
    {
        QFETCH(int, saleKind);
        QFETCH(int, scope);
        QFETCH(QString, price);
        PriceTagInput input;
        input.scope = PriceGoodsScope(scope);
        input.date = m_day1.addDays(10);
        input.skladId = 1;
        // With sellerSaleKind set, the price number carries the warehouse's sale kind. Here 9 is
        // accepted and gives 0, while a plain tag with 9 was refused.
        input.priceNumber = saleKind;
        input.sellerSaleKind = true;
        // rm = 1 is the user who may not see costs, so CENA_UCH must stay null.
        input.rm = 1;
        input.goods = group(ParamGroup);
        const auto data = open(priceTagStatement(input));
        // Stock only: one tag per parameter combination (the serials are not told apart).
        QCOMPARE(data->rowCount(), PriceGoodsScope(scope) == PriceGoodsScope::All ? 1 : 2);
        for (data->first(); !data->eof(); data->next()) {
            // asString prints a decimal comma, so the comma is turned into a dot before parsing at
            // two places.
            QCOMPARE(Decimal::parse(data->field(QStringLiteral("CENA"))->asString().replace(QLatin1Char(','), QLatin1Char('.')), 2),
                     Decimal::parse(price, 2));
            // The seller's tags carry no quantity, even in stock scope.
            QVERIFY(data->value(QStringLiteral("KOLVO")).isNull());
            QVERIFY(data->value(QStringLiteral("CENA_UCH")).isNull());
            QCOMPARE(data->field(QStringLiteral("TOVAR_EAN13"))->asString(), ean13(ParamGoods));
        }
        PriceTagTexts texts;
        texts.saleKindName = QStringLiteral("Розничная");
        // VARCENA is the sale kind's name taken from the texts; NN_TEXT names the scope.
        QCOMPARE(priceTagVariables(input, texts).value(QStringLiteral("VARCENA")).toString(), QStringLiteral("Розничная"));
        QCOMPARE(priceTagVariables(input, texts).value(QStringLiteral("NN_TEXT")).toString(),
                 PriceGoodsScope(scope) == PriceGoodsScope::All ? QStringLiteral("Вся номенклатура") : QStringLiteral("Наличие на складе"));
    }

    // The manager's stock-only tags carry the stock, and the accounting price
    // for a user who may see costs.
    void managerTagsInStock()
    {
        PriceTagInput input;
        input.scope = PriceGoodsScope::InStock;
        input.date = m_day1.addDays(10);
        input.skladId = 1;
        // Price 2 of the parameter goods is 14.25, and its accounting price CENA_UCH is 10.00.
        input.priceNumber = 2;
        input.goods = group(ParamGroup);
        // rm is left at its default here, and the accounting price is expected on every row.
        const auto data = open(priceTagStatement(input));
        QCOMPARE(data->rowCount(), 2);
        Decimal total;
        for (data->first(); !data->eof(); data->next()) {
            QCOMPARE(data->value(QStringLiteral("CENA")).value<Decimal>(), Decimal::parse(u"14.25", 2));
            QCOMPARE(data->value(QStringLiteral("CENA_UCH")).value<Decimal>(), Decimal::parse(u"10.00", 2));
            total = total + data->value(QStringLiteral("KOLVO")).value<Decimal>();
        }
        // The fixture gives parameter 1 five plus two and parameter 2 three, so the two rows'
        // quantities must add to 10.
        QCOMPARE(total, Decimal::parse(u"10", 3));
        // Without a sale kind name, VARCENA names the chosen price number.
        QCOMPARE(priceTagVariables(input, PriceTagTexts()).value(QStringLiteral("VARCENA")).toString(), QStringLiteral("Продажная цена 2"));
    }

    // How many tags a sheet holds, from the template: the page's room less its
    // headers and footer, by the tag's height, times the tags across.
    void tagsPerSheet_data()
    {
        QTest::addColumn<double>("pageHeight");
        QTest::addColumn<double>("headerHeight"); // page header; 0 none
        QTest::addColumn<double>("tagHeight");
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("perPage");
        // The counts fit a usable height of 277 on a 297 page: 277 / 39 gives 7 lines (21 tags).
        // With a 20 header, 257 / 39 gives 6 (18). 27.7 fits exactly 10 times (20). 277 / 50 gives
        // 5. A 90 tag does not fit, giving 0.
        QTest::newRow("A4, 3 x 39 mm") << 297.0 << 0.0 << 39.0 << 3 << 21;
        QTest::newRow("A4 with a header") << 297.0 << 20.0 << 39.0 << 3 << 18;
        QTest::newRow("exactly filled") << 297.0 << 0.0 << 27.7 << 2 << 20;
        QTest::newRow("one across") << 297.0 << 0.0 << 50.0 << 1 << 5;
        QTest::newRow("tag higher than the page") << 100.0 << 0.0 << 90.0 << 3 << 0;
    }

    void tagsPerSheet()
    {
        QFETCH(double, pageHeight);
        QFETCH(double, headerHeight);
        QFETCH(double, tagHeight);
        QFETCH(int, across);
        QFETCH(int, perPage);
        // A blank template's first page is resized, and its bands are built here instead of loaded
        // from a file.
        ReportTemplate report = ReportTemplate::blank();
        ReportPage &page = report.pages.first();
        page.height = pageHeight;
        // The page header band is added only for a positive height.
        if (headerHeight > 0) {
            ReportBand header;
            header.type = ReportBandType::PageHeader;
            header.name = QStringLiteral("PageHeader1");
            header.height = headerHeight;
            page.bands << header;
        }
        ReportBand tag;
        tag.type = ReportBandType::MasterData;
        tag.name = QStringLiteral("MasterData1");
        tag.dataSet = QStringLiteral("MasterDS");
        tag.height = tagHeight;
        tag.across = across;
        ReportObject frame;
        frame.type = ReportObjectType::Rect;
        frame.name = QStringLiteral("TagFrame");
        // The frame is 1 narrower than its share of 190, so the frames across a line leave gaps.
        frame.rect = QRectF(0, 0, 190.0 / across - 1, tagHeight);
        tag.objects << frame;
        page.bands << tag;
        QCOMPARE(PriceTagLayout::of(report).perPage(), perPage);
        // With no tag per sheet, nothing is rendered.
        if (perPage == 0)
            return;
        // The engine puts exactly that many on a sheet.
        DataSet rows;
        rows.addField(QStringLiteral("N"), FieldType::Integer);
        rows.openEmpty();
        // 2 × perPage + 1 rows must give exactly three sheets: two full and one holding a single
        // tag.
        for (int n = 0; n < perPage * 2 + 1; ++n) {
            rows.append();
            rows.setValue(QStringLiteral("N"), n);
            rows.post();
        }
        Report engine;
        engine.setTemplate(report);
        engine.setDataSet(QStringLiteral("MasterDS"), &rows);
        const RenderedReport out = engine.render();
        QCOMPARE(int(out.pages.size()), 3);
        for (int p = 0; p < 3; ++p) {
            int frames = 0;
            const RenderedPage sheet = out.pages.at(p);
            for (const RenderedItem &item : sheet.items)
                frames += item.kind == RenderedItem::Kind::Rect;
            QCOMPARE(frames, p < 2 ? perPage : 1);
        }
    }

    // The template file keeps the tags' count across through a save.
    void acrossIsKeptByTheTemplateFile()
    {
        Report report;
        report.loadFromFile(templatePath(QStringLiteral("RepCennik.fr3")));
        // The folder and the saved copy are removed when dir goes out of scope.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("RepCennik.fr3"));
        report.saveToFile(path);
        Report again;
        again.loadFromFile(path);
        // The whole template must survive the save and load unchanged, not only the across count.
        QCOMPARE(again.reportTemplate(), report.reportTemplate());
        QCOMPARE(again.reportTemplate().findBand(QStringLiteral("MasterData1"))->across, 3);
    }

    // The price list's layout follows the pictures choice: with it each row
    // of the goods with a picture shows it beside the name.
    void priceListLayoutFollowsPictures()
    {
        // Both choices run on the same in-stock rows: three lines of the parameter goods, which
        // has a picture.
        for (bool pictures : {true, false}) {
            PriceListInput input = listInput(PriceGoodsScope::InStock, ParamGroup);
            input.pictures = pictures;
            const auto data = open(priceListStatement(input));
            Report report;
            report.loadFromFile(templatePath(QStringLiteral("RepPrice.fr3")));
            report.setDataSet(QStringLiteral("MasterDS"), data.get());
            setReportVariables(report, priceListVariables(input, PriceListTexts()));
            // The options are applied after the dataset and variables are set, and they change the
            // loaded layout in place.
            applyPriceListOptions(report, pictures);
            const RenderedReport out = report.render();
            QCOMPARE(out.warnings, QStringList());
            int images = 0;
            const RenderedPage page = out.pages.at(0);
            for (const RenderedItem &item : page.items)
                if (item.kind == RenderedItem::Kind::Image) {
                    ++images;
                    // Each picture must render larger than 20 in both directions, not as a
                    // thumbnail-sized placeholder.
                    QVERIFY(item.rect.width() > 20 && item.rect.height() > 20);
                }
            QCOMPARE(images, pictures ? 3 : 0);
            const ReportTemplate &layout = report.reportTemplate();
            const ReportObject *name = layout.findObject(QStringLiteral("Memo5"));
            const ReportObject *frame = layout.findObject(QStringLiteral("Memo3"));
            const ReportObject *picture = layout.findObject(QStringLiteral("Picture1"));
            QVERIFY(name && frame && picture);
            // The frame and the picture show only with the pictures option.
            QCOMPARE(frame->visible, pictures);
            QCOMPARE(picture->visible, pictures);
            // With the picture the name leaves room for it, without it takes the column.
            if (pictures)
                QVERIFY(name->rect.right() <= picture->rect.left() + 0.1 && picture->rect.width() > 20);
            else
                QVERIFY(name->rect.right() >= layout.findObject(QStringLiteral("MemoEdizm"))->rect.left() - 0.1);
        }
    }
};

// Creates the application object that templatePath's applicationDirPath relies on, then runs the
// private slots in their declared order.
QTEST_MAIN(TestPriceReports)
#include "tst_pricereports.moc"
