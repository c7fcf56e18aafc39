// The stock report and the receipts, issues and transfers reports without
// their windows: the statements and parameters built for each choice run on
// the sample database with a small set of documents of its own, and the
// delivered templates print what they return.

#include "TestDatabase.h"

#include "platform/data/DataSet.h"
#include "platform/data/Decimal.h"
#include "platform/report/Report.h"
#include "platform/report/ReportExport.h"
#include "reports/CommonReportFunctions.h"
#include "reports/StockBySklad.h"
#include "reports/StockReportStatements.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <stdexcept>

namespace {

// Quantities in thousandths and sums in kopecks, so that totals compare exactly.
struct Amount
{
    // For example, 2.5 pieces is stored as 2500.
    qint64 qty = 0;
    // For example, 25.00 is stored as 2500.
    qint64 sum = 0;
    // Both members must match, so a right quantity with a wrong sum still fails the comparison.
    bool operator==(const Amount &) const = default;
};

// QTest calls this overload to print an Amount in QCOMPARE failures and frees the copy that
// qstrdup makes; {5000, 2500} prints as "5 / 25".
char *toString(const Amount &a)
{
    return qstrdup(qPrintable(QStringLiteral("%1 / %2").arg(a.qty / 1000.0).arg(a.sum / 100.0)));
}

// The reports' numbers come as exact decimals.
double number(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<Decimal>() ? value.value<Decimal>().toDouble() : value.toDouble();
}

Amount amount(double qty, double sum)
{
    // Rounding to the nearest unit absorbs floating-point error, so amount(21, 73) is {21000,
    // 7300} however 73.0 was reached.
    return {qRound64(qty * 1000), qRound64(sum * 100)};
}

// Holds what run() gathers from one statement: the row count, totals overall, per goods group and
// per goods name, the number of rows with null sums or prices, and each row as a map from field
// name to value.
struct Result
{
    // Equal to records.size() once run() returns.
    int rows = 0;
    Amount total;
    QMap<QString, Amount> byGroup; // goods group name
    QMap<QString, Amount> byGoods; // goods name
    // Rows whose SUMMA is null, and rows that have a CENA column holding null. A statement without
    // a CENA column adds nothing to nullPrices.
    int nullSums = 0, nullPrices = 0;
    // Kept in the statement's order, so cases can check sorting and take the first row.
    QList<QVariantMap> records;
};

// The goods of the fixture: a group with two goods and a subgroup with one.
const QString Group = QStringLiteral("Крепеж");
// Group 61 is a child of group 60, so fixtureGoods() takes it in as well.
const QString SubGroup = QStringLiteral("Крепеж мелкий");
// Its apostrophes exercise quoting: initTestCase doubles them in the INSERT, and
// goodsConditionWithAnApostrophe matches them through a bound value.
const QString Bolt = QStringLiteral("Болт 'М6' оцинкованный");
const QString Nut = QStringLiteral("Гайка М6");
const QString Screw = QStringLiteral("Винт М3");
// The washers' group 63 is not under group 60, so fixtureGoods() leaves them out of the stock,
// movement and object cases.
const QString Washers = QStringLiteral("Шайбы");
const QString Washer = QStringLiteral("Шайба М6");

} // namespace

// The statements come from the reports' own builder functions and run directly on the database,
// and the templates are rendered without any window.
class TestStockReports : public QObject
{
    Q_OBJECT

private:
    // A single database serves the whole class and is created in initTestCase. Helpers that add
    // rows later, such as openingBalanceFixture, must tolerate being called again.
    std::unique_ptr<TestDatabase> m_db;
    // DATE_1 of period 1; every fixture date is an offset in days from it.
    QDate m_day1;

    // Inserts one document of period 1 dated DATE_1 + day, numbered like its id, with a SUMMA of
    // 0. skladKor is spliced in as SQL text, so callers pass "NULL" or an id; the calls below pass
    // -1 for postav or obekt where the kind has no supplier or object.
    void document(int id, int kind, int day, int sklad, const QString &skladKor, int postav, int obekt)
    {
        m_db->exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID, "
                                  "SKLADKOR_ID, POSTAV_ID, SOTRUD_ID, OBEKT_ID, POKUP_ID, COMMENT, CREATOR_ID, MODIFIER_ID, "
                                  "CHECK_PRINTED, NDSVDOC, SPOSOPL, DOSTFAKT) "
                                  "SELECT %1, %2, R.ID, R.DATE_1 + %3, %1, 0, %4, %5, %6, -1, %7, -1, 'Документ %1', 1, 1, "
                                  "'F', 1, 1, 'T' FROM RPERIOD R WHERE R.ID = 1")
                       .arg(id)
                       .arg(kind)
                       .arg(day)
                       .arg(sklad)
                       .arg(skladKor)
                       .arg(postav)
                       .arg(obekt));
    }
    // Adds one line with unit 1, NPP 1 and place 1. CENA is computed in SQL as summa / kolvo, so
    // line(100, 60, "10", "50.00") stores a price of 5. placeKor is given only for the transfer,
    // as its target warehouse.
    void line(int doc, int goods, const QString &kolvo, const QString &summa, const QString &placeKor = QStringLiteral("NULL"))
    {
        // The three-argument arg() fills %3, %4 and %5 in one pass; %3 occurs twice, once as KOLVO
        // and once as the divisor of CENA.
        m_db->exec(QStringLiteral("INSERT INTO MOVES (DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, SLOCAT_ID, "
                                  "SLOCATKOR_ID) VALUES (%1, %2, %3, 1, %4 / %3, %4, 1, 1, %5)")
                       .arg(doc)
                       .arg(goods)
                       .arg(kolvo, summa, placeKor));
    }

    // Only the fixture's goods: the goods panel's group condition, bound.
    static GoodsCondition fixtureGoods()
    {
        // Keeps group 60 and every group that ISCHILDGR reports as its child, so goods of groups
        // 60 and 61 qualify. The id goes in as the bound GR parameter, not as text.
        return {QStringLiteral("AND (T.GR_ID=:GR OR (SELECT RES FROM ISCHILDGR(:GR, T.GR_ID))=1)"),
                {{QStringLiteral("GR"), 60}}};
    }

    // Runs a statement with its parameters bound by name and folds every row into a Result. A
    // statement without KOLVO or SUMMA columns adds zeros, because number() of a missing value is
    // 0.
    Result run(const ReportStatement &statement) const
    {
        DataSet data;
        data.query().setDatabase(m_db->db());
        data.query().setSql(statement.sql);
        for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
            data.query().setParam(it.key(), it.value());
        data.open();
        Result result;
        for (int row = 0; row < data.rowCount(); ++row) {
            QVariantMap record;
            for (const Field *field : data.fields())
                record.insert(field->name(), data.valueAt(row, field));
            // A null SUMMA adds 0 to the sums here, and nullSums counts it below.
            const Amount a = amount(number(record.value("KOLVO")), number(record.value("SUMMA")));
            result.total.qty += a.qty;
            result.total.sum += a.sum;
            // A row without TOVARGR_NAME is filed under the empty key.
            Amount &group = result.byGroup[record.value("TOVARGR_NAME").toString()];
            group.qty += a.qty;
            group.sum += a.sum;
            Amount &goods = result.byGoods[record.value("TOVAR_NAME").toString()];
            goods.qty += a.qty;
            goods.sum += a.sum;
            result.nullSums += record.value("SUMMA").isNull();
            // A row that has no CENA column does not count as a null price.
            result.nullPrices += record.contains("CENA") && record.value("CENA").isNull();
            result.records << record;
        }
        result.rows = data.rowCount();
        return result;
    }

    // Day 10 falls after documents 100 to 105 and before the issue on day 30, so that issue never
    // appears in these stocks.
    StockReportInput stockInput(int sklad, int priceItem = 1, int rm = 0) const
    {
        StockReportInput input;
        input.date = m_day1.addDays(10);
        input.skladId = sklad;
        // The defaults, price item 1 and rm 0, mean average cost with costs shown, as in
        // stockPrices_data.
        input.priceItem = priceItem;
        input.rm = rm;
        input.goods = fixtureGoods();
        return input;
    }

    MovementReportInput movementInput(MovementReport report, bool withReturns = true, bool grouped = false) const
    {
        MovementReportInput input;
        input.report = report;
        // The period runs from day 0 to day 10 on warehouse 1, so document 106 on day 30 falls
        // outside it.
        input.date1 = m_day1;
        input.date2 = m_day1.addDays(10);
        input.skladId = 1;
        input.withReturns = withReturns;
        input.grouped = grouped;
        input.goods = fixtureGoods();
        return input;
    }

    static QString templatePath(const QString &file)
    {
        // Templates are looked up in a Reports directory next to the test executable.
        return QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/") + file;
    }

    // Renders a template over a statement's rows; checks the CSV export too.
    RenderedReport render(const QString &file, const ReportStatement &statement, const QVariantMap &variables,
                          const std::function<void(Report &)> &adjust = {}) const
    {
        // Runs the statement into a DataSet that the template sees as MasterDS, sets the
        // variables, then lets adjust change the report. The DataSet is local, and render()
        // produces its result before the DataSet goes out of scope.
        DataSet data;
        data.query().setDatabase(m_db->db());
        data.query().setSql(statement.sql);
        for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
            data.query().setParam(it.key(), it.value());
        data.open();
        Report report;
        report.loadFromFile(templatePath(file));
        report.setDataSet(QStringLiteral("MasterDS"), &data);
        setReportVariables(report, variables);
        if (adjust)
            adjust(report);
        return report.render();
    }

    // Counts only MasterData bands, one per data row, leaving out headers, footers and summaries.
    static int dataRows(const RenderedReport &report)
    {
        int rows = 0;
        for (const RenderedRow &row : report.rows)
            rows += row.bandType == ReportBandType::MasterData;
        return rows;
    }

    // Returns one string per rendered row of the named band, with the cells' texts joined by '|';
    // a summary row reads, for example, "Итого:|24|148,00".
    static QStringList rowTexts(const RenderedReport &report, const QString &band)
    {
        QStringList texts;
        for (const RenderedRow &row : report.rows)
            if (row.band == band) {
                QStringList cells;
                for (const RenderedCell &cell : row.cells)
                    cells << cell.text;
                texts << cells.join(QLatin1Char('|'));
            }
        return texts;
    }


    // ---- turnover, goods card, goods on objects

    // A goods item with an opening balance of the period on warehouse 1 (in a
    // group of its own, so the stock cases above do not see it) and an issue.
    void openingBalanceFixture()
    {
        // Several turnover cases call this on the shared database, so the first call inserts the
        // rows and later calls return at once once opening balance 9001 exists.
        if (m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM OSTATOK WHERE ID = 9001")).toInt() > 0)
            return;
        // Group 63 hangs off the root, not off group 60, so adding the washers leaves the figures
        // of the fixture's own goods unchanged.
        m_db->exec(QStringLiteral("INSERT INTO TOVARGR (ID, PARENT_ID, NAME) VALUES (63, 0, '%1')").arg(Washers));
        m_db->exec(QStringLiteral("INSERT INTO TOVAR (ID, KOD, ARTIKUL, KRNAME, NAME, GR_ID, DEF_EDIZM_ID, CENA_UCH) "
                                  "VALUES (63, 63, 'A-63', 'К63', '%1', 63, 1, 10)")
                       .arg(Washer));
        // Seven washers worth 70.00, that is 10.00 each, open period 1 on warehouse 1 at place 1.
        m_db->exec(QStringLiteral("INSERT INTO OSTATOK (ID, RPERIOD_ID, SKLAD_ID, SLOCAT_ID, ELEMENT_ID, EDIZM_ID, KOLVO, SUMMA) "
                                  "VALUES (9001, 1, 1, 1, 63, 1, 7, 70.00)"));
        document(107, 3, 5, 1, QStringLiteral("NULL"), -1, 2); // washers to object 2
        // Issuing 2 washers for 20.00 leaves a closing balance of 5 worth 50.00, as
        // turnoverBalances expects.
        line(107, 63, "2", "20.00");
    }

    TurnoverReportInput turnoverInput(int sklad = 1) const
    {
        TurnoverReportInput input;
        input.periodId = 1;
        input.periodDate1 = m_day1;
        // The period ends at the DATE_2 stored in RPERIOD, so document 106 on day 30 falls inside
        // it.
        input.periodDate2 = m_db->scalar(QStringLiteral("SELECT DATE_2 FROM RPERIOD WHERE ID = 1")).toDate();
        input.skladId = sklad;
        return input;
    }

    // The turnover rows summed per goods name: opening, in, out, closing.
    struct Turnover
    {
        // Each member is built from one pair of columns: K_ holds the quantity and S_ the sum,
        // with _O for opening, _P for in, _R for out and _N for closing.
        Amount opening, in, out, closing;
        bool operator==(const Turnover &) const = default;
    };
    // Adds up the rows' turnover per TOVAR_NAME, so a goods item split over warehouses, suppliers
    // or documents sums back to one entry; null sums count as 0.
    static QMap<QString, Turnover> turnoverByGoods(const Result &result)
    {
        QMap<QString, Turnover> byGoods;
        for (const QVariantMap &r : result.records) {
            Turnover &t = byGoods[r.value("TOVAR_NAME").toString()];
            auto add = [&r](Amount &a, const char *k, const char *s) {
                // Quantity and sum are rounded separately through amount(), each time with the
                // other part set to 0.
                a.qty += amount(number(r.value(k)), 0).qty;
                a.sum += amount(0, number(r.value(s))).sum;
            };
            add(t.opening, "K_O", "S_O");
            add(t.in, "K_P", "S_P");
            add(t.out, "K_R", "S_R");
            add(t.closing, "K_N", "S_N");
        }
        return byGoods;
    }

private slots:
    // The statements only read, so every case shares one database.
    void initTestCase()
    {
        // Registered once, before any template is rendered.
        registerCommonReportFunctions();
        // A copy of the sample database. The fixture below adds groups 60 and 61, goods 60 to 62,
        // documents 100 to 106 and warehouse 70.
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample);
        // Read before any document is inserted; the document() helper dates its rows from the same
        // DATE_1.
        m_day1 = m_db->scalar(QStringLiteral("SELECT DATE_1 FROM RPERIOD WHERE ID = 1")).toDate();
        m_db->exec(QStringLiteral("INSERT INTO TOVARGR (ID, PARENT_ID, NAME) VALUES (60, 0, '%1')").arg(Group));
        m_db->exec(QStringLiteral("INSERT INTO TOVARGR (ID, PARENT_ID, NAME) VALUES (61, 60, '%1')").arg(SubGroup));
        // After the default unit come the accounting price CENA_UCH, sales prices 1 and 3, and the
        // coefficients KOEF1 and KOEF2 of the two additional units. %1 fills both the id and the
        // code.
        const QString goods = QStringLiteral(
            "INSERT INTO TOVAR (ID, KOD, ARTIKUL, KRNAME, NAME, GR_ID, DEF_EDIZM_ID, CENA_UCH, PROD_CENA1, PROD_CENA3, "
            "KOEF1, KOEF2) VALUES (%1, %1, 'A-%1', 'К%1', '%2', %3, 1, %4, %5, %6, %7, %8)");
        // Bolts: accounting price 6.00, sales prices 9.00 and 11.00, KOEF1 10 and KOEF2 0. The
        // name's apostrophes are doubled to form a valid SQL literal.
        m_db->exec(goods.arg(60).arg(QString(Bolt).replace("'", "''")).arg(60).arg("6.00", "9.00", "11.00", "10", "0"));
        // Nuts in group 60 have KOEF1 2 and KOEF2 4, which stockAdditionalUnits uses.
        m_db->exec(goods.arg(61).arg(Nut).arg(60).arg("2.00", "4.00", "5.00", "2", "4"));
        // Screws are the only goods of subgroup 61.
        m_db->exec(goods.arg(62).arg(Screw).arg(61).arg("20.00", "30.00", "35.00", "1", "1"));
        const QString none = QStringLiteral("NULL");
        document(100, 1, 1, 1, none, 1, -1); // receipt from supplier 1
        // Bolts come in at 5.00 each, and the screws on the next line at 25.00; these prices set
        // the average costs the cases expect.
        line(100, 60, "10", "50.00");
        line(100, 62, "4", "100.00");
        document(101, 1, 1, 1, none, 2, -1); // receipt from supplier 2
        line(101, 61, "20", "60.00");
        document(102, 2, 2, 1, none, 1, -1); // part of the bolts back to supplier 1
        line(102, 60, "2", "10.00");
        document(103, 3, 3, 1, none, -1, 1); // issue to object 1
        line(103, 60, "3", "15.00");
        line(103, 61, "5", "15.00");
        document(104, 4, 4, 1, none, -1, 1); // one nut back from the object
        line(104, 61, "1", "3.00");
        document(105, 5, 4, 1, "2", -1, -1); // transfer to warehouse 2
        // The target warehouse appears twice: as SKLADKOR_ID on the document and as SLOCATKOR_ID
        // on its line.
        line(105, 62, "1", "25.00", "2");
        document(106, 3, 30, 1, none, -1, 2); // an issue after the reports' dates
        line(106, 61, "2", "6.00");
        // A warehouse that never held anything.
        m_db->exec(QStringLiteral("INSERT INTO SLOCAT (ID, LID, NAME, PARENT_ID, LEVELI, SLUG, SKLADFLAG) "
                                  "VALUES (70, 70, 'Склад пустой', 0, 1, '1', 'T')"));
    }
    void cleanupTestCase() { m_db.reset(); }

    void stockOfTheFixture_data()
    {
        QTest::addColumn<int>("sklad");
        QTest::addColumn<bool>("places");
        QTest::addColumn<int>("rows");
        QTest::addColumn<Amount>("group");
        QTest::addColumn<Amount>("subGroup");
        // Bolts 10 - 2 - 3 = 5 (25.00), nuts 20 - 5 + 1 = 16 (48.00), screws 4 - 1 = 3 (75.00) on warehouse 1;
        // the transferred screw on warehouse 2.
        QTest::newRow("warehouse 1") << 1 << false << 3 << amount(21, 73) << amount(3, 75);
        // Warehouse 2 holds only the transferred screw, so group 60 is empty there and one row is
        // expected.
        QTest::newRow("warehouse 2") << 2 << false << 1 << Amount{} << amount(1, 25);
        // Merged over warehouses, the screws form one row of 3 + 1 = 4 worth 100.00. Listed by
        // place, they split into two rows, hence 4 rows in the next case.
        QTest::newRow("all warehouses, places merged") << -2 << false << 3 << amount(21, 73) << amount(4, 100);
        QTest::newRow("all warehouses by place") << -2 << true << 4 << amount(21, 73) << amount(4, 100);
    }
    void stockOfTheFixture()
    {
        QFETCH(int, sklad);
        QFETCH(bool, places);
        QFETCH(int, rows);
        QFETCH(Amount, group);
        QFETCH(Amount, subGroup);
        StockReportInput input = stockInput(sklad);
        input.useSlocat = places;
        const ReportStatement statement = stockReportStatement(input);
        // The date must be bound as a parameter rather than written into the text, so the year of
        // input.date may not appear in the SQL.
        QVERIFY(!statement.sql.contains(input.date.toString(QStringLiteral("yyyy"))));
        const Result result = run(statement);
        QCOMPARE(result.rows, rows);
        QCOMPARE(result.byGroup.value(Group), group);
        QCOMPARE(result.byGroup.value(SubGroup), subGroup);
        // The goods condition limits the rows to groups 60 and 61, so those two groups make up the
        // whole total.
        QCOMPARE(result.total, (Amount{group.qty + subGroup.qty, group.sum + subGroup.sum}));
        // Per-goods figures are checked on warehouse 1 only, the one warehouse that holds all
        // three goods.
        if (sklad == 1) {
            QCOMPARE(result.byGoods.value(Bolt), amount(5, 25));
            QCOMPARE(result.byGoods.value(Nut), amount(16, 48));
            // The average cost of the row.
            QCOMPARE(number(result.records.first().value("CENA")), 5.0); // bolts come first by name
        }
        // A place name comes only with useSlocat; without it, places are merged and the column is
        // null.
        for (const QVariantMap &record : result.records)
            QCOMPARE(record.value("SLOCAT_NAME").isNull(), !places);
    }

    // The report holds everything on hand: its totals are those of the stock
    // procedure for the same warehouse and date, for all goods.
    void stockEqualsTheStockProcedure_data()
    {
        QTest::addColumn<int>("sklad");
        QTest::addColumn<int>("days");
        QTest::newRow("warehouse 1, day 10") << 1 << 10;
        QTest::newRow("warehouse 2, day 10") << 2 << 10;
        QTest::newRow("all, end of the period") << -2 << 364;
        QTest::newRow("warehouse 1, day 2") << 1 << 2;
    }
    void stockEqualsTheStockProcedure()
    {
        QFETCH(int, sklad);
        QFETCH(int, days);
        StockReportInput input = stockInput(sklad);
        input.date = m_day1.addDays(days);
        // Clearing the goods condition counts the sample's own goods along with the fixture's, so
        // the totals must match the procedure over everything on hand.
        input.goods = {};
        input.useSlocat = true;
        const Result result = run(stockReportStatement(input));
        QSqlQuery query(m_db->db());
        // The same warehouse value as the report, -2 included, is passed to P_NALICHD together
        // with the date.
        query.prepare(QStringLiteral("SELECT SUM(KOLVO), SUM(SUMMA), COUNT(*) FROM P_NALICHD(?, ?)"));
        query.addBindValue(input.date);
        query.addBindValue(sklad);
        QVERIFY(query.exec() && query.next());
        // A non-empty procedure result keeps the comparison from passing on two zeros.
        QVERIFY(query.value(2).toInt() > 0);
        QCOMPARE(result.total, amount(query.value(0).toDouble(), query.value(1).toDouble()));
        QVERIFY(result.rows > 0);
    }

    void stockPrices_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("rm");
        QTest::addColumn<QVariant>("boltPrice");
        QTest::addColumn<QVariant>("boltSum");
        // The price item chooses the price: 1 is average cost, 2 is the accounting price, and k +
        // 2 is sales price k, up to item 10 for sales price 8. With 5 bolts, each sum is five
        // times the price, e.g. 9.00 × 5 = 45.00.
        QTest::newRow("average cost") << 1 << 0 << QVariant(5.0) << QVariant(25.0);
        // A non-zero rm hides the cost-based prices and sums, while sales prices stay visible to
        // every workplace kind.
        QTest::newRow("average cost, no costs shown") << 1 << 1 << QVariant() << QVariant();
        QTest::newRow("accounting price") << 2 << 0 << QVariant(6.0) << QVariant(30.0);
        QTest::newRow("accounting price, no costs shown") << 2 << 2 << QVariant() << QVariant();
        QTest::newRow("sales price 1") << 3 << 0 << QVariant(9.0) << QVariant(45.0);
        QTest::newRow("sales price 1 for everyone") << 3 << 1 << QVariant(9.0) << QVariant(45.0);
        QTest::newRow("sales price 3") << 5 << 1 << QVariant(11.0) << QVariant(55.0);
        // The bolts have no sales price 8, so both price and sum come back null.
        QTest::newRow("sales price 8, none set") << 10 << 0 << QVariant() << QVariant();
    }
    void stockPrices()
    {
        QFETCH(int, item);
        QFETCH(int, rm);
        QFETCH(QVariant, boltPrice);
        QFETCH(QVariant, boltSum);
        const ReportStatement statement = stockReportStatement(stockInput(1, item, rm));
        // The RM parameter is bound only for the cost-based items 1 and 2.
        QCOMPARE(statement.params.contains(QStringLiteral("RM")), item <= 2);
        const Result result = run(statement);
        // The three fixture goods on warehouse 1, with the bolts first.
        QCOMPARE(result.rows, 3);
        const QVariantMap &bolt = result.records.first();
        QCOMPARE(bolt.value("TOVAR_NAME").toString(), Bolt);
        QCOMPARE(bolt.value("CENA").isNull(), boltPrice.isNull());
        QCOMPARE(bolt.value("SUMMA").isNull(), boltSum.isNull());
        if (!boltPrice.isNull()) {
            QCOMPARE(number(bolt.value("CENA")), boltPrice.toDouble());
            QCOMPARE(number(bolt.value("SUMMA")), boltSum.toDouble());
        }
        // With costs hidden, every row's sum is null, not just the bolts'.
        if (item <= 2 && rm != 0)
            QCOMPARE(result.nullSums, result.rows);
        const QVariantMap variables = stockReportVariables(stockInput(1, item, rm), {});
        // The price heading is the item's entry in stockPriceItems(), which is indexed from 0
        // while items start at 1.
        QCOMPARE(variables.value("CENASUMMA_TEXT").toString(), stockPriceItems().at(item - 1));
    }

    // The seller's stock report prices by the warehouse's sale kind, whatever
    // the workplace kind, and names the kind above the price column.
    void sellerStockPrices_data()
    {
        QTest::addColumn<int>("saleKind");
        QTest::addColumn<QVariant>("boltPrice");
        QTest::newRow("sales price 1") << 1 << QVariant(9.0);
        QTest::newRow("sales price 3") << 3 << QVariant(11.0);
        QTest::newRow("sales price 8, none set") << 8 << QVariant();
        // With no sale kind (-1) or with kind 0, the price is 0.0, a number rather than null.
        QTest::newRow("no sale kind") << -1 << QVariant(0.0);
        QTest::newRow("sale kind 0") << 0 << QVariant(0.0);
    }
    void sellerStockPrices()
    {
        QFETCH(int, saleKind);
        QFETCH(QVariant, boltPrice);
        // In the manager's report, item 1 with rm 2 would hide the costs. A set sale kind makes
        // the price follow that kind instead, and no RM parameter is bound.
        StockReportInput input = stockInput(1, 1, 2);
        input.saleKind = saleKind;
        const ReportStatement statement = stockReportStatement(input);
        QVERIFY(!statement.params.contains(QStringLiteral("RM")));
        const Result result = run(statement);
        QCOMPARE(result.rows, 3);
        const QVariantMap &bolt = result.records.first();
        QCOMPARE(bolt.value("TOVAR_NAME").toString(), Bolt);
        QCOMPARE(bolt.value("CENA").isNull(), boltPrice.isNull());
        if (!boltPrice.isNull()) {
            QCOMPARE(number(bolt.value("CENA")), boltPrice.toDouble());
            // The bolts on warehouse 1 are 5 pieces, so sales price 1 gives 9.00 × 5 = 45.00.
            QCOMPARE(number(bolt.value("SUMMA")), boltPrice.toDouble() * 5);
        }
        StockReportTexts texts;
        texts.saleKindName = QStringLiteral("Розница");
        // The heading is the sale kind's name taken from texts, not an entry of stockPriceItems().
        QCOMPARE(stockReportVariables(input, texts).value("CENASUMMA_TEXT").toString(), texts.saleKindName);
    }

    // Quantities in the additional units; a coefficient of 0 to divide by
    // gives no quantity instead of a failed report.
    void stockAdditionalUnits()
    {
        StockReportInput input = stockInput(1);
        // The figures show that koef1Oper 1 multiplies by KOEF1 and koef2Oper 2 divides by KOEF2:
        // 5 bolts × 10 = 50, and 16 nuts / 4 = 4.
        input.koef1Oper = 1;
        input.koef2Oper = 2;
        Result result = run(stockReportStatement(input));
        QCOMPARE(number(result.records.at(0).value("KOLVO_EDIZM1")), 50.0); // 5 bolts * 10
        // The bolts' KOEF2 is 0, so dividing by it gives null instead of a database error.
        QVERIFY(result.records.at(0).value("KOLVO_EDIZM2").isNull());         // 5 / 0
        QCOMPARE(number(result.records.at(1).value("KOLVO_EDIZM2")), 4.0);  // 16 nuts / 4
        // With the operations swapped: 5 bolts / 10 = 0.5, 5 × KOEF2 0 = 0, and 16 nuts / 2 = 8.
        input.koef1Oper = 2;
        input.koef2Oper = 1;
        result = run(stockReportStatement(input));
        QCOMPARE(number(result.records.at(0).value("KOLVO_EDIZM1")), 0.5);
        QCOMPARE(number(result.records.at(0).value("KOLVO_EDIZM2")), 0.0);
        QCOMPARE(number(result.records.at(1).value("KOLVO_EDIZM1")), 8.0);
    }

    void stockRefusesWhatItCannotBuild()
    {
        // Price items outside 1 to 10 are refused before any SQL is built.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, stockReportStatement(stockInput(1, 0)));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, stockReportStatement(stockInput(1, 11)));
        StockReportInput input = stockInput(1);
        // A goods condition that carries a parameter named sklad_id is refused as well.
        input.goods.params.insert(QStringLiteral("sklad_id"), 5);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, stockReportStatement(input));
    }

    void movements_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<bool>("withReturns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<Amount>("group");
        QTest::addColumn<Amount>("subGroup");
        const int receipts = int(MovementReport::Receipts), issues = int(MovementReport::Issues),
                  transfers = int(MovementReport::Transfers);
        // Receipts: bolts 10 (50.00) less 2 returned (10.00), nuts 20 (60.00), screws 4 (100.00).
        QTest::newRow("receipts with returns") << receipts << true << 3 << amount(28, 100) << amount(4, 100);
        // With returns, group 60's receipts are bolts 10 - 2 = 8 (40.00) plus nuts 20 (60.00),
        // giving 28 (100.00). Without returns, the returned 2 (10.00) is not subtracted, giving 30
        // (110.00).
        QTest::newRow("receipts without returns") << receipts << false << 3 << amount(30, 110) << amount(4, 100);
        // Issues: bolts 3 (15.00), nuts 5 (15.00) less 1 back (3.00); the later issue is out of the period.
        QTest::newRow("issues with returns") << issues << true << 2 << amount(7, 27) << Amount{};
        // With returns, the nut back from the object takes off 1 (3.00): bolts 3 (15.00) plus nuts
        // 4 (12.00) give 7 (27.00). Without returns, 3 + 5 give 8 (30.00).
        QTest::newRow("issues without returns") << issues << false << 2 << amount(8, 30) << Amount{};
        // The fixture has no return of a transfer, so both rows see the single screw worth 25.00.
        QTest::newRow("transfers") << transfers << true << 1 << Amount{} << amount(1, 25);
        QTest::newRow("transfers without returns") << transfers << false << 1 << Amount{} << amount(1, 25);
    }
    void movements()
    {
        QFETCH(int, report);
        QFETCH(bool, withReturns);
        QFETCH(int, rows);
        QFETCH(Amount, group);
        QFETCH(Amount, subGroup);
        // Each row is checked both ungrouped and grouped. Grouping adds a column but may not
        // change the rows or the totals.
        for (const bool grouped : {false, true}) {
            const MovementReportInput input = movementInput(MovementReport(report), withReturns, grouped);
            const ReportStatement statement = movementReportStatement(input);
            const Result result = run(statement);
            QCOMPARE(result.rows, rows);
            QCOMPARE(result.byGroup.value(Group), group);
            QCOMPARE(result.byGroup.value(SubGroup), subGroup);
            QCOMPARE(result.total, (Amount{group.qty + subGroup.qty, group.sum + subGroup.sum}));
            const QString field = movementGroupField(MovementReport(report));
            // The column named by movementGroupField() is present only when the rows are grouped.
            QCOMPARE(result.records.first().contains(field), grouped);
            // Another warehouse has none of it.
            MovementReportInput other = input;
            // The transfer is a document of warehouse 1, so warehouse 2 has no rows even in the
            // transfers report.
            other.skladId = 2;
            QCOMPARE(run(movementReportStatement(other)).rows, 0);
        }
    }

    // Grouped by supplier, the rows come supplier by supplier (by name), and
    // one chosen supplier keeps only its own.
    void receiptsBySupplier()
    {
        MovementReportInput input = movementInput(MovementReport::Receipts, true, true);
        Result result = run(movementReportStatement(input));
        QStringList order;
        for (const QVariantMap &record : result.records)
            order << QStringLiteral("%1:%2").arg(record.value("POSTAV_ID").toInt()).arg(record.value("TOVAR_NAME").toString());
        // "ИП Смирнов" before "ООО «Оптторг»"; within a supplier by group path, then name.
        QCOMPARE(order, (QStringList{"2:" + Nut, "1:" + Bolt, "1:" + Screw}));
        // Supplier 2 delivered only the 20 nuts, worth 60.00.
        input.filterId = 2;
        result = run(movementReportStatement(input));
        QCOMPARE(result.rows, 1);
        QCOMPARE(result.total, amount(20, 60));
        // Supplier 1, ungrouped: bolts 10 - 2 = 8 (40.00) plus 4 screws (100.00) give 12 (140.00).
        input.filterId = 1;
        input.grouped = false;
        result = run(movementReportStatement(input));
        QCOMPARE(result.total, amount(12, 140));
    }

    void issuesAndTransfersByTheirTarget()
    {
        // Object 1 received bolts 3 (15.00) and nuts 5 - 1 = 4 (12.00), which make the 7 (27.00)
        // checked below.
        MovementReportInput input = movementInput(MovementReport::Issues, true, true);
        input.filterId = 1;
        Result result = run(movementReportStatement(input));
        QCOMPARE(result.total, amount(7, 27));
        for (const QVariantMap &record : result.records) {
            QCOMPARE(record.value("OBEKT_ID").toInt(), 1);
            QCOMPARE(record.value("OBEKT_NAME").toString(), QStringLiteral("Офис на Садовой"));
            // Each row carries object 1's name and MOL_FIO from the sample database.
            QCOMPARE(record.value("MOL_FIO").toString(), QStringLiteral("Иванов И. И."));
        }
        // Object 2's only fixture issue falls on day 30, outside the period, and washers issued to
        // it would fail the goods condition, so no rows are expected.
        input.filterId = 2;
        QCOMPARE(run(movementReportStatement(input)).rows, 0);

        input = movementInput(MovementReport::Transfers, true, true);
        // The transfer's target, warehouse 2, is named from the sample database.
        input.filterId = 2;
        result = run(movementReportStatement(input));
        QCOMPARE(result.rows, 1);
        QCOMPARE(result.records.first().value("SKLADKOR_NAME").toString(), QStringLiteral("Склад магазина"));
    }

    // A user whose workplace kind is not 0 gets the quantities but no sums.
    void movementSumsHiddenFromOtherWorkplaces_data()
    {
        QTest::addColumn<int>("report");
        QTest::newRow("receipts") << int(MovementReport::Receipts);
        QTest::newRow("issues") << int(MovementReport::Issues);
        QTest::newRow("transfers") << int(MovementReport::Transfers);
    }
    void movementSumsHiddenFromOtherWorkplaces()
    {
        QFETCH(int, report);
        MovementReportInput input = movementInput(MovementReport(report));
        const Result shown = run(movementReportStatement(input));
        // rm 1 stands for a workplace kind other than 0.
        input.rm = 1;
        const Result hidden = run(movementReportStatement(input));
        QCOMPARE(hidden.rows, shown.rows);
        // Every row's SUMMA is null, yet the row count and the total quantity match the run with
        // sums shown.
        QCOMPARE(hidden.nullSums, hidden.rows);
        QCOMPARE(hidden.total.qty, shown.total.qty);
    }

    // Without a goods condition the reports hold every line of the period:
    // their totals are the plain sums of the lines.
    void movementTotalsOfAllGoods_data() { movementSumsHiddenFromOtherWorkplaces_data(); }
    void movementTotalsOfAllGoods()
    {
        QFETCH(int, report);
        MovementReportInput input = movementInput(MovementReport(report));
        // With the goods condition cleared, all warehouses and the whole period, the report covers
        // every line of these kinds in the database.
        input.goods = {};
        input.skladId = -2;
        input.date2 = m_db->scalar(QStringLiteral("SELECT DATE_2 FROM RPERIOD WHERE ID = 1")).toDate();
        const Result result = run(movementReportStatement(input));
        const Result fixture = run(movementReportStatement(movementInput(MovementReport(report))));
        // Indexed by the report's enum value: receipts take kinds 1 and 2, issues 3 and 4,
        // transfers 5 and 6. at() therefore needs the values 0, 1 and 2.
        const QString kinds = QStringList{"1,2", "3,4", "5,6"}.at(report);
        // Each line is weighted by its kind's OPER. For issues and transfers the products are also
        // negated, and the report's totals must equal the result.
        const QString sign = report == 0 ? QString() : QStringLiteral("-");
        QSqlQuery query(m_db->db());
        QVERIFY(query.exec(QStringLiteral("SELECT SUM(%1M.KOLVO*K.OPER), SUM(%1M.SUMMA*K.OPER) FROM MOVES M "
                                          "JOIN DOCS D ON D.ID = M.DOC_ID JOIN KINDDOC K ON K.ID = D.KINDDOC_ID "
                                          "WHERE D.KINDDOC_ID IN (%2)")
                               .arg(sign, kinds)));
        QVERIFY(query.next());
        QCOMPARE(result.total, amount(query.value(0).toDouble(), query.value(1).toDouble()));
        // The run over the whole database contains at least the fixture's rows.
        QVERIFY(result.rows >= fixture.rows);
    }

    // A word of the goods panel with an apostrophe is a bound value.
    void goodsConditionWithAnApostrophe()
    {
        // The pattern is bound as WORD1. Only the bolts' name has М6 between apostrophes; the
        // nuts' name has М6 without them. UPPER leaves the name's М6 as it is, since it is already
        // upper case.
        const GoodsCondition word{QStringLiteral("AND UPPER(T.NAME) LIKE :WORD1"), {{QStringLiteral("WORD1"), QStringLiteral("%'М6'%")}}};
        StockReportInput stock = stockInput(1);
        stock.goods = word;
        const ReportStatement stockStatement = stockReportStatement(stock);
        // The quoted word must not appear in the SQL text.
        QVERIFY(!stockStatement.sql.contains(QStringLiteral("'М6'")));
        Result result = run(stockStatement);
        QCOMPARE(result.rows, 1);
        QCOMPARE(result.records.first().value("TOVAR_NAME").toString(), Bolt);
        MovementReportInput receipts = movementInput(MovementReport::Receipts);
        receipts.goods = word;
        result = run(movementReportStatement(receipts));
        QCOMPARE(result.rows, 1);
        // Bolts received: 10 less 2 returned, giving 8 worth 40.00.
        QCOMPARE(result.total, amount(8, 40));
    }

    void movementVariables_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<QString>("filterVariable");
        QTest::addColumn<QString>("groupedText");
        QTest::addColumn<QString>("templateFile");
        QTest::newRow("receipts") << int(MovementReport::Receipts) << "POSTAV_TEXT" << "С группировкой по поставщикам" << "RepPrihod.fr3";
        QTest::newRow("issues") << int(MovementReport::Issues) << "OBEKT_TEXT" << "С группировкой по объектам" << "RepRashod.fr3";
        QTest::newRow("transfers") << int(MovementReport::Transfers) << "SKLADKOR_TEXT" << "С группировкой по складам-назначению" << "RepPerem.fr3";
    }
    void movementVariables()
    {
        QFETCH(int, report);
        QFETCH(QString, filterVariable);
        QFETCH(QString, groupedText);
        QFETCH(QString, templateFile);
        QCOMPARE(movementReportTemplate(MovementReport(report)), templateFile);
        MovementReportInput input = movementInput(MovementReport(report), true, true);
        // The third text becomes SKLAD_NAME and the fifth becomes the report's filter variable;
        // the apostrophes in the warehouse text must pass through unchanged.
        const MovementReportTexts texts{"Орг", "руб.", "Склад 'А'", "<Все товары>", "Выбранный"};
        QVariantMap variables = movementReportVariables(input, texts);
        // GROUPED is the text "True" or "False", not a bool.
        QCOMPARE(variables.value("GROUPED").toString(), QStringLiteral("True"));
        QCOMPARE(variables.value("GROUPED_TEXT").toString(), groupedText);
        QCOMPARE(variables.value(filterVariable).toString(), QStringLiteral("Выбранный"));
        QCOMPARE(variables.value("SKLAD_NAME").toString(), QStringLiteral("Склад 'А'"));
        // Both dates come in dd.MM.yyyy form.
        QCOMPARE(variables.value("Date_1").toString(), m_day1.toString("dd.MM.yyyy"));
        QCOMPARE(variables.value("Date_2").toString(), m_day1.addDays(10).toString("dd.MM.yyyy"));
        input.grouped = false;
        variables = movementReportVariables(input, texts);
        QCOMPARE(variables.value("GROUPED").toString(), QStringLiteral("False"));
        QCOMPARE(variables.value("GROUPED_TEXT").toString(), QStringLiteral("Без группировки"));
    }

    // Each movement template prints the rows, the group totals and the grand
    // total; grouped, a heading and a total per supplier, object or warehouse.
    void movementTemplatesPrint_data() { movementVariables_data(); }
    void movementTemplatesPrint()
    {
        QFETCH(int, report);
        QFETCH(QString, templateFile);
        for (const bool grouped : {false, true}) {
            const MovementReportInput input = movementInput(MovementReport(report), true, grouped);
            const ReportStatement statement = movementReportStatement(input);
            // The same statement is also run directly, giving the expected rows and totals.
            const Result expected = run(statement);
            // Both kinds of quote in the first text must print unchanged.
            const MovementReportTexts texts{"ООО \"Ромашка\" 'Юг'", "руб.", "Основной склад", "<Все товары>", "<Все>"};
            const RenderedReport rendered =
                render(templateFile, statement, movementReportVariables(input, texts),
                       [&](Report &r) { applyMovementOptions(r, input); });
            QVERIFY2(rendered.warnings.isEmpty(), qPrintable(rendered.warnings.join('\n')));
            // One MasterData band per statement row.
            QCOMPARE(dataRows(rendered), expected.rows);
            const QStringList page = rendered.pageTexts(0);
            QVERIFY(page.contains(QStringLiteral("ООО \"Ромашка\" 'Юг'")));
            QVERIFY(page.contains(grouped ? movementReportVariables(input, texts).value("GROUPED_TEXT").toString()
                                          : QStringLiteral("Без группировки")));
            // One goods-group total per goods group, within each second group.
            const QString field = movementGroupField(MovementReport(report));
            // Counts runs of equal keys over the ordered records. Each change of the second-group
            // value (when grouped) or of FULLPATH starts a new goods-group footer, so ungrouped
            // receipts give two footers, one per group path.
            QStringList groups;
            for (const QVariantMap &record : expected.records) {
                const QString key = (grouped ? record.value(field).toString() : QString()) + '/' + record.value("FULLPATH").toString();
                if (groups.isEmpty() || groups.last() != key)
                    groups << key;
            }
            QCOMPARE(rowTexts(rendered, QStringLiteral("GroupFooter2")).size(), groups.size());
            const QStringList summary = rowTexts(rendered, QStringLiteral("Summary1"));
            // The quantity total is printed as a whole number, using integer division since the
            // fixture's quantities are whole, and the sum with a decimal comma. Receipts with
            // returns give "Итого:|32|200,00", from 28 + 4 and 100.00 + 100.00.
            QCOMPARE(summary,
                     QStringList{QStringLiteral("Итого:|%1|%2")
                                     .arg(expected.total.qty / 1000)
                                     .arg(QString::number(expected.total.sum / 100.0, 'f', 2).replace('.', ','))});
            const QStringList secondTotals = rowTexts(rendered, QStringLiteral("GroupFooter1"));
            const QStringList secondHeads = rowTexts(rendered, QStringLiteral("GroupHeader2"));
            if (grouped) {
                QVERIFY(!secondTotals.isEmpty());
                // When grouped, each supplier, object or warehouse gets a heading and a total.
                QCOMPARE(secondHeads.size(), secondTotals.size());
            } else {
                QVERIFY(secondTotals.isEmpty());
                // When ungrouped, heading rows may still be rendered but must carry no text.
                QVERIFY(secondHeads.join(QString()).isEmpty());
            }
            // The table export holds the same total.
            const QString csv = QString::fromUtf8(ReportExport::csvBytes(rendered));
            // In the CSV the cells are separated by ';' and use a decimal point, so receipts with
            // returns end ";32.000;200.00".
            const QString totalLine = csv.split('\n').filter(QRegularExpression("^Итого:;")).value(0);
            QVERIFY2(totalLine.endsWith(QStringLiteral(";%1.000;%2").arg(expected.total.qty / 1000).arg(QString::number(expected.total.sum / 100.0, 'f', 2))),
                     qPrintable(csv));
        }
        // No sums at all for a user who may not see costs.
        MovementReportInput hidden = movementInput(MovementReport(report));
        hidden.rm = 1;
        const RenderedReport withoutCosts =
            render(templateFile, movementReportStatement(hidden), movementReportVariables(hidden, {}),
                   [&](Report &r) { applyMovementOptions(r, hidden); });
        const Result expected = run(movementReportStatement(hidden));
        // With costs hidden, only the quantity is totalled.
        QCOMPARE(rowTexts(withoutCosts, QStringLiteral("Summary1")),
                 QStringList{QStringLiteral("Итого:|%1").arg(expected.total.qty / 1000)});
        // Every data row must have exactly 6 cells once the sum column is gone.
        for (const RenderedRow &row : withoutCosts.rows)
            if (row.bandType == ReportBandType::MasterData)
                QCOMPARE(row.cells.size(), 6);
    }

    void stockTemplatePrints()
    {
        StockReportInput input = stockInput(1);
        input.useSlocat = true;
        const ReportStatement statement = stockReportStatement(input);
        const Result expected = run(statement);
        // The fifth and sixth texts are the names of the additional units, printed in the
        // ChildDopKol band.
        StockReportTexts texts{"Орг", "руб.", "Основной склад", "<Все товары>", "упак.", "кор.", true};
        const RenderedReport rendered = render(QStringLiteral("RepNalich.fr3"), statement, stockReportVariables(input, texts),
                                               [&](Report &r) { applyStockOptions(r, input, true); });
        QVERIFY2(rendered.warnings.isEmpty(), qPrintable(rendered.warnings.join('\n')));
        QCOMPARE(dataRows(rendered), expected.rows);
        // One goods-group footer for group 60 and one for subgroup 61.
        QCOMPARE(rowTexts(rendered, QStringLiteral("GroupFooter2")).size(), 2);
        // The first row is the bolts': 50 in the first unit, which is 5 × KOEF1 10, and 0 in the
        // second.
        QCOMPARE(rowTexts(rendered, QStringLiteral("ChildDopKol")).first(), QStringLiteral("упак.:|50|кор.:|0"));
        const QString page = rendered.pageTexts(0).join('\n');
        QVERIFY(page.contains(QStringLiteral("Цены: Реальная сумма, средняя цена")));
        QVERIFY(page.contains(Bolt));
        const QString csv = QString::fromUtf8(ReportExport::csvBytes(rendered));
        const QString totalLine = csv.split('\n').filter(QRegularExpression("^Итого:;")).value(0);
        // Warehouse 1 holds 21 + 3 = 24 pieces worth 73.00 + 75.00 = 148.00.
        QVERIFY2(totalLine.contains(QStringLiteral(";24.000;")) && totalLine.endsWith(QStringLiteral(";148.00")), qPrintable(csv));

        // A user who does not see costs: quantities, but no price, sum or sum total.
        StockReportInput hidden = input;
        hidden.rm = 1;
        const RenderedReport withoutCosts = render(QStringLiteral("RepNalich.fr3"), stockReportStatement(hidden),
                                                   stockReportVariables(hidden, texts),
                                                   [&](Report &r) { applyStockOptions(r, hidden, false); });
        QCOMPARE(rowTexts(withoutCosts, QStringLiteral("Summary1")), QStringList{QStringLiteral("Итого:|24")});
        QCOMPARE(dataRows(withoutCosts), expected.rows);
        QVERIFY(rowTexts(withoutCosts, QStringLiteral("ChildDopKol")).isEmpty());
        for (const RenderedRow &row : withoutCosts.rows)
            if (row.bandType == ReportBandType::MasterData)
                QCOMPARE(row.cells.size(), 7); // up to the quantity
        // The heading text of the sum columns is gone as well.
        QVERIFY(!withoutCosts.pageTexts(0).join(' ').contains(QStringLiteral("Сумма, ")));

        // The temporary directory and the PDF in it are removed when dir goes out of scope.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("stock.pdf"));
        ReportExport::toPdf(rendered, pdf);
        QVERIFY(QFileInfo(pdf).size() > 1000);
    }

    // No rows: the header and the zero total, no error.
    void emptyReportsPrintTheirHeader_data() { movementVariables_data(); }
    void emptyReportsPrintTheirHeader()
    {
        QFETCH(int, report);
        QFETCH(QString, templateFile);
        MovementReportInput input = movementInput(MovementReport(report));
        // The day before the period begins, so no document falls in the range.
        input.date1 = input.date2 = m_day1.addDays(-1);
        RenderedReport rendered = render(templateFile, movementReportStatement(input), movementReportVariables(input, {}));
        QCOMPARE(dataRows(rendered), 0);
        // The header alone fills one page, with the period printed as a single day.
        QCOMPARE(rendered.pages.size(), 1);
        QVERIFY(rendered.pageTexts(0).contains(QStringLiteral("за период с %1 по %1").arg(input.date1.toString("dd.MM.yyyy"))));

        StockReportInput stock = stockInput(1);
        stock.date = m_day1.addDays(-1);
        rendered = render(QStringLiteral("RepNalich.fr3"), stockReportStatement(stock), stockReportVariables(stock, {}));
        QCOMPARE(dataRows(rendered), 0);
        QVERIFY(rendered.pageTexts(0).contains(QStringLiteral("Наличие товаров на складе")));
    }
private:
    // ---- object and cost-centre cards

    CardReportInput cardInput(CardReport report, int id, int lastDay = 10, int rm = 0) const
    {
        // Builds the card of one object or cost centre from day 0 to lastDay; rm 1 hides the sums,
        // as in cardSumsHiddenFromOtherWorkplaces.
        CardReportInput input;
        input.report = report;
        input.itemId = id;
        input.date1 = m_day1;
        input.date2 = m_day1.addDays(lastDay);
        input.rm = rm;
        return input;
    }

    // Keeps only the rows for bolts, nuts and screws, dropping any sample lines on the same
    // object.
    static QList<QVariantMap> fixtureRows(const Result &result)
    {
        QList<QVariantMap> rows;
        for (const QVariantMap &record : result.records)
            if (QStringList{Bolt, Nut, Screw}.contains(record.value("TOVAR_NAME").toString()))
                rows << record;
        return rows;
    }

    // One line of a card as text, the object left out: the same line on
    // either card compares equal.
    static QString cardLine(const QVariantMap &record)
    {
        // Fields: goods id, ISO date, quantity to 3 places, sum to 2 places and the document
        // comment.
        return QStringList{record.value("ELEMENT_ID").toString(), record.value("DATEDOC").toDate().toString(Qt::ISODate),
                           QString::number(number(record.value("KOLVO")), 'f', 3),
                           QString::number(number(record.value("SUMMA")), 'f', 2), record.value("COMMENT").toString()}
            .join('|');
    }

private slots:
    // Issues count in, returns from the object count out; the period limits
    // the documents.
    void objectCardRowsAndSigns()
    {
        const Result card = run(cardReportStatement(cardInput(CardReport::Object, 1)));
        const QList<QVariantMap> rows = fixtureRows(card);
        QCOMPARE(rows.size(), 3);
        QStringList lines;
        for (const QVariantMap &row : rows) {
            // An object's own card leaves OBEKT_ID null; the cost-centre card fills it in.
            QVERIFY(row.value("OBEKT_ID").isNull());
            // section(1, 3) keeps the date, quantity and sum fields of cardLine.
            lines << row.value("TOVAR_NAME").toString() + ' ' + cardLine(row).section('|', 1, 3);
        }
        const QString day3 = m_day1.addDays(3).toString(Qt::ISODate);
        const QString day4 = m_day1.addDays(4).toString(Qt::ISODate);
        QCOMPARE(lines, (QStringList{Bolt + ' ' + day3 + "|3.000|15.00", Nut + ' ' + day3 + "|5.000|15.00",
                                     Nut + ' ' + day4 + "|-1.000|-3.00"}));
        // The return from the object counts as negative, so the nuts total 5 - 1 = 4 worth 12.00.
        QCOMPARE(card.byGoods.value(Nut), amount(4, 12));

        // The other object got its nuts after the period.
        QVERIFY(fixtureRows(run(cardReportStatement(cardInput(CardReport::Object, 2)))).isEmpty());
        // Up to day 30, document 106 falls inside the range: 2 nuts worth 6.00.
        const QList<QVariantMap> later = fixtureRows(run(cardReportStatement(cardInput(CardReport::Object, 2, 30))));
        QCOMPARE(later.size(), 1);
        QCOMPARE(amount(number(later.first().value("KOLVO")), number(later.first().value("SUMMA"))), amount(2, 6));
    }

    // A cost centre's card holds exactly the lines of its objects' cards.
    void costCentreCardIsItsObjectsCards_data()
    {
        QTest::addColumn<int>("centre");
        QTest::newRow("administration") << 1;
        QTest::newRow("sales floor") << 2;
    }
    void costCentreCardIsItsObjectsCards()
    {
        QFETCH(int, centre);
        // 400 days reach past every fixture document.
        const Result card = run(cardReportStatement(cardInput(CardReport::CostCentre, centre, 400)));
        QStringList centreLines, objectLines;
        for (const QVariantMap &record : card.records) {
            const int object = record.value("OBEKT_ID").toInt();
            // Every row's object must belong to this cost centre, and its name must match OBEKT.
            QCOMPARE(m_db->scalar(QStringLiteral("SELECT CENTRZAT_ID FROM OBEKT WHERE ID = %1").arg(object)).toInt(), centre);
            QCOMPARE(record.value("OBEKT_NAME").toString(),
                     m_db->scalar(QStringLiteral("SELECT NAME FROM OBEKT WHERE ID = %1").arg(object)).toString());
            // The object id is put in front because cardLine leaves it out.
            centreLines << QString::number(object) + '|' + cardLine(record);
        }
        QSqlQuery objects(m_db->db());
        QVERIFY(objects.exec(QStringLiteral("SELECT ID FROM OBEKT WHERE CENTRZAT_ID = %1").arg(centre)));
        // Object cards are taken over the same range for every object of the centre.
        while (objects.next())
            for (const QVariantMap &record :
                 run(cardReportStatement(cardInput(CardReport::Object, objects.value(0).toInt(), 400))).records)
                objectLines << objects.value(0).toString() + '|' + cardLine(record);
        QVERIFY(!centreLines.isEmpty());
        centreLines.sort();
        objectLines.sort();
        // Once sorted, the two lists must be equal, so the centre's card neither drops nor repeats
        // any object line.
        QCOMPARE(centreLines, objectLines);
    }

    void cardSumsHiddenFromOtherWorkplaces_data()
    {
        QTest::addColumn<int>("report");
        QTest::newRow("object") << int(CardReport::Object);
        QTest::newRow("cost centre") << int(CardReport::CostCentre);
    }
    void cardSumsHiddenFromOtherWorkplaces()
    {
        QFETCH(int, report);
        const Result shown = run(cardReportStatement(cardInput(CardReport(report), 1)));
        const Result hidden = run(cardReportStatement(cardInput(CardReport(report), 1, 10, 1)));
        QCOMPARE(hidden.rows, shown.rows);
        QCOMPARE(hidden.nullSums, hidden.rows);
        // With costs shown, no sum is null.
        QCOMPARE(shown.nullSums, 0);
        QCOMPARE(hidden.total.qty, shown.total.qty);
    }

    void cardOrderAndSortChoice()
    {
        CardReportInput input = cardInput(CardReport::Object, 1);
        for (int sort : {0, 1}) {
            // sortItem 0 orders by article and 1 by name, within each group path.
            input.sortItem = sort;
            const Result card = run(cardReportStatement(input));
            const QString key = sort == 0 ? QStringLiteral("TOVAR_ARTIKUL") : QStringLiteral("TOVAR_NAME");
            for (int i = 1; i < card.records.size(); ++i) {
                const QVariantMap &a = card.records.at(i - 1), &b = card.records.at(i);
                // Only neighbours in the same group path are compared; the order across groups is
                // not checked here.
                if (a.value("FULLPATH") == b.value("FULLPATH"))
                    QVERIFY(a.value(key).toString() <= b.value(key).toString());
            }
        }
        input.sortItem = 2;
        // sortItem 2 is refused.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, cardReportStatement(input));
    }

    void cardTemplatesPrint_data() { cardSumsHiddenFromOtherWorkplaces_data(); }
    void cardTemplatesPrint()
    {
        QFETCH(int, report);
        const CardReportInput input = cardInput(CardReport(report), 1);
        const ReportStatement statement = cardReportStatement(input);
        const Result expected = run(statement);
        // The fifth text is a date, and Date_n is the day after it.
        const CardReportTexts texts{"Орг", "руб.", QStringLiteral("Офис"), QStringLiteral("Иванов И. И."), m_day1.addDays(30)};
        const QVariantMap variables = cardReportVariables(input, texts);
        // The texts' date is day 30, so Date_n is day 31.
        QCOMPARE(variables.value("Date_n").toString(), m_day1.addDays(31).toString("dd.MM.yyyy"));
        const RenderedReport rendered = render(cardReportTemplate(input.report), statement, variables,
                                               [&](Report &r) { applyCardOptions(r, input); });
        QVERIFY2(rendered.warnings.isEmpty(), qPrintable(rendered.warnings.join('\n')));
        QCOMPARE(dataRows(rendered), expected.rows);
        const QStringList page = rendered.pageTexts(0);
        QVERIFY2(page.contains(input.report == CardReport::Object ? QStringLiteral("Объект: Офис, МОЛ: Иванов И. И.")
                                                                  : QStringLiteral("Центр затрат: Офис")),
                 qPrintable(page.join('\n')));
        // The cost-centre card also prints the names of its objects.
        if (input.report == CardReport::CostCentre)
            QVERIFY(page.contains(QStringLiteral("Офис на Садовой")));
        const QString csv = QString::fromUtf8(ReportExport::csvBytes(rendered));
        const QString totalLine = csv.split('\n').filter(QRegularExpression("^Итого:;")).value(0);
        // The CSV total line ends with the total sum, rebuilt from kopecks with two decimals.
        QVERIFY2(totalLine.endsWith(QStringLiteral(";%1").arg(QString::number(expected.total.sum / 100.0, 'f', 2))), qPrintable(csv));

        // Without costs: no sum column, no sum total.
        const CardReportInput hidden = cardInput(CardReport(report), 1, 10, 1);
        const RenderedReport withoutCosts = render(cardReportTemplate(hidden.report), cardReportStatement(hidden),
                                                   cardReportVariables(hidden, texts),
                                                   [&](Report &r) { applyCardOptions(r, hidden); });
        // A single summary row with two cells: the label and the quantity.
        QCOMPARE(rowTexts(withoutCosts, QStringLiteral("Summary1")).size(), 1);
        QCOMPARE(rowTexts(withoutCosts, QStringLiteral("Summary1")).first().count('|'), 1);
        QVERIFY(!withoutCosts.pageTexts(0).join(' ').contains(QStringLiteral("Сумма, ")));

        // No lines in the period: the header all the same.
        CardReportInput empty = input;
        // The day before the period begins, as in emptyReportsPrintTheirHeader.
        empty.date1 = empty.date2 = m_day1.addDays(-1);
        const RenderedReport nothing = render(cardReportTemplate(empty.report), cardReportStatement(empty),
                                              cardReportVariables(empty, texts));
        QCOMPARE(dataRows(nothing), 0);
        QCOMPARE(nothing.pages.size(), 1);
        QVERIFY(nothing.pageTexts(0).contains(QStringLiteral("за период с %1 по %1").arg(empty.date1.toString("dd.MM.yyyy"))));
    }
private:
    // ---- stock by warehouses

    StockBySkladInput bySkladInput(const QList<int> &sklads, int priceItem = 1, int rm = 0) const
    {
        StockBySkladInput input;
        // The same day 10 as stockInput, so each warehouse column can be compared with that
        // warehouse's stock report.
        input.date = m_day1.addDays(10);
        input.skladIds = sklads;
        input.priceItem = priceItem;
        input.rm = rm;
        input.goods = fixtureGoods();
        return input;
    }

    // Returns an open DataSet on the heap. The pivot and the rendering read from it, so callers
    // must keep it alive, as crossTableTemplatePrints does with its rows and columns.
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

    static Amount amountOf(const StockBySkladPivot::Amount &a)
    {
        // A missing sum, when costs are hidden, counts as 0.
        return amount(a.kolvo.toDouble(), a.summa ? a.summa->toDouble() : 0);
    }

    // The goods rows of the cross table by goods name, as the pivot keeps them.
    static QMap<QString, QString> keptRows(const DataSet &rows, const StockBySkladPivot &pivot)
    {
        // QMap sorts by goods name, so keys() come back in name order.
        QMap<QString, QString> kept;
        for (int row = 0; row < rows.rowCount(); ++row) {
            // rowKey asks for field values by name and builds the row's key from them; rows whose
            // key the pivot lacks are dropped.
            const QString key = StockBySkladPivot::rowKey([&](const QString &name) { return rows.valueAt(row, rows.field(name)); });
            if (pivot.hasRow(key))
                kept.insert(rows.valueAt(row, rows.field(QStringLiteral("TOVAR_NAME"))).toString(), key);
        }
        return kept;
    }

private slots:
    // Each warehouse's column is that warehouse's stock report; the totals add
    // the columns up; the empty warehouse has zeros.
    void crossTableCellsAndTotals()
    {
        // Warehouse 70 is included even though it holds nothing.
        const QList<int> sklads{1, 2, 70};
        const StockBySkladInput input = bySkladInput(sklads);
        StockBySkladPivot pivot;
        pivot.load(*open(stockBySkladCellsStatement(input)));
        const auto rows = open(stockBySkladRowsStatement(input));
        const QMap<QString, QString> kept = keptRows(*rows, pivot);
        // Name order sorts Болт, Винт, Гайка, which gives bolts, screws, nuts.
        QCOMPARE(kept.keys(), (QStringList{Bolt, Screw, Nut})); // by name
        QCOMPARE(pivot.rowCount(), 3);

        Amount total;
        QMap<int, Amount> byGroup;
        for (int sklad : sklads) {
            // Each column is checked against the single-warehouse stock report for the same date.
            const Result stock = run(stockReportStatement(stockInput(sklad)));
            Amount column;
            for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
                const Amount cell = amountOf(pivot.cell(it.value(), sklad));
                QCOMPARE(cell, stock.byGoods.value(it.key()));
                column.qty += cell.qty;
                column.sum += cell.sum;
            }
            // A warehouse's total cell is the sum of its goods cells.
            QCOMPARE(amountOf(pivot.totalCell(sklad)), column);
            total.qty += column.qty;
            total.sum += column.sum;
            // Group 60's cell holds only its own goods, not subgroup 61's, matching the stock
            // report's byGroup.
            QCOMPARE(amountOf(pivot.groupCell(60, sklad)), stock.byGroup.value(Group));
            QCOMPARE(amountOf(pivot.groupCell(61, sklad)), stock.byGroup.value(SubGroup));
        }
        QCOMPARE(amountOf(pivot.total()), total);
        // Warehouse 2 has no bolts.
        QCOMPARE(amountOf(pivot.cell(kept.value(Bolt), 2)), Amount{});
        QCOMPARE(amountOf(pivot.totalCell(70)), Amount{});
        // Bolts are only on warehouse 1, so their row total equals that single cell.
        QCOMPARE(amountOf(pivot.rowTotal(kept.value(Bolt))), amountOf(pivot.cell(kept.value(Bolt), 1)));
        const Amount screw1 = amountOf(pivot.cell(kept.value(Screw), 1)), screw2 = amountOf(pivot.cell(kept.value(Screw), 2));
        QVERIFY(screw2.qty > 0);
        QCOMPARE(amountOf(pivot.rowTotal(kept.value(Screw))), (Amount{screw1.qty + screw2.qty, screw1.sum + screw2.sum}));
        // Group 60's total over warehouses 1 and 2; warehouse 70 adds nothing.
        QCOMPARE(amountOf(pivot.groupTotal(60)), (Amount{amountOf(pivot.groupCell(60, 1)).qty + amountOf(pivot.groupCell(60, 2)).qty,
                                                      amountOf(pivot.groupCell(60, 1)).sum + amountOf(pivot.groupCell(60, 2)).sum}));

        // The template's names.
        QCOMPARE(pivot.value("Header", kept.value(Bolt), 60, 2, "Склад магазина")->toString(), QStringLiteral("Склад магазина"));
        // Header_F is the heading of the total column.
        QCOMPARE(pivot.value("Header_F", QString(), 0, 0, QString())->toString(), QStringLiteral("Всего"));
        QCOMPARE(number(*pivot.value("CellK", kept.value(Bolt), 60, 70, QString())), 0.0);
        // CellK_F is a row total: screws 3 + 1 = 4.
        QCOMPARE(number(*pivot.value("CellK_F", kept.value(Screw), 61, 0, QString())), double(screw1.qty + screw2.qty) / 1000);
        QCOMPARE(number(*pivot.value("CellS_ITG_F", QString(), 0, 0, QString())), double(total.sum) / 100);
        // cellk_grp, written in lower case, reads subgroup 61 on warehouse 2, which is the one
        // transferred screw.
        QCOMPARE(number(*pivot.value("cellk_grp", QString(), 61, 2, QString())), double(screw2.qty) / 1000);
        // A name the pivot does not supply gives no value.
        QVERIFY(!pivot.value("TOVAR_NAME", kept.value(Bolt), 60, 1, QString()));
    }

    // Goods held only on warehouses left unticked are not rows.
    void crossTableUncheckedWarehouses()
    {
        StockBySkladInput input = bySkladInput({2});
        StockBySkladPivot pivot;
        pivot.load(*open(stockBySkladCellsStatement(input)));
        // Warehouse 2 holds only the screw, so the bolts and nuts rows are dropped.
        QCOMPARE(keptRows(*open(stockBySkladRowsStatement(input)), pivot).keys(), QStringList{Screw});

        input.skladIds = {70};
        StockBySkladPivot empty;
        empty.load(*open(stockBySkladCellsStatement(input)));
        // The empty warehouse yields no cells, yet its column is still listed.
        QCOMPARE(empty.rowCount(), 0);
        QCOMPARE(open(stockBySkladColumnsStatement(input))->rowCount(), 1);

        // No warehouse: nothing is asked of the database.
        input.skladIds.clear();
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, stockBySkladRowsStatement(input));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, stockBySkladCellsStatement(input));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, stockBySkladColumnsStatement(input));

        // When the second argument matches the number of names, the text is "<все>"; when it is
        // larger, the names are joined with ", ".
        QCOMPARE(warehouseListText({"Основной склад", "Склад магазина"}, 2), QStringLiteral("<все>"));
        QCOMPARE(warehouseListText({"Основной склад", "Склад магазина"}, 3), QStringLiteral("Основной склад, Склад магазина"));
    }

    // Costs hidden from another workplace; sales prices shown to everyone.
    void crossTableSums()
    {
        StockBySkladPivot hidden;
        // Average cost (item 1) with rm 1 shows no sums, and the total has no sum at all.
        hidden.load(*open(stockBySkladCellsStatement(bySkladInput({1, 2}, 1, 1))));
        QVERIFY(!hidden.total().summa);
        QVERIFY(hidden.value("CellS_ITG", QString(), 0, 1, QString())->isNull());
        // Even the empty warehouse's sum total is null, not 0.
        QVERIFY(hidden.value("CellS_ITG", QString(), 0, 70, QString())->isNull());

        StockBySkladPivot sales;
        // Sales price 3 (item 5) stays visible with rm 1, and its total must equal the stock
        // report over all warehouses.
        sales.load(*open(stockBySkladCellsStatement(bySkladInput({1, 2}, 5, 1))));
        const Result stock = run(stockReportStatement(stockInput(-2, 5, 1)));
        QCOMPARE(amountOf(sales.total()), stock.total);
    }

    void crossTableTemplatePrints()
    {
        const StockBySkladInput input = bySkladInput({1, 2, 70});
        const auto rows = open(stockBySkladRowsStatement(input));
        const auto columns = open(stockBySkladColumnsStatement(input));
        StockBySkladPivot pivot;
        pivot.load(*open(stockBySkladCellsStatement(input)));
        Report report;
        report.loadFromFile(templatePath(QStringLiteral("RepNalichSk.fr3")));
        setReportVariables(report, stockBySkladVariables(input, {"Орг", "руб.", "<Все товары>", "<все>"}));
        // attach() binds the pivot, rows and columns to the template, so those datasets must
        // outlive render().
        pivot.attach(report, *rows, *columns);
        const RenderedReport rendered = report.render();
        QVERIFY2(rendered.warnings.isEmpty(), qPrintable(rendered.warnings.join('\n')));
        // One data row per goods item.
        QCOMPARE(dataRows(rendered), 3);
        const QStringList page = rendered.pageTexts(0);
        for (const QString &text : {QStringLiteral("Основной склад"), QStringLiteral("Склад магазина"),
                                    QStringLiteral("Склад пустой"), QStringLiteral("Всего"), QStringLiteral("Склады: <все>"), Bolt})
            QVERIFY2(page.contains(text), qPrintable(text + '\n' + page.join('\n')));
        // Three warehouses and the total: a quantity and a sum each, after "Итого:".
        const QStringList summary = rowTexts(rendered, QStringLiteral("Summary1"));
        QCOMPARE(summary.size(), 1);
        // Eight separators: the label, then a quantity and a sum for warehouses 1, 2 and 70 and
        // for the total column.
        QCOMPARE(summary.first().count('|'), 8);
        QVERIFY2(summary.first().startsWith(QStringLiteral("Итого:|")), qPrintable(summary.first()));
        // Each group's footer carries that group's figures, the summary the report's.
        const QStringList footers = rowTexts(rendered, QStringLiteral("GroupFooter2"));
        QCOMPARE(footers.size(), 2);
        // Group 60 has 21 (73,00) on warehouse 1 and nothing elsewhere. The subgroup has 3 (75,00)
        // on warehouse 1 plus the transferred 1 (25,00) on warehouse 2, 4 (100,00) in all.
        QCOMPARE(footers, (QStringList{QStringLiteral("Итого по группе %1:|21|73,00|0|0,00|0|0,00|21|73,00").arg(Group),
                                       QStringLiteral("Итого по группе %1 / %2:|3|75,00|1|25,00|0|0,00|4|100,00").arg(Group, SubGroup)}));
        // Totals: 21 + 3 = 24 and 73 + 75 = 148 on warehouse 1, 1 (25,00) on warehouse 2, and 25
        // (173,00) overall.
        QCOMPARE(summary.first(), QStringLiteral("Итого:|24|148,00|1|25,00|0|0,00|25|173,00"));

        // Nothing on the chosen warehouse: the header and its column all the same.
        const StockBySkladInput nothing = bySkladInput({70});
        const auto noRows = open(stockBySkladRowsStatement(nothing));
        const auto oneColumn = open(stockBySkladColumnsStatement(nothing));
        StockBySkladPivot empty;
        empty.load(*open(stockBySkladCellsStatement(nothing)));
        // The same Report is attached to the empty pivot and rendered again, without setting its
        // variables a second time.
        empty.attach(report, *noRows, *oneColumn);
        const RenderedReport emptyReport = report.render();
        QCOMPARE(dataRows(emptyReport), 0);
        QCOMPARE(emptyReport.pages.size(), 1);
        QVERIFY(emptyReport.pageTexts(0).contains(QStringLiteral("Наличие товаров по складам")));
        // The chosen warehouse's column heading still prints.
        QVERIFY(emptyReport.pageTexts(0).contains(QStringLiteral("Склад пустой")));
    }

    // ---- turnover sheet

    // Opening + in - out = closing for every goods row, whatever the grouping,
    // and the same per goods however the rows are split.
    void turnoverBalances_data()
    {
        QTest::addColumn<int>("sklad");
        QTest::addColumn<bool>("bySklad");
        QTest::addColumn<bool>("byPostav");
        QTest::addColumn<bool>("byDoc");
        QTest::newRow("warehouse 1") << 1 << false << false << false;
        QTest::newRow("all warehouses") << -2 << false << false << false;
        QTest::newRow("all, by warehouse") << -2 << true << false << false;
        QTest::newRow("warehouse 1, by supplier") << 1 << false << true << false;
        QTest::newRow("warehouse 1, by document") << 1 << false << false << true;
        QTest::newRow("all, every grouping") << -2 << true << true << true;
    }
    void turnoverBalances()
    {
        QFETCH(int, sklad);
        QFETCH(bool, bySklad);
        QFETCH(bool, byPostav);
        QFETCH(bool, byDoc);
        // Adds the washers' opening balance unless an earlier case already did.
        openingBalanceFixture();
        TurnoverReportInput input = turnoverInput(sklad);
        input.bySklad = bySklad;
        input.byPostav = byPostav;
        input.byDoc = byDoc;
        const Result result = run(turnoverReportStatement(input));
        QVERIFY(result.rows > 0);
        for (const QVariantMap &r : result.records) {
            // Each record is wrapped in a Result of its own (rows, total, group and goods maps,
            // null counts, records) so that turnoverByGoods can be reused.
            const Turnover t = turnoverByGoods(Result{0, {}, {}, {}, 0, 0, {r}}).first();
            // Checked row by row; for the washers, 7 + 0 - 2 = 5, and 70.00 - 20.00 = 50.00.
            QCOMPARE(t.closing, (Amount{t.opening.qty + t.in.qty - t.out.qty, t.opening.sum + t.in.sum - t.out.sum}));
            QCOMPARE(r.value("SKLAD_NAME").isNull(), !bySklad);
            // By document, only the opening balance has none.
            const bool opening = number(r.value("K_P")) == 0 && number(r.value("K_R")) == 0;
            QCOMPARE(r.value("DOC_ID").isNull(), !byDoc || opening);
            // The document kind name is present exactly when the document is.
            QCOMPARE(r.value("KINDDOC_NAME").isNull(), r.value("DOC_ID").isNull());
        }
        // Split or not, each goods item has the same turnover.
        const QMap<QString, Turnover> byGoods = turnoverByGoods(result);
        const QMap<QString, Turnover> plain = turnoverByGoods(run(turnoverReportStatement(turnoverInput(sklad))));
        // The ungrouped run is the reference that every grouped split must add back up to.
        QCOMPARE(byGoods, plain);
        // The closing balance is the stock at the end of the period.
        QSqlQuery query(m_db->db());
        query.prepare(QStringLiteral("SELECT SUM(KOLVO), SUM(SUMMA) FROM P_NALICHD(?, ?)"));
        query.addBindValue(input.periodDate2);
        // The same warehouse value as the report, -2 included.
        query.addBindValue(sklad);
        QVERIFY(query.exec() && query.next());
        Amount closing;
        for (const Turnover &t : byGoods) {
            closing.qty += t.closing.qty;
            closing.sum += t.closing.sum;
        }
        QCOMPARE(closing, amount(query.value(0).toDouble(), query.value(1).toDouble()));
        if (sklad == 1) {
            // Bolts: 10 in; 2 back to the supplier and 3 issued. Nuts: 20 in and 1
            // back from the object; 5 and 2 issued. Washers: 7 at the start, 2 issued.
            QCOMPARE(byGoods.value(Bolt), (Turnover{{}, amount(10, 50), amount(5, 25), amount(5, 25)}));
            // The nuts also count document 106, which falls inside the whole period: out is 5 + 2
            // = 7 (21.00), and closing is 14 (42.00).
            QCOMPARE(byGoods.value(Nut), (Turnover{{}, amount(21, 63), amount(7, 21), amount(14, 42)}));
            QCOMPARE(byGoods.value(Washer), (Turnover{amount(7, 70), {}, amount(2, 20), amount(5, 50)}));
        }
    }

    void turnoverGroupings()
    {
        openingBalanceFixture();
        TurnoverReportInput input = turnoverInput(1);
        input.byPostav = true;
        Result result = run(turnoverReportStatement(input));
        QSet<QString> suppliers;
        for (const QVariantMap &r : result.records)
            if (r.value("TOVAR_NAME") == Bolt && !r.value("POSTAV_NAME").isNull())
                suppliers << r.value("POSTAV_NAME").toString();
        QCOMPARE(suppliers.size(), 1); // receipt and return from the same supplier

        input.byPostav = false;
        input.byDoc = true;
        result = run(turnoverReportStatement(input));
        QStringList boltDocs;
        for (const QVariantMap &r : result.records)
            if (r.value("TOVAR_NAME") == Bolt)
                boltDocs << QStringLiteral("%1:%2").arg(r.value("NUMBERDOC").toInt()).arg(r.value("KINDDOC_NAME").toString());
        boltDocs.sort();
        // The bolts' documents, sorted, each with its kind name.
        QCOMPARE(boltDocs, (QStringList{"100:Приход", "102:Возврат поставщику", "103:Расход"}));

        // The transferred screw: out of warehouse 1, into warehouse 2.
        input = turnoverInput(-2);
        input.bySklad = true;
        result = run(turnoverReportStatement(input));
        QMap<int, Turnover> screws;
        for (const QVariantMap &r : result.records)
            if (r.value("TOVAR_NAME") == Screw)
                screws.insert(r.value("SKLAD_ID").toInt(), turnoverByGoods(Result{0, {}, {}, {}, 0, 0, {r}}).first());
        // Warehouse 1 has 4 screws in (100.00), 1 transferred out (25.00) and 3 (75.00) left.
        // Warehouse 2 counts the transfer as incoming.
        QCOMPARE(screws.value(1), (Turnover{{}, amount(4, 100), amount(1, 25), amount(3, 75)}));
        QCOMPARE(screws.value(2), (Turnover{{}, amount(1, 25), {}, amount(1, 25)}));
        // Warehouse by warehouse, in order.
        int last = 0;
        for (const QVariantMap &r : result.records) {
            // Rows grouped by warehouse come in ascending SKLAD_ID.
            QVERIFY(r.value("SKLAD_ID").toInt() >= last);
            last = r.value("SKLAD_ID").toInt();
        }
    }

    void turnoverSortAndHiddenCosts()
    {
        openingBalanceFixture();
        TurnoverReportInput input = turnoverInput(1);
        // Returns the names of the group 60 rows only, in report order.
        auto fixtureOrder = [this](const TurnoverReportInput &in) {
            QStringList names;
            for (const QVariantMap &r : run(turnoverReportStatement(in)).records)
                if (r.value("FULLPATH").toString() == Group)
                    names << r.value("TOVAR_NAME").toString();
            return names;
        };
        QCOMPARE(fixtureOrder(input), (QStringList{Bolt, Nut})); // by name
        input.sortByArtikul = true;
        // Articles A-60 and A-61 sort the same way as the names, so this order cannot yet tell
        // sorting by article from sorting by name.
        QCOMPARE(fixtureOrder(input), (QStringList{Bolt, Nut}));
        // Article Z-60 puts the bolts after the nuts by article but not by name. The old article
        // is restored before the comparison, so a failure still leaves the shared database as it
        // was.
        m_db->exec(QStringLiteral("UPDATE TOVAR SET ARTIKUL = 'Z-60' WHERE ID = 60"));
        const QStringList byArtikul = fixtureOrder(input);
        m_db->exec(QStringLiteral("UPDATE TOVAR SET ARTIKUL = 'A-60' WHERE ID = 60"));
        QCOMPARE(byArtikul, (QStringList{Nut, Bolt}));

        const ReportStatement shown = turnoverReportStatement(input);
        // The period goes in as the bound RP_ID parameter.
        QCOMPARE(shown.params.value("RP_ID").toInt(), 1);
        QVERIFY(!shown.sql.contains(QStringLiteral("ELEMENT_ID=1 ")));
        input.rm = 1;
        const Result hidden = run(turnoverReportStatement(input));
        QVERIFY(hidden.rows > 0);
        for (const QVariantMap &r : hidden.records) {
            for (const char *sum : {"S_O", "S_P", "S_R", "S_N"})
                QVERIFY(r.value(sum).isNull());
            // The quantities remain: the closing quantity is present.
            QVERIFY(!r.value("K_N").isNull());
        }
    }

    void turnoverVariables()
    {
        TurnoverReportInput input = turnoverInput(1);
        // The third text becomes SKLAD_NAME.
        QVariantMap variables = turnoverReportVariables(input, {"Орг", "руб.", "Основной склад"});
        QCOMPARE(variables.value("GROUPED_TEXT").toString(), QStringLiteral("Без группировки"));
        QCOMPARE(variables.value("Date_1").toString(), m_day1.toString("dd.MM.yyyy"));
        // Date_n is the day after the period's end.
        QCOMPARE(variables.value("Date_n").toString(), input.periodDate2.addDays(1).toString("dd.MM.yyyy"));
        QCOMPARE(variables.value("SKLAD_NAME").toString(), QStringLiteral("Основной склад"));
        input.bySklad = input.byDoc = true;
        variables = turnoverReportVariables(input, {});
        // Each chosen grouping adds its words, each followed by ';'.
        QCOMPARE(variables.value("GROUPED_TEXT").toString(), QStringLiteral("С группировкой: по складам; по документам;"));
    }

    // The template prints a row per goods, the totals of each column, and the
    // warehouse headings and totals only when grouped by warehouse.
    void turnoverTemplatePrints()
    {
        openingBalanceFixture();
        for (const bool bySklad : {false, true}) {
            TurnoverReportInput input = turnoverInput(-2);
            input.bySklad = bySklad;
            const ReportStatement statement = turnoverReportStatement(input);
            const Result expected = run(statement);
            const RenderedReport rendered =
                render(QStringLiteral("RepObSalVed.fr3"), statement, turnoverReportVariables(input, {"Орг", "руб.", "<Все>"}),
                       [&](Report &r) { applyTurnoverOptions(r, input); });
            QVERIFY2(rendered.warnings.isEmpty(), qPrintable(rendered.warnings.join('\n')));
            QCOMPARE(dataRows(rendered), expected.rows);
            QStringList texts;
            // Texts are taken from every page, since the report may run past one page.
            for (int page = 0; page < rendered.pages.size(); ++page)
                texts << rendered.pageTexts(page);
            const QString pages = texts.join('\n');
            QVERIFY(pages.contains(QStringLiteral("Оборотно-сальдовая ведомость")));
            QVERIFY(pages.contains(Washer));
            const QStringList skladTotals = rowTexts(rendered, QStringLiteral("GroupFooter2"));
            // Warehouse footers appear only when grouping by warehouse.
            QCOMPARE(skladTotals.isEmpty(), !bySklad);
            if (bySklad)
                QVERIFY(skladTotals.first().startsWith(QStringLiteral("Итого по складу ")));
            // Sums the four turnover columns over all goods.
            const Turnover total = [&] {
                Turnover sum;
                for (const Turnover &t : turnoverByGoods(expected)) {
                    for (auto [to, from] : {std::pair{&sum.opening, &t.opening}, {&sum.in, &t.in}, {&sum.out, &t.out},
                                            {&sum.closing, &t.closing}}) {
                        to->qty += from->qty;
                        to->sum += from->sum;
                    }
                }
                return sum;
            }();
            const QString csv = QString::fromUtf8(ReportExport::csvBytes(rendered));
            const QString totalLine = csv.split('\n').filter(QRegularExpression("^Итого:;")).value(0);
            // Quantities, then sums: opening, in, out, closing.
            QStringList expectedTotals;
            for (const Amount *a : {&total.opening, &total.in, &total.out, &total.closing})
                expectedTotals << QString::number(a->qty / 1000.0, 'f', 3);
            for (const Amount *a : {&total.opening, &total.in, &total.out, &total.closing})
                expectedTotals << QString::number(a->sum / 100.0, 'f', 2);
            // The washers' opening 7 must be in the total, so the opening column is not all zeros.
            QVERIFY(total.opening.qty > 0);
            // The CSV uses a decimal point, with quantities to 3 places and sums to 2.
            QVERIFY2(totalLine.endsWith(';' + expectedTotals.join(';')), qPrintable(totalLine));
        }
        // Hidden costs: the quantities only.
        TurnoverReportInput hidden = turnoverInput(1);
        hidden.rm = 1;
        const RenderedReport withoutCosts =
            render(QStringLiteral("RepObSalVed.fr3"), turnoverReportStatement(hidden), turnoverReportVariables(hidden, {}),
                   [&](Report &r) { applyTurnoverOptions(r, hidden); });
        for (const RenderedRow &row : withoutCosts.rows)
            if (row.bandType == ReportBandType::MasterData)
                QCOMPARE(row.cells.size(), 10); // up to the closing quantity
        QVERIFY(!withoutCosts.pageTexts(0).join(' ').contains(QStringLiteral("Сумма, ")));
        // A period without any movement: the header and no rows.
        TurnoverReportInput empty = turnoverInput(1);
        // Period -1 has no balances or movements.
        empty.periodId = -1;
        const RenderedReport nothing = render(QStringLiteral("RepObSalVed.fr3"), turnoverReportStatement(empty),
                                              turnoverReportVariables(empty, {}));
        QCOMPARE(dataRows(nothing), 0);
        QVERIFY(nothing.pageTexts(0).contains(QStringLiteral("Оборотно-сальдовая ведомость")));
    }

    // ---- goods card

    GoodsCardInput cardInput(int goods, int fromDay = 0, int toDay = 10) const
    {
        // Builds a card for one goods item on warehouse 1 from day fromDay to day toDay.
        GoodsCardInput input;
        input.tovarId = goods;
        input.date1 = m_day1.addDays(fromDay);
        input.date2 = m_day1.addDays(toDay);
        input.skladId = 1;
        return input;
    }

    // Turns each row into "VID_DVIZH/VID_RASH DOC_ID +K_P S_P -K_R S_R", printing null sums as
    // "-"; arg(double) prints 50.0 as "50".
    static QStringList cardRows(const Result &result)
    {
        QStringList rows;
        for (const QVariantMap &r : result.records)
            rows << QStringLiteral("%1/%2 %3 +%4 %5 -%6 %7")
                        .arg(r.value("VID_DVIZH").toInt())
                        .arg(r.value("VID_RASH").toInt())
                        .arg(r.value("DOC_ID").toInt())
                        .arg(number(r.value("K_P")))
                        .arg(r.value("S_P").isNull() ? QStringLiteral("-") : QString::number(number(r.value("S_P"))))
                        .arg(number(r.value("K_R")))
                        .arg(r.value("S_R").isNull() ? QStringLiteral("-") : QString::number(number(r.value("S_R"))));
        return rows;
    }

    // The opening balance first (document -1), then what came in, then what
    // went out, each with its kind of movement.
    void goodsCardRows_data()
    {
        QTest::addColumn<int>("goods");
        QTest::addColumn<int>("fromDay");
        QTest::addColumn<int>("sklad");
        QTest::addColumn<int>("rm");
        QTest::addColumn<QStringList>("rows");
        // From day 0 the bolts open at 0 under document -1, then come the receipt 100 and, going
        // out, the return 102 and the issue 103.
        QTest::newRow("bolts, whole range") << 60 << 0 << 1 << 0
                                            << QStringList{"0/0 -1 +0 0 -0 0", "1/1 100 +10 50 -0 0", "2/1 102 +0 0 -2 10",
                                                           "2/2 103 +0 0 -3 15"};
        // From day 3 the opening is 10 - 2 = 8 bolts worth 40.00, and only the issue remains.
        QTest::newRow("bolts from day 3") << 60 << 3 << 1 << 0 << QStringList{"0/0 -1 +8 40 -0 0", "2/2 103 +0 0 -3 15"};
        // The return from the object (document 104, day 4) is listed with the incoming movements,
        // ahead of the issue from day 3.
        QTest::newRow("nuts: back from the object") << 61 << 2 << 1 << 0
                                                    << QStringList{"0/0 -1 +20 60 -0 0", "1/2 104 +1 3 -0 0", "2/2 103 +0 0 -5 15"};
        QTest::newRow("screws to warehouse 2") << 62 << 0 << 2 << 0 << QStringList{"0/0 -1 +0 0 -0 0", "1/3 105 +1 25 -0 0"};
        // Over every warehouse the transfer appears twice, once going in and once going out.
        QTest::newRow("screws on every warehouse") << 62 << 0 << -2 << 0
                                                   << QStringList{"0/0 -1 +0 0 -0 0", "1/1 100 +4 100 -0 0", "1/3 105 +1 25 -0 0",
                                                                  "2/3 105 +0 0 -1 25"};
        // With rm 1 the sums print as "-" while the quantities stay.
        QTest::newRow("bolts, no costs shown") << 60 << 3 << 1 << 1 << QStringList{"0/0 -1 +8 - -0 -", "2/2 103 +0 - -3 -"};
    }
    void goodsCardRows()
    {
        QFETCH(int, goods);
        QFETCH(int, fromDay);
        QFETCH(int, sklad);
        QFETCH(int, rm);
        QFETCH(QStringList, rows);
        GoodsCardInput input = cardInput(goods, fromDay);
        input.skladId = sklad;
        input.rm = rm;
        const Result result = run(goodsCardStatement(input));
        QCOMPARE(cardRows(result), rows);
        // The first row's unit name comes from the sample's unit 1.
        QCOMPARE(result.records.first().value("EDIZM_NAME").toString(), QStringLiteral("шт"));
    }

    // Opening + in - out is the stock at the end of the last day.
    void goodsCardEndsOnTheStock()
    {
        for (const int goods : {60, 61, 62}) {
            for (const int sklad : {1, 2, -2}) {
                // The range from day 2 to day 40 covers document 106 and starts after the
                // receipts, so the opening row carries a balance.
                GoodsCardInput input = cardInput(goods, 2, 40);
                input.skladId = sklad;
                Amount balance;
                for (const QVariantMap &r : run(goodsCardStatement(input)).records) {
                    // Null S_ columns count as 0.
                    balance.qty += amount(number(r.value("K_P")) - number(r.value("K_R")), 0).qty;
                    balance.sum += amount(0, number(r.value("S_P")) - number(r.value("S_R"))).sum;
                }
                QSqlQuery query(m_db->db());
                // COALESCE turns "no stock" into 0, for example for bolts on warehouse 2.
                query.prepare(QStringLiteral("SELECT COALESCE(SUM(KOLVO), 0), COALESCE(SUM(SUMMA), 0) FROM P_NALICHD(?, ?) "
                                             "WHERE ELEMENT_ID = ?"));
                query.addBindValue(input.date2);
                query.addBindValue(input.skladId);
                query.addBindValue(goods);
                QVERIFY(query.exec() && query.next());
                QCOMPARE(balance, amount(query.value(0).toDouble(), query.value(1).toDouble()));
            }
        }
    }

    void goodsCardSerialAndRefusal()
    {
        GoodsCardInput input = cardInput(60);
        // A serial containing apostrophes must be bound as SERIAL rather than written into the
        // SQL.
        input.serial = QStringLiteral("SN-'1'");
        const ReportStatement statement = goodsCardStatement(input);
        QVERIFY(!statement.sql.contains(QStringLiteral("SN-")));
        QCOMPARE(statement.params.value("SERIAL").toString(), QStringLiteral("SN-'1'"));
        // No fixture line carries that serial.
        QCOMPARE(run(statement).rows, 0);
        input.serial.clear();
        // An empty serial binds no SERIAL parameter.
        QVERIFY(!goodsCardStatement(input).params.contains(QStringLiteral("SERIAL")));
        input.tovarId = -1;
        // A goods id of -1 is refused.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, goodsCardStatement(input));
    }

    void goodsCardTemplatePrints()
    {
        const GoodsCardInput input = cardInput(60);
        const ReportStatement statement = goodsCardStatement(input);
        // The fourth text is the goods name, printed after "Товар:".
        const GoodsCardTexts texts{"Орг", "руб.", "Основной склад", Bolt, "A-60", "4600000000001"};
        const RenderedReport rendered = render(QStringLiteral("RepKartaTovar.fr3"), statement, goodsCardVariables(input, texts),
                                               [&](Report &r) { applyGoodsCardOptions(r, input); });
        QVERIFY2(rendered.warnings.isEmpty(), qPrintable(rendered.warnings.join('\n')));
        // The four rows of the whole range: opening balance, receipt, return and issue.
        QCOMPARE(dataRows(rendered), 4);
        const QStringList page = rendered.pageTexts(0);
        QVERIFY(page.contains(QStringLiteral("Товар: ") + Bolt));
        QVERIFY(page.contains(QStringLiteral("Серийный номер: <все>")));
        // Headings of the three movement kinds, in card order.
        QCOMPARE(rowTexts(rendered, QStringLiteral("GroupHeader1")),
                 (QStringList{"Остаток на начало периода", "Приход", "Расход"}));
        // The closing balance is 8 - 3 = 5 bolts worth 25,00.
        QCOMPARE(rowTexts(rendered, QStringLiteral("Summary1")), QStringList{QStringLiteral("Остаток на конец периода:|5|25,00")});
        // Document lines print the kind and the number.
        QVERIFY(rendered.pageTexts(0).join('\n').contains(QStringLiteral("Возврат поставщику № 102")));

        GoodsCardInput hidden = input;
        hidden.rm = 1;
        const RenderedReport withoutCosts = render(QStringLiteral("RepKartaTovar.fr3"), goodsCardStatement(hidden),
                                                   goodsCardVariables(hidden, texts),
                                                   [&](Report &r) { applyGoodsCardOptions(r, hidden); });
        QCOMPARE(rowTexts(withoutCosts, QStringLiteral("Summary1")), QStringList{QStringLiteral("Остаток на конец периода:|5")});
        QVERIFY(!withoutCosts.pageTexts(0).join(' ').contains(QStringLiteral("Сумма, ")));
    }

    // ---- goods on objects

    ObjectsStockInput objectsInput(std::optional<int> obekt = {}, int rm = 0) const
    {
        // Covers the whole of period 1; no object means every object.
        ObjectsStockInput input;
        input.periodId = 1;
        input.periodDate1 = m_day1;
        input.periodDate2 = m_db->scalar(QStringLiteral("SELECT DATE_2 FROM RPERIOD WHERE ID = 1")).toDate();
        input.obektId = obekt;
        input.rm = rm;
        input.goods = fixtureGoods();
        return input;
    }

    // Turns each row into "object goods quantity sum", printing a null sum as "-".
    static QStringList objectRows(const Result &result)
    {
        QStringList rows;
        for (const QVariantMap &r : result.records)
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(r.value("OBEKT_NAME").toString(), r.value("TOVAR_NAME").toString())
                        .arg(number(r.value("KOLVO")))
                        .arg(r.value("SUMMA").isNull() ? QStringLiteral("-") : QString::number(number(r.value("SUMMA"))));
        return rows;
    }

    // What was issued to each object less what came back, object by object.
    void goodsOnObjects_data()
    {
        QTest::addColumn<int>("obekt"); // -2: every object
        QTest::addColumn<int>("rm");
        QTest::addColumn<QStringList>("rows");
        const QString office = QStringLiteral("Офис на Садовой");
        const QString other = m_db->scalar(QStringLiteral("SELECT NAME FROM OBEKT WHERE ID = 2")).toString();
        // Objects by name: "Кузнецова М. И." before "Офис на Садовой".
        QTest::newRow("every object") << -2 << 0
                                      << QStringList{other + " " + Nut + " 2 6", office + " " + Bolt + " 3 15",
                                                     office + " " + Nut + " 4 12"};
        // Object 1: bolts 3 (15.00) and nuts 5 - 1 = 4 (12.00). The every-object case above adds
        // object 2's 2 nuts (6.00) from day 30.
        QTest::newRow("object 1") << 1 << 0 << QStringList{office + " " + Bolt + " 3 15", office + " " + Nut + " 4 12"};
        // With rm 1 the sum prints as "-".
        QTest::newRow("object 2, no costs shown") << 2 << 1 << QStringList{other + " " + Nut + " 2 -"};
    }
    void goodsOnObjects()
    {
        QFETCH(int, obekt);
        QFETCH(int, rm);
        QFETCH(QStringList, rows);
        // The -2 from the data becomes no object at all.
        const ObjectsStockInput input = objectsInput(obekt == -2 ? std::nullopt : std::optional<int>(obekt), rm);
        const ReportStatement statement = objectsStockStatement(input);
        // OBEKT_ID is bound only when a single object is chosen.
        QCOMPARE(statement.params.contains(QStringLiteral("OBEKT_ID")), obekt != -2);
        QStringList actual = objectRows(run(statement));
        QCOMPARE(actual, rows);
        const QVariantMap variables = objectsStockVariables(input, {"Орг", "руб.", "<Все товары>", "Выбранный"});
        QCOMPARE(variables.value("OBEKT_TEXT").toString(), obekt == -2 ? QStringLiteral("<Все объекты>") : QStringLiteral("Выбранный"));
        QCOMPARE(variables.value("Date_2").toString(), input.periodDate2.toString("dd.MM.yyyy"));
    }

    void goodsOnObjectsTemplatePrints()
    {
        const ObjectsStockInput input = objectsInput();
        const ReportStatement statement = objectsStockStatement(input);
        const RenderedReport rendered =
            render(QStringLiteral("RepNalObekt.fr3"), statement, objectsStockVariables(input, {"Орг", "руб.", "<Все товары>", {}}),
                   [&](Report &r) { applyObjectsStockOptions(r, input); });
        QVERIFY2(rendered.warnings.isEmpty(), qPrintable(rendered.warnings.join('\n')));
        // The three rows of the every-object case.
        QCOMPARE(dataRows(rendered), 3);
        QCOMPARE(rowTexts(rendered, QStringLiteral("GroupHeader2")).last(),
                 QStringLiteral("Объект: Офис на Садовой, МОЛ: Иванов И. И."));
        // Per object: 2 (6,00) for object 2, and 3 + 4 = 7 (15,00 + 12,00 = 27,00) for object 1;
        // together 9 (33,00).
        QCOMPARE(rowTexts(rendered, QStringLiteral("GroupFooter1")),
                 (QStringList{"Итого по объекту:|2|6,00", "Итого по объекту:|7|27,00"}));
        QCOMPARE(rowTexts(rendered, QStringLiteral("Summary1")), QStringList{QStringLiteral("Итого:|9|33,00")});
        QVERIFY(rendered.pageTexts(0).contains(QStringLiteral("Объект: <Все объекты>")));

        const ObjectsStockInput hidden = objectsInput({}, 1);
        const RenderedReport withoutCosts =
            render(QStringLiteral("RepNalObekt.fr3"), objectsStockStatement(hidden), objectsStockVariables(hidden, {}),
                   [&](Report &r) { applyObjectsStockOptions(r, hidden); });
        QCOMPARE(rowTexts(withoutCosts, QStringLiteral("Summary1")), QStringList{QStringLiteral("Итого:|9")});

        // An object that holds nothing: the header only.
        const ObjectsStockInput none = objectsInput(999);
        const RenderedReport empty = render(QStringLiteral("RepNalObekt.fr3"), objectsStockStatement(none),
                                            objectsStockVariables(none, {"Орг", "руб.", "<Все товары>", "Пусто"}));
        QCOMPARE(dataRows(empty), 0);
        QVERIFY(empty.pageTexts(0).contains(QStringLiteral("Товары на объектах")));
        QVERIFY(empty.pageTexts(0).contains(QStringLiteral("Объект: Пусто")));
    }
};

// QTEST_MAIN runs the private slots in declaration order, so openingBalanceFixture's rows exist
// only from the turnover cases on.
QTEST_MAIN(TestStockReports)
#include "tst_stockreports.moc"
