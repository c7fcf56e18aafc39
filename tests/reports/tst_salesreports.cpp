// The sales, money and order reports without their windows: the statements
// built for each choice run on the sample database with documents of their
// own, and their totals are those of a direct sum over the same documents.

#include "TestDatabase.h"

#include "platform/data/DataSet.h"
#include "platform/data/Decimal.h"
#include "platform/report/RenderedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportValue.h"
#include "reports/CommonReportFunctions.h"
#include "reports/OrderFormReport.h"
#include "reports/SalesReportStatements.h"
#include "reports/SettlementReportStatements.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <memory>
#include <stdexcept>

namespace {

// Every number the tests compare passes through here. A raw value from a result row or a scalar
// query goes through ReportValue::normalize and then ReportValue::toDecimal, so columns of
// different types are all compared as Decimal against parsed expectations.
Decimal dec(const QVariant &value)
{
    return ReportValue::toDecimal(ReportValue::normalize(value));
}

// Builds an expected amount from a literal such as "293.00". The tests pass 2 as the second
// argument of Decimal::parse for money columns and 3 for KOLVO columns.
Decimal money(const char *text)
{
    return Decimal::parse(QString::fromLatin1(text), 2);
}

// What the sales statements add up to, column by column.
struct SalesTotals
{
    // One field per summed column of a result row: KOLVO, SUMMA, SUMMA_REALIZ, SUMMA_NDS,
    // SUMMA_W_NDS, and PRIBYL or SUMMA_PRIB. sellerSales expects a column that no row has to leave
    // its field equal to Decimal().
    Decimal kolvo, summa, realiz, nds, wnds, pribyl;
    // The defaulted comparison lets QCOMPARE check all six columns in one step. On a mismatch
    // QTest prints both sides through the toString below.
    bool operator==(const SalesTotals &) const = default;
};

// QTest picks up this overload when a SalesTotals comparison fails. The text is copied with
// qstrdup because QTest takes ownership of the returned buffer and frees it with delete[].
char *toString(const SalesTotals &t)
{
    return qstrdup(qPrintable(QStringLiteral("kolvo %1, summa %2, realiz %3, nds %4, wnds %5, pribyl %6")
                                  .arg(t.kolvo.toString(), t.summa.toString(), t.realiz.toString(), t.nds.toString(),
                                       t.wnds.toString(), t.pribyl.toString())));
}

// A statement's result as plain maps, one per row keyed by field name, plus the column totals
// gathered while the rows were copied.
struct Rows
{
    QList<QVariantMap> records;
    SalesTotals totals;
    // Returned as int so it compares directly with the int columns of the data tables.
    int count() const { return int(records.size()); }
};

// These names are written into TOVARGR and TOVAR by the fixture and looked up again in result rows
// and printed pages, so both sides use the same literal.
const QString Dishes = QStringLiteral("Посуда");
const QString Cups = QStringLiteral("Посуда чайная");
const QString Plate = QStringLiteral("Тарелка 'Обеденная'");
const QString Cup = QStringLiteral("Чашка");
const QString Saucer = QStringLiteral("Блюдце");

} // namespace

class TestSalesReports : public QObject
{
    Q_OBJECT

private:
    // The shared sample database for every slot that does not build its own. It is created once in
    // initTestCase, so documents added by one slot are seen by every later slot unless that slot
    // deletes them.
    std::unique_ptr<TestDatabase> m_db;
    // First day of accounting period 1. Every fixture date is an offset in days from it.
    QDate m_day1;

    // Inserts a DOCS row dated day days after period 1's DATE_1. For kinds 1 and 2 the pokup
    // argument goes into POSTAV_ID and POKUP_ID is -1; for any other kind it goes into POKUP_ID
    // and POSTAV_ID is -1. SUMMA and SUMMA_W_NDS both take summa, NUMBERDOC repeats id, and period
    // becomes RPERIOD_ID.
    void document(int id, int kind, int day, int sklad, int pokup, int creator, int sposopl, const QString &summa = "0",
                  const QString &period = QStringLiteral("1"))
    {
        // QString::arg replaces the lowest remaining marker each time, and every %1 takes id. That
        // is why the two-string arg lands summa on %7 and period on %8, and sposopl, given last,
        // fills %9.
        m_db->exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SUMMA_W_NDS, "
                                  "SKLAD_ID, POSTAV_ID, SOTRUD_ID, OBEKT_ID, POKUP_ID, COMMENT, CREATOR_ID, MODIFIER_ID, "
                                  "CHECK_PRINTED, NDSVDOC, SPOSOPL, DOSTFAKT, OSNOVANIE) "
                                  "SELECT %1, %2, %8, (SELECT DATE_1 FROM RPERIOD WHERE ID = 1) + %3, %1, %7, %7, %4, "
                                  "IIF(%2 IN (1, 2), %5, -1), -1, -1, IIF(%2 IN (1, 2), -1, %5), 'Документ %1', %6, %6, "
                                  "'F', 1, %9, 'F', 'Основание %1' FROM RDB$DATABASE")
                       .arg(id)
                       .arg(kind)
                       .arg(day)
                       .arg(sklad)
                       .arg(pokup)
                       .arg(creator)
                       .arg(summa, period)
                       .arg(sposopl));
    }
    // Inserts one MOVES line. SUMMA is cost, CENA is cost divided by kolvo, SUMMA_W_NDS equals
    // realiz and CENA_REALIZ is realiz divided by kolvo. For example kolvo "10", cost "100.00" and
    // realiz "150.00" give CENA 10 and CENA_REALIZ 15. The arguments are spliced in as SQL text,
    // so kolvo must be nonzero.
    void line(int doc, int goods, const char *kolvo, const char *cost, const char *realiz, const char *nds)
    {
        m_db->exec(QStringLiteral("INSERT INTO MOVES (DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, SLOCAT_ID, "
                                  "SUMMA_REALIZ, SUMMA_NDS, SUMMA_W_NDS, CENA_REALIZ) "
                                  "VALUES (%1, %2, %3, 1, %4 / %3, %4, 1, 1, %5, %6, %5, %5 / %3)")
                       .arg(doc)
                       .arg(goods)
                       .arg(QLatin1String(kolvo), QLatin1String(cost), QLatin1String(realiz), QLatin1String(nds)));
    }
    // A document's total taken from its lines, as a save would leave it.
    void totalOf(int doc)
    {
        // Copies the sums of the lines' SUMMA and SUMMA_W_NDS into the document. The debts and
        // card checks read these document columns, so a document skipped here would count there
        // with the value it was inserted with.
        m_db->exec(QStringLiteral("UPDATE DOCS SET SUMMA = (SELECT SUM(SUMMA) FROM MOVES WHERE DOC_ID = %1), "
                                  "SUMMA_W_NDS = (SELECT SUM(SUMMA_W_NDS) FROM MOVES WHERE DOC_ID = %1) WHERE ID = %1")
                       .arg(doc));
    }

    // The goods condition shared by the sales and order statements: group 80 itself, or any group
    // for which ISCHILDGR(80, group) returns 1. directSums names the same goods as GR_ID IN (80,
    // 81), and the tests expect the two to agree.
    static GoodsCondition fixtureGoods()
    {
        return {QStringLiteral("AND (T.GR_ID=:GR OR (SELECT RES FROM ISCHILDGR(:GR, T.GR_ID))=1)"),
                {{QStringLiteral("GR"), 80}}};
    }

    // The sales choice every sales test starts from: m_day1 to m_day1 + 10 and the fixture goods,
    // which leaves document 204 on day 40 outside. Other fields keep SalesReportInput's defaults
    // until a test sets them.
    SalesReportInput salesInput() const
    {
        SalesReportInput input;
        input.date1 = m_day1;
        input.date2 = m_day1.addDays(10);
        input.goods = fixtureGoods();
        return input;
    }

    // Opens a statement the way a report would: the SQL and the named parameters go to a DataSet
    // on the shared database. Each row is then copied into a map by field name and its columns are
    // added to the totals. A column the statement lacks is read as an empty QVariant, and whatever
    // dec makes of it is added.
    Rows run(const ReportStatement &statement) const
    {
        DataSet data;
        data.query().setDatabase(m_db->db());
        data.query().setSql(statement.sql);
        for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
            data.query().setParam(it.key(), it.value());
        data.open();
        Rows rows;
        for (int row = 0; row < data.rowCount(); ++row) {
            QVariantMap record;
            for (const Field *field : data.fields())
                record.insert(field->name(), data.valueAt(row, field));
            rows.totals.kolvo += dec(record.value("KOLVO"));
            rows.totals.summa += dec(record.value("SUMMA"));
            rows.totals.realiz += dec(record.value("SUMMA_REALIZ"));
            rows.totals.nds += dec(record.value("SUMMA_NDS"));
            rows.totals.wnds += dec(record.value("SUMMA_W_NDS"));
            // Lets a statement that names its profit column SUMMA_PRIB fill the same total as one
            // that names it PRIBYL.
            rows.totals.pribyl += dec(record.value(record.contains("PRIBYL") ? "PRIBYL" : "SUMMA_PRIB"));
            rows.records << record;
        }
        return rows;
    }

    // The same figures summed straight from the documents, the sign of each
    // kind written out: a sale counts, a sale return takes back.
    SalesTotals directSums(const SalesReportInput &input) const
    {
        // The filter mirrors the input field by field: kinds 9 and 10 with returns and 9 alone
        // without, dates bound as parameters, and the two goods groups written out. For example
        // skladId 1 and payment 3 add "AND D.SKLAD_ID = 1 AND D.SPOSOPL = 3", which leaves only
        // document 201.
        QString where = QStringLiteral("D.KINDDOC_ID IN (%1) AND D.DATEDOC BETWEEN ? AND ? AND T.GR_ID IN (80, 81)")
                            .arg(input.withReturns ? QStringLiteral("9, 10") : QStringLiteral("9"));
        // -2 is the all-warehouses value the tests use; any other id restricts to that warehouse.
        if (input.skladId != -2)
            where += QStringLiteral(" AND D.SKLAD_ID = %1").arg(input.skladId);
        // Only a set id adds a condition. The grouped flags are ignored here because grouping
        // changes the rows, not the totals.
        if (input.pokup.id)
            where += QStringLiteral(" AND D.POKUP_ID = %1").arg(*input.pokup.id);
        if (input.user.id)
            where += QStringLiteral(" AND D.CREATOR_ID = %1").arg(*input.user.id);
        // Payment 0 means every way of paying; a positive value is matched against SPOSOPL.
        if (input.payment > 0)
            where += QStringLiteral(" AND D.SPOSOPL = %1").arg(input.payment);
        QSqlQuery q(m_db->db());
        // Sign applied to every summed column: kind 9 counts +1 and the other kind in the filter,
        // 10, counts -1. With returns, warehouse 1's plates come to 10 + 4 - 2 = 12.
        const QString sign = QStringLiteral("IIF(D.KINDDOC_ID = 9, 1, -1)");
        // Each sum is wrapped in COALESCE so an empty selection gives 0 instead of NULL. It is
        // then cast to text so Decimal::parse receives the value as the database printed it.
        q.prepare(QStringLiteral("SELECT CAST(COALESCE(SUM(M.KOLVO * %1), 0) AS VARCHAR(40)), "
                                 "CAST(COALESCE(SUM(M.SUMMA * %1), 0) AS VARCHAR(40)), "
                                 "CAST(COALESCE(SUM(M.SUMMA_REALIZ * %1), 0) AS VARCHAR(40)), "
                                 "CAST(COALESCE(SUM(M.SUMMA_NDS * %1), 0) AS VARCHAR(40)), "
                                 "CAST(COALESCE(SUM(M.SUMMA_W_NDS * %1), 0) AS VARCHAR(40)) "
                                 "FROM MOVES M JOIN DOCS D ON D.ID = M.DOC_ID JOIN TOVAR T ON T.ID = M.ELEMENT_ID WHERE ")
                      .arg(sign)
                  + where);
        q.addBindValue(input.date1);
        q.addBindValue(input.date2);
        // A failed direct query aborts the whole run, since no comparison would mean anything
        // without it.
        if (!q.exec() || !q.next())
            qFatal("direct sum failed");
        SalesTotals t{Decimal::parse(q.value(0).toString()), Decimal::parse(q.value(1).toString()),
                      Decimal::parse(q.value(2).toString()), Decimal::parse(q.value(3).toString()),
                      Decimal::parse(q.value(4).toString()), {}};
        // Profit is derived, not summed. Over all warehouses with returns it is 293.00 - 183.00 =
        // 110.00, the figure the data table expects.
        t.pribyl = t.realiz - t.summa;
        return t;
    }

    // Runs any single-value SELECT as a subquery: COALESCE turns an empty SUM into 0 and the
    // VARCHAR cast hands the exact text to dec. The argument must yield one column and at most one
    // row.
    Decimal scalarDecimal(const QString &sql) const
    {
        return dec(m_db->scalar(QStringLiteral("SELECT CAST(COALESCE((%1), 0) AS VARCHAR(40)) FROM RDB$DATABASE").arg(sql)));
    }

    static QString templatePath(const QString &file)
    {
        // Templates are read from a Reports folder beside the test executable, so the .fr3 files
        // must be deployed there for the template checks.
        return QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/") + file;
    }

    // Builds a report from a template over a statement's rows. The DataSet is registered as
    // MasterDS, the variables are set through setReportVariables, and adjust gets the report last,
    // just before rendering.
    RenderedReport render(const QString &file, const ReportStatement &statement, const QVariantMap &variables,
                          const std::function<void(Report &)> &adjust = {}) const
    {
        DataSet data;
        data.query().setDatabase(m_db->db());
        data.query().setSql(statement.sql);
        for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
            data.query().setParam(it.key(), it.value());
        data.open();
        Report report;
        report.loadFromFile(templatePath(file));
        // The report gets a pointer to this local DataSet, so render() has to finish before this
        // function returns and the DataSet is destroyed.
        report.setDataSet(QStringLiteral("MasterDS"), &data);
        setReportVariables(report, variables);
        if (adjust)
            adjust(report);
        return report.render();
    }

    // Joins the texts of every rendered page, so a contains check passes wherever the value is
    // printed.
    static QStringList texts(const RenderedReport &report)
    {
        QStringList all;
        for (int page = 0; page < report.pages.size(); ++page)
            all << report.pageTexts(page);
        return all;
    }

private slots:
    // Order matters here: report functions are registered before any template loads, and period
    // 1's first day is read before any document is dated from it. Group 81 is a child of group 80;
    // plates and saucers sit in 80 and cups in 81.
    void initTestCase()
    {
        registerCommonReportFunctions();
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample);
        m_day1 = m_db->scalar(QStringLiteral("SELECT DATE_1 FROM RPERIOD WHERE ID = 1")).toDate();
        m_db->exec(QStringLiteral("INSERT INTO TOVARGR (ID, PARENT_ID, NAME) VALUES (80, 0, '%1')").arg(Dishes));
        m_db->exec(QStringLiteral("INSERT INTO TOVARGR (ID, PARENT_ID, NAME) VALUES (81, 80, '%1')").arg(Cups));
        // The TOVAR markers are %1 for id (also KOD and both codes), %2 name, %3 group, %4 KOEF1
        // and %5 KOEF2. Plates get 6 and 0, cups 1 and 2, saucers 1 and 1.
        const QString goods = QStringLiteral("INSERT INTO TOVAR (ID, KOD, ARTIKUL, KRNAME, NAME, GR_ID, DEF_EDIZM_ID, CENA_UCH, "
                                             "KOEF1, KOEF2) VALUES (%1, %1, 'П-%1', 'К%1', '%2', %3, 1, 10, %4, %5)");
        // The plate's name contains an apostrophe, which is doubled so it stays inside the SQL
        // string literal.
        m_db->exec(goods.arg(80).arg(QString(Plate).replace("'", "''")).arg(80).arg("6", "0"));
        m_db->exec(goods.arg(81).arg(Cup).arg(81).arg("1", "2"));
        m_db->exec(goods.arg(82).arg(Saucer).arg(80).arg("1", "1"));
        // Stock to sell from: 30 plates, 20 cups, 10 saucers on warehouse 1; 5 cups on warehouse 2.
        document(300, 1, 0, 1, 1, 1, 1);
        // Kind 1 stores the fifth argument as POSTAV_ID, so counterparty 1 supplies warehouse 1.
        // These documents lie outside every sales filter and only feed stock and debts.
        line(300, 80, "30", "300.00", "0", "0");
        line(300, 81, "20", "160.00", "0", "0");
        line(300, 82, "10", "50.00", "0", "0");
        // Document 300 gets SUMMA 300 + 160 + 50 = 510.00, which the debts rule subtracts for
        // counterparty 1.
        totalOf(300);
        // Warehouse 2 gets its own stock, supplied by counterparty 2.
        document(301, 1, 0, 2, 2, 1, 1);
        line(301, 81, "5", "40.00", "0", "0");
        totalOf(301);
        // Sales: to the company in cash by the administrator, to the retail buyer by card by
        // the seller; a return from the company; a sale by bank transfer on warehouse 2; a sale
        // after the reports' dates.
        document(200, 9, 1, 1, 3, 1, 1);
        // Document 200 is kind 9, on day 1, at warehouse 1, for buyer 3, by user 1, with SPOSOPL
        // 1. Its lines total cost 140.00 and realiz 220.00, and 220.00 is the sale that the debts
        // and card checks add for buyer 3.
        line(200, 80, "10", "100.00", "150.00", "25.00");
        line(200, 81, "5", "40.00", "70.00", "11.67");
        totalOf(200);
        document(201, 9, 2, 1, 4, 2, 3);
        // Document 201 is on day 2, for buyer 4, by user 2, with SPOSOPL 3. Cost is 55.00 and
        // realiz 89.00, so profit is 34.00, the "card" case.
        line(201, 80, "4", "40.00", "62.00", "10.33");
        line(201, 82, "3", "15.00", "27.00", "4.50");
        totalOf(201);
        document(202, 10, 3, 1, 3, 1, 1);
        // Document 202 is the kind 10 return, for buyer 3, by user 1, with SPOSOPL 1. It stays
        // inside the cash, buyer 3 and user 1 choices and takes back 2 plates and 10.00 of profit
        // there.
        line(202, 80, "2", "20.00", "30.00", "5.00");
        totalOf(202);
        document(203, 9, 4, 2, 4, 2, 2);
        // Document 203 is the only sale at warehouse 2 and the only one with SPOSOPL 2: 1 cup,
        // with profit 14.00 - 8.00 = 6.00.
        line(203, 81, "1", "8.00", "14.00", "2.33");
        totalOf(203);
        document(204, 9, 40, 1, 3, 1, 1);
        // Document 204 on day 40 lies after m_day1 + 10, so the sales reports skip it. The debts,
        // run to day 364, still include its 15.00.
        line(204, 80, "1", "10.00", "15.00", "2.50");
        totalOf(204);
    }
    // Releases the shared database after the last slot has run.
    void cleanupTestCase() { m_db.reset(); }

    // Every choice of the sales window: the report's totals are the direct
    // sums over the same documents; a few are also written out.
    void salesTotalsEqualTheDocuments_data()
    {
        QTest::addColumn<int>("sklad");
        QTest::addColumn<bool>("withReturns");
        QTest::addColumn<int>("payment");
        QTest::addColumn<int>("pokup");  // -1: all
        QTest::addColumn<int>("user");   // -1: all
        QTest::addColumn<bool>("byPokup");
        QTest::addColumn<bool>("byUser");
        // Without grouping, the expected counts match one row per goods item sold.
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("kolvo"); // empty: only the direct sum is checked
        QTest::addColumn<QString>("pribyl");
        // Plates 10 + 4 - 2, cups 5 + 1, saucers 3; revenue 293.00 against cost 183.00.
        QTest::newRow("all, with returns") << -2 << true << 0 << -1 << -1 << false << false << 3 << "21" << "110.00";
        // Without the return: plates 14, revenue 323.00, cost 203.00.
        QTest::newRow("all, without returns") << -2 << false << 0 << -1 << -1 << false << false << 3 << "23" << "120.00";
        // Warehouse 1 drops document 203: 21 - 1 = 20 units and 110.00 - 6.00 = 104.00 profit.
        QTest::newRow("warehouse 1") << 1 << true << 0 << -1 << -1 << false << false << 3 << "20" << "104.00";
        // Warehouse 2 holds only document 203: one cup and 6.00.
        QTest::newRow("warehouse 2") << 2 << true << 0 << -1 << -1 << false << false << 1 << "1" << "6.00";
        // By card: the retail sale only.
        QTest::newRow("card") << -2 << true << 3 << -1 << -1 << false << false << 2 << "7" << "34.00";
        // Cash covers documents 200 and 202: 10 + 5 - 2 = 13 units and 50 + 30 - 10 = 70.00.
        QTest::newRow("cash") << -2 << true << 1 << -1 << -1 << false << false << 2 << "13" << "70.00";
        // Only document 203 has SPOSOPL 2.
        QTest::newRow("bank transfer") << -2 << true << 2 << -1 << -1 << false << false << 1 << "1" << "6.00";
        // Buyer 3 has the same two documents as cash, hence the same figures.
        QTest::newRow("one buyer") << -2 << true << 0 << 3 << -1 << false << false << 2 << "13" << "70.00";
        // User 2 made documents 201 and 203: 4 plates, 3 saucers and 1 cup make 8 units, and 22 +
        // 12 + 6 = 40.00.
        QTest::newRow("one user") << -2 << true << 0 << -1 << 2 << false << false << 3 << "8" << "40.00";
        // Grouping splits rows, not totals: buyer 3 has plates and cups and buyer 4 has plates,
        // saucers and cups, so 2 + 3 = 5 rows.
        QTest::newRow("grouped by buyer") << -2 << true << 0 << -1 << -1 << true << false << 5 << "21" << "110.00";
        // User 1 sold only to buyer 3 and user 2 only to buyer 4, so grouping by user gives the
        // same five rows.
        QTest::newRow("grouped by user") << -2 << true << 0 << -1 << -1 << false << true << 5 << "21" << "110.00";
        QTest::newRow("grouped by both") << -2 << false << 0 << -1 << -1 << true << true << 5 << "23" << "120.00";
        // Buyer 3 never paid with SPOSOPL 3, so the combined filter leaves nothing and every total
        // is zero.
        QTest::newRow("one buyer by card: nothing") << -2 << true << 3 << 3 << -1 << false << false << 0 << "0" << "0";
    }
    void salesTotalsEqualTheDocuments()
    {
        QFETCH(int, sklad);
        QFETCH(bool, withReturns);
        QFETCH(int, payment);
        QFETCH(int, pokup);
        QFETCH(int, user);
        QFETCH(bool, byPokup);
        QFETCH(bool, byUser);
        QFETCH(int, rows);
        QFETCH(QString, kolvo);
        QFETCH(QString, pribyl);
        SalesReportInput input = salesInput();
        input.skladId = sklad;
        input.withReturns = withReturns;
        input.payment = payment;
        // Only non-negative ids are set; an unset optional is what "all" means to the statement.
        if (pokup >= 0)
            input.pokup.id = pokup;
        if (user >= 0)
            input.user.id = user;
        input.pokup.grouped = byPokup;
        input.user.grouped = byUser;
        const ReportStatement statement = salesReportStatement(input);
        // The statement text must not contain m_day1's year, which shows the dates are bound as
        // parameters rather than written into the SQL.
        QVERIFY(!statement.sql.contains(m_day1.toString(QStringLiteral("yyyy"))));
        const Rows result = run(statement);
        QCOMPARE(result.count(), rows);
        // All six columns must equal directSums over the same choice, so the statement and the
        // direct query have to agree on signs, filters and goods.
        QCOMPARE(result.totals, directSums(input));
        QCOMPARE(result.totals.kolvo, Decimal::parse(kolvo, 3));
        QCOMPARE(result.totals.pribyl, Decimal::parse(pribyl, 2));
        for (const QVariantMap &r : result.records) {
            // Grouping must show in the columns: POKUP_ID appears only when grouped by buyer, and
            // USER_FIO only when grouped by user.
            QCOMPARE(r.contains("POKUP_ID"), byPokup);
            QCOMPARE(r.contains("USER_FIO"), byUser);
            // The mark-up is the row's profit in percent of its cost.
            const Decimal cost = dec(r.value("SUMMA"));
            // Rows with zero cost are skipped to avoid dividing by zero. Otherwise NACENKAR must
            // equal PRIBYL × 100 / SUMMA: the cup row over all warehouses gives 36.00 × 100 /
            // 48.00 = 75.00. NACENKAR is divided by 1 so both sides go through the same rounding.
            if (!cost.isZero())
                QCOMPARE(Decimal::divide(dec(r.value("PRIBYL")) * Decimal(100), cost, 2),
                         Decimal::divide(dec(r.value("NACENKAR")), Decimal(1), 2));
        }
        // The same choice in the sales and stock report gives the same sales.
        QCOMPARE(run(salesStockStatement(input)).totals, result.totals);
    }

    // A user who may not see costs gets no cost, mark-up or profit, in either
    // report, while quantities and revenue stay.
    void costsHiddenForOtherWorkplaces()
    {
        SalesReportInput input = salesInput();
        // Only rm differs from the default choice, and the same input is given to all three
        // statements.
        input.rm = 1;
        for (const ReportStatement &statement : {salesReportStatement(input), profitReportStatement(input), salesStockStatement(input)}) {
            const Rows result = run(statement);
            QVERIFY(result.count() > 0);
            for (const QVariantMap &r : result.records) {
                // Sales and stock rows may carry only KOLVO_NALICH, so a row passes when either
                // quantity is present.
                QVERIFY(!r.value("KOLVO").isNull() || !r.value("KOLVO_NALICH").isNull());
                // A cost column counts as hidden whether it is absent or present but null.
                for (const char *cost : {"SUMMA", "NACENKAR", "PRIBYL", "SUMMA_PRIB"})
                    QVERIFY2(!r.contains(cost) || r.value(cost).isNull(), cost);
            }
            // Revenue is untouched: 293.00 is realiz with returns over all warehouses, the same in
            // every statement.
            QCOMPARE(result.totals.realiz, money("293.00"));
        }
    }

    // The seller's report: the current warehouse's sales with no cost column at all.
    void sellerSales()
    {
        SalesReportInput input = salesInput();
        input.skladId = 1;
        const ReportStatement statement = sellerSalesStatement(input);
        // The seller statement has no RM parameter, as it never offers costs and there is nothing
        // to switch.
        QVERIFY(!statement.params.contains(QStringLiteral("RM")));
        const Rows result = run(statement);
        // Three rows, one per goods item sold at warehouse 1.
        QCOMPARE(result.count(), 3);
        for (const char *cost : {"SUMMA", "NACENKAR", "PRIBYL", "POKUP_ID", "USER_ID"})
            QVERIFY2(!result.records.first().contains(cost), cost);
        // directSums still carries cost and profit. The seller rows have neither column, so those
        // two totals are expected to stay Decimal() while the other four must match.
        SalesTotals expected = directSums(input);
        expected.summa = Decimal();
        expected.pribyl = Decimal();
        QCOMPARE(result.totals, expected);
        QCOMPARE(result.records.first().value("TOVAR_NAME").toString(), Saucer); // by group path, then name
        input.withReturns = false;
        // Without the return, warehouse 1 sold 14 plates, 5 cups and 3 saucers: 22 units.
        QCOMPARE(run(sellerSalesStatement(input)).totals.kolvo, Decimal::parse(QStringLiteral("22"), 3));

        // Empty texts give the default captions checked below.
        const QVariantMap variables = sellerSalesVariables(input, {});
        QCOMPARE(variables.value("GROUPED_TEXT").toString(), QStringLiteral("Без группировки"));
        QCOMPARE(variables.value("POKUP_TEXT").toString(), QStringLiteral("Все покупатели"));
        QCOMPARE(variables.value("SPOSOPL").toString(), QStringLiteral("<Все способы>"));
    }

    void profit_data()
    {
        QTest::addColumn<bool>("withReturns");
        QTest::addColumn<QString>("profit");
        // 293.00 - 183.00 with the return and 323.00 - 203.00 without it.
        QTest::newRow("with returns") << true << "110.00";
        QTest::newRow("without returns") << false << "120.00";
    }
    void profit()
    {
        QFETCH(bool, withReturns);
        QFETCH(QString, profit);
        SalesReportInput input = salesInput();
        input.withReturns = withReturns;
        const Rows result = run(profitReportStatement(input));
        // One row per goods item sold.
        QCOMPARE(result.count(), 3);
        QCOMPARE(result.totals, directSums(input));
        QCOMPARE(result.totals.pribyl, Decimal::parse(profit, 2));
        for (const QVariantMap &r : result.records)
            QCOMPARE(dec(r.value("SUMMA_PRIB")), dec(r.value("PRIBYL")));
    }

    // Sales and stock: each goods row has the stock at the period's end next to
    // its sales; goods in stock but not sold still appear.
    void salesNextToStock()
    {
        SalesReportInput input = salesInput();
        input.skladId = 1;
        const Rows result = run(salesStockStatement(input));
        QMap<QString, Decimal> stock;
        // Stock is summed per name, so an item spread over several rows still adds up.
        for (const QVariantMap &r : result.records)
            stock[r.value("TOVAR_NAME").toString()] += dec(r.value("KOLVO_NALICH"));
        // 30 - 10 - 4 + 2 plates, 20 - 5 cups, 10 - 3 saucers at day 10.
        QCOMPARE(stock.value(Plate), Decimal::parse(QStringLiteral("18"), 3));
        QCOMPARE(stock.value(Cup), Decimal::parse(QStringLiteral("15"), 3));
        QCOMPARE(stock.value(Saucer), Decimal::parse(QStringLiteral("7"), 3));
        QCOMPARE(result.count(), 3); // one row per goods: sales and stock side by side
        // Cross-check against P_REPNALICH1 for warehouse 1 at date2: its total for groups 80 and
        // 81 must be 18 + 15 + 7 = 40.
        const Decimal procedure = scalarDecimal(QStringLiteral(
            "SELECT SUM(N.KOLVO) FROM P_REPNALICH1('%1', 1) N JOIN TOVAR T ON T.ID = N.ELEMENT_ID WHERE T.GR_ID IN (80, 81)")
                                                    .arg(input.date2.toString(Qt::ISODate)));
        QCOMPARE(stock.value(Plate) + stock.value(Cup) + stock.value(Saucer), procedure);

        // Grouped by buyer, the stock rows form a group of their own and the totals stay.
        input.pokup.grouped = true;
        // Grouped by buyer, every row with nonzero stock must have no buyer. The stock still
        // totals 40, and the sales totals match the ungrouped run.
        const Rows grouped = run(salesStockStatement(input));
        Decimal groupedStock;
        for (const QVariantMap &r : grouped.records) {
            groupedStock += dec(r.value("KOLVO_NALICH"));
            if (!dec(r.value("KOLVO_NALICH")).isZero())
                QVERIFY(r.value("POKUP_ID").isNull());
        }
        QCOMPARE(groupedStock, procedure);
        QCOMPARE(grouped.totals, result.totals);

        // Additional units: plates have a factor of 6 to multiply, and 0 to divide by.
        input.pokup.grouped = false;
        // koef1Oper 1 and koef2Oper 2 request the two extra unit columns. The plate row's 72 is
        // its 12 units sold at warehouse 1 (10 + 4 - 2) times KOEF1 6. Its KOEF2 is 0, so
        // KOLVO_EDIZM2 must stay null rather than come from a division by zero.
        input.koef1Oper = 1;
        input.koef2Oper = 2;
        const Rows units = run(salesStockStatement(input));
        for (const QVariantMap &r : units.records)
            if (r.value("TOVAR_NAME").toString() == Plate) {
                QCOMPARE(dec(r.value("KOLVO_EDIZM1")), Decimal::parse(QStringLiteral("72"), 3));
                QVERIFY(r.value("KOLVO_EDIZM2").isNull());
            }
    }

    void refusesWhatItCannotBuild()
    {
        // Each call must throw std::invalid_argument. The cases are: payment 4, a value none of
        // the sales cases use; a goods condition that already binds pokup_id while a buyer is
        // chosen; order kind 5; and a card input left at its defaults.
        SalesReportInput input = salesInput();
        input.payment = 4;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, salesReportStatement(input));
        input.payment = 0;
        input.goods.params.insert(QStringLiteral("pokup_id"), 1);
        input.pokup.id = 3;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, salesReportStatement(input));
        OrderedGoodsInput orders;
        orders.orderKind = 5;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, orderedGoodsStatement(orders));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, counterpartyCardStatement({}));
    }

    // The templates print the statements' rows, the groupings and the totals.
    void salesTemplates()
    {
        SalesReportInput input = salesInput();
        // Grouped by buyer, with the organisation name, currency text and buyer caption supplied.
        input.pokup.grouped = true;
        SalesReportTexts t;
        // The name includes quotes and brackets and must be printed exactly as given.
        t.nameOrg = QStringLiteral("ООО \"Ромашка\" [Page]");
        t.dened = QStringLiteral("руб.");
        t.pokupText = QStringLiteral("<Все покупатели>");
        const RenderedReport report = render(QStringLiteral("RepRealiz.fr3"), salesReportStatement(input),
                                             salesReportVariables(input, t), [&](Report &r) { applySalesOptions(r, input); });
        const QStringList all = texts(report);
        // "60,11" is the total mark-up, 110.00 × 100 / 183.00 = 60.109…, printed with a comma like
        // the other amounts.
        for (const QString &expected : {QStringLiteral("ООО \"Ромашка\" [Page]"), QStringLiteral("Покупатель: ООО «Ромашка»"),
                                        QStringLiteral("Покупатель: Розничный покупатель"), QStringLiteral("Итого по покупателю:"),
                                        QStringLiteral("Покупатель: <Все покупатели> (С группировкой)"), Plate,
                                        QStringLiteral("293,00"), QStringLiteral("110,00"), QStringLiteral("60,11")})
            QVERIFY2(all.contains(expected), qPrintable(expected + QLatin1Char('\n') + all.join('\n')));

        // Not grouped, and for a user who may not see costs: no cost or profit printed.
        input.pokup.grouped = false;
        // With rm 1 the buyer subtotal caption, the 110,00 profit and the cost header must be
        // gone, while 293,00 remains.
        input.rm = 1;
        const QStringList plain = texts(render(QStringLiteral("RepRealiz.fr3"), salesReportStatement(input),
                                               salesReportVariables(input, t), [&](Report &r) { applySalesOptions(r, input); }));
        QVERIFY(!plain.contains(QStringLiteral("Итого по покупателю:")));
        QVERIFY(!plain.contains(QStringLiteral("110,00")));
        QVERIFY(!plain.contains(QStringLiteral("Себестоимость, руб.")));
        QVERIFY2(plain.contains(QStringLiteral("293,00")), qPrintable(plain.join('\n')));

        input.rm = 0;
        // The seller template uses its own option function, which takes no input.
        const QStringList seller = texts(render(QStringLiteral("RepRealiz_CP.fr3"), sellerSalesStatement(input),
                                                sellerSalesVariables(input, t), [](Report &r) { applySellerSalesOptions(r); }));
        QVERIFY2(seller.contains(QStringLiteral("Покупатель: Все покупатели (Без группировки)")), qPrintable(seller.join('\n')));
        QVERIFY(seller.contains(QStringLiteral("293,00")));

        // The profit template must print the 110,00 total.
        const QStringList profit = texts(render(QStringLiteral("RepPribyl.fr3"), profitReportStatement(input),
                                                profitReportVariables(input, t), [&](Report &r) { applyProfitOptions(r, input); }));
        QVERIFY2(profit.contains(QStringLiteral("110,00")), qPrintable(profit.join('\n')));

        // With showDopKol set and a title for the first extra unit, the sales and stock template
        // must print that title as a caption.
        t.showDopKol = true;
        t.edizm1Title = QStringLiteral("Упаковки");
        const QStringList realNal = texts(render(QStringLiteral("RepRealNal.fr3"), salesStockStatement(input),
                                                 salesStockVariables(input, t),
                                                 [&](Report &r) { applySalesStockOptions(r, input, true); }));
        QVERIFY2(realNal.contains(QStringLiteral("Упаковки:")), qPrintable(realNal.join('\n')));
        QVERIFY(realNal.contains(QStringLiteral("293,00")));
        // Grouped by buyer, the stock without sales has a group of its own.
        input.pokup.grouped = true;
        // Grouped by buyer, the stock without sales gets its own caption while buyer 3's group
        // still prints.
        const QStringList byBuyer = texts(render(QStringLiteral("RepRealNal.fr3"), salesStockStatement(input),
                                                 salesStockVariables(input, t),
                                                 [&](Report &r) { applySalesStockOptions(r, input, false); }));
        for (const QString &expected : {QStringLiteral("Наличие на складе"), QStringLiteral("Покупатель: ООО «Ромашка»"),
                                        QStringLiteral("293,00")})
            QVERIFY2(byBuyer.contains(expected), qPrintable(expected + QLatin1Char('\n') + byBuyer.join('\n')));
    }

    // ---- money reports

    // The cash book's totals are those of the cash documents of the period.
    void cashBook()
    {
        // Cash documents: kind 11 for 1000.50 at warehouse 1 and 99.99 at warehouse 2, and kind 12
        // for 250.25 at warehouse 1. Since these kinds are neither 1 nor 2, the fifth argument
        // goes into POKUP_ID.
        document(400, 11, 2, 1, 3, 1, 1, "1000.50");
        document(401, 12, 3, 1, 1, 1, 1, "250.25");
        document(402, 11, 3, 2, 4, 1, 1, "99.99");
        // Period 1's SUM_KS becomes 500.00, the figure later given as the first CashBookTotals
        // value.
        m_db->exec(QStringLiteral("UPDATE RPERIOD SET SUM_KS = 500.00 WHERE ID = 1"));
        // An empty optional means the whole organisation, while 1 and 2 restrict the book to one
        // warehouse. The expected sums append the same SKLAD_ID condition.
        for (const std::optional<int> sklad : {std::optional<int>(), std::optional<int>(1), std::optional<int>(2)}) {
            CashBookInput input{1, m_day1, m_day1.addDays(364), sklad};
            DataSet data;
            data.query().setDatabase(m_db->db());
            const ReportStatement statement = cashBookStatement(input);
            data.query().setSql(statement.sql);
            for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
                data.query().setParam(it.key(), it.value());
            data.open();
            const QString skladCondition = sklad ? QStringLiteral(" AND SKLAD_ID = %1").arg(*sklad) : QString();
            // SUMMA_PRIHOD must equal the kind 11 sum and SUMMA_RASHOD the kind 12 sum of period 1
            // under the same warehouse condition.
            QCOMPARE(data.sum(QStringLiteral("SUMMA_PRIHOD")),
                     scalarDecimal(QStringLiteral("SELECT SUM(SUMMA) FROM DOCS WHERE KINDDOC_ID = 11 AND RPERIOD_ID = 1") + skladCondition));
            QCOMPARE(data.sum(QStringLiteral("SUMMA_RASHOD")),
                     scalarDecimal(QStringLiteral("SELECT SUM(SUMMA) FROM DOCS WHERE KINDDOC_ID = 12 AND RPERIOD_ID = 1") + skladCondition));
            const CashBookTotals totals{money("500.00"), data.sum(QStringLiteral("SUMMA_PRIHOD")), data.sum(QStringLiteral("SUMMA_RASHOD"))};
            const QVariantMap variables = cashBookVariables(input, {QString(), QString(), QStringLiteral("Склад магазина")}, totals);
            // ORG_PRIZ is "1" for the whole organisation and "0" for one warehouse; the warehouse
            // caption appears only in the second case.
            QCOMPARE(variables.value("ORG_PRIZ").toString(), sklad ? QStringLiteral("0") : QStringLiteral("1"));
            QCOMPARE(variables.value("SKLAD_NAME_STR").toString(),
                     sklad ? QStringLiteral("Документы склада: Склад магазина") : QStringLiteral("По организации"));
        }
        // At warehouse 2 the only receipt is 99.99 and nothing is paid out, so the page must show
        // 500.00 + 99.99 = 599.99.
        CashBookInput one{1, m_day1, m_day1.addDays(364), 2};
        DataSet data;
        data.query().setDatabase(m_db->db());
        const ReportStatement statement = cashBookStatement(one);
        data.query().setSql(statement.sql);
        for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
            data.query().setParam(it.key(), it.value());
        data.open();
        QCOMPARE(data.sum(QStringLiteral("SUMMA_PRIHOD")), money("99.99"));
        const CashBookTotals totals{money("500.00"), money("99.99"), Decimal()};
        const QStringList all = texts(render(QStringLiteral("RepKassa.fr3"), statement,
                                             cashBookVariables(one, {QStringLiteral("Орг"), QStringLiteral("руб."),
                                                                     QStringLiteral("Склад магазина")}, totals)));
        for (const QString &expected : {QStringLiteral("Документы склада: Склад магазина"), QStringLiteral("500,00"),
                                        QStringLiteral("99,99"), QStringLiteral("599,99"), QStringLiteral("Розничный покупатель")})
            QVERIFY2(all.contains(expected), qPrintable(expected + QLatin1Char('\n') + all.join('\n')));
        // Removes the three cash documents so later slots on the shared database do not see them.
        m_db->exec(QStringLiteral("DELETE FROM DOCS WHERE ID IN (400, 401, 402)"));
    }

    // Debts at the period's end: each counterparty's balance by the sign rule,
    // debit when it owes, credit otherwise; the sample's documents count too.
    void debts()
    {
        DataSet data;
        data.query().setDatabase(m_db->db());
        // Period 1 with a cutoff of m_day1 + 364, late enough to take in document 204 on day 40.
        const ReportStatement statement = debtsStatement({1, m_day1.addDays(364)});
        data.query().setSql(statement.sql);
        for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
            data.query().setParam(it.key(), it.value());
        data.open();
        QMap<int, Decimal> balance;
        for (int row = 0; row < data.rowCount(); ++row) {
            const QVariant d = data.valueAt(row, data.field(QStringLiteral("SUMMA_D")));
            const QVariant k = data.valueAt(row, data.field(QStringLiteral("SUMMA_K")));
            // Each row carries exactly one of SUMMA_D and SUMMA_K; the signed balance is the
            // debit, or the negated credit.
            QVERIFY(d.isNull() != k.isNull());
            balance[data.valueAt(row, data.field(QStringLiteral("CAGENT_ID"))).toInt()] = d.isNull() ? -dec(k) : dec(d);
        }
        for (int cagent : {1, 2, 3, 4}) {
            // The sign rule per kind: 1 subtracts SUMMA, 2 adds SUMMA, 9 adds and 10 subtracts
            // SUMMA_W_NDS, and 22 and 23 add SUMMA as stored. Kinds 1 and 2 are matched on
            // POSTAV_ID and the rest on POKUP_ID.
            const Decimal direct = scalarDecimal(QStringLiteral(
                "SELECT SUM(CASE KINDDOC_ID WHEN 1 THEN -SUMMA WHEN 2 THEN SUMMA WHEN 9 THEN SUMMA_W_NDS WHEN 10 THEN -SUMMA_W_NDS "
                "ELSE SUMMA END) FROM DOCS WHERE (KINDDOC_ID IN (1, 2) AND POSTAV_ID = %1) OR (KINDDOC_ID IN (9, 10, 22, 23) "
                "AND POKUP_ID = %1)").arg(cagent));
            QCOMPARE(balance.value(cagent), direct);
        }
        // The company: sales 4230.00 (sample) + 220.00 + 15.00 less the return 30.00.
        QCOMPARE(balance.value(3), money("4435.00"));
        QVERIFY(balance.value(1) < Decimal()); // we owe the supplier
        // debtsVariables puts the day after the given date into Date_1, written as day.month.year.
        QCOMPARE(debtsVariables({1, QDate(2026, 12, 31)}, QString(), QString()).value("Date_1").toString(),
                 QStringLiteral("01.01.2027"));
    }

    // The counterparty card's opening balance: 0 before the first period; from
    // the earliest open period and every document since it; from a closed
    // period's opening balances written at its predecessor's close.
    void counterpartyCardOpening()
    {
        // A database of its own, so closing and reopening periods leaves the shared one alone.
        TestDatabase db(TestDatabase::Template::Sample, QStringLiteral("card"));
        const QDate start = db.scalar(QStringLiteral("SELECT DATE_1 FROM RPERIOD WHERE ID = 1")).toDate();
        const QDate end = db.scalar(QStringLiteral("SELECT DATE_2 FROM RPERIOD WHERE ID = 1")).toDate();
        // Unlike document(), this takes a literal ISO date and a period; POSTAV_ID is always -1
        // and DOSTFAKT is 'T'.
        auto insertDoc = [&db](int id, int kind, const QString &date, int period, int pokup, const char *summa) {
            db.exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SUMMA_W_NDS, "
                                   "SKLAD_ID, POSTAV_ID, POKUP_ID, CREATOR_ID, MODIFIER_ID, CHECK_PRINTED, NDSVDOC, SPOSOPL, DOSTFAKT) "
                                   "VALUES (%1, %2, %3, '%4', %1, %5, %5, 1, -1, %6, 1, 1, 'F', 1, 1, 'T')")
                        .arg(id)
                        .arg(kind)
                        .arg(period)
                        .arg(date, QLatin1String(summa))
                        .arg(pokup));
        };
        // Two more open periods after the sample's year.
        db.exec(QStringLiteral("INSERT INTO RPERIOD (ID, DATE_1, DATE_2, ACT) VALUES (2, '%1', '%2', '*')")
                    .arg(end.addDays(1).toString(Qt::ISODate), end.addDays(31).toString(Qt::ISODate)));
        // Period 3 starts at end + 32, the day after period 2 ends, so the three periods leave no
        // gap.
        db.exec(QStringLiteral("INSERT INTO RPERIOD (ID, DATE_1, DATE_2, ACT) VALUES (3, '%1', '%2', '*')")
                    .arg(end.addDays(32).toString(Qt::ISODate), end.addDays(62).toString(Qt::ISODate)));
        insertDoc(500, 22, start.toString(Qt::ISODate), 1, 3, "100.00");             // opening debt of the company
        insertDoc(501, 23, end.addDays(5).toString(Qt::ISODate), 2, 3, "-1000.00");   // it pays in period 2
        insertDoc(502, 9, end.addDays(40).toString(Qt::ISODate), 3, 3, "300.00");     // a sale in period 3

        const Decimal sample = money("4230.00"); // the sample's sale to the company
        struct Case
        {
            // The period the card reads its starting balance from, or none before period 1.
            QDate day;
            std::optional<int> base;
            Decimal balance;
        };
        // Before period 1 there is no base and the balance is 0. On its first day it is still 0,
        // since document 500 on that day does not count yet. At end + 10 the total is 4230.00 +
        // 100.00 - 1000.00 = 3330.00.
        const QList<Case> open = {
            {start.addDays(-1), std::nullopt, Decimal()},
            {start, 1, Decimal()},
            {end.addDays(10), 1, sample + money("100.00") - money("1000.00")},
            // Inside period 3, which follows the open periods 1 and 2: from period 1's start.
            {end.addDays(45), 1, sample + money("100.00") - money("1000.00") + money("300.00")},
        };
        for (const Case &c : open) {
            // The opening is the balance before the given day, for counterparty 3.
            const CounterpartyOpening opening = CounterpartyOpening::read(db.db(), 3, c.day);
            QCOMPARE(opening.basePeriodId, c.base);
            QCOMPARE(opening.balance(), c.balance);
        }

        // Closing period 1 writes the balances that open period 2; the card then starts there.
        db.exec(QStringLiteral("EXECUTE PROCEDURE P_PERIOD_CLOSE(1, NULL)"));
        // P_PERIOD_CLOSE(1) writes period 2's OSTCAGENT rows. Buyer 3's row holds period 1's
        // documents only: 4230.00 + 100.00 = 4330.00.
        const Decimal carried = dec(db.scalar(QStringLiteral("SELECT CAST(SUMMA AS VARCHAR(30)) FROM OSTCAGENT WHERE PERIOD_ID = 2 AND CAGENT_ID = 3")));
        QCOMPARE(carried, sample + money("100.00"));
        const CounterpartyOpening after = CounterpartyOpening::read(db.db(), 3, end.addDays(45));
        // After the close the card starts from period 2 with the carried balance. It adds only
        // later documents, yet reaches the same 3630.00 as before.
        QCOMPARE(after.basePeriodId, std::optional<int>(2));
        QCOMPARE(after.baseBalance, carried);
        QCOMPARE(after.balance(), sample + money("100.00") - money("1000.00") + money("300.00"));
        // The debts at the end of period 3 agree with the card on the day after it.
        const Decimal debt = dec(db.scalar(QStringLiteral("SELECT CAST(SUMMA AS VARCHAR(30)) FROM P_NALCAGENT(3) WHERE CAGENT_ID = 3")));
        QCOMPARE(debt, CounterpartyOpening::read(db.db(), 3, end.addDays(63)).balance());
        // Reopening takes the carried balances back.
        db.exec(QStringLiteral("EXECUTE PROCEDURE P_PERIOD_OPEN(1)"));
        // P_PERIOD_OPEN(1) must remove every OSTCAGENT row of period 2.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM OSTCAGENT WHERE PERIOD_ID = 2")).toInt(), 0);
    }

    // The card's rows over a period: a sale raises the balance (receipts column),
    // a return lowers it, settlements by their sign; the template prints the balances.
    void counterpartyCard()
    {
        // Buyer 3 from m_day1 to m_day1 + 10 covers documents 200 and 202; document 204 is
        // outside.
        const CounterpartyCardInput input{3, m_day1, m_day1.addDays(10)};
        DataSet data;
        data.query().setDatabase(m_db->db());
        const ReportStatement statement = counterpartyCardStatement(input);
        data.query().setSql(statement.sql);
        for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
            data.query().setParam(it.key(), it.value());
        data.open();
        QCOMPARE(data.rowCount(), 2); // sale 200, return 202
        // Sale 200 lands in SUMMA_PRIHOD and return 202 in SUMMA_RASHOD.
        QCOMPARE(data.sum(QStringLiteral("SUMMA_PRIHOD")), money("220.00"));
        QCOMPARE(data.sum(QStringLiteral("SUMMA_RASHOD")), money("30.00"));
        // On period 1's first day the opening is 0, so the printed closing is 0 + 220.00 - 30.00 =
        // 190.00.
        const CounterpartyCardTotals totals{CounterpartyOpening::read(m_db->db(), 3, input.date1).balance(), money("220.00"),
                                            money("30.00")};
        QCOMPARE(totals.opening, Decimal());
        const QStringList all = texts(render(QStringLiteral("RepKartaCagent.fr3"), statement,
                                             counterpartyCardVariables(input, {QStringLiteral("Орг"), QStringLiteral("руб."),
                                                                               QStringLiteral("ООО «Ромашка»")}, totals)));
        for (const QString &expected : {QStringLiteral("Контрагент: ООО «Ромашка»"), QStringLiteral("Реализация"),
                                        QStringLiteral("Возврат реализации"), QStringLiteral("190,00")})
            QVERIFY2(all.contains(expected), qPrintable(expected + QLatin1Char('\n') + all.join('\n')));
    }

    // ---- order reports

    void orderedGoods()
    {
        // SKLADKOR_ID is spliced in as SQL text, hence "NULL" as a string. Every order is dated
        // DATE_1 + 5 in period 1 with SUMMA 0, and its lines come from line(), so their SUMMA is
        // the cost argument.
        auto order = [this](int id, int kind, int sklad, const QString &skladKor, const char *dostfakt) {
            m_db->exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID, "
                                      "SKLADKOR_ID, POSTAV_ID, POKUP_ID, CREATOR_ID, MODIFIER_ID, CHECK_PRINTED, NDSVDOC, "
                                      "SPOSOPL, DOSTFAKT) SELECT %1, %2, 1, DATE_1 + 5, %1, 0, %3, %4, -1, -1, 1, 1, 'F', 1, 1, "
                                      "'%5' FROM RPERIOD WHERE ID = 1")
                           .arg(id)
                           .arg(kind)
                           .arg(sklad)
                           .arg(skladKor, QLatin1String(dostfakt)));
        };
        order(600, 24, 1, QStringLiteral("NULL"), "F"); // to a supplier, open
        line(600, 80, "12", "120.00", "0", "0");
        line(600, 81, "4", "32.00", "0", "0");
        order(601, 28, 1, QStringLiteral("NULL"), "F"); // part of it reset
        line(601, 80, "2", "20.00", "0", "0");
        order(602, 24, 1, QStringLiteral("NULL"), "T"); // delivered: no longer ordered
        line(602, 82, "9", "45.00", "0", "0");
        order(603, 25, 2, QStringLiteral("1"), "F");    // warehouse 2 moves cups to warehouse 1
        line(603, 81, "3", "24.00", "0", "0");
        order(604, 27, 1, QStringLiteral("NULL"), "F"); // a customer order
        line(604, 82, "2", "10.00", "0", "0");

        struct Case
        {
            int sklad, kind;
            int rows;
            const char *kolvo, *summa;
        };
        // For the first case the value is 120.00 - 20.00 + 32.00 = 132.00. Delivered order 602 is
        // left out.
        const QList<Case> cases = {
            {1, 0, 2, "14", "132.00"}, // 10 plates and 4 cups to come from suppliers
            {1, 4, 1, "3", "24.00"},   // cups coming from warehouse 2
            {2, 1, 1, "3", "24.00"},   // the same order at its own warehouse
            {1, 3, 1, "2", "10.00"},
            {2, 0, 0, "0", "0"},
            {-2, 0, 2, "14", "132.00"},
        };
        for (const Case &c : cases) {
            OrderedGoodsInput input;
            input.date = m_day1.addDays(10);
            input.skladId = c.sklad;
            input.orderKind = c.kind;
            input.goods = fixtureGoods();
            const Rows result = run(orderedGoodsStatement(input));
            QCOMPARE(result.count(), c.rows);
            QCOMPARE(result.totals.kolvo, Decimal::parse(QString::fromLatin1(c.kolvo), 3));
            QCOMPARE(result.totals.summa, Decimal::parse(QString::fromLatin1(c.summa), 2));
            // With rm 2 every row of every case must have SUMMA and CENA null.
            input.rm = 2;
            for (const QVariantMap &r : run(orderedGoodsStatement(input)).records)
                QVERIFY(r.value("SUMMA").isNull() && r.value("CENA").isNull());
        }
        OrderedGoodsInput before;
        // Day 4 precedes the orders on day 5, so nothing is ordered yet.
        before.date = m_day1.addDays(4);
        before.skladId = 1;
        before.goods = fixtureGoods();
        QCOMPARE(run(orderedGoodsStatement(before)).count(), 0); // the orders are dated day 5
        OrderedGoodsInput fromOthers;
        fromOthers.orderKind = 4;
        QCOMPARE(orderedGoodsVariables(fromOthers, {}).value("KINDZAK_TEXT").toString(),
                 QStringLiteral("Заказ перемещения с других складов"));
        // Removes the orders so the shared database is left as the fixture built it.
        m_db->exec(QStringLiteral("DELETE FROM DOCS WHERE ID BETWEEN 600 AND 604"));
    }

    // A goods item with no stock and a minimum of 5 is to be ordered 5; with
    // 7 in stock it is to be ordered 0 and left out when only shortages are asked for.
    void goodsToOrder_data()
    {
        QTest::addColumn<int>("stock");
        QTest::addColumn<bool>("onlyShort");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("kolvo");
        QTest::addColumn<QString>("zakaz");
        QTest::newRow("no stock") << 0 << false << 1 << "0" << "5";
        QTest::newRow("no stock, shortages only") << 0 << true << 1 << "0" << "5";
        // Stock 3 against the minimum of 5 leaves 2 to order; stock 7 is above it, so 0.
        QTest::newRow("stock 3") << 3 << true << 1 << "3" << "2";
        QTest::newRow("stock 7") << 7 << false << 1 << "7" << "0";
        QTest::newRow("stock 7, shortages only") << 7 << true << 0 << "" << "";
    }
    void goodsToOrder()
    {
        QFETCH(int, stock);
        QFETCH(bool, onlyShort);
        QFETCH(int, rows);
        QFETCH(QString, kolvo);
        QFETCH(QString, zakaz);
        // A database of its own, so the stock of the chair and table starts from nothing each row.
        TestDatabase db(TestDatabase::Template::Sample, QStringLiteral("zakaz"));
        db.exec(QStringLiteral("INSERT INTO TOVARGR (ID, PARENT_ID, NAME) VALUES (90, 0, 'Мебель')"));
        // The chair has NZOSTATOK 5 and KOEF1 2. The table sets no minimum, and since every case
        // expects at most one row, it must never appear.
        db.exec(QStringLiteral("INSERT INTO TOVAR (ID, KOD, ARTIKUL, KRNAME, NAME, GR_ID, DEF_EDIZM_ID, CENA_UCH, NZOSTATOK, "
                               "KOEF1, KOEF2) VALUES (90, 90, 'М-1', 'Стул', 'Стул', 90, 1, 100, 5, 2, 0)"));
        db.exec(QStringLiteral("INSERT INTO TOVAR (ID, KOD, ARTIKUL, KRNAME, NAME, GR_ID, DEF_EDIZM_ID, CENA_UCH) "
                               "VALUES (91, 91, 'М-2', 'Стол', 'Стол без минимума', 90, 1, 100)"));
        if (stock > 0) {
            // Stock comes from one kind 1 document at warehouse 1 on DATE_1, and the report's day
            // is the day after, so that stock counts.
            db.exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID, POSTAV_ID, "
                                   "POKUP_ID, CREATOR_ID, MODIFIER_ID, CHECK_PRINTED, NDSVDOC, SPOSOPL, DOSTFAKT) "
                                   "SELECT 700, 1, 1, DATE_1, 700, 0, 1, 1, -1, 1, 1, 'F', 1, 1, 'T' FROM RPERIOD WHERE ID = 1"));
            db.exec(QStringLiteral("INSERT INTO MOVES (DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, SLOCAT_ID) "
                                   "VALUES (700, 90, %1, 1, 100, %1 * 100, 1, 1)").arg(stock));
        }
        const QDate day = db.scalar(QStringLiteral("SELECT DATE_1 FROM RPERIOD WHERE ID = 1")).toDate().addDays(1);
        // Warehouse 1 and no warehouse must give the same row, since all stock is at warehouse 1.
        for (const std::optional<int> sklad : {std::optional<int>(1), std::optional<int>()}) {
            GoodsToOrderInput input;
            input.date = day;
            input.skladId = sklad;
            input.onlyShort = onlyShort;
            input.goods = {QStringLiteral("AND T.GR_ID=:GR"), {{QStringLiteral("GR"), 90}}};
            DataSet data;
            data.query().setDatabase(db.db());
            const ReportStatement statement = goodsToOrderStatement(input);
            data.query().setSql(statement.sql);
            for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
                data.query().setParam(it.key(), it.value());
            data.open();
            QCOMPARE(data.rowCount(), rows);
            if (rows == 0)
                continue;
            QCOMPARE(data.valueAt(0, data.field(QStringLiteral("TOVAR_NAME"))).toString(), QStringLiteral("Стул"));
            QCOMPARE(dec(data.valueAt(0, data.field(QStringLiteral("KOLVO")))), Decimal::parse(kolvo, 3));
            const Decimal order = dec(data.valueAt(0, data.field(QStringLiteral("ZAKAZ"))));
            QCOMPARE(order, Decimal::parse(zakaz, 3));
            // ZAKAZ_EDIZM1 is ZAKAZ times KOEF1: with stock 3 it is 2 × 2 = 4.
            QCOMPARE(dec(data.valueAt(0, data.field(QStringLiteral("ZAKAZ_EDIZM1")))), order * Decimal(2));
        }
        GoodsToOrderTexts shop;
        shop.skladName = QStringLiteral("Склад магазина");
        // Warehouse 2 has none of it, whatever warehouse 1 holds: all 5 to order there.
        GoodsToOrderInput other;
        other.date = day;
        other.skladId = 2;
        other.onlyShort = onlyShort;
        other.goods = {QStringLiteral("AND T.GR_ID=:GR"), {{QStringLiteral("GR"), 90}}};
        DataSet elsewhere;
        elsewhere.query().setDatabase(db.db());
        const ReportStatement otherStatement = goodsToOrderStatement(other);
        elsewhere.query().setSql(otherStatement.sql);
        for (auto it = otherStatement.params.cbegin(); it != otherStatement.params.cend(); ++it)
            elsewhere.query().setParam(it.key(), it.value());
        elsewhere.open();
        QCOMPARE(elsewhere.rowCount(), 1);
        QCOMPARE(dec(elsewhere.valueAt(0, elsewhere.field(QStringLiteral("ZAKAZ")))), Decimal::parse(QStringLiteral("5"), 3));
        QCOMPARE(goodsToOrderVariables(other, shop).value("SKLAD_COMMENT").toString(),
                 QStringLiteral("Для склада: Склад магазина"));
        // A default input names no warehouse.
        QCOMPARE(goodsToOrderVariables({}, {}).value("SKLAD_COMMENT").toString(), QStringLiteral("Для всех складов"));
    }

    // ---- order form

    void orderFormPadding_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("breaks");
        QTest::newRow("one row") << 1 << 6;
        QTest::newRow("two rows") << 2 << 5;
        QTest::newRow("six rows") << 6 << 1;
        QTest::newRow("eight rows") << 8 << 1;
    }
    void orderFormPadding()
    {
        QFETCH(int, rows);
        QFETCH(int, breaks);
        // The cases fit 7 minus the row count, never below 1: 1 → 6, 2 → 5, 6 → 1, 8 → 1. Size
        // equal to the newline count means the padding holds nothing but newlines.
        const QString padding = ::orderFormPadding(rows);
        QCOMPARE(padding.size(), breaks);
        QCOMPARE(padding.count(QLatin1Char('\n')), breaks);
    }

    // One row per goods item and parameter combination; the last row of each
    // item carries its count and padding; pictures that decode are shown,
    // damaged ones are none.
    void orderForm()
    {
        // A database of its own for the picture goods.
        TestDatabase db(TestDatabase::Template::Sample, QStringLiteral("blank"));
        // An 8×8 image saved as BMP in memory gives bytes that do decode, for the picture check.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&buffer, "BMP"));
        db.exec(QStringLiteral("INSERT INTO TOVARGR (ID, PARENT_ID, NAME) VALUES (95, 0, 'Тетради')"));
        db.exec(QStringLiteral("INSERT INTO TOVAR (ID, KOD, ARTIKUL, KRNAME, NAME, GR_ID, DEF_EDIZM_ID, CENA_UCH, PROD_CENA1, IMGTYPE) "
                               "VALUES (95, 95, 'Т-1', 'Т1', 'Тетрадь', 95, 1, 10, 15, 'BMP')"));
        // Goods 96 declares JPG, but its IMAGE is five arbitrary bytes.
        db.exec(QStringLiteral("INSERT INTO TOVAR (ID, KOD, ARTIKUL, KRNAME, NAME, GR_ID, DEF_EDIZM_ID, CENA_UCH, PROD_CENA1, IMGTYPE, IMAGE) "
                               "VALUES (96, 96, 'Т-2', 'Т2', 'Тетрадь общая', 95, 1, 20, 30, 'JPG', x'0102030405')"));
        QSqlQuery picture(db.db());
        // The BMP bytes are bound as a parameter rather than spliced into the SQL.
        QVERIFY(picture.prepare(QStringLiteral("UPDATE TOVAR SET IMAGE = ? WHERE ID = 95")));
        picture.addBindValue(bmp);
        QVERIFY2(picture.exec(), qPrintable(picture.lastError().text()));
        db.exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID, POSTAV_ID, "
                               "POKUP_ID, CREATOR_ID, MODIFIER_ID, CHECK_PRINTED, NDSVDOC, SPOSOPL, DOSTFAKT) "
                               "SELECT 800, 1, 1, DATE_1, 800, 0, 1, 1, -1, 1, 1, 'F', 1, 1, 'T' FROM RPERIOD WHERE ID = 1"));
        // %1 is the goods, %2 the quantity, and %3 and %4 are PARAM1_ID and PARAM2_ID, with -1 for
        // none.
        const QString move = QStringLiteral("INSERT INTO MOVES (DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, SLOCAT_ID, "
                                            "PARAM1_ID, PARAM2_ID) VALUES (800, %1, %2, 1, 10, %2 * 10, 1, 1, %3, %4)");
        db.exec(move.arg(95).arg(4).arg(1).arg(3)); // A4, blue
        db.exec(move.arg(95).arg(6).arg(2).arg(4)); // A5, black
        db.exec(move.arg(96).arg(3).arg(-1).arg(-1));

        OrderFormInput input;
        input.date = db.scalar(QStringLiteral("SELECT DATE_1 FROM RPERIOD WHERE ID = 1")).toDate().addDays(1);
        input.skladId = 1;
        input.priceItem = 3; // sales price 1
        input.goods = {QStringLiteral("AND T.GR_ID=:GR"), {{QStringLiteral("GR"), 95}}};
        // The row layout must be the same with and without pictures; only TOVAR_IMAGE may differ.
        for (const bool pictures : {true, false}) {
            input.pictures = pictures;
            DataSet rows;
            rows.query().setDatabase(db.db());
            const ReportStatement statement = orderFormStatement(input);
            rows.query().setSql(statement.sql);
            for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
                rows.query().setParam(it.key(), it.value());
            rows.open();
            // Rows are finished once the query is open; the checks of RCNT, ADDLF and TOVAR_IMAGE
            // below are made after this step.
            finishOrderFormRows(rows);
            QCOMPARE(rows.rowCount(), 3);
            auto at = [&rows](int row, const char *name) { return rows.valueAt(row, rows.field(QLatin1String(name))); };
            QCOMPARE(at(0, "PARAM1_NAME").toString(), QStringLiteral("A4"));
            QCOMPARE(at(1, "PARAM2_NAME").toString(), QStringLiteral("Черный"));
            // Item 95 has two rows: the first carries RCNT 0, and the last carries 2 with
            // orderFormPadding(2), five newlines. Item 96's single row carries 1 and six newlines.
            QCOMPARE(at(0, "RCNT").toInt(), 0);
            QCOMPARE(at(1, "RCNT").toInt(), 2);
            QCOMPARE(at(1, "ADDLF").toString(), QString(5, QLatin1Char('\n')));
            QCOMPARE(at(2, "RCNT").toInt(), 1);
            QCOMPARE(at(2, "ADDLF").toString(), QString(6, QLatin1Char('\n')));
            // PROD_CENA1 15 becomes CENA, so the 6-unit row sums to 6 × 15 = 90.00.
            QCOMPARE(dec(at(1, "CENA")), money("15.00"));
            QCOMPARE(dec(at(1, "SUMMA")), money("90.00"));
            // The BMP bytes come through unchanged only when pictures are requested.
            QCOMPARE(at(0, "TOVAR_IMAGE").toByteArray() == bmp, pictures);
            QVERIFY(at(2, "TOVAR_IMAGE").isNull()); // five bytes are no JPEG picture
        }
        input.priceItem = 1;
        input.rm = 1;
        // With priceItem 1 and rm 1 the statement gains an RM parameter. The variables take
        // PARAM1_TITLE from paramTitles[0] and a CENASUMMA caption that depends on priceItem.
        QVERIFY(orderFormStatement(input).params.contains(QStringLiteral("RM")));
        OrderFormTexts texts;
        texts.paramTitles[0] = QStringLiteral("Размер");
        const QVariantMap variables = orderFormVariables(input, texts);
        QCOMPARE(variables.value("PARAM1_TITLE").toString(), QStringLiteral("Размер"));
        QCOMPARE(variables.value("CENASUMMA_TEXT").toString(), QStringLiteral("Реальная сумма, средняя цена"));
        input.priceItem = 11;
        // priceItem 11 must be refused.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, orderFormStatement(input));
    }
};

// QTEST_MAIN creates the application object that templatePath's applicationDirPath needs. It runs
// the slots in declaration order, which the slots sharing m_db rely on.
QTEST_MAIN(TestSalesReports)
#include "tst_salesreports.moc"
