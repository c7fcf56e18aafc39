/*
 * Tests the action-log viewer opened from the main window against a SampleSession whose LOGTAB
 * gets five rows in init. The rows are placed at the edges of one month and just outside them. An
 * environment variable is pointed at a temporary directory once, before any test runs. Helpers
 * read ids and display text from the entries DataSet, type a login into the user combo's editor
 * and pick an operation by its item data; the list is refiltered after each of these. The tests
 * check the default range and current row, the column titles, the combined filters, and that
 * reload and level switching keep the current row.
 */
#include "SampleSession.h"
#include "WidgetFinder.h"
#include "platform/dataui/DataSetModel.h"
#include "service/ServiceWindows.h"
#include "service/TfrmProtocol.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The action log viewer: the entries of a date range with its whole last
// day, by user and by operation, reread on the same row, with the column set
// of the log and the program kinds by name.
class TestProtocol : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the directory exported in initTestCase stays valid for
    // every test.
    QTemporaryDir m_config;
    std::unique_ptr<SampleSession> m_session;
    std::unique_ptr<TfrmMain> m_main;
    std::unique_ptr<ServiceWindows> m_service;

    // Inserts one log row. DETAIL is built from the id, and DT takes the given timestamp text as
    // it is.
    void addEntry(int id, int kind, int operation, const char *user, const char *when)
    {
        m_session->db().exec(QStringLiteral("INSERT INTO LOGTAB (ID, KINDAPPL_ID, OPER_ID, DETAIL, DT, USER_LOGIN) "
                                            "VALUES (%1, %2, %3, 'запись %1', '%4', '%5')")
                                 .arg(id)
                                 .arg(kind)
                                 .arg(operation)
                                 .arg(QLatin1String(when), QString::fromUtf8(user)));
    }

    TfrmProtocol *openWindow()
    {
        m_main->action(QStringLiteral("acDBProtocol"))->trigger();
        QMdiSubWindow *sub = m_main->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<TfrmProtocol *>(sub->widget()) : nullptr;
    }

    // Ids in the DataSet's row order; the expected lists are compared in that order.
    static QList<int> ids(TfrmProtocol *window)
    {
        DataSet &list = window->entries().list();
        QList<int> found;
        for (int row = 0; row < list.rowCount(); ++row)
            found << list.valueAt(row, list.field(QStringLiteral("ID"))).toInt();
        return found;
    }

    // Returns the display text of the row with the given id, or a marker text when no row has it,
    // so a missing row fails the comparison.
    static QString shown(TfrmProtocol *window, int id, const char *field)
    {
        DataSet &list = window->entries().list();
        for (int row = 0; row < list.rowCount(); ++row)
            if (list.valueAt(row, list.field(QStringLiteral("ID"))).toInt() == id)
                return list.displayTextAt(row, list.field(QLatin1String(field)));
        return QStringLiteral("<no row>");
    }

    // Empties the editable combo by selecting all and pressing Backspace, puts in the login, and
    // then presses Return so the window applies the filter.
    static void typeUser(TfrmProtocol *window, const QString &login)
    {
        QLineEdit *edit = FIND_CHILD(QComboBox, window, "cbUser")->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        edit->insert(login); // Qt Test types Latin-1 only
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Selects the item whose data equals the operation code; the tests use 0 to drop the operation
    // filter.
    static void chooseOperation(TfrmProtocol *window, int operation)
    {
        auto *box = FIND_CHILD(QComboBox, window, "cbOper");
        box->setCurrentIndex(box->findData(operation));
    }

private slots:
    void initTestCase() { qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8()); }

    void init()
    {
        m_session = std::make_unique<SampleSession>();
        // The log right; the first test clears it to show that the window is then refused.
        m_session->TDOSTUP.WORK_DB = true;
        // Five rows: 9001 at the month's first instant, 9002 in the middle, 9003 thirty seconds
        // before the month's end, 9004 at the instant after the month, and 9005 one second before
        // it. Entry 9003 has kind 9.
        addEntry(9001, 1, 5, "Иванов", "2025-03-01 00:00:00");
        addEntry(9002, 2, 7, "Петров", "2025-03-15 12:00:00");
        addEntry(9003, 9, 5, "Петров", "2025-03-31 23:59:30");
        addEntry(9004, 1, 5, "Иванов", "2025-04-01 00:00:00");
        addEntry(9005, 1, 7, "Петров", "2025-02-28 23:59:59");
        m_main = std::make_unique<TfrmMain>(*m_session);
        m_service = std::make_unique<ServiceWindows>(*m_session, *m_main);
        m_service->attach();
        m_main->show();
    }

    void cleanup()
    {
        m_main->mdiArea()->closeAllSubWindows();
        m_service.reset();
        m_main.reset();
        m_session.reset();
    }

    void opensOnTheCurrentMonthAtTheNewestEntry()
    {
        // This login's own entries are of today.
        m_session->log().event(18, QStringLiteral("сегодня"));
        TfrmProtocol *window = openWindow();
        QVERIFY(window);
        // The second trigger reuses the open window.
        QCOMPARE(openWindow(), window);
        const QDate today = QDate::currentDate();
        // The default range is the whole current month, from day 1 to daysInMonth, and it is
        // written into the title.
        QCOMPARE(window->windowTitle(), QStringLiteral("Протокол действий (") + QDate(today.year(), today.month(), 1).toString(QStringLiteral("dd.MM.yyyy"))
                                            + QStringLiteral(" - ") + QDate(today.year(), today.month(), today.daysInMonth()).toString(QStringLiteral("dd.MM.yyyy"))
                                            + QLatin1Char(')'));
        DataSet &list = window->entries().list();
        QVERIFY(list.rowCount() > 0);
        // The cursor starts on the last row of the list.
        QCOMPARE(list.currentRow(), list.rowCount() - 1);
        QVERIFY(!ids(window).contains(9001));
        QCOMPARE(FIND_CHILD(QLabel, window, "lbStatus")->text(), QStringLiteral("Записей за период: ") + QString::number(list.rowCount()));
        // The main window's panel 0 shows the same text as the window's status label.
        QCOMPARE(m_main->panelText(0), FIND_CHILD(QLabel, window, "lbStatus")->text());
        // The six columns of the log's set, in its order.
        auto *model = static_cast<DataSetModel *>(FIND_CHILD(QTableView, window, "DBGrid")->model());
        QStringList titles;
        for (int column = 0; column < model->columnCount(); ++column)
            titles << model->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{QStringLiteral("Код"), QStringLiteral("Приложение"), QStringLiteral("Операция"),
                                      QStringLiteral("Детали"), QStringLiteral("Дата-время"), QStringLiteral("Пользователь")}));

        // Without the right the window does not open.
        m_main->mdiArea()->closeAllSubWindows();
        // Without the right, the action opens no window and posts exactly one message.
        m_session->TDOSTUP.WORK_DB = false;
        m_session->messages().clear();
        m_main->action(QStringLiteral("acDBProtocol"))->trigger();
        QCOMPARE(m_main->mdiArea()->subWindowList().size(), 0);
        QCOMPARE(m_session->messages().count(), 1);
    }

    void filtersByDateUserAndOperation()
    {
        TfrmProtocol *window = openWindow();
        // Answers the range dialog that acChoosePeriod opens, giving it one whole month.
        TestUi::whenModalShown([](QWidget *dialog) {
            FIND_CHILD(QDateEdit, dialog, "dtpDate1")->setDate(QDate(2025, 3, 1));
            FIND_CHILD(QDateEdit, dialog, "dtpDate2")->setDate(QDate(2025, 3, 31));
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnOk"), Qt::LeftButton);
        });
        FIND_CHILD(QAction, window, "acChoosePeriod")->trigger();
        // The whole last day, nothing of the days around.
        QCOMPARE(ids(window), (QList<int>{9001, 9002, 9003}));
        QCOMPARE(window->windowTitle(), QStringLiteral("Протокол действий (01.03.2025 - 31.03.2025)"));
        QCOMPARE(FIND_CHILD(QLabel, window, "lbStatus")->text(), QStringLiteral("Записей за период: 3"));
        // Program kinds are shown by name, looked up by their id.
        QCOMPARE(shown(window, 9001, "KINDAPPL_NAME"), QStringLiteral("Менеджер"));
        QCOMPARE(shown(window, 9002, "KINDAPPL_NAME"), QStringLiteral("Продавец"));
        QCOMPARE(shown(window, 9003, "KINDAPPL_NAME"), QString()); // a kind the list does not know
        // Operation names come from the OPER table, so the expected text is read from that table.
        QCOMPARE(shown(window, 9002, "OPER_NAME"),
                 m_session->scalar(QStringLiteral("SELECT NAME FROM OPER WHERE ID=7")).toString());

        // The filters combine. The user alone keeps 9002 and 9003; adding operation 5 keeps only
        // 9003; clearing the user with operation 5 still set gives 9001 and 9003.
        typeUser(window, QStringLiteral("Петров"));
        QCOMPARE(ids(window), (QList<int>{9002, 9003}));
        chooseOperation(window, 5);
        QCOMPARE(ids(window), (QList<int>{9003}));
        typeUser(window, QString());
        QCOMPARE(ids(window), (QList<int>{9001, 9003}));
        // Operation 0 removes that filter and gives back the three rows of the range.
        chooseOperation(window, 0);
        QCOMPARE(ids(window), (QList<int>{9001, 9002, 9003}));
        // A login that looks like SQL is only a value.
        typeUser(window, QStringLiteral("x' OR '1'='1"));
        QCOMPARE(ids(window), QList<int>{});
        // Clears the user so the range checks below are not filtered by it.
        typeUser(window, QString());

        // A one-day range still includes 9003, thirty seconds before that day ends.
        window->setRange(QDate(2025, 3, 31), QDate(2025, 3, 31));
        QCOMPARE(ids(window), (QList<int>{9003}));
        // Widening the range by a day on each side brings in 9004 and 9005 as well, five rows in
        // all.
        window->setRange(QDate(2025, 2, 28), QDate(2025, 4, 1));
        QCOMPARE(ids(window).size(), 5);
    }

    void reloadKeepsTheRow()
    {
        TfrmProtocol *window = openWindow();
        window->setRange(QDate(2025, 3, 1), QDate(2025, 3, 31));
        DataSet &list = window->entries().list();
        // Makes 9002 the current row; the reload must keep it even though row 9000 is added ahead
        // of it.
        QVERIFY(list.locate(QStringLiteral("ID"), 9002));
        addEntry(9000, 1, 5, "Иванов", "2025-03-02 10:00:00");
        FIND_CHILD(QAction, window, "acReload")->trigger();
        QCOMPARE(ids(window), (QList<int>{9000, 9001, 9002, 9003}));
        QCOMPARE(list.field(QStringLiteral("ID"))->asInteger(), 9002);
        QCOMPARE(FIND_CHILD(QLabel, window, "lbStatus")->text(), QStringLiteral("Записей за период: 4"));

        // Switching to the high level sets the level string to 1,2 and checks only that menu item.
        // The current row and all four rows stay.
        FIND_CHILD(QAction, window, "miLevelHigh")->trigger();
        QCOMPARE(window->entries().level(), QStringLiteral("1,2"));
        QVERIFY(FIND_CHILD(QAction, window, "miLevelHigh")->isChecked());
        QVERIFY(!FIND_CHILD(QAction, window, "miLevelNormal")->isChecked());
        QCOMPARE(list.field(QStringLiteral("ID"))->asInteger(), 9002);
        QCOMPARE(ids(window).size(), 4);
    }
};

QTEST_MAIN(TestProtocol)
#include "tst_protocol.moc"
