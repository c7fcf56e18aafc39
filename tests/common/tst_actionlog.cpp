/*
 * Tests ActionLog against a sample database by reading LOGTAB back after each call. Logging off,
 * whether switched off at login or never initialised, must leave the table untouched. With logging
 * on, start inserts an unfinished entry and returns its ID, finish and the setters change only
 * entries this login wrote, and a long DETAIL is cut to the column width. pack is static and
 * deletes entries by ID relative to the highest one. cleanup closes the log, then the shared
 * Firebird connection, before the database is released.
 */
#include "TestDatabase.h"
#include "common/ActionLog.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTest>

// The action log writer against a real database: what an entry holds, when
// nothing is written, and packing.
class TestActionLog : public QObject
{
    Q_OBJECT

private:
    // Fresh per test; cleanup releases the log before the database it writes to.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ActionLog> m_log;

    // COUNT(*) always yields one row, so the scalar is the whole answer.
    int logCount() const { return m_db->scalar("SELECT COUNT(*) FROM LOGTAB").toInt(); }
    QVariant column(int id, const QString &name) const
    {
        // The column name is pasted into the SQL as text, so a reserved name such as LEVEL must be
        // passed already quoted.
        return m_db->scalar(QStringLiteral("SELECT %1 FROM LOGTAB WHERE ID = %2").arg(name).arg(id));
    }
    // A CHAR(1) flag comes back blank-padded to the connection's character width.
    QString flag(int id, const QString &name) const { return column(id, name).toString().trimmed(); }
    QVector<int> storedIds() const
    {
        QVector<int> ids;
        QSqlQuery q(m_db->db());
        // Ordered by ID so the result compares directly with the expected vectors of
        // packKeepsTheNewest.
        q.exec(QStringLiteral("SELECT ID FROM LOGTAB ORDER BY ID"));
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    }
    // Every login uses the same user and application kind 2; only enabled differs.
    void login(bool enabled) { m_log->init(m_db->db(), QStringLiteral("kassir"), 2, enabled); }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample);
        m_log = std::make_unique<ActionLog>();
    }
    void cleanup()
    {
        m_log->close();
        m_log.reset();
        // The static connection is closed too before the database object goes away.
        FirebirdConnection::close();
        m_db.reset();
    }

    void offWritesNothing_data()
    {
        QTest::addColumn<bool>("everLoggedIn");
        QTest::newRow("switched off at login") << true;
        QTest::newRow("before any login") << false;
    }
    void offWritesNothing()
    {
        QFETCH(bool, everLoggedIn);
        // Covers both routes to an off log: a login with logging disabled, and a log never
        // initialised.
        if (everLoggedIn)
            login(false);
        const int before = logCount();
        QVERIFY(!m_log->isOn());
        // An off log answers -1 instead of an ID; the calls below with -1 must change nothing.
        QCOMPARE(m_log->start(24, QStringLiteral("Версия программы: 1.9.22.2")), -1);
        m_log->finish(-1);
        m_log->setDocId(-1, 5);
        m_log->setItemId(-1, 5);
        QCOMPARE(logCount(), before);
    }

    void entryStartsUnfinishedAndIsFinished()
    {
        login(true);
        QVERIFY(m_log->isOn());
        // One second of slack on each side allows for rounding between the client clock and the
        // stored DT.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const int id = m_log->start(24, QStringLiteral("Версия программы: 1.9.22.2"));
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        QVERIFY(id > 0);

        QCOMPARE(column(id, "OPER_ID").toInt(), 24);
        QCOMPARE(column(id, "DETAIL").toString(), QStringLiteral("Версия программы: 1.9.22.2"));
        QCOMPARE(column(id, "USER_LOGIN").toString(), QStringLiteral("kassir"));
        QCOMPARE(column(id, "KINDAPPL_ID").toInt(), 2);
        QCOMPARE(flag(id, "STFLAG"), QStringLiteral("T"));
        QCOMPARE(flag(id, "FNFLAG"), QStringLiteral("F"));
        // LEVEL is quoted because it is a reserved word in Firebird SQL.
        QCOMPARE(column(id, "\"LEVEL\"").toInt(), 1);
        const QDateTime dt = column(id, "DT").toDateTime();
        QVERIFY2(dt >= before && dt <= after, qPrintable(dt.toString(Qt::ISODate)));
        // A new entry carries no references until a setter fills one.
        for (const char *ref : {"DOC_ID", "MOVE_ID", "TOVAR_ID", "ITEM_ID"})
            QVERIFY2(column(id, ref).isNull(), ref);

        // A later start gets a higher ID, and finishing the first entry leaves the second open.
        const int second = m_log->start(3, QString());
        QVERIFY(second > id);
        m_log->finish(id);
        QCOMPARE(flag(id, "FNFLAG"), QStringLiteral("T"));
        QCOMPARE(flag(second, "FNFLAG"), QStringLiteral("F")); // still running
        // finish sets FNFLAG and leaves DETAIL as it was.
        QCOMPARE(column(id, "DETAIL").toString(), QStringLiteral("Версия программы: 1.9.22.2"));
        // Finishing twice changes nothing further and is no error.
        m_log->finish(id);
        QCOMPARE(flag(id, "FNFLAG"), QStringLiteral("T"));
    }

    void settersFillTheirColumn_data()
    {
        QTest::addColumn<QString>("column");
        QTest::newRow("document") << "DOC_ID";
        QTest::newRow("line") << "MOVE_ID";
        QTest::newRow("goods") << "TOVAR_ID";
        QTest::newRow("book record") << "ITEM_ID";
    }
    void settersFillTheirColumn()
    {
        QFETCH(QString, column);
        // Maps each column name to its setter, so one data row picks the setter and the loop
        // checks the other three stayed NULL.
        const QHash<QString, void (ActionLog::*)(int, int)> setters{{"DOC_ID", &ActionLog::setDocId},
                                                                   {"MOVE_ID", &ActionLog::setMoveId},
                                                                   {"TOVAR_ID", &ActionLog::setTovarId},
                                                                   {"ITEM_ID", &ActionLog::setItemId}};
        login(true);
        const int id = m_log->start(6, QStringLiteral("строка"));
        (m_log.get()->*setters.value(column))(id, 4711);
        for (auto it = setters.cbegin(); it != setters.cend(); ++it) {
            const QVariant stored = this->column(id, it.key());
            if (it.key() == column)
                QCOMPARE(stored.toInt(), 4711);
            else
                QVERIFY2(stored.isNull(), qPrintable(it.key()));
        }
        // Setting a reference does not finish the entry.
        QCOMPARE(flag(id, "FNFLAG"), QStringLiteral("F"));
        // The entry can still be finished after the change.
        m_log->finish(id);
        QCOMPARE(flag(id, "FNFLAG"), QStringLiteral("T"));
        QCOMPARE(this->column(id, column).toInt(), 4711);
    }

    void entriesOfAnEarlierLoginAreNotTouched()
    {
        login(true);
        const int earlier = m_log->start(24, QStringLiteral("первый вход"));
        // An entry written outside ActionLog with an ID from the same generator, so it sits above
        // this login's entry.
        m_db->exec("INSERT INTO LOGTAB (ID, OPER_ID, DETAIL, FNFLAG) VALUES (GEN_ID(GEN_LOGTAB_ID, 1), 3, 'чужая', 'F')");
        const int foreign = m_db->scalar("SELECT MAX(ID) FROM LOGTAB").toInt();

        login(true); // a new login sees only what it writes from now on
        // finish and the setters on the earlier and the foreign ID must change neither flags nor
        // references.
        m_log->finish(earlier);
        m_log->setDocId(earlier, 1);
        m_log->finish(foreign);
        m_log->setItemId(foreign, 1);
        QCOMPARE(flag(earlier, "FNFLAG"), QStringLiteral("F"));
        QVERIFY(column(earlier, "DOC_ID").isNull());
        QCOMPARE(flag(foreign, "FNFLAG"), QStringLiteral("F"));
        QVERIFY(column(foreign, "ITEM_ID").isNull());

        const int now = m_log->start(24, QStringLiteral("второй вход"));
        // Numbering continues past the foreign entry.
        QVERIFY(now > foreign);
        m_log->finish(now);
        QCOMPARE(flag(now, "FNFLAG"), QStringLiteral("T"));
    }

    void entryDeletedMeanwhileIsNoError()
    {
        login(true);
        const int gone = m_log->start(13, QStringLiteral("отчёт"));
        const int kept = m_log->start(15, QStringLiteral("справочник"));
        // Another workstation packs the log at its login.
        m_db->exec(QStringLiteral("DELETE FROM LOGTAB WHERE ID = %1").arg(gone));
        // Updating a row that is gone must neither fail nor bring it back.
        m_log->setDocId(gone, 7);
        m_log->finish(gone);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM LOGTAB WHERE ID = %1").arg(gone)).toInt(), 0);
        // The log goes on working.
        m_log->finish(kept);
        QCOMPARE(flag(kept, "FNFLAG"), QStringLiteral("T"));
        // start still hands out a new, higher ID afterwards.
        const int next = m_log->start(14, QString());
        QVERIFY(next > kept);
    }

    void longDetailIsCut_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("stored");
        const int width = 200; // LOGTAB.DETAIL
        // Boundaries: exactly 200 characters stay whole, 200 plus a tail lose only the tail, and
        // an empty detail stays empty.
        QTest::newRow("fits") << QStringLiteral("Справочник: Единицы") << QStringLiteral("Справочник: Единицы");
        QTest::newRow("exactly") << QString(width, QChar(u'я')) << QString(width, QChar(u'я'));
        QTest::newRow("longer") << QString(width, QChar(u'ж')) + QStringLiteral("хвост") << QString(width, QChar(u'ж'));
        QTest::newRow("empty") << QString() << QString();
    }
    void longDetailIsCut()
    {
        QFETCH(QString, detail);
        QFETCH(QString, stored);
        login(true);
        const int id = m_log->start(22, detail);
        // The detail is cut, so even an overlong text gives a valid entry.
        QVERIFY(id > 0);
        QCOMPARE(column(id, "DETAIL").toString(), stored);
    }

    void packKeepsTheNewest_data()
    {
        QTest::addColumn<int>("keep");
        QTest::addColumn<QVector<int>>("expected");
        // Stored IDs: 1..12 without 9, then 20.
        const QVector<int> all{1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 20};
        // Kept are IDs of at least the highest minus keep: 20 - 10 = 10 keeps 10, 11, 12 and 20,
        // while 20 - 18 = 2 drops only ID 1.
        QTest::newRow("within 10 of the highest") << 10 << QVector<int>{10, 11, 12, 20};
        QTest::newRow("within 1") << 1 << QVector<int>{20};
        QTest::newRow("reaching the lowest") << 19 << all;
        QTest::newRow("one below the lowest") << 18 << QVector<int>{2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 20};
        // A keep of zero or less deletes nothing.
        QTest::newRow("zero keeps everything") << 0 << all;
        QTest::newRow("negative keeps everything") << -5 << all;
    }
    void packKeepsTheNewest()
    {
        QFETCH(int, keep);
        QFETCH(QVector<int>, expected);
        // Emptied first so that 20 is the highest ID and 9 is missing, as the expected vectors
        // assume.
        m_db->exec("DELETE FROM LOGTAB");
        for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 20})
            m_db->exec(QStringLiteral("INSERT INTO LOGTAB (ID, OPER_ID, DETAIL) VALUES (%1, 24, 'x')").arg(id));
        ActionLog::pack(m_db->db(), keep);
        QCOMPARE(storedIds(), expected);
    }

    void packOfAnEmptyLog()
    {
        m_db->exec("DELETE FROM LOGTAB");
        // pack on an empty table must not fail and leaves it empty.
        ActionLog::pack(m_db->db(), 10);
        QCOMPARE(logCount(), 0);
    }
};

// QTEST_GUILESS_MAIN suffices since no widgets are used here.
QTEST_GUILESS_MAIN(TestActionLog)
#include "tst_actionlog.moc"
