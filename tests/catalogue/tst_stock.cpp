/*
 * Checks stock on hand per storage place for one test goods item, first through the P_NALICHD
 * procedure and then through the TFrameTovarNalich frame. Each test gets a fresh sample database
 * and a logged-in Session from init, and cleanup closes the parameter lookup before releasing the
 * session and then the database. addDocument writes a one-line document straight into DOCS and
 * MOVES, and addGoodsMovements builds the shared receipt, issue and transfer on top of it.
 * procedureRows reads the result back from the procedure, and frameQuantity reads it from the
 * frame's dataset.
 */
#include "TFrameTovarNalich.h"
#include "TestDatabase.h"
#include "WidgetFinder.h"
#include "common/WorkState.h"
#include "platform/dataui/DataSetModel.h"
#include "shell/TDM.h"
#include "shell/Session.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// Stock on hand by storage place: P_NALICHD and the stock frame over it, after a
// receipt, an issue and a transfer written straight into DOCS and MOVES.
class TestStock : public QObject
{
    Q_OBJECT

private:
    // Recreated for each test in init, so every test starts from the sample data; released last in
    // cleanup, after the session.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Session> m_session;
    // ID of the TOVAR row inserted by addGoodsMovements; every MOVES line written here refers to
    // it.
    static constexpr int kGoods = 100;

    // A document of one line of the test goods, dated today.
    void addDocument(int id, int kind, int sklad, int skladKor, const QString &kolvo, const QString &summa,
                     int slocat, int slocatKor, int dirFlag = 1)
    {
        // A negative argument stands for no value and becomes SQL NULL, so passing -1 leaves
        // SKLADKOR_ID, SLOCAT_ID or SLOCATKOR_ID unset.
        const auto orNull = [](int value) { return value < 0 ? QStringLiteral("NULL") : QString::number(value); };
        // The document ID is reused as its number, the period is always 1 and the date is today,
        // which matches the CURRENT_DATE that procedureRows asks for.
        m_db->exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID, SKLADKOR_ID) "
                                  "VALUES (%1, %2, 1, CURRENT_DATE, %1, %3, %4, %5)")
                       .arg(id).arg(kind).arg(summa).arg(sklad).arg(orNull(skladKor)));
        // The one MOVES line reuses the document ID as its own ID and as DOC_ID, so each id passed
        // must be unused in both tables; the price is fixed at 10 while quantity and sum arrive as
        // text.
        m_db->exec(QStringLiteral("INSERT INTO MOVES (ID, DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, DIR_FLAG, SLOCAT_ID, SLOCATKOR_ID) "
                                  "VALUES (%1, %1, %2, %3, 1, 10, %4, 1, %5, %6, %7)")
                       .arg(id).arg(kGoods).arg(kolvo, summa).arg(dirFlag).arg(orNull(slocat), orNull(slocatKor)));
    }

    void addGoodsMovements()
    {
        // The goods row is inserted before the moves that refer to it. Net result at warehouse 1,
        // place 1: 10 - 3 - 2 = 5 pieces and 100 - 30 - 20 = 50 in sum; warehouse 2, place 2
        // receives 2 worth 20.
        m_db->exec(QStringLiteral("INSERT INTO TOVAR (ID, ARTIKUL, KRNAME, NAME, GR_ID, DEF_EDIZM_ID, CENA_UCH) "
                                  "VALUES (%1, 'T-100', 'Тест', 'Товар для проверки остатков', 1, 1, 10)").arg(kGoods));
        addDocument(900, 1, 1, -1, QStringLiteral("10"), QStringLiteral("100"), 1, -1); // receipt of 10
        addDocument(901, 3, 1, -1, QStringLiteral("3"), QStringLiteral("30"), 1, -1);   // issue of 3
        addDocument(902, 5, 1, 2, QStringLiteral("2"), QStringLiteral("20"), 1, 2);     // transfer of 2 to warehouse 2
    }

    // Quantity and sum of the test goods per storage place.
    QMap<int, QPair<Decimal, Decimal>> procedureRows(int sklad)
    {
        QSqlQuery query(m_db->db());
        // HighPrecision returns the numeric columns as strings rather than doubles, so
        // Decimal::parse sees exact digits.
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
        // A failed query is only logged; the loop below then reads nothing and an empty map comes
        // back, which the callers' size and value checks catch.
        if (!query.exec(QStringLiteral("SELECT SLOCAT_ID, SUM(KOLVO), SUM(SUMMA) FROM P_NALICHD(CURRENT_DATE, %1) "
                                       "WHERE ELEMENT_ID = %2 GROUP BY SLOCAT_ID").arg(sklad).arg(kGoods)))
            qWarning("%s", qPrintable(query.lastQuery()));
        QMap<int, QPair<Decimal, Decimal>> rows;
        while (query.next())
            rows.insert(query.value(0).toInt(), {Decimal::parse(query.value(1).toString()), Decimal::parse(query.value(2).toString())});
        return rows;
    }

    // The frame's row of the test goods: quantity shown, or empty when absent.
    static QString frameQuantity(TFrameTovarNalich &frame, int goodsId)
    {
        // Scans the dataset row by row for the goods ID; the KOLVO text comes from
        // Decimal::toString, which is why the frame test compares against strings like 5.000.
        DataSet &stock = frame.cdsTovFnd();
        for (int row = 0; row < stock.rowCount(); ++row)
            if (stock.valueAt(row, stock.field(QStringLiteral("ID"))).toInt() == goodsId)
                return stock.valueAt(row, stock.field(QStringLiteral("KOLVO"))).value<Decimal>().toString();
        return QString();
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample);
        m_session = std::make_unique<Session>();
        m_session->TGL.Connected = true; // a user is logged in: his rights apply
        // Clears access settings; sumsAreHiddenFromOtherWorkplaces sets RM on them and clears them
        // again itself.
        m_session->TDOSTUP.clear();
        // The parameter lookup is bound to this test's database before it is opened.
        m_session->DM().cdsParamLU.query().setDatabase(m_db->db());
        m_session->DM().cdsParamLU.open();
    }
    void cleanup()
    {
        // Teardown runs in reverse: the lookup closes first, then the session goes, then the
        // database.
        m_session->DM().cdsParamLU.close();
        m_session.reset();
        m_db.reset();
    }

    void receiptIssueAndTransferLeaveFiveAndTwo()
    {
        addGoodsMovements();
        // Warehouse 1 has a single row, place 1: 10 in, 3 out and 2 sent away leave 5 worth 50.
        const auto source = procedureRows(1);
        QCOMPARE(source.size(), 1);
        QCOMPARE(source.value(1).first, Decimal(5));
        QCOMPARE(source.value(1).second, Decimal(50));
        // The transferred 2 show up at warehouse 2 under the line's destination place.
        const auto destination = procedureRows(2);
        QCOMPARE(destination.size(), 1);
        QCOMPARE(destination.value(2).first, Decimal(2)); // at SLOCATKOR_ID
        QCOMPARE(destination.value(2).second, Decimal(20));
        // With -2 the procedure returns both places, 1 and 2, in one result.
        const auto all = procedureRows(-2);
        QCOMPARE(all.value(1).first, Decimal(5));
        QCOMPARE(all.value(2).first, Decimal(2));
    }

    void storagePlacesAndOpeningBalancesCount()
    {
        addGoodsMovements();
        // 4 more arrive on "Полка 1" of warehouse 1; a component line goes the other way;
        // the period opened with 7 on the warehouse itself.
        addDocument(903, 1, 1, -1, QStringLiteral("4"), QStringLiteral("40"), 4, -1);
        // Kind 16 with DIR_FLAG -1 takes 1 off place 4, so place 4 ends at 4 - 1 = 3.
        addDocument(904, 16, 1, -1, QStringLiteral("1"), QStringLiteral("10"), 4, -1, -1);
        // An opening balance with no storage place; the expected 12 at place 1 is the 5 from the
        // moves plus these 7.
        m_db->exec(QStringLiteral("INSERT INTO OSTATOK (RPERIOD_ID, SKLAD_ID, SLOCAT_ID, ELEMENT_ID, EDIZM_ID, KOLVO, SUMMA) "
                                  "VALUES (1, 1, NULL, %1, 1, 7, 70)").arg(kGoods));
        const auto rows = procedureRows(1);
        QCOMPARE(rows.value(1).first, Decimal(12));
        QCOMPARE(rows.value(4).first, Decimal(3));
    }

    void laterDocumentsAndOtherPeriodsDoNotCount()
    {
        addGoodsMovements();
        // The issue dated tomorrow does not count today.
        m_db->exec("UPDATE DOCS SET DATEDOC = DATEADD(1 DAY TO CURRENT_DATE) WHERE ID = 901");
        // A receipt booked in another period does not count in this one.
        m_db->exec("INSERT INTO RPERIOD (ID, DATE_1, DATE_2, ACT) SELECT 2, DATE_2 + 1, DATE_2 + 365, '*' FROM RPERIOD WHERE ID = 1");
        m_db->exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID) "
                                  "VALUES (905, 1, 2, CURRENT_DATE, 905, 500, 1)"));
        m_db->exec(QStringLiteral("INSERT INTO MOVES (ID, DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, SLOCAT_ID) "
                                  "VALUES (905, 905, %1, 50, 1, 10, 500, 1, 1)").arg(kGoods));
        // Without the issue of 3 and the 50 booked in period 2, place 1 holds 10 - 2 = 8.
        QCOMPARE(procedureRows(1).value(1).first, Decimal(8));
    }

    void frameShowsTheStockOfEachWarehouse_data()
    {
        QTest::addColumn<int>("sklad");
        QTest::addColumn<QString>("quantity");
        // Quantities are compared as text in the three-decimal form the frame's dataset yields.
        QTest::newRow("source") << 1 << "5.000";
        QTest::newRow("destination") << 2 << "2.000";
    }
    void frameShowsTheStockOfEachWarehouse()
    {
        QFETCH(int, sklad);
        QFETCH(QString, quantity);
        addGoodsMovements();
        // TovarID, DateNal and SkladID are all set before Frame_FormShow; the checks below expect
        // the list for this goods, date and warehouse.
        TFrameTovarNalich frame(*m_session);
        frame.TovarID = kGoods;
        frame.DateNal = QDate::currentDate();
        frame.SkladID = sklad;
        frame.SkladName = QStringLiteral("Склад №%1").arg(sklad);
        // The frame is shown before Frame_FormShow so that the isVisible checks on its children
        // can hold.
        frame.show();
        frame.Frame_FormShow();
        QCOMPARE(FIND_CHILD(QLineEdit, &frame, "edCurrentSkladName")->text(), frame.SkladName);
        QCOMPARE(frameQuantity(frame, kGoods), quantity);
        auto *grid = FIND_CHILD(QTableView, &frame, "DBGrid");
        QVERIFY(grid->isVisible());
        // The frame stands on the goods it was given, and hands it back with its place.
        const QModelIndex current = grid->currentIndex();
        QVERIFY(current.isValid());
        // Column 0 of the grid holds the article, T-100 for the test goods.
        QCOMPARE(grid->model()->index(current.row(), 0).data().toString(), QStringLiteral("T-100"));
        // After Frame_FormClose the frame keeps the goods, reports the warehouse through SlocatID,
        // and Param1ID stays -1.
        frame.Frame_FormClose();
        QCOMPARE(frame.TovarID, kGoods);
        QCOMPARE(frame.SlocatID, sklad);
        QCOMPARE(frame.Param1ID, -1);
    }

    void emptyWarehouseSaysNothingFound()
    {
        // A storage place with ID 7 and no documents at all, so the frame has no rows to show.
        m_db->exec("INSERT INTO SLOCAT (ID, LID, NAME, PARENT_ID, LEVELI, SLUG, SKLADFLAG) VALUES (7, 7, 'Пустой склад', 0, 1, '1', 'T')");
        TFrameTovarNalich frame(*m_session);
        frame.DateNal = QDate::currentDate();
        frame.SkladID = 7;
        frame.show();
        frame.Frame_FormShow();
        // With no rows the label is shown and the grid is hidden.
        QVERIFY(FIND_CHILD(QLabel, &frame, "lbNothingFound")->isVisible());
        QVERIFY(!FIND_CHILD(QTableView, &frame, "DBGrid")->isVisible());
    }

    void sortByQuantityOrdersBySummedQuantity()
    {
        TFrameTovarNalich frame(*m_session);
        frame.DateNal = QDate::currentDate();
        // Relies on the sample data holding at least two goods at warehouse 2, which the rowCount
        // check below asserts.
        frame.SkladID = 2;
        frame.show();
        frame.Frame_FormShow();
        auto *menu = FIND_CHILD(QMenu, &frame, "popSort");
        QAction *byQuantity = menu->findChild<QAction *>(QStringLiteral("miSortKolvo"));
        QVERIFY(byQuantity);
        byQuantity->trigger();
        QVERIFY(byQuantity->isChecked());
        DataSet &stock = frame.cdsTovFnd();
        QVERIFY(stock.rowCount() >= 2);
        // Each neighbouring pair must be non-decreasing in KOLVO, and the dataset's query text
        // must also carry ORDER BY kolvo.
        for (int row = 1; row < stock.rowCount(); ++row)
            QVERIFY(stock.valueAt(row - 1, stock.field(QStringLiteral("KOLVO"))).value<Decimal>()
                    <= stock.valueAt(row, stock.field(QStringLiteral("KOLVO"))).value<Decimal>());
        QVERIFY(stock.query().lines().contains(QStringLiteral("ORDER BY kolvo")));
    }

    void sumsAreHiddenFromOtherWorkplaces_data()
    {
        QTest::addColumn<int>("rm");
        QTest::addColumn<bool>("shown");
        // RM 0 keeps the SUMMA column in the grid's model and RM 1 drops it; KOLVO is expected in
        // both.
        QTest::newRow("full view") << 0 << true;
        QTest::newRow("cashier") << 1 << false;
    }
    void sumsAreHiddenFromOtherWorkplaces()
    {
        QFETCH(int, rm);
        QFETCH(bool, shown);
        m_session->TDOSTUP.RM = rm;
        TFrameTovarNalich frame(*m_session);
        frame.DateNal = QDate::currentDate();
        frame.SkladID = 1;
        frame.show();
        frame.Frame_FormShow();
        auto *model = qobject_cast<DataSetModel *>(FIND_CHILD(QTableView, &frame, "DBGrid")->model());
        QVERIFY(model);
        QCOMPARE(model->columnOf(QStringLiteral("SUMMA")) >= 0, shown);
        QVERIFY(model->columnOf(QStringLiteral("KOLVO")) >= 0);
        // Cleared here as well as in init, so this RM value does not reach the next data row.
        m_session->TDOSTUP.clear();
    }
};

// QTEST_MAIN builds a QApplication, which the frame widgets need.
QTEST_MAIN(TestStock)
#include "tst_stock.moc"
