/*
 * Tests document search from three sides: conditions that DocumentSearch::refusal() rejects before
 * any statement runs, the rows a Query prepared by DocumentSearch returns, and the search dialog
 * that the main window's acPoiskDoc action opens and that hands a document to the editor. Each
 * test gets a fresh DocumentSession from init(). It adds documents 300–303 to period 1 and 304 to
 * a new, older period 2, alongside documents 1, 2, 4 and 6 that the tests expect from the
 * session's own data.
 */
#include "DocumentSession.h"
#include "WidgetFinder.h"
#include "documents/DocumentDesk.h"
#include "documents/DocumentSearch.h"
#include "documents/TfrmPoiskDoc.h"
#include "platform/data/Query.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// "Поиск документов": the conditions refused before a statement runs, the
// statement's matches (typed values bound, texts matched as written), and the
// dialog from the main window handing a document to the editor.
class TestDocumentSearch : public QObject
{
    Q_OBJECT

private:
    // Its path goes into KALMIRA_CONFIG_DIR before any session exists, and it lives for the whole
    // test case.
    QTemporaryDir m_config;
    // Created in init() and reset in cleanup(), so every test function sees only the rows init()
    // adds.
    std::unique_ptr<DocumentSession> m_session;

    // The INSERT…SELECT copies the document date from the period's DATE_1 and uses the id as the
    // document number. Sum is 10 and warehouse, creator and modifier are 1. If the period row is
    // absent, nothing is inserted.
    void addDoc(int id, int period, const QString &comment, int kind = 1)
    {
        m_session->db().exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID, "
                                            "CREATOR_ID, MODIFIER_ID, COMMENT) "
                                            "SELECT %1, %4, ID, DATE_1, %1, 10, 1, 1, 1, '%3' FROM RPERIOD WHERE ID=%2")
                                 .arg(id)
                                 .arg(period)
                                 .arg(comment)
                                 .arg(kind));
    }

    // The documents found, in their order.
    QList<int> find(const DocumentSearch &where)
    {
        // The statement text starts empty; prepare() fills in the conditions and select() runs it,
        // with the document id in column 0.
        Query query(QString(), m_session->database());
        where.prepare(query);
        QSqlQuery rows = query.select();
        QList<int> ids;
        while (rows.next())
            ids << rows.value(0).toInt();
        return ids;
    }

    // The baseline every test narrows: warehouse 1, period 1, and the kinds the session's user may
    // see.
    DocumentSearch atMainWarehouse() const
    {
        DocumentSearch where;
        where.visibleKinds = m_session->rights().visibleKinds();
        where.skladId = 1;
        where.periodId = 1;
        return where;
    }

private slots:
    // Must run before init() builds the first DocumentSession, so its configuration is read from
    // the temporary directory.
    void initTestCase() { qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8()); }

    void init()
    {
        m_session = std::make_unique<DocumentSession>();
        addDoc(300, 1, QStringLiteral("xabcx"));
        addDoc(301, 1, QStringLiteral("abc"));
        addDoc(302, 1, QStringLiteral("ABC"));
        addDoc(303, 1, QStringLiteral("скидка 50% на всё"));
        // Last year's period with one document.
        m_session->db().exec(QStringLiteral("INSERT INTO RPERIOD (ID, DATE_1, DATE_2, ACT, SUM_OST, SUM_OSTSOTR, SUM_CAGENT, SUM_KS) "
                                            "SELECT 2, DATEADD(-1 YEAR TO DATE_1), DATEADD(-1 DAY TO DATE_1), '*', 0, 0, 0, 0 "
                                            "FROM RPERIOD WHERE ID=1"));
        // Has to follow the period insert, or the SELECT in addDoc finds no period 2 and adds
        // nothing.
        addDoc(304, 2, QStringLiteral("abc прошлого года"));
    }
    void cleanup() { m_session.reset(); }

    void refusals_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<bool>("anyCondition");
        QTest::addColumn<QString>("refusal");
        // A null string leaves that field unset. Only this row sets no condition at all.
        QTest::newRow("nothing ticked") << QString() << QString() << false << QStringLiteral("Выберите хотя бы одно условие для поиска.");
        QTest::newRow("sum not a number") << QString() << QStringLiteral("12a") << true
                                          << QStringLiteral("Сумма должна представлять числовое значение.");
        QTest::newRow("number not whole") << QStringLiteral("1.5") << QString() << true << QStringLiteral("Номер должен быть целым числом.");
        // Spaces as thousands separators and a decimal comma are accepted in a sum.
        QTest::newRow("sum with comma") << QString() << QStringLiteral("3 025,00") << true << QString();
        // Surrounding spaces are accepted around a whole number.
        QTest::newRow("number") << QStringLiteral(" 4 ") << QString() << true << QString();
    }
    void refusals()
    {
        QFETCH(QString, number);
        QFETCH(QString, sum);
        QFETCH(bool, anyCondition);
        QFETCH(QString, refusal);
        DocumentSearch where = atMainWarehouse();
        if (!number.isNull())
            where.number = number;
        if (!sum.isNull())
            where.sum = sum;
        // Rows that expect a condition but set neither number nor sum get a comment instead, so
        // only the "nothing ticked" row lacks one.
        if (anyCondition && number.isNull() && sum.isNull())
            where.comment = QStringLiteral("x");
        QCOMPARE(where.refusal(), refusal);
    }

    void matches_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QList<int>>("found");
        // Case-sensitive: abc finds xabcx and abc, not ABC (nor last year's).
        QTest::newRow("comment contains") << "comment" << "abc" << false << QList<int>{300, 301};
        QTest::newRow("comment whole") << "comment" << "abc" << true << QList<int>{301};
        QTest::newRow("comment upper") << "comment" << "ABC" << false << QList<int>{302};
        // A percent sign is a character of the text, not a wildcard.
        QTest::newRow("percent") << "comment" << "0%" << false << QList<int>{303};
        // As a LIKE wildcard the underscore would match abc and xabcx. Here it is literal, so
        // nothing matches.
        QTest::newRow("underscore") << "comment" << "a_c" << false << QList<int>{};
        // An apostrophe finds nothing and breaks nothing.
        QTest::newRow("apostrophe") << "comment" << "O'Brien" << false << QList<int>{};
        // Document 4 has no supplier (-1): its buyer is the counterparty.
        QTest::newRow("buyer by name") << "cagent" << "Ромашка" << false << QList<int>{4};
        QTest::newRow("buyer by phone") << "phone" << "333-44" << false << QList<int>{4};
        QTest::newRow("supplier by name") << "cagent" << "Оптторг" << false << QList<int>{1};
        // The number is compared whole, not as text: "4" finds document 4 but not 304, whose
        // number also contains a 4.
        QTest::newRow("number") << "number" << "4" << false << QList<int>{4};
        // The same sum that the "sum with comma" row accepts as "3 025,00".
        QTest::newRow("sum") << "sum" << "3025" << false << QList<int>{4};
    }
    void matches()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, whole);
        QFETCH(QList<int>, found);
        DocumentSearch where = atMainWarehouse();
        if (field == QLatin1String("comment")) {
            where.comment = text;
            where.wholeComment = whole;
        } else if (field == QLatin1String("cagent")) {
            where.cagentName = text;
        } else if (field == QLatin1String("phone")) {
            where.cagentPhone = text;
        } else if (field == QLatin1String("number")) {
            where.number = text;
        } else {
            where.sum = text;
        }
        QCOMPARE(find(where), found);
    }

    void kindsDatesPeriodsAndWarehouses()
    {
        DocumentSearch where = atMainWarehouse();
        where.kind = 1;
        // Kind 1 at warehouse 1 in period 1: the four added documents plus 1 and 2, in the
        // statement's order.
        QCOMPARE(find(where), (QList<int>{300, 301, 302, 303, 1, 2}));
        where.date = m_session->TGL.RPeriodDate1;
        // The added documents carry the period's first date, so the date condition keeps them and
        // drops 1 and 2.
        QCOMPARE(find(where), (QList<int>{300, 301, 302, 303}));
        // Every period: last year's document too.
        where = atMainWarehouse();
        where.comment = QStringLiteral("abc");
        where.periodId = -1;
        // With periodId -1, document 304 from the older period joins, ahead of 300 and 301.
        // Document 302 still fails the case-sensitive match.
        QCOMPARE(find(where), (QList<int>{304, 300, 301}));
        // The sale of warehouse 2 only there or under all warehouses.
        where = atMainWarehouse();
        where.cagentName = QStringLiteral("Розничный");
        // The sale named "Розничный" is not at warehouse 1.
        QCOMPARE(find(where), QList<int>{});
        where.skladId = 2;
        // At warehouse 2 it is document 6.
        QCOMPARE(find(where), QList<int>{6});
        // No kind the user may see: nothing, without a failing statement.
        where.visibleKinds = {};
        // An empty kind list must yield no rows rather than a statement error.
        QCOMPARE(find(where), QList<int>{});
        where.visibleKinds = {1};
        // Document 6 is not of kind 1, so allowing only that kind hides it.
        QCOMPARE(find(where), QList<int>{});
    }

    // ---------------------------------------------------------------- the dialog

    void dialogFromMainWindow_data()
    {
        QTest::addColumn<bool>("mayChoosePeriod");
        QTest::newRow("with the right to choose periods") << true;
        QTest::newRow("without it") << false;
    }
    void dialogFromMainWindow()
    {
        QFETCH(bool, mayChoosePeriod);
        // Set before the main window and desk are built, so the dialog sees the right when it
        // opens.
        m_session->TDOSTUP.CHOOSE_RPERIOD = mayChoosePeriod;
        TfrmMain main(*m_session);
        DocumentDesk desk(*m_session, &main);
        QList<int> opened;
        // Collects every id the desk passes on to the editor.
        connect(&desk, &DocumentDesk::editorRequested, this, [&opened](int id) { opened << id; });
        desk.attach();
        main.show();

        // Registered before the action is triggered, because the dialog opens modally and this
        // handler drives it while it is shown.
        TestUi::whenModalShown([this, mayChoosePeriod](QWidget *modal) {
            QCOMPARE(modal->objectName(), QStringLiteral("frmPoiskDoc"));
            auto *search = FIND_CHILD(QPushButton, modal, "btnSearch");
            auto *open = FIND_CHILD(QPushButton, modal, "btnOpen");
            QVERIFY(!open->isEnabled());
            // Nothing ticked: said so, nothing searched.
            QTest::mouseClick(search, Qt::LeftButton);
            QCOMPARE(m_session->messages().lastText(), QStringLiteral("Выберите хотя бы одно условие для поиска."));
            // Every period asked for; only the user with the right gets it.
            auto *all = FIND_CHILD(QRadioButton, modal, "rbAllPeriods");
            QCOMPARE(all->isEnabled(), mayChoosePeriod);
            all->setChecked(true);
            FIND_CHILD(QCheckBox, modal, "chbComment")->setChecked(true);
            auto *comment = FIND_CHILD(QLineEdit, modal, "edComment");
            QVERIFY(comment->isEnabled());
            comment->setText(QStringLiteral("abc"));
            QTest::mouseClick(search, Qt::LeftButton);
            auto *grid = FIND_CHILD(QTableView, modal, "DBGrid");
            // With the right, 304, 300 and 301 are found. Without it, the radio button is checked
            // from code while disabled, yet the search stays in the current period and finds 300
            // and 301.
            QCOMPARE(grid->model()->rowCount(), mayChoosePeriod ? 3 : 2);
            QVERIFY(open->isEnabled());
            // Nothing found: said so, and nothing to open.
            comment->setText(QStringLiteral("нет такого"));
            QTest::mouseClick(search, Qt::LeftButton);
            QCOMPARE(m_session->messages().lastText(), QStringLiteral("Ничего не найдено."));
            QVERIFY(!open->isEnabled());
            comment->setText(QStringLiteral("xabcx"));
            QTest::mouseClick(search, Qt::LeftButton);
            // Across whatever periods are chosen, only document 300 contains "xabcx".
            QCOMPARE(grid->model()->rowCount(), 1);
            QTest::mouseClick(open, Qt::LeftButton);
        });
        main.action(QStringLiteral("acPoiskDoc"))->trigger();
        // Clicking Open handed exactly document 300 to the editor.
        QCOMPARE(opened, QList<int>{300});

        // Opened again, the dialog keeps its ticks and starts with empty texts.
        TestUi::whenModalShown([](QWidget *modal) {
            // The tick set during the first opening is kept.
            QVERIFY(FIND_CHILD(QCheckBox, modal, "chbComment")->isChecked());
            QCOMPARE(FIND_CHILD(QLineEdit, modal, "edComment")->text(), QString());
            QVERIFY(!FIND_CHILD(QPushButton, modal, "btnOpen")->isEnabled());
            qobject_cast<QDialog *>(modal)->reject();
        });
        main.action(QStringLiteral("acPoiskDoc"))->trigger();
        // The dialog was rejected, so no further id reached the editor.
        QCOMPARE(opened, QList<int>{300});
    }
};

// QTEST_MAIN creates the application object that the widgets and the modal dialog need.
QTEST_MAIN(TestDocumentSearch)
#include "tst_documentsearch.moc"
