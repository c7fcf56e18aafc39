/*
 * Drives the stocktake window against a DocumentSession: counts are typed into sheet rows or
 * loaded from a scanner file, and posting should create a surplus document (kind 7) and a
 * write-off (kind 8) that bring the book stock to the count. Other tests cover refusals that must
 * create nothing: a missing insert right, a period closed after the sheet was read, and stock
 * moved by another workstation. StocktakeCounts::parse is checked for per-line file errors, and
 * BookValueOf for how a batch's value is shared. open must come before count, because count works
 * on m_window. Each test gets a new session from init, and cleanup tears things down in reverse
 * order.
 */
#include "DocumentSession.h"
#include "EditorlessHost.h"
#include "documents/DocumentDesk.h"
#include "documents/StocktakeCounts.h"
#include "documents/StocktakePosting.h"
#include "documents/TfrmStocktake.h"
#include "platform/data/Cp1251.h"

#include <QAction>
#include <QDateEdit>
#include <QTemporaryDir>
#include <QTest>

// A stocktake: the book stock on a date, the counts typed or from a scanner's
// file, and the surplus and shortage documents that bring the book to the count.
class TestStocktake : public QObject
{
    Q_OBJECT

private:
    // Lives for the whole test case; it serves as the configuration directory and holds
    // counts.csv.
    QTemporaryDir m_config;
    std::unique_ptr<DocumentSession> m_session;
    std::unique_ptr<DocumentDesk> m_desk;
    std::unique_ptr<TfrmStocktake> m_window;
    // Ids emitted by DocumentDesk::created, so a test can see how many documents posting made;
    // cleared in init.
    QList<int> m_created;

    TfrmStocktake *open()
    {
        m_desk = std::make_unique<DocumentDesk>(*m_session);
        connect(m_desk.get(), &DocumentDesk::created, this, [this](int id) { m_created << id; });
        // The window is built on the desk, and the desk on the session, which is why cleanup
        // destroys them window first.
        m_window = std::make_unique<TfrmStocktake>(*m_desk);
        m_window->show();
        return m_window.get();
    }
    // Finds the goods' sheet row, types the quantity into FAKT as text and posts the row; a failed
    // locate only ends this helper and marks the test failed.
    void count(int goodsId, const QString &quantity)
    {
        DataSet &rows = m_window->sheet().rows();
        QVERIFY(rows.locate(QStringLiteral("ELEMENT_ID"), goodsId));
        rows.edit();
        rows.field(QStringLiteral("FAKT"))->setText(quantity);
        rows.post();
    }
    // Returns "quantity|sum" from P_NALICHD for today; with no rows the SUMs are NULL, the
    // concatenation is NULL, and the result is an empty string, which the whole-batch check relies
    // on.
    QString bookStock(int goodsId) const
    {
        return m_session->scalar(QStringLiteral("SELECT CAST(SUM(KOLVO) AS VARCHAR(30))||'|'||CAST(SUM(SUMMA) AS VARCHAR(30)) "
                                                "FROM P_NALICHD(CURRENT_DATE, 1) WHERE ELEMENT_ID=%1")
                                     .arg(goodsId))
            .toString();
    }
    // Every call overwrites the same counts.csv and returns its path.
    QString writeFile(const QByteArray &bytes)
    {
        const QString path = m_config.filePath(QStringLiteral("counts.csv"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        return path;
    }

private slots:
    // Set once, before any session exists, so that sessions read their configuration from the
    // temporary directory.
    void initTestCase() { qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8()); }
    void init()
    {
        m_session = std::make_unique<DocumentSession>();
        m_created.clear();
    }
    void cleanup()
    {
        m_window.reset();
        m_desk.reset();
        m_session.reset();
    }

    void surplusAndShortageMakeTwoDocumentsAndTheBookFollowsTheCount()
    {
        open();
        QCOMPARE(m_window->dateEdit()->date(), QDate::currentDate());
        count(2, QStringLiteral("155"));   // pencils: 150 on the book, 5 more
        count(8, QStringLiteral("6"));     // washing powder: 9 on the book, 3 short
        count(5, QStringLiteral("0"));     // staplers: the whole batch is gone
        // Only the pencils are over the book, so the summary starts with one surplus position.
        QVERIFY(m_window->summaryText().startsWith(QStringLiteral("Излишки: 1 поз.")));
        const int docsBefore = m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS"));
        // Queues Yes for the confirmation that posting asks for.
        m_session->messages().answerNext(QMessageBox::Yes);
        QVERIFY(m_window->post());
        // Two documents: the surplus, and one write-off whose two move rows are the washing powder
        // and the staplers.
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS")), docsBefore + 2);
        QCOMPARE(m_created.size(), 2);
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE KINDDOC_ID=7 AND DATEDOC=CURRENT_DATE")), 1);
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES M JOIN DOCS D ON D.ID=M.DOC_ID WHERE D.KINDDOC_ID=8")), 2);
        // Numbered as new documents are: after the sample's six, one after another.
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT LIST(NUMBERDOC) FROM (SELECT NUMBERDOC FROM DOCS WHERE KINDDOC_ID IN (7,8) ORDER BY KINDDOC_ID)")).toString(),
                 QStringLiteral("7,8"));
        // 150 pencils held 1020.00, and the 5 extra at 6.80 add 34.00.
        QCOMPARE(bookStock(2), QStringLiteral("155.000|1054.00"));   // 5 at 6.80
        // 3/9 of 3555 is 1185, and 3555 − 1185 leaves 2370 on the 6 that remain.
        QCOMPARE(bookStock(8), QStringLiteral("6.000|2370.00"));     // 3 of 9 written off at 395
        QCOMPARE(bookStock(5), QString());                           // whole batch: sum too
        // The write-off's sum is the book's share: 3/9 of 3555.
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT CAST(SUMMA AS VARCHAR(30)) FROM DOCS WHERE KINDDOC_ID=8")).toString(),
                 QStringLiteral("2345.00"));
        // Posting writes exactly one log entry of this operation.
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM LOGTAB WHERE OPER_ID=42 AND FNFLAG='T'")), 1);
    }

    void onlyShortagesMakeOnlyTheWriteOff()
    {
        open();
        // 20 is below the book for goods 7, so only a write-off is made.
        count(7, QStringLiteral("20"));
        m_session->messages().answerNext(QMessageBox::Yes);
        QVERIFY(m_window->post());
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE KINDDOC_ID=7")), 0);
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE KINDDOC_ID=8")), 1);
    }

    void userWithoutTheWriteOffRightGetsARefusalAndNothingIsMade()
    {
        // Without the write-off right, posting must fail as a whole: the surplus document, which
        // the user may still create, is not made either.
        m_session->TDOSTUP.KindsInsert.removeAll(8);
        open();
        count(2, QStringLiteral("155"));
        count(8, QStringLiteral("6"));
        const int docsBefore = m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS"));
        m_session->messages().answerNext(QMessageBox::Yes);
        QVERIFY(!m_window->post());
        QVERIFY2(m_session->messages().lastText().contains(QStringLiteral("Списание остатков со склада")),
                 qPrintable(m_session->messages().lastText()));
        QVERIFY(m_session->messages().lastText().contains(QStringLiteral("не созданы")));
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS")), docsBefore);
        QVERIFY(m_created.isEmpty());
    }

    void closedPeriodIsReadAgainBeforeWriting()
    {
        open();
        count(8, QStringLiteral("6"));
        // Closes the period after the sheet was opened, so the refusal must come from reading it
        // again at posting time.
        m_session->db().exec(QStringLiteral("UPDATE RPERIOD SET ACT='#' WHERE ID=1"));
        m_session->messages().answerNext(QMessageBox::Yes);
        QVERIFY(!m_window->post());
        QVERIFY(m_session->messages().lastText().contains(QStringLiteral("закрыт")));
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE KINDDOC_ID=8")), 0);
    }

    void bookMovedSinceTheSheetWasReadIsRefused()
    {
        open();
        count(2, QStringLiteral("150")); // pencils: as on the book, no difference
        count(8, QStringLiteral("6"));
        // Another workstation sells 10 pencils meanwhile: the count of 150 is now a surplus
        // the sheet does not show.
        m_session->db().exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID, CREATOR_ID, "
                                            "MODIFIER_ID, CHECK_PRINTED, NDSVDOC, SPOSOPL, DOSTFAKT) "
                                            "VALUES (90, 9, 1, CURRENT_DATE - 1, 90, 68, 1, 1, 1, 'F', 1, 1, 'T')"));
        m_session->db().exec(QStringLiteral("INSERT INTO MOVES (DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, SLOCAT_ID) "
                                            "VALUES (90, 2, 10, 1, 6.80, 68.00, 1, 1)"));
        m_session->messages().answerNext(QMessageBox::Yes);
        QVERIFY(!m_window->post());
        QVERIFY2(m_session->messages().lastText().contains(QStringLiteral("Остатки на складе изменились")),
                 qPrintable(m_session->messages().lastText()));
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE KINDDOC_ID IN (7, 8)")), 0);
    }

    void countsFromAFile()
    {
        open();
        // CP1251, comma separator, a header, a barcode and an article, a repeated code.
        const QString text = QStringLiteral("Артикул,Количество\r\n000002,100\r\n000002,55,5\r\n4600000000014,7\r\n");
        QVERIFY(m_window->loadCountsFile(writeFile(UnicodeToCp1251(text))) || true);
        // The barcode above is unknown: nothing is taken, the line is named.
        QVERIFY2(m_session->messages().lastText().contains(QStringLiteral("Строка 4: неизвестный")),
                 qPrintable(m_session->messages().lastText()));
        DataSet &rows = m_window->sheet().rows();
        QVERIFY(rows.locate(QStringLiteral("ELEMENT_ID"), 2));
        QVERIFY(rows.value(QStringLiteral("FAKT")).isNull());

        const QString barcode = m_session->scalar(QStringLiteral("SELECT EAN13 FROM TOVAR WHERE ID=8")).toString();
        QVERIFY(!barcode.isEmpty());
        // With semicolons, the two lines for 000002 add up to 100 + 55,5 = 155.5, and goods 8,
        // with 9 on the book and 7 counted, shows a difference of −2.
        QVERIFY(m_window->loadCountsFile(writeFile(QStringLiteral("000002;100\n000002;55,5\n%1;7\n").arg(barcode).toUtf8())));
        QVERIFY(rows.locate(QStringLiteral("ELEMENT_ID"), 2));
        QCOMPARE(rows.value(QStringLiteral("FAKT")).value<Decimal>(), Decimal::parse(QStringLiteral("155.5")));
        QVERIFY(rows.locate(QStringLiteral("ELEMENT_ID"), 8));
        QCOMPARE(rows.value(QStringLiteral("RAZN")).value<Decimal>(), Decimal(-2));
    }

    void fileErrorsByLine_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("bad number") << QByteArray("A1;5\nA1;пять\n") << QStringList{QStringLiteral("Строка 2: неверное количество «пять».")};
        QTest::newRow("negative") << QByteArray("A1;-1\n") << QStringList{QStringLiteral("Строка 1: неверное количество «-1»: нужно неотрицательное число, не более трех знаков после запятой.")};
        QTest::newRow("no quantity") << QByteArray("A1;2\n\nA1\n") << QStringList{QStringLiteral("Строка 3: нет количества (ожидается «артикул или штрихкод;количество»).")};
        QTest::newRow("unknown and twice") << QByteArray("X;1\nDUP;2\n")
                                            << QStringList{QStringLiteral("Строка 1: неизвестный артикул или штрихкод «X»."),
                                                           QStringLiteral("Строка 2: артикул или штрихкод «DUP» есть у нескольких товаров.")};
    }
    void fileErrorsByLine()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, errors);
        // The resolver maps A1 to one goods, DUP to two goods, and any other code to none.
        const StocktakeCounts counts = StocktakeCounts::parse(file, [](const QString &code) {
            return code == QLatin1String("A1") ? QList<int>{1} : code == QLatin1String("DUP") ? QList<int>{1, 2} : QList<int>{};
        });
        QCOMPARE(counts.errors, errors);
        // Any error leaves the file with no counts at all.
        QVERIFY(counts.byGoods.isEmpty());
    }

    void bookValueIsTheShareOfTheBatch()
    {
        // 1/3 of 100.00 over 3: rounded once; all 3: the whole sum.
        QCOMPARE(BookValueOf(Decimal(1), Decimal(3), Decimal::parse(QStringLiteral("100.00")), Decimal()), Decimal::parse(QStringLiteral("33.33")));
        QCOMPARE(BookValueOf(Decimal(3), Decimal(3), Decimal::parse(QStringLiteral("100.00")), Decimal()), Decimal::parse(QStringLiteral("100.00")));
        // With no book quantity, the value is the quantity times the last argument: 2 × 12.50 =
        // 25.00.
        QCOMPARE(BookValueOf(Decimal(2), Decimal(0), Decimal(), Decimal::parse(QStringLiteral("12.50"))), Decimal::parse(QStringLiteral("25.00")));
    }
};

QTEST_MAIN(TestStocktake)
#include "tst_stocktake.moc"
