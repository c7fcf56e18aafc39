/*
 * Tests the movements journal on a new session per test. init inserts a return paid by bank (200)
 * and a card sale (201), one line each, into the sample data. Most tests open a MovesJournal
 * through openJournal with a tab and a warehouse, then check its moves data set and its totals:
 * rows listed, signs, sums per way of payment, the group filter, the date range, sort orders and
 * the quick search. The last test drives the TfrmJournalMoves window through the main window's
 * actions, its modal pickers and the desk's warehouseChanged signal. initTestCase points the
 * configuration directory at a temporary one once for the whole run.
 */
#include "DocumentSession.h"
#include "WidgetFinder.h"
#include "catalogue/TfrmSelectTGroup.h"
#include "common/NumberFormat.h"
#include "common/TfrmChoosePer.h"
#include "documents/DocumentDesk.h"
#include "documents/MovesJournal.h"
#include "documents/TfrmJournalMoves.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The journal of movements over the sample documents and a few of its own:
// the sale (document 4, cash) with a return paid by bank (200) and a sale by
// card (201) at the main warehouse; the transfer 3 from warehouse 1 to 2.
class TestJournalMoves : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the configuration directory named in initTestCase stays
    // valid for every test.
    QTemporaryDir m_config;
    std::unique_ptr<DocumentSession> m_session;

    // Tab indices, passed both to MovesJournal::setTab and to the window's tab bar. The tests
    // expect the balances tab to list no lines.
    static constexpr int kReceipts = 0;
    static constexpr int kTransfers = 2;
    static constexpr int kBalances = 3;
    static constexpr int kSales = 4;

    // Money with two decimals. For example, money(42900) is 429.00, the return's sale sum with
    // quantity 1.
    static Decimal money(qint64 kopecks) { return Decimal::fromUnits(kopecks, 2); }
    // Quantity with three decimals. For example, quantity(-1) is fromUnits(-1000, 3), the return's
    // line as the journal shows it.
    static Decimal quantity(qint64 units) { return Decimal::fromUnits(units * 1000, 3); }

    // Inserts a document at warehouse 1, dated DATE_2 of period 1, with its id also used as its
    // number and a zero sum. The SELECT inserts nothing if period 1 is missing. The totals test
    // expects payment 2 under bank and payment 3 under card.
    void addDoc(int id, int kind, int payment)
    {
        m_session->db().exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID, "
                                            "CREATOR_ID, MODIFIER_ID, SPOSOPL) "
                                            "SELECT %1, %2, 1, DATE_2, %1, 0, 1, 1, 1, %3 FROM RPERIOD WHERE ID=1")
                                 .arg(id)
                                 .arg(kind)
                                 .arg(payment));
    }
    void addLine(int id, int doc, int goods, int kolvo, const QString &cost, const QString &sale)
    {
        m_session->db().exec(QStringLiteral("INSERT INTO MOVES (ID, DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, CENA_REALIZ, "
                                            "SUMMA_REALIZ, CENA_W_NDS, SUMMA_W_NDS, NPP, SLOCAT_ID) "
                                            "VALUES (%1, %2, %3, %4, 1, %5, %5*%4, %6, %6*%4, %6, %6*%4, %1, 1)")
                                 .arg(id)
                                 .arg(doc)
                                 .arg(goods)
                                 .arg(kolvo)
                                 .arg(cost, sale));
    }

    // Sets the session's warehouse before the journal is built. The tests pass -2 to mean all
    // warehouses. The range is the whole reporting period, and setRange and setTab come before
    // open.
    std::unique_ptr<MovesJournal> openJournal(int tab, int sklad = 1)
    {
        m_session->TGL.SkladId = sklad;
        auto journal = std::make_unique<MovesJournal>(*m_session);
        journal->setRange(m_session->TGL.RPeriodDate1, m_session->TGL.RPeriodDate2);
        journal->setTab(tab);
        journal->open();
        return journal;
    }

    // Gives one DOC_ID per row in the data set's order, so a document with three lines appears
    // three times, as in {4, 4, 4, 201}.
    static QList<int> docsOf(const MovesJournal &journal)
    {
        QList<int> docs;
        const DataSet &moves = journal.moves();
        for (int row = 0; row < moves.rowCount(); ++row)
            docs << moves.valueAt(row, moves.field(QStringLiteral("DOC_ID"))).toInt();
        return docs;
    }

    // Drops the repeats and the order, for tests that care only about which documents are listed.
    static QSet<int> docSet(const MovesJournal &journal)
    {
        const QList<int> docs = docsOf(journal);
        return QSet<int>(docs.begin(), docs.end());
    }

private slots:
    // Runs once, before init creates any session, so every session reads the temporary
    // configuration directory.
    void initTestCase() { qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8()); }

    void init()
    {
        // Each test starts from a new session. The two documents added below join the sample sale
        // 4 at warehouse 1.
        m_session = std::make_unique<DocumentSession>();
        addDoc(200, 10, 2);
        addLine(900, 200, 3, 1, QStringLiteral("310"), QStringLiteral("429"));
        addDoc(201, 9, 3);
        addLine(901, 201, 5, 1, QStringLiteral("145"), QStringLiteral("219"));
    }
    // Destroys the session after each test, so the next init builds a new one.
    void cleanup() { m_session.reset(); }

    // ---------------------------------------------------------------- the statement

    void kindLineKeepsToVisibleKinds_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QVector<int>>("visible");
        QTest::addColumn<QString>("line");
        // Only kinds that both belong to the tab and are visible stay. Here 1 and 2 are not sales
        // kinds, so the list is (9,10).
        QTest::newRow("sales, all kinds") << kSales << QVector<int>{1, 2, 9, 10} << QStringLiteral("AND D.KINDDOC_ID IN (9,10)");
        // Kind 11 is not a sales kind, so only 9 is left.
        QTest::newRow("sales without returns") << kSales << QVector<int>{9, 11} << QStringLiteral("AND D.KINDDOC_ID IN (9)");
        QTest::newRow("receipts") << kReceipts << QVector<int>{1, 2} << QStringLiteral("AND D.KINDDOC_ID IN (1,2)");
        // With no kind left, the line still forms a valid IN list but adds 1=0, so the statement
        // runs and returns no rows.
        QTest::newRow("no kind of the tab") << kTransfers << QVector<int>{1, 9} << QStringLiteral("AND D.KINDDOC_ID IN (0) AND 1=0");
        QTest::newRow("no kind at all") << kSales << QVector<int>{} << QStringLiteral("AND D.KINDDOC_ID IN (0) AND 1=0");
    }
    void kindLineKeepsToVisibleKinds()
    {
        QFETCH(int, tab);
        QFETCH(QVector<int>, visible);
        QFETCH(QString, line);
        QCOMPARE(MovesJournal::KindsLine(tab, visible), line);
    }

    // A user who sees no kind of the tab gets an empty list, not a failing statement.
    void unseenKindsListNothing()
    {
        // Only kind 9 is visible. Document 200 (kind 10) drops out, leaving the sample sale's
        // three lines and the card sale's one.
        m_session->TDOSTUP.KindsAny = {9};
        auto journal = openJournal(kSales);
        QCOMPARE(docsOf(*journal), (QList<int>{4, 4, 4, 201}));
        // No sales kind is visible. Reopening must still succeed and give zero rows, not fail.
        m_session->TDOSTUP.KindsAny = {1};
        journal->open();
        QVERIFY(journal->isOpen());
        QCOMPARE(journal->moves().rowCount(), 0);
    }

    // ---------------------------------------------------------------- signs and totals

    void returnNetsAgainstSales()
    {
        auto journal = openJournal(kSales);
        DataSet &moves = journal->moves();
        QVERIFY(moves.locate(QStringLiteral("ID"), 900));
        // Inserted as +1 and +429, the return's line shows negated in the journal: -1 and -429.00.
        QCOMPARE(moves.value(QStringLiteral("KOLVO")).value<Decimal>(), quantity(-1));
        QCOMPARE(moves.value(QStringLiteral("SUMMA_W_NDS")).value<Decimal>(), money(-42900));
        QCOMPARE(moves.field(QStringLiteral("KINDDOC_NAME"))->asString(), QStringLiteral("Возврат реализации"));

        const MovesTotals totals = journal->totals();
        // Five lines: the sample sale's three (5, 2 and 3 units), the return (-1) and the card
        // sale (+1).
        QCOMPARE(totals.count, 5);
        QCOMPARE(totals.kolvo, quantity(5 + 2 + 3 - 1 + 1));
        QCOMPARE(totals.summa, money(155000 + 29000 + 118500 - 31000 + 14500));
        QCOMPARE(totals.summaRealiz, money(214500 + 43800 + 164700 - 42900 + 21900));
        // 214500 + 43800 + 164700 = 423000 for the cash sale, minus 42900 for the return, plus
        // 21900 for the card sale, gives 402000.
        QCOMPARE(totals.summaWNds, money(402000));
        // Each document's lines go to its own way of payment; together they make the whole.
        QCOMPARE(totals.cash, money(423000));
        // The bank total is the return alone, so it is negative.
        QCOMPARE(totals.bank, money(-42900));
        QCOMPARE(totals.card, money(21900));
        QCOMPARE(totals.cash + totals.bank + totals.card, totals.summaWNds);
    }

    void transferAtBothEndsAndOnceForAll_data()
    {
        QTest::addColumn<int>("sklad");
        QTest::addColumn<int>("lines");
        // Transfer 3 has three lines. It is listed at its source, at its destination, and once,
        // not twice, under all warehouses.
        QTest::newRow("source") << 1 << 3;
        QTest::newRow("destination") << 2 << 3;
        QTest::newRow("all warehouses") << -2 << 3;
        QTest::newRow("another warehouse") << 3 << 0;
    }
    void transferAtBothEndsAndOnceForAll()
    {
        QFETCH(int, sklad);
        QFETCH(int, lines);
        auto journal = openJournal(kTransfers, sklad);
        // QList<int>(lines, 3) is lines copies of document id 3.
        QCOMPARE(docsOf(*journal), QList<int>(lines, 3));
    }

    // Sales at warehouse 2 and warehouse 1 together under "all warehouses".
    void allWarehousesListEverySale()
    {
        auto journal = openJournal(kSales, -2);
        // Document 6 is the sale at warehouse 2. The other three are at warehouse 1.
        QCOMPARE(docSet(*journal), (QSet<int>{4, 6, 200, 201}));
    }

    void groupFilterLimitsEveryTotal_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("kolvo");
        QTest::addColumn<qint64>("cash");
        QTest::addColumn<qint64>("bank");
        QTest::addColumn<qint64>("card");
        // Goods 5 lie in group 1, goods 3 in its subgroup 4: group 1 takes only its own.
        QTest::newRow("group 1") << 1 << 2 << 3 << qint64(43800) << qint64(0) << qint64(21900);
        // Goods 3: the sample sale's 5 units at 429.00 (214500) and the return's -1 (bank -42900),
        // giving count 2 and quantity 4.
        QTest::newRow("group 4") << 4 << 2 << 4 << qint64(214500) << qint64(-42900) << qint64(0);
        QTest::newRow("group without sales") << 3 << 0 << 0 << qint64(0) << qint64(0) << qint64(0);
    }
    void groupFilterLimitsEveryTotal()
    {
        QFETCH(int, group);
        QFETCH(int, count);
        QFETCH(int, kolvo);
        QFETCH(qint64, cash);
        QFETCH(qint64, bank);
        QFETCH(qint64, card);
        auto journal = openJournal(kSales);
        // Applied to a journal that is already open. totals() reflects it without another open().
        journal->setGroupFilter(group);
        MovesTotals totals = journal->totals();
        QCOMPARE(totals.count, count);
        QCOMPARE(totals.kolvo, quantity(kolvo));
        QCOMPARE(totals.cash, money(cash));
        QCOMPARE(totals.bank, money(bank));
        QCOMPARE(totals.card, money(card));
        // The three ways of payment still add up to the filtered with-VAT total.
        QCOMPARE(totals.summaWNds, money(cash + bank + card));
        // The filter lasts over a tab change and back, and off it gives every line again.
        journal->setTab(kReceipts);
        journal->setTab(kSales);
        QCOMPARE(journal->totals().count, count);
        // -1 turns the filter off, and all five lines count again.
        journal->setGroupFilter(-1);
        QCOMPARE(journal->totals().count, 5);
    }

    void emptyTabShowsEmptyTotals()
    {
        auto journal = openJournal(kBalances);
        QCOMPARE(journal->totals().count, 0);
        // With no lines, all eight total texts are empty strings, not zeros.
        QCOMPARE(journal->totals().texts(m_session->UchetOptions), QStringList(8, QString()));
        // With lines the texts are there, the cost sum in money form.
        journal->setTab(kSales);
        const QStringList texts = journal->totals().texts(m_session->UchetOptions);
        // Text 0 is the line count, text 4 the with-VAT total and text 6 the bank total, each
        // money text formatted with the session's accounting options.
        QCOMPARE(texts.at(0), QStringLiteral("5"));
        QCOMPARE(texts.at(4), MoneyText(money(402000), m_session->UchetOptions));
        QCOMPARE(texts.at(6), MoneyText(money(-42900), m_session->UchetOptions));
    }

    void rangeLimitsTheLines()
    {
        auto journal = openJournal(kSales);
        const QDate lastDay = m_session->TGL.RPeriodDate2;
        // Only documents 200 and 201 are dated DATE_2. The sample sale 4 falls before the period's
        // last day, so it drops out.
        journal->setRange(lastDay, lastDay);
        journal->open();
        QCOMPARE(docSet(*journal), (QSet<int>{200, 201}));
        // A range that starts after it ends lists nothing.
        journal->setRange(lastDay, lastDay.addDays(-1));
        journal->open();
        QCOMPARE(journal->moves().rowCount(), 0);
        QVERIFY(journal->caption().startsWith(QStringLiteral("Журнал движений (") + lastDay.toString(QStringLiteral("dd.MM.yyyy"))));
    }

    // ---------------------------------------------------------------- orders and the quick search

    void sortOrdersAndQuickSearch()
    {
        auto journal = openJournal(kSales);
        // Makes the card sale's line current, to check that the reordering keeps it.
        journal->moves().locate(QStringLiteral("ID"), 901);
        journal->setSortOrder(MovesJournal::SortOrder::Article);
        // The current line stays across the new order.
        QCOMPARE(journal->moves().value(QStringLiteral("ID")).toInt(), 901);
        QStringList articles;
        for (int row = 0; row < journal->moves().rowCount(); ++row)
            articles << journal->moves().valueAt(row, journal->moves().field(QStringLiteral("TOVAR_ARTIKUL"))).toString();
        // Goods 3 appears in the sample sale and in the return, and goods 5 in the sample sale and
        // in the card sale, so each article appears twice.
        QCOMPARE(articles, (QStringList{"000003", "000003", "000005", "000005", "000008"}));
        // No article equals 000004. The search still succeeds and stops on 000005, the next
        // article in order.
        QVERIFY(journal->quickFind({QStringLiteral("000004")}));
        QCOMPARE(journal->moves().field(QStringLiteral("TOVAR_ARTIKUL"))->asString(), QStringLiteral("000005"));
        // "999" sorts after every article, so the search succeeds and moves to the last row.
        QVERIFY(journal->quickFind({QStringLiteral("999")}));
        QCOMPARE(journal->moves().currentRow(), journal->moves().rowCount() - 1);

        journal->setSortOrder(MovesJournal::SortOrder::DateNumber);
        QCOMPARE(MovesJournal::SearchTitles(MovesJournal::SortOrder::DateNumber), (QStringList{"Дата", "Номер"}));
        const QString lastDay = m_session->TGL.RPeriodDate2.toString(QStringLiteral("dd.MM.yyyy"));
        // Two values, one per search title. The number is 201 because addDoc writes the id as the
        // document number.
        QVERIFY(journal->quickFind({lastDay, QStringLiteral("201")}));
        QCOMPARE(journal->moves().value(QStringLiteral("DOC_ID")).toInt(), 201);
        // A value that does not read as a date fails the search.
        QVERIFY(!journal->quickFind({QStringLiteral("not a date")}));
    }

    // ---------------------------------------------------------------- the window

    void windowFromMainAction()
    {
        TfrmMain main(*m_session);
        DocumentDesk desk(*m_session, &main);
        // The desk must be attached to the main window before its actions can open documents
        // windows.
        desk.attach();
        main.show();
        QAction *open = main.action(QStringLiteral("acJournalMoves"));
        QVERIFY(open);
        open->trigger();
        auto *window = main.findChild<TfrmJournalMoves *>();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        // A second opening brings the same window forward.
        open->trigger();
        // A second trigger reuses the open MDI child instead of adding another.
        QCOMPARE(main.findChildren<TfrmJournalMoves *>().size(), 1);

        const QString first = m_session->TGL.RPeriodDate1.toString(QStringLiteral("dd.MM.yyyy"));
        QVERIFY(window->windowTitle().contains(first));
        // Receipts first: the two sample receipts' eleven lines.
        QCOMPARE(FIND_CHILD(QLabel, window, "stPos")->text(), QStringLiteral("11"));
        QCOMPARE(window->grid()->model()->rowCount(), 11);

        // Changing the tab bar index reloads the lines and the labels. stSummaWNDS is the with-VAT
        // total; 1, 2 and 3 are cash, bank and card, as the values show.
        FIND_CHILD(QTabBar, window, "tcMoves")->setCurrentIndex(kSales);
        QCOMPARE(FIND_CHILD(QLabel, window, "stPos")->text(), QStringLiteral("5"));
        QCOMPARE(FIND_CHILD(QLabel, window, "stSummaWNDS")->text(), MoneyText(money(402000), m_session->UchetOptions));
        QCOMPARE(FIND_CHILD(QLabel, window, "stSummaWNDS1")->text(), MoneyText(money(423000), m_session->UchetOptions));
        QCOMPARE(FIND_CHILD(QLabel, window, "stSummaWNDS2")->text(), MoneyText(money(-42900), m_session->UchetOptions));
        QCOMPARE(FIND_CHILD(QLabel, window, "stSummaWNDS3")->text(), MoneyText(money(21900), m_session->UchetOptions));

        // The group filter through its picker, then off again.
        QAction *filter = window->action(QStringLiteral("acFilter"));
        // Registered before the trigger. It picks the group whose item has UserRole data 1, then
        // presses OK in the picker.
        TestUi::whenModalShown([](QWidget *modal) {
            auto *picker = qobject_cast<TfrmSelectTGroup *>(modal);
            QVERIFY(picker);
            QListWidget *groups = picker->list();
            for (int row = 0; row < groups->count(); ++row)
                if (groups->item(row)->data(Qt::UserRole).toInt() == 1)
                    groups->setCurrentRow(row);
            QTest::mouseClick(FIND_CHILD(QPushButton, picker, "btnOk"), Qt::LeftButton);
        });
        filter->trigger();
        // The action stays checked while the filter is on. With group 1, the bank label reads 0.
        QVERIFY(filter->isChecked());
        QCOMPARE(FIND_CHILD(QLabel, window, "stPos")->text(), QStringLiteral("2"));
        QCOMPARE(FIND_CHILD(QLabel, window, "stSummaWNDS3")->text(), MoneyText(money(21900), m_session->UchetOptions));
        QCOMPARE(FIND_CHILD(QLabel, window, "stSummaWNDS2")->text(), MoneyText(money(0), m_session->UchetOptions));
        // A second trigger turns the filter off without any picker, and all five lines return.
        filter->trigger();
        QVERIFY(!filter->isChecked());
        QCOMPARE(FIND_CHILD(QLabel, window, "stPos")->text(), QStringLiteral("5"));

        // Quick search by article; the typed value waits for the next search.
        window->action(QStringLiteral("miSort2"))->trigger();
        // Types an article that exists and confirms, so the search lands on 000008.
        TestUi::whenModalShown([](QWidget *modal) {
            FIND_CHILD(QLineEdit, modal, "Edit1")->setText(QStringLiteral("000008"));
            QTest::mouseClick(FIND_CHILD(QPushButton, modal, "btnOk"), Qt::LeftButton);
        });
        window->action(QStringLiteral("acFind"))->trigger();
        QCOMPARE(window->journal().moves().field(QStringLiteral("TOVAR_ARTIKUL"))->asString(), QStringLiteral("000008"));
        QString kept;
        // The next search dialog opens with the previous text already in it. Cancel leaves the
        // current line where it is.
        TestUi::whenModalShown([&kept](QWidget *modal) {
            kept = FIND_CHILD(QLineEdit, modal, "Edit1")->text();
            QTest::mouseClick(FIND_CHILD(QPushButton, modal, "btnCancel"), Qt::LeftButton);
        });
        window->action(QStringLiteral("acFind"))->trigger();
        QCOMPARE(kept, QStringLiteral("000008"));
        window->action(QStringLiteral("miSort1"))->trigger();

        // Another range through "Выбрать период": the period's last day only.
        const QDate lastDay = m_session->TGL.RPeriodDate2;
        TestUi::whenModalShown([lastDay](QWidget *modal) {
            // The period dialog starts at today's date, not at the journal's start, so both dates
            // are set explicitly.
            QCOMPARE(modal->objectName(), QStringLiteral("frmChoosePer"));
            QCOMPARE(FIND_CHILD(QDateEdit, modal, "dtpDate1")->date(), QDate::currentDate());
            FIND_CHILD(QDateEdit, modal, "dtpDate1")->setDate(lastDay);
            FIND_CHILD(QDateEdit, modal, "dtpDate2")->setDate(lastDay);
            QTest::mouseClick(FIND_CHILD(QPushButton, modal, "btnOk"), Qt::LeftButton);
        });
        window->action(QStringLiteral("acChoosePeriod"))->trigger();
        // Only documents 200 and 201 fall on the last day.
        QCOMPARE(FIND_CHILD(QLabel, window, "stPos")->text(), QStringLiteral("2"));
        QVERIFY(window->windowTitle().contains(lastDay.toString(QStringLiteral("dd.MM.yyyy"))));

        // Another warehouse: its sale; a warehouse without access closes the window.
        m_session->TGL.SkladId = 2;
        // The window reloads on this signal. The tab is set again and the range widened to the
        // whole period before the count is read.
        emit desk.warehouseChanged();
        FIND_CHILD(QTabBar, window, "tcMoves")->setCurrentIndex(kSales);
        window->setRange(m_session->TGL.RPeriodDate1, m_session->TGL.RPeriodDate2);
        // Three lines at warehouse 2 during the period.
        QCOMPARE(FIND_CHILD(QLabel, window, "stPos")->text(), QStringLiteral("3"));
        m_session->TGL.SkladId = 1;
        // Back at warehouse 1, the whole-period range set above is kept, so all five sales lines
        // return.
        emit desk.warehouseChanged();
        QCOMPARE(FIND_CHILD(QLabel, window, "stPos")->text(), QStringLiteral("5"));

        // An empty tab: empty totals.
        FIND_CHILD(QTabBar, window, "tcMoves")->setCurrentIndex(kBalances);
        // As in emptyTabShowsEmptyTotals, the labels go blank rather than show zeros.
        QCOMPARE(FIND_CHILD(QLabel, window, "stPos")->text(), QString());
        QCOMPARE(FIND_CHILD(QLabel, window, "stSummaWNDS1")->text(), QString());

        // Closed, it is gone: the next opening makes a new one.
        QPointer<TfrmJournalMoves> closed(window);
        main.mdiArea()->closeAllSubWindows();
        QTRY_VERIFY(closed.isNull());
        // Closing records no messages on the session.
        QCOMPARE(m_session->messages().count(), 0);

        open->trigger();
        closed = main.findChild<TfrmJournalMoves *>();
        QVERIFY(closed);
        // With DostupId set to 0, the next warehouse change closes the window by itself.
        m_session->TDOSTUP.DostupId = 0;
        emit desk.warehouseChanged();
        QTRY_VERIFY(closed.isNull());
    }
};

QTEST_MAIN(TestJournalMoves)
#include "tst_journalmoves.moc"
