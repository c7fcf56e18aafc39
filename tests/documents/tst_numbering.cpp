/*
 * Checks the document-kind predicates against a table of kinds, then walks NextDocNumber through
 * every combination of per-warehouse and per-kind numbering. Each test gets a fresh sample
 * database and a new Session whose working state points at period 900 and warehouse 1. addDocument
 * fills that period with documents of known numbers, so each expected next number can be traced by
 * hand. The steps in numbersFollowTheSeries run in order on one session, and an option switched on
 * earlier stays on for the later checks.
 */
#include "TestDatabase.h"
#include "common/UchetOptions.h"
#include "common/WorkState.h"
#include "documents/DocumentKinds.h"
#include "documents/DocumentNumbering.h"
#include "platform/data/Query.h"
#include "shell/Session.h"

#include <QTest>

// Document kinds and the numbering series of new documents.
class TestNumbering : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Session> m_session;
    // Stays -1 until init inserts period 900, so addDocument must only run after init.
    int m_period = -1;

    // Inserts a DOCS row into m_period dated 2030-01-10, with creator and modifier 1; the kind and
    // warehouse are raw ids.
    void addDocument(int id, int kind, int warehouse, int number)
    {
        Query insert(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SKLAD_ID, CREATOR_ID, MODIFIER_ID) "
                                    "VALUES (:ID, :KIND, :RP, '2030-01-10', :NUM, :SKLAD, 1, 1)"),
                     m_db->db());
        insert.setParam("ID", id);
        insert.setParam("KIND", kind);
        insert.setParam("RP", m_period);
        insert.setParam("NUM", number);
        insert.setParam("SKLAD", warehouse);
        insert.exec();
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample);
        m_session = std::make_unique<Session>();
        // The period covers January 2030, so addDocument's fixed date falls inside it.
        m_db->exec("INSERT INTO RPERIOD (ID, DATE_1, DATE_2, ACT) VALUES (900, '2030-01-01', '2030-01-31', '*')");
        m_period = 900;
        // The series below depend only on the period, the warehouse and the two separation
        // options, so these are set explicitly for every test.
        m_session->TGL = TGLState();
        m_session->TGL.RPeriodId = m_period;
        m_session->TGL.SkladId = 1;
        m_session->UchetOptions = TMyUchetOptions();
    }
    // Only the database is dropped here; the next init replaces the session.
    void cleanup() { m_db.reset(); }

    // Each row gives a kind id and the expected results of the four kind predicates.
    void kindSets_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("outgoing");
        QTest::addColumn<bool>("realiz");
        QTest::addColumn<bool>("sale");
        QTest::addColumn<bool>("lines");
        QTest::newRow("receipt") << 1 << false << false << false << true;
        QTest::newRow("return to supplier") << 2 << true << false << false << true;
        QTest::newRow("transfer") << 5 << true << false << false << true;
        QTest::newRow("sale") << 9 << true << true << true << true;
        QTest::newRow("sale return") << 10 << false << true << true << true;
        QTest::newRow("cash receipt") << 11 << false << false << false << false;
        QTest::newRow("power of attorney") << 13 << false << false << false << true;
        QTest::newRow("tax invoice") << 15 << true << true << true << true;
        QTest::newRow("dismantling") << 17 << true << false << false << true;
        QTest::newRow("cash write-off") << 21 << false << false << false << false;
        QTest::newRow("settlement") << 23 << false << false << false << false;
        QTest::newRow("customer order") << 27 << true << true << false << true;
        QTest::newRow("customer order reset") << 31 << false << true << false << true;
    }
    void kindSets()
    {
        QFETCH(int, kind);
        QFETCH(bool, outgoing);
        QFETCH(bool, realiz);
        QFETCH(bool, sale);
        QFETCH(bool, lines);
        QCOMPARE(IsOutgoingKind(kind), outgoing);
        QCOMPARE(IsRealizKind(kind), realiz);
        QCOMPARE(IsSaleKind(kind), sale);
        QCOMPARE(KindHasLines(kind), lines);
        // Only kinds 22 and 23 have signed amounts, so among the rows only settlement (23) expects
        // true.
        QCOMPARE(KindHasSignedAmount(kind), kind == 22 || kind == 23);
    }

    void numbersFollowTheSeries()
    {
        // Period 900 is new and holds no documents yet.
        QCOMPARE(NextDocNumber(*m_session, Prihod), 1); // an empty series starts at 1

        // Adds warehouse 60, so that one receipt can sit outside warehouse 1.
        m_db->exec("INSERT INTO SLOCAT (ID, LID, NAME, PARENT_ID, SKLADFLAG) VALUES (60, 60, 'Третий', 0, 'T')");
        addDocument(9001, Prihod, 1, 7);
        addDocument(9002, Realiz, 1, 3);
        addDocument(9003, Prihod, 60, 12);
        // With neither option set, every document in the period counts: the numbers are 7, 3 and
        // 12, so the maximum 12 gives 13.
        QCOMPARE(NextDocNumber(*m_session, Prihod), 13); // one series per period

        m_session->UchetOptions.NUMSEP_SKLAD = true;
        // Per warehouse: warehouse 1 holds 7 and 3, so the next number is 8.
        QCOMPARE(NextDocNumber(*m_session, Prihod), 8);
        m_session->TGL.SkladId = -2; // "all warehouses" numbers in the period's series
        // -2 maps to series warehouse -10, and numbering falls back to the whole period (12 + 1).
        QCOMPARE(SeriesOf(*m_session, Prihod).skladId, -10);
        QCOMPARE(NextDocNumber(*m_session, Prihod), 13);

        m_session->TGL.SkladId = 1;
        m_session->UchetOptions.NUMSEP_KINDDOC = true;
        // Per kind and per warehouse: the sale in warehouse 1 is number 3, so the next is 4; cash
        // out has no documents yet and starts at 1.
        QCOMPARE(NextDocNumber(*m_session, Realiz), 4);
        QCOMPARE(NextDocNumber(*m_session, RashKassa), 1);
        m_session->UchetOptions.NUMSEP_SKLAD = false;
        // Per kind only: the receipts numbered 7 and 12 in both warehouses give 13.
        QCOMPARE(NextDocNumber(*m_session, Prihod), 13);

        // Another period has its own numbers.
        m_session->TGL.RPeriodId = m_db->scalar("SELECT MIN(ID) FROM RPERIOD").toInt();
        // The expected value is taken from the sample's own kind-1 documents in that period,
        // because the per-kind series is still on.
        QCOMPARE(NextDocNumber(*m_session, Prihod),
                 m_db->scalar(QStringLiteral("SELECT COALESCE(MAX(NUMBERDOC), 0) + 1 FROM DOCS WHERE KINDDOC_ID = 1 AND RPERIOD_ID = %1")
                                  .arg(m_session->TGL.RPeriodId)).toInt());
    }
};

QTEST_GUILESS_MAIN(TestNumbering)
#include "tst_numbering.moc"
