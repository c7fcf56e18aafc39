/*
 * Cross-checks the stock and movement report procedures against each other on one database that
 * initTestCase builds once and every case only reads. The database is the sample template plus
 * fixture documents over two periods, the second made by closing the first. Each case builds SQL
 * text with periodDay, runs it through rows or text, and compares sorted row strings, so no query
 * needs an ORDER BY. Most cases test one procedure against another (one warehouse against all,
 * turnover and goods card against stock, object cards against goods on objects). The rest pin
 * exact rows of the serial S-1 batch, run the client's own statements from a JSON file, and check
 * the role's execute grants.
 */
#include "TestDatabase.h"
#include "platform/data/SqlText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// The procedures of the stock and movement reports against the stock model they
// are built on: the stock of all warehouses, the turnover of a period, the goods
// card, goods on objects and the cards of objects and cost centres.
//
// Besides the sample's documents the fixture has a batch of its own (goods 1 with
// parameter A4 and serial S-1 on a shelf of warehouse 1), issues to objects and their
// returns, a transfer, a sale and a second period made by closing the first.
class TestReportProcs : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase and released in cleanupTestCase; every case reads this same
    // database.
    std::unique_ptr<TestDatabase> m_db;

    // Each row of a query as its columns joined by '|', sorted.
    QStringList rows(const QString &sql) const
    {
        QSqlQuery query(m_db->db());
        query.setForwardOnly(true);
        // HighPrecision makes numeric columns come back as exact strings rather than doubles, so
        // values such as 150.00 compare digit for digit.
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
        // A failing statement aborts the whole run and prints the SQL, because no later comparison
        // would mean anything.
        if (!query.exec(sql))
            qFatal("%s", qPrintable(sql));
        QStringList result;
        while (query.next()) {
            QStringList values;
            // A NULL column turns into an empty string, which is why an expected row such as
            // "1|2|-1||15.000|102.00" has an empty field for a missing serial.
            for (int i = 0; i < query.record().count(); ++i)
                values << query.value(i).toString();
            result << values.join(QLatin1Char('|'));
        }
        // Sorting lets callers compare result sets in any order and lets them concatenate the rows
        // of several queries and sort them again.
        result.sort();
        return result;
    }

    // Gives the first column of the first row as text. It is used where a query yields one value,
    // such as the "quantity|sum" totals of the goods card.
    QString text(const QString &sql) const { return m_db->scalar(sql).toString(); }

    // Builds a subquery for a period's date shifted by a number of days. For example, periodDay(1,
    // "DATE_1", -1) gives "(SELECT DATE_1 - 1 FROM RPERIOD WHERE ID = 1)". The sign is split from
    // qAbs(days) so the SQL never reads "+ -1".
    static QString periodDay(int period, const char *column, int days)
    {
        return QStringLiteral("(SELECT %1 %2 %3 FROM RPERIOD WHERE ID = %4)")
            .arg(QLatin1String(column), days < 0 ? QStringLiteral("-") : QStringLiteral("+"))
            .arg(qAbs(days))
            .arg(period);
    }

    // Inserts a document into period `period`, dated `day` days after its DATE_1, with `id` also
    // as its number and "Документ <id>" as its comment. The object-card checks match rows by that
    // comment. sklad and skladKor go in as SQL text, so "NULL" means no receiving warehouse.
    // Callers pass -1 for postav and obekt when there is none.
    void document(int id, int kind, int period, int day, const QString &sklad, const QString &skladKor, int postav,
                  int obekt)
    {
        m_db->exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID, "
                                  "SKLADKOR_ID, POSTAV_ID, SOTRUD_ID, OBEKT_ID, POKUP_ID, COMMENT, CREATOR_ID, MODIFIER_ID, "
                                  "CHECK_PRINTED, NDSVDOC, SPOSOPL, DOSTFAKT) "
                                  "SELECT %1, %2, R.ID, R.DATE_1 + %4, %1, 0, %5, %6, %7, -1, %8, -1, 'Документ %1', 1, 1, "
                                  "'F', 1, 1, 'T' FROM RPERIOD R WHERE R.ID = %3")
                       .arg(id)
                       .arg(kind)
                       .arg(period)
                       .arg(day)
                       .arg(sklad, skladKor)
                       .arg(postav)
                       .arg(obekt));
    }

    // A line at storage place `place` (and `placeKor` on a transfer's receiving side).
    void line(int docId, int goods, const QString &kolvo, int edizm, const QString &summa, int place,
              const QString &placeKor = QStringLiteral("NULL"), int param1 = -1, const QString &serial = QStringLiteral("NULL"))
    {
        // CENA is computed in SQL as summa divided by kolvo, so kolvo must not be zero. NPP is 1
        // on every line. A serial must be passed already quoted, as "'S-1'", and the default is
        // the SQL text NULL.
        m_db->exec(QStringLiteral("INSERT INTO MOVES (DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, SLOCAT_ID, "
                                  "SLOCATKOR_ID, PARAM1_ID, SERIAL) VALUES (%1, %2, %3, %4, %5 / %3, %5, 1, %6, %7, %8, %9)")
                       .arg(docId)
                       .arg(goods)
                       .arg(kolvo)
                       .arg(edizm)
                       .arg(summa)
                       .arg(place)
                       .arg(placeKor)
                       .arg(param1)
                       .arg(serial));
    }

    // Ids of storage places flagged as warehouses; only ids above zero are kept.
    QList<int> warehouses() const
    {
        QList<int> ids;
        QSqlQuery query(QStringLiteral("SELECT ID FROM SLOCAT WHERE SKLADFLAG = 'T' AND ID > 0"), m_db->db());
        while (query.next())
            ids << query.value(0).toInt();
        return ids;
    }

    // The columns by which the stock procedures are compared. Quantity and sum are cast to text so
    // both sides compare as the server writes them.
    const QString batchColumns = QStringLiteral("ELEMENT_ID, EDIZM_ID, SLOCAT_ID, PARAM1_ID, PARAM2_ID, PARAM3_ID, PARAM4_ID, "
                                                "SERIAL, CAST(KOLVO AS VARCHAR(30)), CAST(SUMMA AS VARCHAR(30))");

private slots:
    // The procedures only read, so every case shares one database.
    void initTestCase()
    {
        // Adds object 3 in cost centre 1, the centre the cost-centre case expects it to share with
        // object 1.
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample);
        m_db->exec(QStringLiteral("INSERT INTO OBEKT (ID, NAME, KINDOB_ID, CENTRZAT_ID) VALUES (3, 'Кабинет директора', 3, 1)"));
        // The SQL text NULL, passed where a document has no receiving warehouse or a line has no
        // receiving place.
        const QString none = QStringLiteral("NULL");
        // Period 1.
        document(80, 1, 1, 1, QStringLiteral("1"), none, 2, -1); // receipt from supplier 2
        // 10 of goods 1 for 150.00 at place 4, with param1 1 and serial S-1. This is the batch the
        // exact-row cases follow. Its unit price of 15.00 holds on every later line (4 for 60.00,
        // 3 for 45.00, 1 for 15.00).
        line(80, 1, QStringLiteral("10"), 1, QStringLiteral("150.00"), 4, none, 1, QStringLiteral("'S-1'"));
        document(81, 3, 1, 2, QStringLiteral("1"), none, -1, 1); // issue to object 1
        // 20 of goods 2 for 136.00, a unit price of 6.80 that the later lines of goods 2 keep (5
        // for 34.00, 6 for 40.80).
        line(81, 2, QStringLiteral("20"), 1, QStringLiteral("136.00"), 1);
        line(81, 1, QStringLiteral("4"), 1, QStringLiteral("60.00"), 4, none, 1, QStringLiteral("'S-1'"));
        document(82, 4, 1, 3, QStringLiteral("1"), none, -1, 1); // part of it back
        line(82, 2, QStringLiteral("5"), 1, QStringLiteral("34.00"), 1);
        // Moves 3 of the batch from place 4 of warehouse 1 to place 2 of warehouse 2.
        document(83, 5, 1, 3, QStringLiteral("1"), QStringLiteral("2"), -1, -1); // transfer to warehouse 2
        line(83, 1, QStringLiteral("3"), 1, QStringLiteral("45.00"), 4, QStringLiteral("2"), 1, QStringLiteral("'S-1'"));
        document(84, 9, 1, 4, QStringLiteral("2"), none, -1, -1); // sold there
        line(84, 1, QStringLiteral("1"), 1, QStringLiteral("15.00"), 2, none, 1, QStringLiteral("'S-1'"));
        document(85, 18, 1, 4, QStringLiteral("1"), none, -1, 2); // balance entered onto object 2
        line(85, 7, QStringLiteral("2"), 1, QStringLiteral("108.00"), 1);
        document(86, 3, 1, 5, QStringLiteral("1"), none, -1, -1); // an issue to no object
        line(86, 4, QStringLiteral("1"), 1, QStringLiteral("28.00"), 1);
        document(87, 18, 1, 5, QStringLiteral("1"), none, -1, 3); // onto object 3, same cost centre as 1
        line(87, 5, QStringLiteral("1"), 1, QStringLiteral("145.00"), 1);
        // Closing period 1 must leave exactly two periods; the documents below are written into
        // period 2.
        m_db->exec(QStringLiteral("EXECUTE PROCEDURE P_PERIOD_CLOSE(1, (SELECT DATEADD(1 MONTH TO DATE_2) FROM RPERIOD WHERE ID = 1))"));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM RPERIOD")).toInt(), 2);
        // Period 2.
        document(90, 9, 2, 2, QStringLiteral("1"), none, -1, -1); // sale
        line(90, 2, QStringLiteral("6"), 1, QStringLiteral("40.80"), 1);
        document(91, 3, 2, 3, QStringLiteral("1"), none, -1, 2); // issue to object 2
        line(91, 2, QStringLiteral("4"), 1, QStringLiteral("27.20"), 1);
        document(92, 19, 2, 3, QStringLiteral("1"), none, -1, 1); // written off from object 1
        line(92, 2, QStringLiteral("3"), 1, QStringLiteral("20.40"), 1);
        // After this return object 1 holds none of the batch, which the period 2 expectations of
        // goodsOnObjects rely on.
        document(93, 4, 2, 4, QStringLiteral("1"), none, -1, 1); // all of the batch back from object 1
        line(93, 1, QStringLiteral("4"), 1, QStringLiteral("60.00"), 4, none, 1, QStringLiteral("'S-1'"));
    }
    void cleanupTestCase() { m_db.reset(); }

    void paramsText_data()
    {
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QString>("text");
        // ids holds four parameter ids as SQL text. Both -1 and NULL mean no parameter, an id with
        // no row (999) is left out, and names follow the argument order.
        QTest::newRow("none") << "-1, -1, -1, -1" << "";
        QTest::newRow("NULLs") << "NULL, NULL, NULL, NULL" << "";
        QTest::newRow("first") << "1, -1, -1, -1" << "A4";
        QTest::newRow("two, in their order") << "1, -1, 4, -1" << "A4, Черный";
        QTest::newRow("last before first") << "-1, 4, NULL, 2" << "Черный, A5";
        QTest::newRow("all four") << "2, 3, 4, 1" << "A5, Синий, Черный, A4";
        QTest::newRow("unknown left out") << "999, 3, -1, -1" << "Синий";
    }
    void paramsText()
    {
        QFETCH(QString, ids);
        QFETCH(QString, text);
        // Wrapping PT in brackets makes a NULL result come back as an empty row instead of "[]".
        // So the empty cases require an empty string, not NULL.
        QCOMPARE(rows(QStringLiteral("SELECT '[' || PT || ']' FROM GET_PARAMS_TEXT_P(%1)").arg(ids)),
                 QStringList{QLatin1Char('[') + text + QLatin1Char(']')});
    }

    void stockOfAllWarehousesIsEachWarehousesStock_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("stocked");
        QTest::newRow("inside period 1") << periodDay(1, "DATE_1", 3) << true;
        QTest::newRow("end of period 1") << periodDay(1, "DATE_2", 0) << true;
        QTest::newRow("inside period 2") << periodDay(2, "DATE_1", 3) << true;
        // Before the first period no warehouse may hold anything.
        QTest::newRow("before every period") << periodDay(1, "DATE_1", -1) << false;
    }
    // For each warehouse, P_REPNALICH1 must equal P_REPNALICHS1 filtered to that warehouse. The
    // rows of all warehouses together must equal the unfiltered P_REPNALICHS1, so no row may
    // belong to a warehouse missing from warehouses().
    void stockOfAllWarehousesIsEachWarehousesStock()
    {
        QFETCH(QString, date);
        QFETCH(bool, stocked);
        QStringList all;
        for (int sklad : warehouses()) {
            // batchColumns and date fill %1 and %2 in one call; the warehouse fills %3.
            const QStringList own = rows(QStringLiteral("SELECT %1 FROM P_REPNALICH1(%2, %3)").arg(batchColumns, date).arg(sklad));
            QCOMPARE(rows(QStringLiteral("SELECT %1 FROM P_REPNALICHS1(%2) WHERE SKLAD_ID = %3").arg(batchColumns, date).arg(sklad)),
                     own);
            all << own;
        }
        all.sort();
        QCOMPARE(rows(QStringLiteral("SELECT %1 FROM P_REPNALICHS1(%2)").arg(batchColumns, date)), all);
        QCOMPARE(all.isEmpty(), !stocked);
    }

    void turnoverAddsUpToTheStock_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("sklad");
        // Warehouse -2 stands for all warehouses, and is matched against P_REPNALICHS1 below.
        for (int period : {1, 2})
            for (int sklad : {1, 2, -2})
                QTest::addRow("period %d, warehouse %d", period, sklad) << period << sklad;
    }
    void turnoverAddsUpToTheStock()
    {
        QFETCH(int, period);
        QFETCH(int, sklad);
        const QString turnover = QStringLiteral("P_REPOBSAL(%1, %2)").arg(period).arg(sklad);
        QVERIFY(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + turnover).toInt() > 0);
        // Every turnover row must satisfy opening + receipts − issues = closing, in both quantity
        // and sum. Receipts and issues are never negative. A row without a document carries only
        // the opening balance, and a row of a document has no opening.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE K_O + K_P - K_R <> K_N OR S_O + S_P - S_R <> S_N "
                                             "OR K_P < 0 OR K_R < 0 OR (DOC_ID IS NULL AND (K_P <> 0 OR K_R <> 0)) "
                                             "OR (DOC_ID IS NOT NULL AND K_O <> 0)")
                                  .arg(turnover))
                     .toInt(),
                 0);

        // Closing: the stock at the end of the period.
        const QString perGoods = QStringLiteral("SELECT ELEMENT_ID, EDIZM_ID, SKLAD_ID, CAST(SUM(%1) AS VARCHAR(30)), "
                                                "CAST(SUM(%2) AS VARCHAR(30)) FROM %3 GROUP BY ELEMENT_ID, EDIZM_ID, SKLAD_ID "
                                                "HAVING SUM(%1) <> 0 OR SUM(%2) <> 0");
        const QString periodEnd = periodDay(period, "DATE_2", 0);
        // P_REPNALICH1 is wrapped to add the warehouse as SKLAD_ID, so both sides group by the
        // same three columns.
        const QString stock = sklad == -2 ? QStringLiteral("P_REPNALICHS1(%1)").arg(periodEnd)
                                          : QStringLiteral("(SELECT N.*, %1 AS SKLAD_ID FROM P_REPNALICH1(%2, %1) N)").arg(sklad).arg(periodEnd);
        const QStringList closing = rows(perGoods.arg(QStringLiteral("K_N"), QStringLiteral("S_N"), turnover));
        QVERIFY(!closing.isEmpty());
        QCOMPARE(closing, rows(perGoods.arg(QStringLiteral("KOLVO"), QStringLiteral("SUMMA"), stock)));

        // Opening: the balances the period began with.
        const QString balances = QStringLiteral("(SELECT O.ELEMENT_ID, COALESCE(O.EDIZM_ID, T.DEF_EDIZM_ID) AS EDIZM_ID, O.SKLAD_ID, "
                                                "O.KOLVO, O.SUMMA FROM OSTATOK O JOIN TOVAR T ON T.ID = O.ELEMENT_ID "
                                                "WHERE O.RPERIOD_ID = %1 AND (O.SKLAD_ID = %2 OR %2 = -2))")
                                     .arg(period)
                                     .arg(sklad);
        QCOMPARE(rows(perGoods.arg(QStringLiteral("K_O"), QStringLiteral("S_O"), turnover)),
                 rows(perGoods.arg(QStringLiteral("KOLVO"), QStringLiteral("SUMMA"), balances)));
        // Period 2 was made by closing period 1, so some of its rows must start from a
        // carried-over balance.
        if (period == 2)
            QVERIFY(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE K_O <> 0").arg(turnover)).toInt() > 0);
    }

    // Per document: a receipt names its supplier, a transfer goes out at one warehouse
    // and comes in at the other, the opening balance is a row of its own.
    void turnoverRowsOfTheFixtureBatch()
    {
        // In period 1 warehouse 1 receives 10 for 150.00 on document 80 from supplier 2, then
        // issues 4 (81) and sends 3 (83). Warehouse 2 takes in those 3 on 83 and sells 1 on 84. In
        // period 2 warehouse 1 opens with 10 − 4 − 3 = 3 in a row without a document, and the
        // return 93 adds 4. NULL supplier and document show as 0.
        QCOMPARE(rows(QStringLiteral("SELECT SKLAD_ID, COALESCE(POSTAV_ID, 0), COALESCE(DOC_ID, 0), CAST(K_O AS VARCHAR(20)), "
                                     "CAST(K_P AS VARCHAR(20)), CAST(S_P AS VARCHAR(20)), CAST(K_R AS VARCHAR(20)), "
                                     "CAST(S_R AS VARCHAR(20)), CAST(K_N AS VARCHAR(20)) "
                                     "FROM P_REPOBSAL(1, -2) WHERE SERIAL = 'S-1'")),
                 (QStringList{"1|0|81|0.000|0.000|0.00|4.000|60.00|-4.000", "1|0|83|0.000|0.000|0.00|3.000|45.00|-3.000",
                              "1|2|80|0.000|10.000|150.00|0.000|0.00|10.000", "2|0|83|0.000|3.000|45.00|0.000|0.00|3.000",
                              "2|0|84|0.000|0.000|0.00|1.000|15.00|-1.000"}));
        QCOMPARE(rows(QStringLiteral("SELECT SKLAD_ID, COALESCE(POSTAV_ID, 0), COALESCE(DOC_ID, 0), CAST(K_O AS VARCHAR(20)), "
                                     "CAST(K_P AS VARCHAR(20)), CAST(K_R AS VARCHAR(20)), CAST(K_N AS VARCHAR(20)) "
                                     "FROM P_REPOBSAL(2, 1) WHERE SERIAL = 'S-1'")),
                 (QStringList{"1|0|0|3.000|0.000|0.000|3.000", "1|0|93|0.000|4.000|0.000|4.000"}));
    }

    void goodsCardAddsUpToTheStock_data()
    {
        QTest::addColumn<int>("goods");
        QTest::addColumn<int>("sklad");
        QTest::addColumn<QString>("date1");
        QTest::addColumn<QString>("date2");
        QTest::newRow("period 1, warehouse 1") << 1 << 1 << periodDay(1, "DATE_1", 2) << periodDay(1, "DATE_2", 0);
        QTest::newRow("period 1, all warehouses") << 1 << -2 << periodDay(1, "DATE_1", 2) << periodDay(1, "DATE_2", 0);
        // Covers ranges that cross the period boundary, that start before any period, that are a
        // single day, and that involve goods 12.
        QTest::newRow("across periods, all warehouses") << 2 << -2 << periodDay(1, "DATE_1", 2) << periodDay(2, "DATE_1", 5);
        QTest::newRow("across periods, warehouse 2") << 1 << 2 << periodDay(1, "DATE_1", 3) << periodDay(2, "DATE_1", 3);
        QTest::newRow("from before every period") << 1 << 1 << periodDay(1, "DATE_1", -10) << periodDay(1, "DATE_1", 3);
        QTest::newRow("inside period 2") << 2 << 1 << periodDay(2, "DATE_1", 3) << periodDay(2, "DATE_1", 3);
        QTest::newRow("from the first day of period 2") << 1 << 1 << periodDay(2, "DATE_1", 0) << periodDay(2, "DATE_2", 0);
        QTest::newRow("goods never moved") << 12 << -2 << periodDay(1, "DATE_1", 0) << periodDay(2, "DATE_2", 0);
    }
    void goodsCardAddsUpToTheStock()
    {
        QFETCH(int, goods);
        QFETCH(int, sklad);
        QFETCH(QString, date1);
        QFETCH(QString, date2);
        // date1 and date2 fill the first two arguments, then the warehouse and the goods.
        const QString card = QStringLiteral("P_REP_KARTA_TOVAR(%1, %2, %3, %4)").arg(date1, date2).arg(sklad).arg(goods);
        const QString total = QStringLiteral("SELECT CAST(COALESCE(SUM(%1), 0) AS VARCHAR(30)) || '|' || "
                                             "CAST(COALESCE(SUM(%2), 0) AS VARCHAR(30)) FROM %3");
        // The card's receipts minus issues, opening row included, must equal the stock at date2.
        // COALESCE makes an empty card and empty stock both read "0|0".
        QCOMPARE(text(total.arg(QStringLiteral("K_P - K_R"), QStringLiteral("S_P - S_R"), card)),
                 text(total.arg(QStringLiteral("KOLVO"), QStringLiteral("SUMMA"),
                                QStringLiteral("P_REPNALICH1(%1, %2) WHERE ELEMENT_ID = %3").arg(date2).arg(sklad).arg(goods))));
        // The opening rows come through the report's own filter and join.
        QVERIFY(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 OS JOIN EDIZM Z ON OS.EDIZM_ID = Z.ID "
                                            "WHERE OS.DOC_ID = OS.DOC_ID AND OS.VID_DVIZH = 0")
                                 .arg(card))
                    .toInt()
                > 0);
        // Movements lie in the dates, each on one side.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE VID_DVIZH <> 0 AND (DATEDOC < %2 OR DATEDOC > %3 "
                                             "OR (VID_DVIZH = 1 AND K_R <> 0) OR (VID_DVIZH = 2 AND K_P <> 0) "
                                             "OR NUMBERDOC IS NULL OR KINDDOC_ID IS NULL OR VID_RASH NOT BETWEEN 1 AND 6)")
                                  .arg(card, date1, date2))
                     .toInt(),
                 0);
    }

    void goodsCardOfTheFixtureBatch()
    {
        const QString columns = QStringLiteral("SELECT VID_DVIZH, VID_RASH, DOC_ID, CAST(K_P AS VARCHAR(20)), CAST(S_P AS VARCHAR(20)), "
                                               "CAST(K_R AS VARCHAR(20)), CAST(S_R AS VARCHAR(20)) "
                                               "FROM P_REP_KARTA_TOVAR(%1, %2, %3, 1) WHERE SERIAL = 'S-1'");
        // The range starts on day 2, so receipt 80 (day 1) arrives only in the opening row (DOC_ID
        // -1, 10 for 150.00). Within the range warehouse 1 shows issue 81, transfer 83 going out,
        // and return 93 in period 2. Over all warehouses transfer 83 also comes in (1|3|83), and
        // sale 84 appears.
        const QString from = periodDay(1, "DATE_1", 2);
        const QString to = periodDay(2, "DATE_2", 0);
        QCOMPARE(rows(columns.arg(from, to).arg(1)),
                 (QStringList{"0|0|-1|10.000|150.00|0.000|0.00", "1|2|93|4.000|60.00|0.000|0.00", "2|2|81|0.000|0.00|4.000|60.00",
                              "2|3|83|0.000|0.00|3.000|45.00"}));
        QCOMPARE(rows(columns.arg(from, to).arg(-2)),
                 (QStringList{"0|0|-1|10.000|150.00|0.000|0.00", "1|2|93|4.000|60.00|0.000|0.00", "1|3|83|3.000|45.00|0.000|0.00",
                              "2|2|81|0.000|0.00|4.000|60.00", "2|3|83|0.000|0.00|3.000|45.00", "2|4|84|0.000|0.00|1.000|15.00"}));
    }

    void goodsOnObjects_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<QStringList>("expected");
        // At the end of period 1 object 1 holds 4 of the batch and 20 − 5 = 15 of goods 2 for
        // 136.00 − 34.00 = 102.00. Object 2 holds the 2 of goods 7, and object 3 holds goods 5.
        // Issue 86 names no object and shows nowhere.
        QTest::newRow("end of period 1") << 1
                                         << QStringList{"1|1|1|S-1|4.000|60.00", "1|2|-1||15.000|102.00", "2|7|-1||2.000|108.00",
                                                        "3|5|-1||1.000|145.00"};
        // The batch came back in full, more of goods 2 was issued and written off.
        QTest::newRow("end of period 2") << 2
                                         << QStringList{"1|2|-1||12.000|81.60", "2|2|-1||4.000|27.20", "2|7|-1||2.000|108.00",
                                                        "3|5|-1||1.000|145.00"};
    }
    void goodsOnObjects()
    {
        QFETCH(int, period);
        QFETCH(QStringList, expected);
        QCOMPARE(rows(QStringLiteral("SELECT OBEKT_ID, ELEMENT_ID, PARAM1_ID, SERIAL, CAST(KOLVO AS VARCHAR(20)), "
                                     "CAST(SUMMA AS VARCHAR(20)) FROM P_NALSOTR(%1)")
                          .arg(period)),
                 expected);
        // Every row must carry the article, name and default unit name of its goods and PARAM2_ID
        // -1. The count must equal the expected rows, so each row passes.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM P_NALSOTR(%1) N JOIN TOVAR T ON T.ID = N.ELEMENT_ID "
                                             "JOIN EDIZM E ON E.ID = T.DEF_EDIZM_ID WHERE N.ELEMENT_ARTIKUL = T.ARTIKUL "
                                             "AND N.ELEMENT_NAME = T.NAME AND N.EDIZM_NAME = E.NAME AND PARAM2_ID = -1")
                                  .arg(period))
                     .toInt(),
                 expected.size());
    }

    void objectCardHasEveryMovementSigned()
    {
        // Issues are positive and returns and write-offs negative: 20 − 5 − 3 = 12 of goods 2, and
        // 4 − 4 = 0 of the batch.
        const QStringList card = rows(QStringLiteral("SELECT COMMENT, ELEMENT_ID, CAST(KOLVO AS VARCHAR(20)), CAST(SUMMA AS VARCHAR(20)) "
                                                     "FROM P_REP_KARTA_OBEKT(1)"));
        QCOMPARE(card, (QStringList{"Документ 81|1|4.000|60.00", "Документ 81|2|20.000|136.00", "Документ 82|2|-5.000|-34.00",
                                    "Документ 92|2|-3.000|-20.40", "Документ 93|1|-4.000|-60.00"}));
        // Each card row is traced back to its document by comment and date, and to a line with the
        // same goods, unit, param1 and serial. IS NOT DISTINCT FROM lets NULL serials match. The
        // number of matches must equal the number of card rows.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM P_REP_KARTA_OBEKT(1) K JOIN DOCS D ON D.COMMENT = K.COMMENT "
                                             "AND D.DATEDOC = K.DATEDOC JOIN MOVES M ON M.DOC_ID = D.ID AND M.ELEMENT_ID = K.ELEMENT_ID "
                                             "AND M.EDIZM_ID = K.EDIZM_ID AND M.PARAM1_ID = K.PARAM1_ID "
                                             "AND M.SERIAL IS NOT DISTINCT FROM K.SERIAL"))
                     .toInt(),
                 card.size());
        // What the card sums to is what the object holds.
        QCOMPARE(rows(QStringLiteral("SELECT ELEMENT_ID, CAST(SUM(KOLVO) AS VARCHAR(20)) FROM P_REP_KARTA_OBEKT(1) "
                                     "GROUP BY ELEMENT_ID HAVING SUM(KOLVO) <> 0")),
                 rows(QStringLiteral("SELECT ELEMENT_ID, CAST(KOLVO AS VARCHAR(20)) FROM P_NALSOTR(2) WHERE OBEKT_ID = 1")));
        // Object -1 has no card at all.
        QVERIFY(rows(QStringLiteral("SELECT * FROM P_REP_KARTA_OBEKT(-1)")).isEmpty());
    }

    void costCentreCardIsTheCardsOfItsObjects_data()
    {
        QTest::addColumn<int>("centre");
        QTest::addColumn<QList<int>>("objects");
        QTest::newRow("two objects") << 1 << QList<int>{1, 3};
        QTest::newRow("one object") << 2 << QList<int>{2};
    }
    void costCentreCardIsTheCardsOfItsObjects()
    {
        QFETCH(int, centre);
        QFETCH(QList<int>, objects);
        const QString columns = QStringLiteral("ELEMENT_ID, EDIZM_ID, DATEDOC, COMMENT, PARAM1_ID, PARAM2_ID, PARAM3_ID, PARAM4_ID, "
                                               "SERIAL, CAST(KOLVO AS VARCHAR(20)), CAST(SUMMA AS VARCHAR(20))");
        QStringList expected;
        for (int object : objects)
            expected << rows(QStringLiteral("SELECT %1, %2 FROM P_REP_KARTA_OBEKT(%1)").arg(object).arg(columns));
        expected.sort();
        QVERIFY(!expected.isEmpty());
        // The centre's card must be exactly the union of its objects' cards, each row tagged with
        // its object.
        QCOMPARE(rows(QStringLiteral("SELECT OBEKT_ID, %1 FROM P_REP_KARTA_CENTRZAT(%2)").arg(columns).arg(centre)), expected);
    }

    // The reports' own statements over these procedures run on the fixture and find
    // its rows: the goods card of the batch, the object's goods, its card.
    void theReportsStatementsRun_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("expectedRows");
        QTest::newRow("cross table rows") << 171 << 12;
        QTest::newRow("cross table groups") << 172 << 4;
        QTest::newRow("cross table total") << 173 << 1;
        QTest::newRow("cross table cells") << 174 << 16;
        QTest::newRow("cross table group cells") << 175 << 7;
        QTest::newRow("cross table total cells") << 176 << 2;
        // -1 asks only for more than ten rows instead of an exact count.
        QTest::newRow("turnover, grouped") << 180 << -1;
        QTest::newRow("turnover") << 181 << -1;
        QTest::newRow("goods card of a serial") << 182 << 4;
        QTest::newRow("goods on an object") << 183 << 1;
        QTest::newRow("object card") << 184 << 5;
        QTest::newRow("cost centre card") << 185 << 6;
    }
    void theReportsStatementsRun()
    {
        QFETCH(int, id);
        QFETCH(int, expectedRows);
        // The statements file is read from the source directory named by an environment variable.
        QFile file(qEnvironmentVariable("KALMIRA_SOURCE_DIR") + QStringLiteral("/tests/db/client-statements.json"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QString sql;
        // The whole array is scanned; a later entry with the same id wins. No match leaves sql
        // empty and fails the case.
        for (const QJsonValue &value : QJsonDocument::fromJson(file.readAll()).array())
            if (value.toObject().value("id").toInt() == id)
                sql = value.toObject().value("sql").toString();
        QVERIFY(!sql.isEmpty());

        const QDate firstDay = m_db->scalar(QStringLiteral("SELECT DATE_1 FROM RPERIOD WHERE ID = 1")).toDate();
        // Values for every parameter name the statements may use. Dates come from the fixture's
        // periods; DATE1 is day 2 of period 1, as in the goods-card cases.
        const QHash<QString, QVariant> values{
            {"DATENAL", m_db->scalar(QStringLiteral("SELECT DATE_2 FROM RPERIOD WHERE ID = 1"))},
            {"RM", 0}, {"RP_ID", 2}, {"SKL_ID", -2}, {"PERIOD_ID", 2},
            {"DATE1", firstDay.addDays(2)}, {"DATE2", m_db->scalar(QStringLiteral("SELECT DATE_2 FROM RPERIOD WHERE ID = 2"))},
            {"SKLAD_ID", 1}, {"TOVAR_ID", 1}, {"SERIAL", QStringLiteral("S-1")},
            {"OBEKT_ID", 1}, {"OB_ID", 1}, {"CZ_ID", 1}};
        const SqlText::Positional statement = SqlText::toPositional(sql);
        QSqlQuery query(m_db->db());
        QVERIFY2(query.prepare(statement.sql), qPrintable(query.lastError().text()));
        // Values are bound in the order parameterNames gives, to match addBindValue's positional
        // binding. A name without a value fails the case and is printed.
        for (const QString &name : statement.parameterNames) {
            QVERIFY2(values.contains(name), qPrintable(name));
            query.addBindValue(values.value(name));
        }
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        int count = 0;
        while (query.next())
            ++count;
        if (expectedRows < 0)
            QVERIFY(count > 10);
        else
            QCOMPARE(count, expectedRows);
    }

    void theRoleMayRunThem()
    {
        // Each procedure must have exactly one execute privilege ('X') granted to ROLE_OPERATOR in
        // the system privileges table.
        for (const char *procedure : {"GET_PARAMS_TEXT_P", "P_REPNALICHS1", "P_REPOBSAL", "P_REP_KARTA_TOVAR", "P_NALSOTR",
                                      "P_REP_KARTA_OBEKT", "P_REP_KARTA_CENTRZAT", "P_STOCK_MOVES", "P_OBEKT_MOVES"})
            QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER='ROLE_OPERATOR' "
                                                 "AND RDB$RELATION_NAME='%1' AND RDB$PRIVILEGE='X'")
                                      .arg(QLatin1String(procedure)))
                         .toInt(),
                     1);
    }
};

// Runs the cases without a GUI application.
QTEST_GUILESS_MAIN(TestReportProcs)
#include "tst_reportprocs.moc"
