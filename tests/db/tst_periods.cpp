/*
 * Tests closing and reopening working periods against a sample database: each test in the class
 * gets a fresh database from init, and cleanup drops it. The first test records every warehouse's
 * stock on the last day of period 1, closes the period, and checks that period 2 opens with the
 * same batches and sums; it then reopens and closes again. A data-driven test checks that each
 * refused statement leaves the periods and balance rows unchanged. The remaining tests use a
 * second connection or a thread so that a document save and a close overlap, and they check which
 * side is refused.
 */
#include "TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <thread>

// Closing and reopening working periods in the database: the next period opens
// with exactly the stock the closed one ended with, reopening takes it back, and a
// document saved on another workstation during a close is neither lost nor counted
// twice.
class TestPeriods : public QObject
{
    Q_OBJECT

private:
    // Replaced in init and released in cleanup, so no test sees another's documents or periods.
    std::unique_ptr<TestDatabase> m_db;

    // Runs a statement on a connection: empty when it went through, else the
    // server's text.
    static QString run(const QSqlDatabase &db, const QString &sql)
    {
        // The query is bound to the given connection, so the statement runs in whatever
        // transaction that connection has open.
        QSqlQuery query(db);
        if (query.exec(sql))
            return QString();
        // Callers compare the result with an empty string to mean success, and match refusals by a
        // substring of the server text.
        return query.lastError().databaseText() + query.lastError().driverText();
    }

    // The stock of a warehouse on a date, one text per batch, sorted.
    QStringList stock(const QString &date, int warehouse) const
    {
        // Each row is flattened into one text so that two stock snapshots can be compared as whole
        // lists.
        QSqlQuery query(m_db->db());
        query.setForwardOnly(true);
        // Quantity and sum are cast to text on the server, so the comparison is exact and no
        // floating-point rounding is involved.
        query.exec(QStringLiteral("SELECT ELEMENT_ID, EDIZM_ID, PARAM1_ID, PARAM2_ID, PARAM3_ID, PARAM4_ID, SLOCAT_ID, "
                                  "CAST(KOLVO AS VARCHAR(30)), CAST(SUMMA AS VARCHAR(30)) FROM P_NALICHD(%1, %2)")
                       .arg(date)
                       .arg(warehouse));
        QStringList rows;
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < 9; ++i)
                values << query.value(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
        // The order of the procedure's rows is not relied on, so the rows are sorted before
        // comparing.
        rows.sort();
        return rows;
    }

    // Lists the ids of places marked as warehouses, so the close can be checked one warehouse at a
    // time as well as for all of them together.
    QList<int> warehouses() const
    {
        QList<int> ids;
        QSqlQuery query(QStringLiteral("SELECT ID FROM SLOCAT WHERE SKLADFLAG = 'T'"), m_db->db());
        while (query.next())
            ids << query.value(0).toInt();
        return ids;
    }

    // A receipt of kind 1 into period 1 at warehouse 1: goods 2, qty 7, sum 47.60.
    static QString receiptHeader(int id)
    {
        // The date is the day after the start of period 1, so the document always falls inside
        // that period, whatever dates the sample has.
        return QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID, POSTAV_ID, "
                              "SOTRUD_ID, OBEKT_ID, POKUP_ID, CREATOR_ID, MODIFIER_ID, CHECK_PRINTED, NDSVDOC, SPOSOPL, DOSTFAKT) "
                              "SELECT %1, 1, 1, R.DATE_1 + 1, %1, 47.60, 1, 1, -1, -1, -1, 1, 1, 'F', 1, 1, 'T' FROM RPERIOD R WHERE R.ID = 1")
            .arg(id);
    }
    // Quantity 7 at price 6.80 gives 47.60, which matches the header's sum.
    static QString receiptLine(int docId)
    {
        return QStringLiteral("INSERT INTO MOVES (DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, SLOCAT_ID) "
                              "VALUES (%1, 2, 7, 1, 6.80, 47.60, 1, 1)")
            .arg(docId);
    }

    // Reads goods 2's opening quantity as the close writes it into period 2's balance rows; it is
    // null while period 2 has no rows.
    QVariant goods2Opening() const
    {
        return m_db->scalar(QStringLiteral("SELECT SUM(KOLVO) FROM OSTATOK WHERE RPERIOD_ID = 2 AND ELEMENT_ID = 2"));
    }

private slots:
    void init()
    {
        // Adds two documents: receipt 70, with goods 3 on place 4 under PARAM1 1, and document 71
        // of kind 6, which moves 10 of goods 1 from warehouse 1 to warehouse 2.
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample);
        // Batches the sample lacks: goods on a shelf with a parameter, and a transfer's
        // return, so that places and parameters are carried too.
        m_db->exec(receiptHeader(70));
        m_db->exec(QStringLiteral("INSERT INTO MOVES (DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, SLOCAT_ID, PARAM1_ID) "
                                  "VALUES (70, 3, 4, 5, 310.00, 1240.00, 1, 4, 1)"));
        m_db->exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID, SKLADKOR_ID, "
                                  "POSTAV_ID, SOTRUD_ID, OBEKT_ID, POKUP_ID, CREATOR_ID, MODIFIER_ID, CHECK_PRINTED, NDSVDOC, SPOSOPL, DOSTFAKT) "
                                  "SELECT 71, 6, 1, R.DATE_1 + 2, 71, 125.00, 1, 2, -1, -1, -1, -1, 1, 1, 'F', 1, 1, 'T' FROM RPERIOD R WHERE R.ID = 1"));
        m_db->exec(QStringLiteral("INSERT INTO MOVES (DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, SLOCAT_ID, SLOCATKOR_ID) "
                                  "VALUES (71, 1, 10, 1, 12.50, 125.00, 1, 1, 2)"));
    }

    void cleanup() { m_db.reset(); }

    void closeCarriesEveryBatchAndReopenTakesItBack()
    {
        // Kept as a subquery text, not a value, so the date is read again each time it is used.
        const QString lastDay = QStringLiteral("(SELECT DATE_2 FROM RPERIOD WHERE ID = 1)");
        QHash<int, QStringList> before;
        for (int warehouse : warehouses())
            before.insert(warehouse, stock(lastDay, warehouse));
        // The argument -2 is the selector that the checks below compare with the period totals, so
        // it stands for all warehouses together.
        const QStringList allBefore = stock(lastDay, -2);
        // Guards against an empty or tiny sample, which would make every comparison below pass
        // with nothing in it.
        QVERIFY(allBefore.size() > 10);

        // Passes an end date one month after period 1's end, so the close creates period 2.
        QCOMPARE(run(m_db->db(), QStringLiteral("EXECUTE PROCEDURE P_PERIOD_CLOSE(1, (SELECT DATEADD(1 MONTH TO DATE_2) FROM RPERIOD WHERE ID = 1))")),
                 QString());
        // After the close, period 1 is marked '#' and the new period is marked '*'.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT TRIM(ACT) FROM RPERIOD WHERE ID = 1")).toString(), QStringLiteral("#"));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT TRIM(ACT) FROM RPERIOD WHERE ID = 2")).toString(), QStringLiteral("*"));
        // The new period must start exactly one day after the closed one ends, with no gap and no
        // overlap.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT DATEDIFF(DAY, R1.DATE_2, R2.DATE_1) FROM RPERIOD R1, RPERIOD R2 "
                                             "WHERE R1.ID = 1 AND R2.ID = 2")).toInt(), 1);

        const QString firstDay = QStringLiteral("(SELECT DATE_1 FROM RPERIOD WHERE ID = 2)");
        // Period 2's first day must show, batch by batch, what period 1's last day showed,
        // including places and parameters.
        for (int warehouse : warehouses())
            QCOMPARE(stock(firstDay, warehouse), before.value(warehouse));
        QCOMPARE(stock(firstDay, -2), allBefore);
        // The sums of the two periods meet, and the closed one counts its documents.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT CAST(SUM_OST1 AS VARCHAR(30)) FROM RPERIOD WHERE ID = 1")),
                 m_db->scalar(QStringLiteral("SELECT CAST(SUM_OST AS VARCHAR(30)) FROM RPERIOD WHERE ID = 2")));
        // SUM_OST of period 2 must equal the summed stock of all warehouses on period 1's last
        // day.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT CAST(SUM_OST AS VARCHAR(30)) FROM RPERIOD WHERE ID = 2")),
                 m_db->scalar(QStringLiteral("SELECT CAST(SUM(SUMMA) AS VARCHAR(30)) FROM P_NALICHD(%1, -2)").arg(lastDay)));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT DOCS_CNT FROM RPERIOD WHERE ID = 1")),
                 m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE RPERIOD_ID = 1")));

        // Reopening deletes period 2's balance rows and clears its SUM_OST, but the test expects
        // period 2 itself to remain.
        QCOMPARE(run(m_db->db(), QStringLiteral("EXECUTE PROCEDURE P_PERIOD_OPEN(1)")), QString());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM OSTATOK WHERE RPERIOD_ID = 2")).toInt(), 0);
        QVERIFY(m_db->scalar(QStringLiteral("SELECT SUM_OST FROM RPERIOD WHERE ID = 2")).isNull());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT TRIM(ACT) FROM RPERIOD WHERE ID = 1")).toString(), QStringLiteral("*"));

        // Closed again, with a later period already there: the balances go into it.
        QCOMPARE(run(m_db->db(), QStringLiteral("EXECUTE PROCEDURE P_PERIOD_CLOSE(1, NULL)")), QString());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM RPERIOD")).toInt(), 2);
        QCOMPARE(stock(firstDay, -2), allBefore);
    }

    void refusalsChangeNothing_data()
    {
        QTest::addColumn<QStringList>("setUp");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("message");
        const QString close2 = QStringLiteral("EXECUTE PROCEDURE P_PERIOD_CLOSE(1, (SELECT DATEADD(1 MONTH TO DATE_2) FROM RPERIOD WHERE ID = 1))");
        // Each row gives statements that must succeed first, the statement that must fail, and a
        // fragment of the expected server message.
        QTest::newRow("closed twice") << QStringList{close2} << QStringLiteral("EXECUTE PROCEDURE P_PERIOD_CLOSE(1, NULL)")
                                      << QStringLiteral("Рабочий период уже закрыт");
        QTest::newRow("earlier period open")
            << QStringList{QStringLiteral("INSERT INTO RPERIOD (ID, DATE_1, DATE_2, ACT) SELECT 2, DATE_2 + 1, DATE_2 + 31, '*' FROM RPERIOD WHERE ID = 1")}
            << QStringLiteral("EXECUTE PROCEDURE P_PERIOD_CLOSE(2, NULL)") << QStringLiteral("незакрытые периоды");
        QTest::newRow("new period ends before it begins")
            << QStringList() << QStringLiteral("EXECUTE PROCEDURE P_PERIOD_CLOSE(1, (SELECT DATE_2 - 5 FROM RPERIOD WHERE ID = 1))")
            << QStringLiteral("Конец нового периода");
        QTest::newRow("reopen an open period") << QStringList() << QStringLiteral("EXECUTE PROCEDURE P_PERIOD_OPEN(1)")
                                               << QStringLiteral("уже открыт");
        // Closes both period 1 and period 2, so period 1 has a closed period after it and cannot
        // be reopened.
        QTest::newRow("reopen under a closed later period")
            << QStringList{close2, QStringLiteral("EXECUTE PROCEDURE P_PERIOD_CLOSE(2, (SELECT DATEADD(1 MONTH TO DATE_2) FROM RPERIOD WHERE ID = 2))")}
            << QStringLiteral("EXECUTE PROCEDURE P_PERIOD_OPEN(1)") << QStringLiteral("есть закрытые периоды");
        // The new period starts on period 1's last day, so the two periods share one day.
        QTest::newRow("overlapping period")
            << QStringList() << QStringLiteral("INSERT INTO RPERIOD (DATE_1, DATE_2, ACT) SELECT DATE_2, DATE_2 + 30, '*' FROM RPERIOD WHERE ID = 1")
            << QStringLiteral("пересекаются");
        QTest::newRow("reversed dates")
            << QStringList() << QStringLiteral("INSERT INTO RPERIOD (DATE_1, DATE_2, ACT) SELECT DATE_2 + 30, DATE_2 + 10, '*' FROM RPERIOD WHERE ID = 1")
            << QStringLiteral("раньше его начала");
    }

    void refusalsChangeNothing()
    {
        QFETCH(QStringList, setUp);
        QFETCH(QString, statement);
        QFETCH(QString, message);
        for (const QString &sql : setUp)
            QCOMPARE(run(m_db->db(), sql), QString());
        const auto state = [this]() {
            // The snapshot holds each period's id, flag and total, with 'n' for a null total, plus
            // the number of balance rows, so a refusal that changes any of these shows up.
            return m_db->scalar(QStringLiteral("SELECT LIST(ID || ACT || COALESCE(SUM_OST, 'n'), ',') FROM RPERIOD")).toString()
                   + m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM OSTATOK")).toString();
        };
        const QString before = state();
        const QString error = run(m_db->db(), statement);
        // The server text is printed on failure, which shows the real refusal when the fragment
        // does not match.
        QVERIFY2(error.contains(message), qPrintable(error));
        QCOMPARE(state(), before);
    }

    // A workstation saving a document while another closes the period: whichever
    // comes second is refused, and the balances hold every saved document once.
    void closeWaitsForADocumentBeingSavedAndRefuses()
    {
        // The writer's transaction stays open with an unsaved receipt, which is what the close
        // must run into.
        QSqlDatabase writer = m_db->openSecondConnection(QStringLiteral("writer"));
        QVERIFY(writer.transaction());
        QCOMPARE(run(writer, receiptHeader(80)), QString());
        QCOMPARE(run(writer, receiptLine(80)), QString());

        QString closeError;
        const ConnectionParams params = m_db->params();
        // The close runs on its own thread with its own named connection, because Qt connections
        // must be used only by the thread that created them.
        std::thread closer([&]() {
            {
                // The inner block destroys the connection object before removeDatabase, so Qt does
                // not warn that the connection is still in use.
                QSqlDatabase db = FirebirdConnection::open(params, QStringLiteral("closer"));
                closeError = run(db, QStringLiteral("EXECUTE PROCEDURE P_PERIOD_CLOSE(1, NULL)"));
                if (closeError.isEmpty())
                    closeError = QStringLiteral("closed");
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("closer"));
        });
        // The pause gives the closer time to reach the point where it waits; the commit then lets
        // it go on, and it is refused.
        QThread::msleep(700); // the closer now waits for the writer's gate
        QVERIFY(writer.commit());
        closer.join();
        QVERIFY2(closeError.contains(QStringLiteral("Период не закрыт")), qPrintable(closeError));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT TRIM(ACT) FROM RPERIOD WHERE ID = 1")).toString(), QStringLiteral("*"));

        // Tried again, the close takes the saved receipt into the balances.
        const QVariant expected = m_db->scalar(QStringLiteral("SELECT SUM(KOLVO) FROM P_NALICHD((SELECT DATE_2 FROM RPERIOD WHERE ID = 1), -2) "
                                                              "WHERE ELEMENT_ID = 2"));
        QCOMPARE(run(m_db->db(), QStringLiteral("EXECUTE PROCEDURE P_PERIOD_CLOSE(1, (SELECT DATEADD(1 MONTH TO DATE_2) FROM RPERIOD WHERE ID = 1))")),
                 QString());
        // Compared as text, so a null opening balance cannot match a non-null total.
        QCOMPARE(goods2Opening().toString(), expected.toString());
    }

    void documentSavedDuringACloseIsRefused()
    {
        // The closer holds the period; the writer waits for it and is then refused.
        QSqlDatabase closer = m_db->openSecondConnection(QStringLiteral("closer"));
        // The close runs inside an open transaction, so the period stays held until the commit
        // below.
        QVERIFY(closer.transaction());
        QCOMPARE(run(closer, QStringLiteral("EXECUTE PROCEDURE P_PERIOD_CLOSE(1, (SELECT DATEADD(1 MONTH TO DATE_2) FROM RPERIOD WHERE ID = 1))")),
                 QString());
        // The main connection does not see the uncommitted close, so this is goods 2's total as it
        // stands before the close, without document 81.
        const QVariant closing = m_db->scalar(QStringLiteral("SELECT SUM(KOLVO) FROM P_NALICHD((SELECT DATE_2 FROM RPERIOD WHERE ID = 1), -2) "
                                                             "WHERE ELEMENT_ID = 2"));

        QString saveError;
        const ConnectionParams params = m_db->params();
        std::thread writer([&]() {
            {
                QSqlDatabase db = FirebirdConnection::open(params, QStringLiteral("writer"));
                // The header and line are saved in one transaction; on any error it is rolled
                // back, so no half-saved document remains.
                db.transaction();
                saveError = run(db, receiptHeader(81));
                if (saveError.isEmpty())
                    saveError = run(db, receiptLine(81));
                if (saveError.isEmpty())
                    saveError = db.commit() ? QStringLiteral("saved") : db.lastError().text();
                else
                    db.rollback();
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("writer"));
        });
        QThread::msleep(700);
        // The commit releases the writer, which then gets its refusal.
        QVERIFY(closer.commit());
        writer.join();
        QVERIFY2(saveError.contains(QStringLiteral("не сохранен")), qPrintable(saveError));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE ID = 81")).toInt(), 0);
        // The opening balance equals the total read before the writer ran, so receipt 81 added
        // nothing to it.
        QCOMPARE(goods2Opening().toString(), closing.toString());
    }

    void documentOfAnOlderSnapshotIsRefusedAfterTheClose()
    {
        // The writer's transaction began before the close committed: it still sees
        // the period open, but its gate tells it otherwise.
        QSqlDatabase writer = m_db->openSecondConnection(QStringLiteral("writer"));
        QVERIFY(writer.transaction());
        // A statement is run in the writer's transaction before the close, so the transaction is
        // in use before the close commits.
        QCOMPARE(run(writer, QStringLiteral("SELECT COUNT(*) FROM DOCS")), QString());
        QCOMPARE(run(m_db->db(), QStringLiteral("EXECUTE PROCEDURE P_PERIOD_CLOSE(1, (SELECT DATEADD(1 MONTH TO DATE_2) FROM RPERIOD WHERE ID = 1))")),
                 QString());
        const QString error = run(writer, receiptHeader(82));
        // Ending the old transaction lets the next statement run in a new one.
        writer.rollback();
        QVERIFY2(error.contains(QStringLiteral("не сохранен")), qPrintable(error));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE ID = 82")).toInt(), 0);
        // A new transaction sees the period closed.
        QVERIFY(run(writer, receiptHeader(83)).contains(QStringLiteral("Рабочий период закрыт")));
    }

    void twoWorkstationsSaveIntoOnePeriodAtOnce()
    {
        // Writers on different connections hold different gate slots.
        QSqlDatabase first = m_db->openSecondConnection(QStringLiteral("first"));
        QSqlDatabase second = m_db->openSecondConnection(QStringLiteral("second"));
        QVERIFY(first.transaction());
        QVERIFY(second.transaction());
        // Both updates run while both transactions are still open, so neither writer may wait for
        // the other's gate before the two commits.
        QCOMPARE(run(first, QStringLiteral("UPDATE MOVES SET COMMENTM = 'a' WHERE DOC_ID = 1")), QString());
        QCOMPARE(run(second, QStringLiteral("UPDATE MOVES SET COMMENTM = 'b' WHERE DOC_ID = 2")), QString());
        QVERIFY(first.commit());
        QVERIFY(second.commit());
    }
};

// Creates a non-GUI application and runs the test slots; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestPeriods)
#include "tst_periods.moc"
