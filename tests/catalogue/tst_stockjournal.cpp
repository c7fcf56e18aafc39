/*
 * Exercises the stock journal window TfrmSvodNalich over a sample session: its list and total
 * boxes, rows of several warehouses, the stock card of the current row, the group filter, sort
 * orders, quick search and the stocktake action. initTestCase points the configuration directory
 * at a temporary folder before any session exists, and init builds a fresh SampleSession per test.
 * open stores the warehouse in the session's globals before creating the window, so that order
 * matters. standOn moves the grid cursor to a goods row and reports whether the dataset followed
 * it, which the card checks depend on.
 */
#include "SampleSession.h"
#include "common/NumberFormat.h"
#include "catalogue/StockCard.h"
#include "catalogue/StockJournalList.h"
#include "catalogue/TfrmSvodNalich.h"

#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include "platform/dataui/DataSetModel.h"

#include <QSet>
#include <QTableView>
#include <QTest>

// The stock journal as a user meets it: the list and its totals, one row per
// warehouse with all of them, the card of the goods under the cursor, the
// group filter, the orders and the quick search.
class TestStockJournal : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so it outlives every session and window built during the
    // run.
    QTemporaryDir m_config;
    std::unique_ptr<SampleSession> m_session;
    std::unique_ptr<TfrmSvodNalich> m_window;

    // TGL.SkladId is set before construction because the window is built from the session; with -2
    // the list holds rows of more than one warehouse.
    TfrmSvodNalich *open(int sklad)
    {
        m_session->TGL.SkladId = sklad;
        m_window = std::make_unique<TfrmSvodNalich>(*m_session);
        m_window->show();
        return m_window.get();
    }
    // Reads a total box by object name; the named QLineEdit must exist in the window.
    QString box(const char *name) const { return m_window->findChild<QLineEdit *>(QLatin1String(name))->text(); }
    // Picks the first row with the goods and, when sklad is given, that warehouse name; false when
    // nothing matches or the dataset's current row did not follow the grid.
    bool standOn(int goodsId, const QString &sklad = QString())
    {
        DataSet &list = m_window->list();
        for (int row = 0; row < list.rowCount(); ++row)
            if (list.valueAt(row, list.field(QStringLiteral("ELEMENT_ID"))).toInt() == goodsId
                && (sklad.isEmpty() || list.valueAt(row, list.field(QStringLiteral("SKLAD_NAME"))).toString() == sklad)) {
                // Moving the view's index is expected to move the dataset's current row as well;
                // the return value checks that link.
                m_window->grid()->setCurrentIndex(m_window->grid()->model()->index(row, 0));
                return list.currentRow() == row;
            }
        return false;
    }

private slots:
    // Set once, before any session or window reads its configuration.
    void initTestCase() { qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8()); }
    void init() { m_session = std::make_unique<SampleSession>(); }
    void cleanup()
    {
        // close runs before reset, so the window's close handling happens while the session still
        // exists.
        if (m_window)
            m_window->close();
        m_window.reset();
        m_session.reset();
    }

    void listAndTotalsOfOneWarehouse()
    {
        open(1);
        QCOMPARE(m_window->list().rowCount(), 11);
        QCOMPARE(box("edCount"), QStringLiteral("11"));
        // The quantity box is checked against the dataset's own sum formatted by NumText3, the sum
        // box against fixed text using a non-breaking space as thousands separator.
        QCOMPARE(box("edKolvo"), NumText3(m_window->list().sum(QStringLiteral("KOLVO"))));
        QCOMPARE(box("edSumma"), QStringLiteral("23\u00A0630,00"));
        // Each row shows its own sum, as the grid draws it.
        auto *grid = m_window->findChild<QTableView *>(QStringLiteral("DBGrid"));
        QVERIFY(grid);
        const int sumColumn = static_cast<DataSetModel *>(grid->model())->columnOf(QStringLiteral("SUMMA"));
        QSet<QString> shown;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            shown << grid->model()->index(row, sumColumn).data().toString();
        // More than five distinct sums shows rows carry their own values, not one repeated figure;
        // on failure the message lists what was drawn.
        QVERIFY2(shown.size() > 5, qPrintable(QStringList(shown.values()).join(QLatin1Char(';'))));
        QVERIFY(shown.contains(QStringLiteral("4\u00A0650,00"))); // office paper: 15 of 310,00
        // In order by name at first.
        QCOMPARE(m_window->list().query().lines().last(), QStringLiteral("ORDER BY N.ELEMENT_NAME"));
        // miSort2 is the sort action checked for the name order.
        QVERIFY(m_window->action(QStringLiteral("miSort2"))->isChecked());
    }

    void goodsInTwoWarehousesShowsTwoRowsAndTheCardSumsBoth()
    {
        open(-2);
        int rowsOfPen = 0;
        DataSet &list = m_window->list();
        for (int row = 0; row < list.rowCount(); ++row)
            rowsOfPen += list.valueAt(row, list.field(QStringLiteral("ELEMENT_ID"))).toInt() == 1;
        QCOMPARE(rowsOfPen, 2);
        // Standing on the shop's row, the card still covers goods 1 in both warehouses, as the
        // total below shows.
        QVERIFY(standOn(1, QStringLiteral("Склад магазина")));
        const QString card = m_window->cardText();
        // 200 - 50 at the main warehouse, 50 - 3 at the shop: 197 in all.
        QVERIFY2(card.contains(QStringLiteral("Кол-во: 197\n")), qPrintable(card));
        QVERIFY(card.contains(QStringLiteral("Приход № 1")) && card.contains(QStringLiteral("Перемещение № 3"))
                && card.contains(QStringLiteral("Реализация № 6")));
    }

    void transferIsInTheCardOfBothWarehouses_data()
    {
        QTest::addColumn<int>("sklad");
        QTest::newRow("sender") << 1;
        QTest::newRow("receiver") << 2;
    }
    void transferIsInTheCardOfBothWarehouses()
    {
        QFETCH(int, sklad);
        open(sklad);
        // Goods 4 took part in the transfer, so the sender's card and the receiver's card must
        // both list it.
        QVERIFY(standOn(4));
        QVERIFY2(m_window->cardText().contains(QStringLiteral("Перемещение № 3")), qPrintable(m_window->cardText()));
    }

    void goodsWithoutOpeningBalanceShowsNothingAfterTheTitles()
    {
        open(1);
        QVERIFY(standOn(2));
        // Card layout: index 0 is the balance date at the period start, indexes 2 and 3 are
        // quantity and sum with nothing after the colon when there is no opening balance, and a
        // later line shows quantity 150.
        const QStringList lines = m_window->cardText().split(QLatin1Char('\n'));
        QCOMPARE(lines.at(0), QStringLiteral("Остаток на ") + m_session->TGL.RPeriodDate1.toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(lines.at(2), QStringLiteral("Кол-во: "));
        QCOMPARE(lines.at(3), QStringLiteral("Сумма: "));
        QVERIFY(lines.contains(QStringLiteral("Кол-во: 150")));
    }

    void cardColumnsWidenInsteadOfCutting()
    {
        // Built by hand, so only the text formatting is tested, without the database.
        StockCard::Card card;
        card.periodStart = QDate(2026, 1, 1);
        card.periodEnd = QDate(2026, 12, 31);
        // Wider than usual values: a seven-digit quantity with three decimals and an eight-digit
        // sum.
        card.movements << StockCard::Movement{QDate(2026, 2, 3), Decimal::parse(QStringLiteral("1234567.125")),
                                              Decimal::parse(QStringLiteral("98765432.10")),
                                              QStringLiteral("Списание остатков со склада"), QStringLiteral("12345")};
        const QString text = StockCard::text(card, true);
        QVERIFY2(text.contains(QStringLiteral("1234567,125 98765432,10 Списание остатков со склада № 12345")), qPrintable(text));
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The header at index 7 and the movement at index 9 must align the sum title with the
        // first digit of the sum, which proves the column widened to fit it.
        const QString header = lines.at(7);
        QCOMPARE(header.indexOf(QStringLiteral("Сумма")), lines.at(9).indexOf(QStringLiteral("98765432")));
        QVERIFY(!StockCard::text(card, false).contains(QStringLiteral("98765432"))); // costs hidden
    }

    void filterSortAndSearch()
    {
        open(1);
        QVERIFY(standOn(8));
        m_window->setGroupFilter(2); // household goods: 7 and 8
        QCOMPARE(m_window->list().rowCount(), 2);
        QCOMPARE(box("edCount"), QStringLiteral("2"));
        // The sum box now totals goods 7 and 8 only.
        QCOMPARE(box("edSumma"), QStringLiteral("4\u00A0851,00"));
        QVERIFY(m_window->action(QStringLiteral("acFilter"))->isChecked());
        m_window->action(QStringLiteral("acPeriodReload"))->trigger(); // the filter stays
        QCOMPARE(m_window->list().rowCount(), 2);
        m_window->action(QStringLiteral("acFilter"))->trigger(); // off
        QVERIFY(!m_window->action(QStringLiteral("acFilter"))->isChecked());
        // Filter off brings back all 11 rows of warehouse 1.
        QCOMPARE(box("edCount"), QStringLiteral("11"));

        // Standing on 8 again, so the re-sort can be checked to keep the cursor on the same goods.
        QVERIFY(standOn(8));
        m_window->action(QStringLiteral("miSort1"))->trigger();
        QCOMPARE(m_window->list().query().lines().last(), QStringLiteral("ORDER BY N.ELEMENT_ARTIKUL"));
        QCOMPARE(m_window->list().value(QStringLiteral("ELEMENT_ID")).toInt(), 8);
        QCOMPARE(m_window->list().currentRow(), 7); // articles 000001..000011
        // The quick search by article moves the cursor to the nearest match, here goods 4.
        m_window->findNearest(QStringLiteral("000004"));
        QCOMPARE(m_window->list().value(QStringLiteral("ELEMENT_ID")).toInt(), 4);
    }

    void emptyListHasEmptyTotals()
    {
        // With every document deleted the warehouse holds no stock; each total box and the card
        // must be empty, not zero.
        m_session->db().exec(QStringLiteral("DELETE FROM DOCS"));
        open(1);
        QCOMPARE(m_window->list().rowCount(), 0);
        QCOMPARE(box("edCount"), QString());
        QCOMPARE(box("edKolvo"), QString());
        QCOMPARE(box("edSumma"), QString());
        QCOMPARE(m_window->cardText(), QString());
    }

    void stocktakeIsAskedForByItsAction()
    {
        open(1);
        int asked = 0;
        // Counts emissions of stocktakeRequested; a single trigger must give exactly one.
        connect(m_window.get(), &TfrmSvodNalich::stocktakeRequested, this, [&asked]() { ++asked; });
        m_window->action(QStringLiteral("acStocktake"))->trigger();
        QCOMPARE(asked, 1);
    }
};

QTEST_MAIN(TestStockJournal)
#include "tst_stockjournal.moc"
