/*
 * Tests clearing the database through acDBClear. Before the action fires, a callback registered
 * with TestUi::whenModalShown sets the checkboxes of the modal dialog, and the confirmation and
 * report boxes are answered from the queue in m_session->messages(). After a run the tests query
 * row counts and generator values by SQL and check the login's period and warehouse in
 * m_session->TGL and the lookup datasets. Two tests skip the dialog and call DatabaseClearing and
 * ClearChoice directly, to check the rights the database demands and that typed values are bound
 * rather than written into the SQL. init sets WORK_DB and ConnectDatabase before the main window
 * is built.
 */
#include "SampleSession.h"
#include "WidgetFinder.h"
#include "common/PasswordHash.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/StoredProc.h"
#include "service/DatabaseClearing.h"
#include "service/ServiceWindows.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Clearing the database from the main window: the choices and how they hang
// together, what the tables hold afterwards, the login's new period and
// warehouse, and a clearing the database stops, which clears nothing.
class TestClearDB : public QObject
{
    Q_OBJECT

private:
    // Its path goes into KALMIRA_CONFIG_DIR in initTestCase, so the run's configuration lives in
    // an empty temporary folder.
    QTemporaryDir m_config;
    std::unique_ptr<SampleSession> m_session;
    std::unique_ptr<TfrmMain> m_main;
    std::unique_ptr<ServiceWindows> m_service;

    int count(const QString &sql) const { return m_session->count(sql); }
    // GEN_ID with an increment of 0 reads the generator's current value without advancing it.
    qint64 generator(const char *name) const
    {
        return m_session->scalar(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(QLatin1String(name))).toLongLong();
    }

    // Opens the dialog, lets setUp click and type, presses "Очистить".
    void clear(const std::function<void(QWidget *)> &setUp, QMessageBox::StandardButton answer = QMessageBox::Yes)
    {
        // Queued first: the answer goes to the confirmation asked after "Очистить" is pressed.
        m_session->messages().answerNext(answer);
        // The callback must be registered before the trigger, because the modal dialog holds the
        // trigger call until it closes.
        TestUi::whenModalShown([setUp](QWidget *dialog) {
            setUp(dialog);
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnOk"), Qt::LeftButton);
        });
        // Returns only once the dialog and the clearing have finished, so callers can check the
        // results right after clear.
        m_main->action(QStringLiteral("acDBClear"))->trigger();
    }

    // A click toggles the box, so clicking the same box twice restores its state.
    static void click(QWidget *dialog, const char *box) { QTest::mouseClick(FIND_CHILD(QCheckBox, dialog, box), Qt::LeftButton); }
    // Toggles each of the seven book boxes once.
    static void uncheckBooks(QWidget *dialog)
    {
        for (const char *box : {"chbBookTov", "chbBookEdizm", "chbBookSlocat", "chbBookCagent", "chbBookSotrud", "chbBookObekt",
                                "chbBookUser"})
            click(dialog, box);
    }

private slots:
    void initTestCase() { qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8()); }

    void init()
    {
        m_session = std::make_unique<SampleSession>();
        // ConnectDatabase is the sample database's path, which the confirmation text must contain.
        m_session->TDOSTUP.WORK_DB = true;
        m_session->TMyApplicationOptions.ConnectDatabase = m_session->db().path();
        m_main = std::make_unique<TfrmMain>(*m_session);
        m_service = std::make_unique<ServiceWindows>(*m_session, *m_main);
        m_service->attach();
        m_main->show();
    }

    void cleanup()
    {
        m_service.reset();
        m_main.reset();
        m_session.reset();
    }

    void boxesFollowTheOnesTheyDependOn()
    {
        // Each call of state appends the box name with " on" or " off" and, if the box is
        // disabled, " disabled", so the whole sequence is compared as one list at the end.
        QStringList states;
        const auto state = [&states](QWidget *dialog, const char *box) {
            auto *check = FIND_CHILD(QCheckBox, dialog, box);
            states << QLatin1String(box) + (check->isChecked() ? QStringLiteral(" on") : QStringLiteral(" off"))
                          + (check->isEnabled() ? QString() : QStringLiteral(" disabled"));
        };
        QString periodCaption;
        m_session->messages().answerNext(QMessageBox::No);
        TestUi::whenModalShown([&](QWidget *dialog) {
            periodCaption = FIND_CHILD(QCheckBox, dialog, "chbCreateRabPer")->text();
            state(dialog, "chbDocs");
            state(dialog, "chbCreateRabPer");
            // Unchecking chbRabPer enables chbDocs and unchecks and disables chbCreateRabPer.
            // chbBookSlocat does the same to chbCreateSklad, and chbBookUser to chbCreateUser and
            // the password field.
            click(dialog, "chbRabPer");
            state(dialog, "chbDocs");
            state(dialog, "chbCreateRabPer");
            click(dialog, "chbBookSlocat");
            state(dialog, "chbCreateSklad");
            click(dialog, "chbBookUser");
            state(dialog, "chbCreateUser");
            state(dialog, "chbBookUser");
            QVERIFY(!FIND_CHILD(QLineEdit, dialog, "edAdminPassword")->isEnabled());
            // No to the question: the dialog stays open with its choices.
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnOk"), Qt::LeftButton);
            // Because the confirmation was answered No, the dialog stays open and keeps the
            // choices made above.
            QVERIFY(dialog->isVisible());
            state(dialog, "chbRabPer");
            // Closing the dialog is what lets the trigger return.
            dialog->close();
        });
        m_main->action(QStringLiteral("acDBClear"))->trigger();
        const QDate today = QDate::currentDate();
        // The caption names the current month from its first day to its last, both as dd.MM.yyyy.
        QCOMPARE(periodCaption, QStringLiteral("Создать рабочий период ") + QDate(today.year(), today.month(), 1).toString(QStringLiteral("dd.MM.yyyy"))
                                    + QStringLiteral(" - ") + QDate(today.year(), today.month(), today.daysInMonth()).toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(states, (QStringList{QStringLiteral("chbDocs on disabled"), QStringLiteral("chbCreateRabPer on"),
                                      QStringLiteral("chbDocs on"), QStringLiteral("chbCreateRabPer off disabled"),
                                      QStringLiteral("chbCreateSklad off disabled"), QStringLiteral("chbCreateUser off disabled"),
                                      QStringLiteral("chbBookUser off"), QStringLiteral("chbRabPer off")}));
        QVERIFY(m_session->messages().lastText().contains(m_session->db().path()));
        // Nothing was cleared: DOCS still has rows.
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM DOCS")) > 0);
    }

    void clearingEverythingLeavesTheStartingRows()
    {
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM DOCS")) > 0);
        // Employees and objects with SLUG 'T' are the rows expected to survive a full clearing.
        const int keptEmployees = count(QStringLiteral("SELECT COUNT(*) FROM SOTRUD WHERE SLUG='T'"));
        const int keptObjects = count(QStringLiteral("SELECT COUNT(*) FROM OBEKT WHERE SLUG='T'"));
        QSignalSpy periodChanged(m_service.get(), &ServiceWindows::periodChanged);
        QSignalSpy warehouseChanged(m_service.get(), &ServiceWindows::warehouseChanged);
        // All boxes are left at their defaults; only the new administrator's password is typed,
        // the same in both fields.
        clear([](QWidget *dialog) {
            FIND_CHILD(QLineEdit, dialog, "edAdminPassword")->setText(QStringLiteral("секрет"));
            FIND_CHILD(QLineEdit, dialog, "edAdminPassword2")->setText(QStringLiteral("секрет"));
        });
        const QStringList texts = m_session->messages().texts();
        QVERIFY(texts.first().contains(QStringLiteral("Вы действительно хотите очистить базу данных?")));
        QVERIFY(texts.last().startsWith(QStringLiteral("Очистка базы данных произведена.")));
        // The report does not repeat the password.
        QVERIFY(!texts.last().contains(QStringLiteral("секрет")));

        for (const char *empty : {"DOCS", "MOVES", "TOVAR", "SBORKA", "EDIZM"})
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(empty))), 0);
        // Only the new period remains, with ID 1 and ACT '*'.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RPERIOD WHERE ID=1 AND ACT='*'")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RPERIOD")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TOVARGR WHERE ID=0 AND PARENT_ID=-1")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TOVARGR")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TOVARGD WHERE GR_ID=0")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SLOCAT WHERE SLUG='1'")), 1);
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT NAME FROM SLOCAT WHERE ID=1")).toString(), QStringLiteral("Основной склад"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SLOCAT WHERE SLUG<>'1'")), 2); // root and "all warehouses"
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CAGENT")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CAGENTGR")), 3);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SOTRUD")), keptEmployees);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM OBEKT")), keptObjects);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM USERTAB")), 1);
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT LOGIN FROM USERTAB WHERE ID=1")).toString(), QStringLiteral("Администратор"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM USERDOST WHERE USER_ID=1 AND DOSTUP_ID<>2")), 0);
        // The password is stored as a hash, checked here with PasswordHash::verify.
        QVERIFY(PasswordHash::verify(QStringLiteral("секрет"),
                                     m_session->scalar(QStringLiteral("SELECT PASSWD FROM USERSECRET WHERE USER_ID=1")).toString()));
        // Generators of emptied tables are back at 0; those of tables refilled with starting rows
        // have the values given below.
        QCOMPARE(generator("GEN_DOCS_ID"), 0);
        QCOMPARE(generator("GEN_MOVES_ID"), 0);
        QCOMPARE(generator("GEN_TOVAR_ID"), 0);
        QCOMPARE(generator("GEN_RPERIOD_ID"), 1);
        QCOMPARE(generator("GEN_CAGENTGR_ID"), 2);
        QCOMPARE(generator("GEN_USERTAB_ID"), 1);

        // The login works in the new period at the new warehouse.
        QCOMPARE(m_session->TGL.RPeriodId, 1);
        QCOMPARE(m_session->TGL.RPeriodDate1, QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
        QCOMPARE(m_session->TGL.SkladId, 1);
        QCOMPARE(m_session->TGL.SkladName, QStringLiteral("Основной склад"));
        QCOMPARE(periodChanged.count(), 1);
        QCOMPARE(warehouseChanged.count(), 1);
        QVERIFY(texts.last().contains(QStringLiteral("Установлен новый текущий склад: Основной склад")));
        // The lookup datasets are refreshed: no goods and a single warehouse.
        QCOMPARE(m_session->DM().cdsTovarLU.rowCount(), 0);
        QCOMPARE(m_session->DM().cdsSkladLU.rowCount(), 1);
    }

    void clearingOnlyDocumentsKeepsThePeriods()
    {
        const int periods = count(QStringLiteral("SELECT COUNT(*) FROM RPERIOD"));
        const int goods = count(QStringLiteral("SELECT COUNT(*) FROM TOVAR"));
        QSignalSpy periodChanged(m_service.get(), &ServiceWindows::periodChanged);
        clear([](QWidget *dialog) {
            // With chbRabPer and every book box unchecked, only documents are deleted: the periods
            // and goods keep their counts, and the current period stays at 1.
            click(dialog, "chbRabPer");
            uncheckBooks(dialog);
        });
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DOCS")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RPERIOD")), periods);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TOVAR")), goods);
        QCOMPARE(m_session->TGL.RPeriodId, 1);
        QCOMPARE(periodChanged.count(), 0);
        // The report says nothing about a working period when none was created.
        QVERIFY(!m_session->messages().lastText().contains(QStringLiteral("рабочий период")));
    }

    void aClearingTheDatabaseStopsClearsNothing()
    {
        // Documents of a closed period cannot be deleted: the whole clearing is refused.
        m_session->db().exec(QStringLiteral("UPDATE RPERIOD SET ACT='#' WHERE ID=1"));
        const int documents = count(QStringLiteral("SELECT COUNT(*) FROM DOCS"));
        const int goods = count(QStringLiteral("SELECT COUNT(*) FROM TOVAR"));
        const int units = count(QStringLiteral("SELECT COUNT(*) FROM EDIZM"));
        const qint64 docsGenerator = generator("GEN_DOCS_ID");
        QString error;
        clear([&error](QWidget *dialog) {
            click(dialog, "chbRabPer");
            click(dialog, "chbBookSlocat");
            click(dialog, "chbBookCagent");
            click(dialog, "chbBookUser");
            // the database refuses: its window is shown and closed
            TestUi::whenModalShown([&error](QWidget *errorWindow) {
                error = errorWindow->objectName();
                errorWindow->close();
            });
        });
        QCOMPARE(error, QStringLiteral("frmErrorDB"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DOCS")), documents);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TOVAR")), goods);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EDIZM")), units);
        // Nothing of the clearing remains, not even a reset of the documents generator.
        QCOMPARE(generator("GEN_DOCS_ID"), docsGenerator);
        QVERIFY(!m_session->messages().lastText().startsWith(QStringLiteral("Очистка базы данных произведена")));
    }

    // The database itself lets only a user with the rights clear it; a
    // refusal anywhere clears nothing.
    void theDatabaseChecksTheClearingUsersRights_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("administrator") << QStringLiteral("Администратор") << QStringLiteral("123") << true;
        QTest::newRow("seller") << QStringLiteral("Продавец") << QStringLiteral("1") << false;
    }
    // Both users first pass the login procedures: P_LOGIN_SALT gives the SETTINGS from which the
    // hash is derived, and P_LOGIN must return 0. Whether the clearing runs therefore depends only
    // on the user's rights.
    void theDatabaseChecksTheClearingUsersRights()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(bool, cleared);
        const QSqlDatabase db = m_session->db().db();
        StoredProc salt(QStringLiteral("P_LOGIN_SALT"), db);
        salt.setParam(QStringLiteral("LOGIN"), login);
        salt.execute();
        StoredProc check(QStringLiteral("P_LOGIN"), db);
        check.setParam(QStringLiteral("LOGIN"), login);
        check.setParam(QStringLiteral("HASH"), PasswordHash::derive(password, salt.output(QStringLiteral("SETTINGS")).toString()));
        check.execute();
        QCOMPARE(check.output(QStringLiteral("RESULT")).toInt(), 0);

        const int unitCount = count(QStringLiteral("SELECT COUNT(*) FROM EDIZM"));
        // A default ClearChoice with a period and a new administrator's password; run returns an
        // empty string when the clearing has gone through.
        ClearChoice choice;
        choice.periodFirst = QDate(2026, 3, 1);
        choice.periodLast = QDate(2026, 3, 31);
        choice.adminPassword = QStringLiteral("новый");
        bool refused = false;
        try {
            QVERIFY(DatabaseClearing::run(db, choice).isEmpty());
        } catch (const DatabaseError &) {
            refused = true;
        }
        QCOMPARE(refused, !cleared);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EDIZM")), cleared ? 0 : unitCount);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DOCS")) == 0, cleared);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM USERTAB")) == 1, cleared);
    }

    void theStatementsBindWhatTheUserTyped()
    {
        ClearChoice choice;
        choice.periodFirst = QDate(2026, 3, 1);
        choice.periodLast = QDate(2026, 3, 31);
        // A password that would close a quoted SQL literal. Since no statement's SQL contains it
        // or the period's year, both reach the database only as bound values.
        choice.adminPassword = QStringLiteral("x'); DELETE FROM LOGTAB; --");
        for (const ClearStatement &statement : DatabaseClearing::statements(choice)) {
            QVERIFY(!statement.sql.contains(QStringLiteral("2026")));
            QVERIFY(!statement.sql.contains(QStringLiteral("LOGTAB")));
        }
        choice.adminPassword.clear();
        // An empty password is refused while users are cleared. With users off and
        // applyDependencies applied, the choice has nothing left to refuse.
        QCOMPARE(choice.refusal(), QStringLiteral("Введите пароль нового администратора."));
        choice.users = false;
        choice.applyDependencies();
        QVERIFY(choice.refusal().isEmpty());
    }
};

QTEST_MAIN(TestClearDB)
#include "tst_cleardb.moc"
