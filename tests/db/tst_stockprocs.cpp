/*
 * Checks the stock journal's procedures P_NALICH, P_NALICHALL and P_OSTATOK against P_NALICHD on a
 * fresh sample database for each test. Before each test, init seeds two opening balances and a
 * receipt in the middle of the period, and cleanup drops the database afterwards. The helpers turn
 * a statement into a map from a text key to a "kolvo|summa" text, so two procedures' results are
 * compared whole with QCOMPARE. byNalichd sums P_NALICHD per goods and unit for each warehouse,
 * giving keys of the same three parts that byNalich builds from P_NALICH or P_NALICHALL rows.
 */
#include "TestDatabase.h"

#include <QMap>
#include <QSqlQuery>
#include <QTest>

// The stock journal's procedures against the goods pickers' stock (P_NALICHD):
// the same model, summed per goods and unit, per warehouse, on a date.
class TestStockProcs : public QObject
{
    Q_OBJECT

private:
    // Created anew in init and released in cleanup, so no test sees rows written by another test
    // or another data row.
    std::unique_ptr<TestDatabase> m_db;

    // "goods/unit/warehouse" -> "kolvo|summa" of a statement's rows.
    QMap<QString, QString> rows(const QString &sql) const
    {
        QSqlQuery query(m_db->db());
        // Forward-only, because the rows are read once and in order.
        query.setForwardOnly(true);
        // qFatal ends the whole run with the statement as its message; a failing procedure would
        // otherwise give an empty map, which could equal another empty map and pass.
        if (!query.exec(sql))
            qFatal("%s", qPrintable(sql));
        QMap<QString, QString> result;
        // Column 0 is the key and column 1 the value; QMap::insert replaces an existing key, so a
        // second row with the same key would overwrite the first.
        while (query.next())
            result.insert(query.value(0).toString(), query.value(1).toString());
        return result;
    }

    // The stock per goods/unit/warehouse by P_NALICHD on the date, for each warehouse.
    QMap<QString, QString> byNalichd(const QString &date, const QList<int> &warehouses) const
    {
        // The warehouse is both P_NALICHD's second argument and the key's last part (%1 is used
        // twice, and the date is %2). Maps of several warehouses therefore merge without clashing
        // keys. The date may be a parenthesised subquery, as lastDay is.
        QMap<QString, QString> result;
        for (int sklad : warehouses)
            result.insert(rows(QStringLiteral("SELECT ELEMENT_ID||'/'||EDIZM_ID||'/%1', CAST(SUM(KOLVO) AS VARCHAR(30))||'|'||"
                                              "CAST(SUM(SUMMA) AS VARCHAR(30)) FROM P_NALICHD(%2, %1) GROUP BY ELEMENT_ID, EDIZM_ID "
                                              "HAVING SUM(KOLVO)<>0 OR SUM(SUMMA)<>0")
                                   .arg(sklad)
                                   .arg(date)));
        // HAVING drops goods whose quantity and sum both total zero at that warehouse.
        return result;
    }

    // Takes the FROM source, for example "P_NALICH(1, 2)", and keys rows by goods/unit/warehouse
    // without summing.
    QMap<QString, QString> byNalich(const QString &from) const
    {
        return rows(QStringLiteral("SELECT ELEMENT_ID||'/'||EDIZM_ID||'/'||SKLAD_ID, CAST(KOLVO AS VARCHAR(30))||'|'||"
                                   "CAST(SUMMA AS VARCHAR(30)) FROM ") + from);
    }

private slots:
    void init()
    {
        // init runs before every test function and data row, so each gets its own copy of the
        // sample.
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample);
        // Opening balances at both warehouses and a receipt in the middle of the
        // period, so that "before a date" and "after the period" differ.
        m_db->exec(QStringLiteral("INSERT INTO OSTATOK (ID, RPERIOD_ID, SKLAD_ID, SLOCAT_ID, ELEMENT_ID, EDIZM_ID, KOLVO, SUMMA) "
                                  "VALUES (1, 1, 1, 1, 2, 1, 10, 70.00)"));
        // Goods 2 has 10 at 70.00 at warehouse 1 and goods 1 has 5 at 60.00 at warehouse 2; these
        // are the two rows the first-day balance expects.
        m_db->exec(QStringLiteral("INSERT INTO OSTATOK (ID, RPERIOD_ID, SKLAD_ID, SLOCAT_ID, ELEMENT_ID, EDIZM_ID, KOLVO, SUMMA) "
                                  "VALUES (2, 1, 2, 2, 1, 1, 5, 60.00)"));
        // Document 50 is dated five days before today at warehouse 2. Its line adds 3 of goods 1
        // at 30.00, so the balance test's rows at 5 and 4 days back fall on either side of it.
        m_db->exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID, CREATOR_ID, "
                                  "MODIFIER_ID) SELECT 50, 1, 1, CURRENT_DATE - 5, 50, 30, 2, 1, 1 FROM RDB$DATABASE"));
        m_db->exec(QStringLiteral("INSERT INTO MOVES (ID, DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, SLOCAT_ID) "
                                  "VALUES (500, 50, 1, 3, 1, 10, 30.00, 1, 2)"));
    }
    void cleanup() { m_db.reset(); }

    void stockOfPeriodIsStockOnItsLastDay()
    {
        // Kept as a parenthesised subquery so it can stand in the place of P_NALICHD's date
        // argument.
        const QString lastDay = QStringLiteral("(SELECT DATE_2 FROM RPERIOD WHERE ID=1)");
        for (int sklad : {1, 2}) {
            const QMap<QString, QString> expected = byNalichd(lastDay, {sklad});
            // The non-empty check stops two empty results from comparing equal.
            QVERIFY(!expected.isEmpty());
            QCOMPARE(byNalich(QStringLiteral("P_NALICH(1, %1)").arg(sklad)), expected);
        }
        // All warehouses: one row per warehouse and goods.
        const QMap<QString, QString> all = byNalich(QStringLiteral("P_NALICHALL(1)"));
        // byNalichd over {1, 2} merges keys ending in /1 and /2, so P_NALICHALL must give the same
        // rows with the same values for both warehouses.
        QCOMPARE(all, byNalichd(lastDay, {1, 2}));
        QCOMPARE(all.value(QStringLiteral("1/1/1")), QStringLiteral("150.000|1875.00")); // 200 received, 50 transferred
        QCOMPARE(all.value(QStringLiteral("1/1/2")), QStringLiteral("55.000|677.50")); // 5 + 50 - 3 + 3
    }

    void everyRowNamesItsGoodsGroupAndAWarehouse()
    {
        // Counts rows whose warehouse is not in SLOCAT, whose group differs from the goods' own
        // (IS DISTINCT FROM also catches a null on one side), whose name differs, or whose unit
        // name is null. Zero means no row fails.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM P_NALICHALL(1) N LEFT JOIN SLOCAT S ON S.ID=N.SKLAD_ID "
                                             "LEFT JOIN TOVAR T ON T.ID=N.ELEMENT_ID "
                                             "WHERE S.ID IS NULL OR T.GR_ID IS DISTINCT FROM N.GR_ID OR N.ELEMENT_NAME<>T.NAME "
                                             "OR N.EDIZM_NAME IS NULL"))
                     .toInt(),
                 0);
        // Requiring more than 11 rows keeps the zero count above from being met by an empty
        // result.
        QVERIFY(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM P_NALICHALL(1)")).toInt() > 11);
    }

    // The balance at the start of a date is the stock at the end of the day before.
    void balanceAtStartOfDateIsStockOfDayBefore_data()
    {
        // Five day offsets, each run against warehouses 1, 2 and -2, give fifteen rows.
        QTest::addColumn<int>("daysBack");
        QTest::addColumn<int>("sklad");
        for (int days : {15, 10, 5, 4, 0})
            for (int sklad : {1, 2, -2})
                QTest::addRow("%d days back, warehouse %d", days, sklad) << days << sklad;
    }
    void balanceAtStartOfDateIsStockOfDayBefore()
    {
        QFETCH(int, daysBack);
        QFETCH(int, sklad);
        // The day before the date must still lie in a period for the comparison to mean anything;
        // when no period starts before the date, the row is skipped.
        if (m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM RPERIOD WHERE DATE_1 < CURRENT_DATE - %1").arg(daysBack)).toInt() == 0)
            QSKIP("the date is the period's first day");
        const QString ostatok = QStringLiteral("SELECT ELEMENT_ID, CAST(KOLVO AS VARCHAR(30))||'|'||CAST(SUMMA AS VARCHAR(30)) "
                                               "FROM P_OSTATOK(CURRENT_DATE - %1, %2)")
                                    .arg(daysBack)
                                    .arg(sklad);
        // The day before is CURRENT_DATE - daysBack - 1. For daysBack 5 this puts P_OSTATOK on the
        // receipt's own date against stock at the end of the day before it, so neither side counts
        // the receipt.
        const QString nalichd = QStringLiteral("SELECT ELEMENT_ID, CAST(SUM(KOLVO) AS VARCHAR(30))||'|'||CAST(SUM(SUMMA) AS VARCHAR(30)) "
                                               "FROM P_NALICHD(CURRENT_DATE - %1 - 1, %2) GROUP BY ELEMENT_ID "
                                               "HAVING SUM(KOLVO)<>0 OR SUM(SUMMA)<>0")
                                    .arg(daysBack)
                                    .arg(sklad);
        QCOMPARE(rows(ostatok), rows(nalichd));
    }

    void balanceOnFirstDayIsTheOpeningBalance()
    {
        // With warehouse -2 on the period's first day, both warehouses' opening balances from init
        // are expected, keyed by goods alone.
        const QMap<QString, QString> first = rows(QStringLiteral(
            "SELECT ELEMENT_ID, CAST(KOLVO AS VARCHAR(30))||'|'||CAST(SUMMA AS VARCHAR(30)) FROM P_OSTATOK((SELECT DATE_1 FROM RPERIOD WHERE ID=1), -2)"));
        QCOMPARE(first, (QMap<QString, QString>{{QStringLiteral("1"), QStringLiteral("5.000|60.00")},
                                                {QStringLiteral("2"), QStringLiteral("10.000|70.00")}}));
        // After the period: its whole stock.
        QCOMPARE(rows(QStringLiteral("SELECT ELEMENT_ID, CAST(KOLVO AS VARCHAR(30)) FROM P_OSTATOK((SELECT DATE_2 + 1 FROM RPERIOD WHERE ID=1), 2)")),
                 rows(QStringLiteral("SELECT ELEMENT_ID, CAST(SUM(KOLVO) AS VARCHAR(30)) FROM P_NALICH(1, 2) GROUP BY ELEMENT_ID")));
    }

    void theRoleMayRunThem()
    {
        // Each procedure must have exactly one execute privilege ('X') for ROLE_OPERATOR in
        // RDB$USER_PRIVILEGES.
        for (const char *procedure : {"P_NALICH", "P_NALICHALL", "P_OSTATOK", "P_STOCK_BATCHES"})
            QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER='ROLE_OPERATOR' "
                                                 "AND RDB$RELATION_NAME='%1' AND RDB$PRIVILEGE='X'")
                                      .arg(QLatin1String(procedure)))
                         .toInt(),
                     1);
    }
};

QTEST_GUILESS_MAIN(TestStockProcs)
#include "tst_stockprocs.moc"
