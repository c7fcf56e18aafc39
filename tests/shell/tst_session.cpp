/*
 * Runs the login and session life cycle against a fresh copy of the sample database for every
 * test. It covers the period text, the keyboard lock reading and the session's start and stop, and
 * checks their effects on the log table and the status texts. It also tests the refusal of a user
 * who belongs to the other program and the login controller with no window. Finally it drives the
 * first window through its modal login and warehouse dialogs. Modal dialogs are answered by
 * handlers queued before the call that opens them, and confirmation boxes by answers queued in the
 * message recorder.
 */
#include "MessageRecorder.h"
#include "TestDatabase.h"
#include "WidgetFinder.h"
#include "common/ActionLog.h"
#include "common/WorkState.h"
#include "shell/TfrmMain.h"
#include "shell/ApplicationOptions.h"
#include "shell/KeyboardLocks.h"
#include "shell/Login.h"
#include "shell/LoginController.h"
#include "shell/Session.h"
#include "shell/TDM.h"

#include <QAction>
#include <QComboBox>
#include <QSignalSpy>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// From a login to a working session and back, as the programs' first window runs it.
class TestSession : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Session> m_session;
    QTemporaryDir m_config;

    bool login(const QString &user, const QString &password)
    {
        // True only for the Connected outcome; every other outcome counts as a failed login.
        return Login::run(*m_session, m_db->params(), m_db->path(), user, password).outcome == Login::Outcome::Connected;
    }

    // The session's start with the workstation's log setting.
    QString startSession(bool logEnabled)
    {
        // Set before start() so that the start sees this workstation log setting. startSession
        // returns start()'s message, which is empty on success.
        m_session->OptionsNV.LogEnabled = logEnabled;
        return m_session->start();
    }

private slots:
    // Set once before any test runs, so each test's Session sees the same temporary directory in
    // this variable.
    void initTestCase() { qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8()); }

    void init()
    {
        // Every test gets its own database built from the Sample template, so data changed by one
        // test never reaches the next.
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample, QStringLiteral("fixture"));
        m_session = std::make_unique<Session>();
        m_session->TGL.AppKind = 1;
        m_session->TGL.AppTitle = QStringLiteral("KALMIRA Менеджер");
    }
    void cleanup()
    {
        // The session is stopped and released before the database object is destroyed.
        m_session->stop(QString());
        m_session.reset();
        m_db.reset();
    }

    void periodDates_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("text");
        // Same month and year gives only the days before the month, as in 01-31.01.2011. Same year
        // gives day and month before the shared year. Different years give both full dates.
        QTest::newRow("one month") << QDate(2011, 1, 1) << QDate(2011, 1, 31) << "01-31.01.2011";
        QTest::newRow("one year") << QDate(2011, 1, 1) << QDate(2011, 3, 31) << "01.01-31.03.2011";
        QTest::newRow("two years") << QDate(2010, 12, 1) << QDate(2011, 1, 31) << "01.12.2010-31.01.2011";
    }
    void periodDates()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, text);
        QCOMPARE(Session::periodDatesText(first, last), text);
    }

    void keyboardLocksFromTheLeds()
    {
        // Each LED is a directory holding a brightness file. The reading covers all LEDs in the
        // given directory.
        QTemporaryDir leds;
        const auto led = [&leds](const QString &name, const char *value) {
            QDir(leds.path()).mkpath(name);
            QFile file(leds.path() + QLatin1Char('/') + name + QStringLiteral("/brightness"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(value);
        };
        led(QStringLiteral("input3::capslock"), "0\n");
        led(QStringLiteral("input3::numlock"), "1\n");
        led(QStringLiteral("input3::scrolllock"), "1\n");
        KeyboardLocks state = KeyboardLocks::read(leds.path());
        // Scroll lock is written as on, but only caps and num are checked.
        QVERIFY(!state.caps);
        QVERIFY(state.num);
        // Caps then reads as on because one keyboard with the LED lit is enough.
        led(QStringLiteral("input7::capslock"), "1\n"); // a second keyboard
        QVERIFY(KeyboardLocks::read(leds.path()).caps);
        // A directory that does not exist gives every lock as off rather than an error.
        state = KeyboardLocks::read(leds.path() + QStringLiteral("/missing"));
        QVERIFY(!state.caps && !state.num);
    }

    void sessionStartsAndStops()
    {
        // Turns on log packing before the login so that the session start packs the table.
        m_db->exec("UPDATE UCHINFO SET LOGPACKF = 'T', LOGPACKRECS = 2");
        // Adds one old entry per KINDDOC row, with IDs offset by 100 to stay clear of existing
        // ones.
        m_db->exec("INSERT INTO LOGTAB (ID, OPER_ID, DETAIL) SELECT 100 + ID, 1, 'старое' FROM KINDDOC");
        QVERIFY(login(QStringLiteral("Администратор"), QStringLiteral("123")));
        QCOMPARE(startSession(true), QString());
        QVERIFY(m_session->TGL.Connected);
        QCOMPARE(m_session->TGL.RPeriodId, m_db->scalar("SELECT MAX(ID) FROM RPERIOD").toInt());
        QVERIFY(m_session->TGL.RPeriodOpen);
        QVERIFY(m_session->DM().cdsTovarLU.isActive());
        // The log was packed to the newest entries and the login written after them.
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM LOGTAB WHERE DETAIL = 'старое'").toInt(), 3);
        // The trailing T in the expected text is FNFLAG, appended to DETAIL by the query.
        QCOMPARE(m_db->scalar("SELECT DETAIL || FNFLAG FROM LOGTAB WHERE OPER_ID = 24").toString(),
                 QStringLiteral("Версия программы: 1.9.22.2T"));

        // The given text becomes the first status text. The second names the user and the fourth
        // names the period with its state.
        const QStringList status = m_session->statusTexts(QStringLiteral("Готово"));
        QCOMPARE(status.at(0), QStringLiteral("Готово"));
        QCOMPARE(status.at(1), QStringLiteral("Польз.: Администратор"));
        QVERIFY(status.at(3).startsWith(QStringLiteral("РП: ")) && status.at(3).endsWith(QStringLiteral(" (Открыт)")));

        m_session->stop(QStringLiteral("Отключение от базы данных"));
        QVERIFY(!m_session->TGL.Connected);
        QVERIFY(!m_session->DM().cdsTovarLU.isActive());
        QVERIFY(!m_session->log().isOn());
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM LOGTAB WHERE OPER_ID = 25 AND DETAIL = 'Отключение от базы данных'").toInt(), 1);
        // Without a connection, the user panel text changes to the no-connection text.
        QCOMPARE(m_session->statusTexts().at(1), QStringLiteral("<Соединения нет>"));
    }

    void userOfTheOtherProgramIsTurnedAway()
    {
        QVERIFY(login(QStringLiteral("Продавец"), QStringLiteral("1")));
        // The refusal comes back as the start's message, and it leaves no connection open and no
        // lookup active.
        QCOMPARE(startSession(false), QStringLiteral("У вас нет прав для работы с базой данных в этом приложении!"));
        QVERIFY(!m_session->TGL.Connected);
        QVERIFY(!FirebirdConnection::database().isOpen());
        QVERIFY(!m_session->DM().cdsSkladLU.isActive());

        // The same session is started again with the other program kind, so the refused attempt
        // leaves nothing behind that blocks a new login.
        m_session->TGL.AppKind = 2; // the seller's program takes the cashier
        QVERIFY(login(QStringLiteral("Продавец"), QStringLiteral("1")));
        QCOMPARE(startSession(false), QString());
        // No rows because this start ran with logging switched off.
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM LOGTAB").toInt(), 0); // log switched off
    }

    // Each program logs in, turns away a user of the other program, disconnects
    // and logs in again through the one controller, with no window around it.
    void controllerServesBothPrograms_data()
    {
        QTest::addColumn<int>("appKind");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("otherProgramsUser");
        QTest::addColumn<QString>("otherProgramsPassword");
        QTest::newRow("kalmanager") << 1 << QStringLiteral("Администратор") << QStringLiteral("123")
                                    << QStringLiteral("Продавец") << QStringLiteral("1");
        QTest::newRow("kalseller") << 2 << QStringLiteral("Продавец") << QStringLiteral("1")
                                   << QStringLiteral("Администратор") << QStringLiteral("123");
    }
    void controllerServesBothPrograms()
    {
        QFETCH(int, appKind);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, otherProgramsUser);
        QFETCH(QString, otherProgramsPassword);
        // The kalseller row relies on this update to have the administrator turned away in that
        // program.
        m_db->exec("UPDATE USERTAB SET APP_PROD = 'F' WHERE LOGIN = 'Администратор'");
        m_session->TGL.AppKind = appKind;
        MessageRecorder messages;
        m_session->TMyApplicationOptions.DB_LocalDBName = m_db->path();
        BuildConnectParams(m_session->TMyApplicationOptions);
        // The handler is queued before the call that opens the modal login dialog, because that
        // call blocks until the dialog closes. The password field is cleared first so that the
        // typed secret replaces any default.
        const auto answerLogin = [](const QString &name, const QString &secret) {
            TestUi::whenModalShown([=](QWidget *login) {
                QCOMPARE(login->objectName(), QStringLiteral("frmConnectDB"));
                login->findChild<QComboBox *>(QStringLiteral("cbUserName"))->setEditText(name);
                auto *edit = login->findChild<QLineEdit *>(QStringLiteral("edPassword"));
                edit->clear();
                QTest::keyClicks(edit, secret);
                QTest::mouseClick(login->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
            });
        };

        LoginController controller(*m_session);
        QSignalSpy connected(&controller, &LoginController::connected);
        QSignalSpy closing(&controller, &LoginController::aboutToDisconnect);
        QSignalSpy disconnected(&controller, &LoginController::disconnected);

        answerLogin(otherProgramsUser, otherProgramsPassword);
        // A refused login still emits disconnected once, while connected stays at zero.
        QVERIFY(!controller.connectToDatabase(nullptr));
        QCOMPARE(messages.lastText(), QStringLiteral("У вас нет прав для работы с базой данных в этом приложении!"));
        QVERIFY(!controller.isConnected());
        QVERIFY(!FirebirdConnection::database().isOpen());
        QCOMPARE(connected.count(), 0);
        QCOMPARE(disconnected.count(), 1);

        // Two rounds show that the controller can log in again after disconnecting, and each
        // signal and log count grows by one per round.
        for (int round = 0; round < 2; ++round) {
            answerLogin(user, password);
            QVERIFY(controller.connectToDatabase(nullptr));
            QVERIFY(controller.isConnected());
            QCOMPARE(m_session->TGL.UserLogin, user);
            QVERIFY(m_session->DM().cdsTovarLU.isActive());
            QVERIFY(controller.connectToDatabase(nullptr)); // already connected: no second login
            QCOMPARE(connected.count(), round + 1);

            // With No queued, the confirmation is declined, the call returns false and the
            // connection stays.
            messages.answerNext(QMessageBox::No);
            QVERIFY(!controller.disconnectFromDatabase(nullptr, true));
            QVERIFY(controller.isConnected());
            messages.answerNext(QMessageBox::Yes);
            QVERIFY(controller.disconnectFromDatabase(nullptr, true));
            QVERIFY(!controller.isConnected());
            QVERIFY(!m_session->DM().cdsTovarLU.isActive());
            QCOMPARE(closing.count(), round + 1);
            QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM LOGTAB WHERE OPER_ID = 25 AND DETAIL = 'Отключение от базы данных'").toInt(),
                     round + 1);
        }
    }

    void firstWindowLogsInAndChoosesAWarehouse()
    {
        MessageRecorder messages;
        m_session->TMyApplicationOptions.DB_LocalDBName = m_db->path();
        // The login handler below only presses OK, so the default user and this default password
        // are what get sent.
        m_session->TMyApplicationOptions.DB_DefaultPassword = QStringLiteral("123");
        m_session->TMyApplicationOptions.AutoConnect = false;
        BuildConnectParams(m_session->TMyApplicationOptions);
        TfrmMain frame(*m_session);
        frame.show();
        QVERIFY(!FIND_CHILD(QAction, &frame, "acDBDisconnect")->isEnabled());
        QCOMPARE(FIND_CHILD(QLabel, &frame, "SBPanel1")->text(), QStringLiteral("<Соединения нет>"));

        // The warehouse handler is queued from inside the login handler, so it is waiting when the
        // warehouse dialog opens after the login.
        TestUi::whenModalShown([](QWidget *login) {
            QCOMPARE(login->objectName(), QStringLiteral("frmConnectDB"));
            QTest::mouseClick(login->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
            TestUi::whenModalShown([](QWidget *warehouses) {
                QCOMPARE(warehouses->objectName(), QStringLiteral("frmChooseSklad"));
                auto *list = warehouses->findChild<QListWidget *>(QStringLiteral("lbSklad"));
                // Rows are matched by the ID kept in UserRole rather than by their text or
                // position.
                for (int row = 0; row < list->count(); ++row)
                    if (list->item(row)->data(Qt::UserRole).toInt() == 2)
                        list->setCurrentRow(row);
                QTest::mouseClick(warehouses->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
            });
        });
        QVERIFY(frame.connectToDatabase());
        QVERIFY(m_session->TGL.Connected);
        QCOMPARE(m_session->TGL.SkladName, QStringLiteral("Склад магазина"));
        // Once connected, the title puts the warehouse name in brackets before the program title.
        QCOMPARE(frame.windowTitle(), QStringLiteral("[Склад магазина] - KALMIRA Менеджер"));
        QCOMPARE(FIND_CHILD(QLabel, &frame, "SBPanel2")->text(), QStringLiteral("Права: ") + m_session->TDOSTUP.DostupName);
        QVERIFY(FIND_CHILD(QAction, &frame, "acDBDisconnect")->isEnabled());
        QVERIFY(!FIND_CHILD(QAction, &frame, "acDBConnect")->isEnabled());

        messages.answerNext(QMessageBox::No);
        frame.disconnectFromDatabase(true);
        QVERIFY(m_session->TGL.Connected);
        // Declining leaves the connection open, and the recorded question text is checked.
        QVERIFY(messages.lastText().startsWith(QStringLiteral("Вы действительно хотите отключиться от \nбазы данных ")));
        messages.answerNext(QMessageBox::Yes);
        frame.disconnectFromDatabase(true);
        QVERIFY(!m_session->TGL.Connected);
        // After disconnecting, the title falls back to the bare program title.
        QCOMPARE(frame.windowTitle(), QStringLiteral("KALMIRA Менеджер"));
    }
};

QTEST_MAIN(TestSession)
#include "tst_session.moc"
