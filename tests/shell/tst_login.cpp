/*
 * Tests logging in against a TestDatabase made from the sample or the empty template. It covers
 * version-number parsing, the outcomes and messages of Login::run, and the connect dialog with its
 * first-login password change. Each test opens its own fixture attachment in init; a successful
 * login opens the shared main connection, which cleanup closes before the fixture is released.
 * After any refused login the session must hold no user and no rights, no main connection may
 * remain open, and the user table must be unchanged. Dialog tests record message boxes and answer
 * modal dialogs through whenModalShown callbacks registered before the click that opens them.
 */
#include "MessageRecorder.h"
#include "TestDatabase.h"
#include "WidgetFinder.h"
#include "common/WorkState.h"
#include "platform/data/DatabaseError.h"
#include "shell/ApplicationOptions.h"
#include "shell/Login.h"
#include "shell/LoginSteps.h"
#include "shell/TfrmConInfo.h"
#include "shell/TfrmConnectDB.h"
#include "shell/Session.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

// Logging in: connection, version check, user and password, rights.
class TestLogin : public QObject
{
    Q_OBJECT

private:
    // Receives the Connected flag, the user and the rights that a login fills in.
    std::unique_ptr<Session> m_session;
    // The fixture's own attachment; the first-login tests replace it with an empty-template
    // database.
    std::unique_ptr<TestDatabase> m_db;

    // Read from the current fixture each time, so the parameters follow m_db when it is replaced.
    ConnectionParams params() const { return m_db->params(); }

    // Rewrites P_VERSION so that the next login reads the given version text, which is put into
    // the statement as it is.
    void setVersion(const QString &version)
    {
        m_db->exec(QStringLiteral("ALTER PROCEDURE P_VERSION RETURNS (VER_NAME VARCHAR(20)) AS BEGIN VER_NAME = '%1'; SUSPEND; END")
                       .arg(version));
    }

    // The login dialog shown for the administrator of a new empty database (made
    // in place of the sample), with the password the user stored, if any.
    void showOnNewEmptyDatabase(TfrmConnectDB &dialog, const QString &storedPassword)
    {
        // The shared connection is closed before the fixture is dropped and recreated under the
        // same name.
        FirebirdConnection::close();
        m_db.reset();
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Empty, QStringLiteral("fixture"));
        // The same target as in the dialog test, but with the administrator's name and the given
        // stored password.
        TfrmConnectDB::Target target;
        target.params = params();
        target.databaseText = m_db->path();
        target.defaultUserName = QStringLiteral("Администратор");
        target.defaultPassword = storedPassword;
        dialog.prepare(target);
        dialog.show();
    }

    // True only when the default named connection exists and is open. contains is checked first,
    // so database() is never asked for a name that was never added.
    static bool mainConnectionOpen()
    {
        return QSqlDatabase::contains(FirebirdConnection::defaultName())
               && FirebirdConnection::database().isOpen();
    }

private slots:
    void init()
    {
        // The fixture's own attachment; the login makes the shared one.
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample, QStringLiteral("fixture"));
        m_session = std::make_unique<Session>();
    }
    void cleanup()
    {
        // Closed first, so the main connection does not outlive the fixture that is released next.
        FirebirdConnection::close();
        m_db.reset();
        m_session.reset();
    }

    // Each row maps a dotted version to major*10000 + minor*100 + build; for example, 1.10.0 gives
    // 10000 + 1000 + 0 = 11000. A fourth part is dropped, and spaces around the parts are allowed.
    void versionNumbers_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("number");
        QTest::newRow("program") << "1.9.22" << 10922;
        QTest::newRow("fourth part ignored") << "1.9.22.5" << 10922;
        QTest::newRow("newer") << "1.10.0" << 11000;
        QTest::newRow("older") << "1.9.21" << 10921;
        QTest::newRow("two parts") << "1.9" << 10900;
        QTest::newRow("spaces") << " 1 . 9 . 22 " << 10922;
    }
    void versionNumbers()
    {
        QFETCH(QString, version);
        QFETCH(int, number);
        QCOMPARE(VersionNumber(version), number);
    }

    void versionNotANumberIsAnError()
    {
        // A part that is not a number throws DatabaseError. Through Login::run the same case
        // becomes a Failed outcome whose message names the bad version text, and no connection is
        // left open.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, VersionNumber(QStringLiteral("1.x.22")));
        setVersion(QStringLiteral("1.9.beta"));
        const Login::Result result = Login::run(*m_session, params(), m_db->path(), QStringLiteral("Администратор"), QStringLiteral("123"));
        QCOMPARE(result.outcome, Login::Outcome::Failed);
        QVERIFY(result.message.contains(QStringLiteral("1.9.beta")));
        QVERIFY(!m_session->TGL.Connected);
        QVERIFY(!mainConnectionOpen());
    }

    void successfulLoginFillsUserAndRights()
    {
        const Login::Result result = Login::run(*m_session, params(), m_db->path(), QStringLiteral("Администратор"), QStringLiteral("123"));
        QCOMPARE(result.outcome, Login::Outcome::Connected);
        QVERIFY(m_session->TGL.Connected);
        QCOMPARE(m_session->TGL.UserId, 1);
        QCOMPARE(m_session->TGL.UserLogin, QStringLiteral("Администратор"));
        QVERIFY(!m_session->TGL.UserFio.isEmpty());
        QVERIFY(mainConnectionOpen());
        // The administrator has all 31 document kinds and may delete in each; KindsText is their
        // comma-joined list with no trailing comma.
        QCOMPARE(m_session->TDOSTUP.KindsAny.size(), 31);
        QVERIFY(m_session->TDOSTUP.KindsText.startsWith(QStringLiteral("1,2,3")));
        QVERIFY(!m_session->TDOSTUP.KindsText.endsWith(QLatin1Char(',')));
        QCOMPARE(m_session->TDOSTUP.KindsDelete.size(), 31);
        QCOMPARE(m_session->TDOSTUP.BooksEnabled.size(), 10);
        QCOMPARE(m_session->TDOSTUP.ReportsEnabled.size(), 21);
        QVERIFY(m_session->TDOSTUP.APP_MANAG && m_session->TDOSTUP.WORK_DB);
        QCOMPARE(m_session->TDOSTUP.RM, 0);

        // The cashier: few kinds, the cost-hiding view, seller program only.
        const Login::Result cashier = Login::run(*m_session, params(), m_db->path(), QStringLiteral("Продавец"), QStringLiteral("1"));
        QCOMPARE(cashier.outcome, Login::Outcome::Connected);
        QCOMPARE(m_session->TDOSTUP.KindsText, QStringLiteral("9,10,11"));
        QCOMPARE(m_session->TDOSTUP.KindsDelete, QVector<int>());
        QCOMPARE(m_session->TDOSTUP.BooksEnabled, QVector<int>({1}));
        QVERIFY(!m_session->TDOSTUP.APP_MANAG && m_session->TDOSTUP.APP_PROD && m_session->TDOSTUP.MAN_DATE_CUR);
        QCOMPARE(m_session->TDOSTUP.RM, 1);
    }

    void refusedLogins_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        // Template for the unknown-user text, filled in with the name as it was typed.
        const QString notFound = QStringLiteral("Ошибка при подключении к базе данных.\n\nПользователь \"%1\" не найден. Введите другое имя.");
        QTest::newRow("wrong password") << "Администратор" << "1234" << int(Login::Outcome::WrongPassword)
                                        << "Ошибка при подключении к базе данных.\n\nНеверный пароль. Проверьте раскладку клавиатуры и попробуйте ввести пароль еще раз.";
        // A leading space makes the password differ, so it is refused.
        QTest::newRow("password case matters") << "Продавец" << " 1" << int(Login::Outcome::WrongPassword)
                                               << "Ошибка при подключении к базе данных.\n\nНеверный пароль. Проверьте раскладку клавиатуры и попробуйте ввести пароль еще раз.";
        QTest::newRow("unknown user") << "Никто" << "123" << int(Login::Outcome::UserNotFound) << notFound.arg("Никто");
        // Quote characters go into the user lookup as part of the name and come back unchanged in
        // the message.
        QTest::newRow("quotes and SQL are just a name") << "x' OR '1'='1" << "123" << int(Login::Outcome::UserNotFound)
                                                        << notFound.arg("x' OR '1'='1");
        // The empty password in this row is a marker that refusedLogins replaces with the PASSWD
        // value read from USERSECRET.
        QTest::newRow("the stored hash is no password") << "Администратор"
                                                        << "" << int(Login::Outcome::WrongPassword)
                                                        << "Ошибка при подключении к базе данных.\n\nНеверный пароль. Проверьте раскладку клавиатуры и попробуйте ввести пароль еще раз.";
    }
    void refusedLogins()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        if (password.isEmpty()) // typing the stored hash itself must not let anyone in
            password = m_db->scalar("SELECT PASSWD FROM USERSECRET WHERE USER_ID = 1").toString();
        const Login::Result result = Login::run(*m_session, params(), m_db->path(), user, password);
        QCOMPARE(int(result.outcome), outcome);
        QCOMPARE(result.message, message);
        // Nothing of the user stays, and no connection is left for the next try.
        QVERIFY(!m_session->TGL.Connected);
        // UserId -1 and an empty login mean that no user is set.
        QCOMPARE(m_session->TGL.UserId, -1);
        QVERIFY(m_session->TGL.UserLogin.isEmpty());
        QVERIFY(m_session->TDOSTUP.KindsAny.isEmpty() && m_session->TDOSTUP.BooksEnabled.isEmpty());
        QVERIFY(!mainConnectionOpen());
        // Still the sample's two users, so a refused login adds no user row.
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM USERTAB").toInt(), 2);
    }

    void userWithoutKindsSeesNone()
    {
        // With every access level set to 0 and all books disabled for user 1, he still connects,
        // but with empty kind and book lists and an empty KindsText.
        m_db->exec("UPDATE USERDOCDOST SET DOSTUPD_ID = 0 WHERE USER_ID = 1");
        m_db->exec("UPDATE DOSTUPBOOKS SET BENABLED = 'F' WHERE USER_ID = 1");
        QCOMPARE(Login::run(*m_session, params(), m_db->path(), QStringLiteral("Администратор"), QStringLiteral("123")).outcome,
                 Login::Outcome::Connected);
        QCOMPARE(m_session->TDOSTUP.KindsText, QString());
        QVERIFY(m_session->TDOSTUP.KindsAny.isEmpty() && m_session->TDOSTUP.KindsInsert.isEmpty() && m_session->TDOSTUP.BooksEnabled.isEmpty());
    }

    void databaseVersions_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        // A build suffix beyond the program's three parts still connects, because both sides give
        // 10922 under the numbering above.
        QTest::newRow("same release, later build") << "1.9.22.5" << int(Login::Outcome::Connected) << "";
        // An older and a newer database each get their own outcome and message, and both messages
        // quote the database version and the program version.
        QTest::newRow("older") << "1.9.21" << int(Login::Outcome::DatabaseOlder)
                               << "Ошибка при подключении к базе данных.\nВерсия базы данных ниже версии программы.\n\n"
                                  "Версия базы данных: 1.9.21\nВерсия программы: 1.9.22 (1.9.22.2)\n\n"
                                  "Эта версия программы не преобразует базы данных прежних версий.\n"
                                  "Откройте ее программой той версии, которой она создана, или создайте новую базу данных "
                                  "сценарием db/create-database.sh из папки программы.";
        QTest::newRow("newer") << "1.10.0" << int(Login::Outcome::DatabaseNewer)
                               << "Ошибка при подключении к базе данных.\nВерсия программы ниже версии базы данных.\n\n"
                                  "Версия базы данных: 1.10.0\nВерсия программы: 1.9.22 (1.9.22.2)\n\n"
                                  "Необходимо обновить программу.\nВоспользуйтесь инсталлятором программы нужной версии.\n";
    }
    void databaseVersions()
    {
        QFETCH(QString, version);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        setVersion(version);
        const Login::Result result = Login::run(*m_session, params(), m_db->path(), QStringLiteral("Администратор"), QStringLiteral("123"));
        QCOMPARE(int(result.outcome), outcome);
        QCOMPARE(result.message, message);
        // What the message offers is really there beside the program.
        if (message.contains(QLatin1String("db/create-database.sh")))
            QVERIFY(QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/db/create-database.sh")).isExecutable());
        // For each row, the session flag and the main connection are set exactly when the outcome
        // is Connected.
        QCOMPARE(m_session->TGL.Connected, outcome == int(Login::Outcome::Connected));
        QCOMPARE(mainConnectionOpen(), outcome == int(Login::Outcome::Connected));
    }

    // A database of another program and a name longer than any login are said
    // in plain words, not with the server's.
    void foreignDatabaseAndOverlongName()
    {
        // An overlong name gets the same UserNotFound outcome and message as an unknown name.
        Login::Result result = Login::run(*m_session, params(), m_db->path(), QStringLiteral("Администратор_с_очень_длинным_именем"),
                                          QStringLiteral("123"));
        QCOMPARE(int(result.outcome), int(Login::Outcome::UserNotFound));
        QCOMPARE(result.message, QStringLiteral("Ошибка при подключении к базе данных.\n\nПользователь \"Администратор_с_очень_длинным_именем\" "
                                                "не найден. Введите другое имя."));
        QVERIFY(!mainConnectionOpen());

        // Without P_VERSION the login fails with a message that names the path and asks for
        // another file, and no connection stays open.
        m_db->exec(QStringLiteral("DROP PROCEDURE P_VERSION"));
        result = Login::run(*m_session, params(), m_db->path(), QStringLiteral("Администратор"), QStringLiteral("123"));
        QCOMPARE(int(result.outcome), int(Login::Outcome::Failed));
        QCOMPARE(result.message, QStringLiteral("База данных %1 не является базой данных KALMIRA: в ней нет сведений о версии.\n\n"
                                                "Выберите файл базы данных KALMIRA.").arg(m_db->path()));
        QVERIFY(!mainConnectionOpen());
    }

    void unreachableDatabases()
    {
        ConnectionParams missing = params();
        // A database path that does not exist gives ConnectFailed; the message adds the error
        // class and the server's text after a fixed prefix that names the path.
        missing.database += QStringLiteral(".missing");
        Login::Result result = Login::run(*m_session, missing, missing.database, QStringLiteral("Администратор"), QStringLiteral("123"));
        QCOMPARE(result.outcome, Login::Outcome::ConnectFailed);
        QVERIFY(result.message.startsWith(QStringLiteral("При подключении к базе данных ") + missing.database
                                          + QStringLiteral(" произошла ошибка.\n\nОшибка: DatabaseError\nСообщение: ")));

        // A server that does not answer is given up within the set time.
        ConnectionParams silent;
        // A host that does not answer, with a 500 ms connect timeout; the run must give up well
        // before the 30-second bound checked below.
        silent.host = QStringLiteral("10.255.255.1");
        silent.database = QStringLiteral("/nowhere.fdb");
        silent.connectTimeoutMs = 500;
        QElapsedTimer clock;
        clock.start();
        result = Login::run(*m_session, silent, QStringLiteral("10.255.255.1:/nowhere.fdb"), QStringLiteral("Администратор"), QStringLiteral("123"));
        QCOMPARE(result.outcome, Login::Outcome::ConnectFailed);
        QVERIFY(result.message.startsWith(QStringLiteral("При подключении к базе данных 10.255.255.1:/nowhere.fdb произошла ошибка.")));
        QVERIFY2(clock.elapsed() < 30000, "the login hung on a silent server"); // the client's own wait is minutes
        QVERIFY(!m_session->TGL.Connected);
    }

    void dialogLogsInOrStaysOpen()
    {
        MessageRecorder messages;
        TfrmConnectDB dialog(*m_session);
        TfrmConnectDB::Target target;
        target.params = params();
        target.databaseText = m_db->path();
        target.defaultUserName = QStringLiteral("Администратор");
        // A wrong stored password, so the first OK fails.
        target.defaultPassword = QStringLiteral("999");
        dialog.prepare(target);
        dialog.show();
        QCOMPARE(FIND_CHILD(QLineEdit, &dialog, "edDatabaseName")->text(), m_db->path());
        // The database field is filled from the target and cannot be edited.
        QVERIFY(FIND_CHILD(QLineEdit, &dialog, "edDatabaseName")->isReadOnly());
        QCOMPARE(FIND_CHILD(QComboBox, &dialog, "cbUserName")->currentText(), QStringLiteral("Администратор"));
        QLineEdit *password = FIND_CHILD(QLineEdit, &dialog, "edPassword");
        QCOMPARE(password->echoMode(), QLineEdit::Password);

        // The first OK shows one warning, and the dialog stays visible without being accepted.
        QTest::mouseClick(FIND_CHILD(QPushButton, &dialog, "btnOk"), Qt::LeftButton);
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.lastText().contains(QStringLiteral("Неверный пароль")));
        QCOMPARE(messages.messages().last().icon, QMessageBox::Warning);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        // With the right password typed, OK accepts the dialog without any further message, so the
        // count stays at one.
        password->clear();
        QTest::keyClicks(password, QStringLiteral("123"));
        QTest::mouseClick(FIND_CHILD(QPushButton, &dialog, "btnOk"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(m_session->TGL.Connected);
        QCOMPARE(messages.count(), 1);

        // The info window shows three lines: the database file, the database version and the
        // connection count. The count is read as the last space-separated word of the third line.
        TfrmConInfo info(*m_session);
        info.show();
        const QStringList lines = info.text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QStringLiteral("Файл базы данных: ") + m_db->path());
        QCOMPARE(lines.at(1), QStringLiteral("Версия базы данных: 1.9.22"));
        QVERIFY(lines.at(2).startsWith(QStringLiteral("Количество подключений: ")));
        QVERIFY(lines.at(2).section(QLatin1Char(' '), -1).toInt() >= 2); // the fixture's and the login's
    }

    // A new empty database: the administrator logs in with the default password
    // once and must choose his own, typed twice, before the dialog lets him in.
    void firstLoginAsksForANewPassword()
    {
        MessageRecorder messages;
        TfrmConnectDB dialog(*m_session);
        // No stored password, so the field starts empty and 123 is typed into it.
        showOnNewEmptyDatabase(dialog, QString());
        QLineEdit *password = FIND_CHILD(QLineEdit, &dialog, "edPassword");
        QCOMPARE(password->text(), QString()); // nothing the user did not store
        QTest::keyClicks(password, QStringLiteral("123"));

        QStringList seen;
        // The change dialog is tried four times: with nothing typed, with two different entries,
        // with the old password, and then with a matching new pair. The first three are refused
        // with the three messages checked below, and the dialog is still visible after the third.
        TestUi::whenModalShown([&](QWidget *change) {
            seen << change->objectName() << change->findChild<QLabel *>(QStringLiteral("lbPrompt"))->text();
            auto *first = change->findChild<QLineEdit *>(QStringLiteral("edPassword"));
            auto *second = change->findChild<QLineEdit *>(QStringLiteral("edPassword2"));
            QVERIFY(second && second->isVisible());
            QCOMPARE(second->echoMode(), QLineEdit::Password);
            auto *ok = change->findChild<QPushButton *>(QStringLiteral("btnOk"));
            QTest::mouseClick(ok, Qt::LeftButton); // nothing typed
            QTest::keyClicks(first, QStringLiteral("Sekret-1"));
            QTest::keyClicks(second, QStringLiteral("Sekret-2"));
            QTest::mouseClick(ok, Qt::LeftButton); // typed differently
            QTest::keyClicks(first, QStringLiteral("123"));
            QTest::keyClicks(second, QStringLiteral("123"));
            QTest::mouseClick(ok, Qt::LeftButton); // the default again
            QVERIFY(change->isVisible());
            QTest::keyClicks(first, QStringLiteral("Sekret-1"));
            QTest::keyClicks(second, QStringLiteral("Sekret-1"));
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QTest::mouseClick(FIND_CHILD(QPushButton, &dialog, "btnOk"), Qt::LeftButton);
        QCOMPARE(seen.value(0), QStringLiteral("frmChangePassword"));
        QVERIFY(seen.value(1).contains(QStringLiteral("Задайте новый пароль")));
        QCOMPARE(messages.texts(), (QStringList{QStringLiteral("Введите новый пароль."),
                                                QStringLiteral("Пароли не совпадают. Введите новый пароль два раза одинаково."),
                                                QStringLiteral("Новый пароль должен отличаться от прежнего.")}));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(m_session->TGL.Connected);
        // Closed so that the next Login::run calls open their own connection.
        FirebirdConnection::close();

        // From now on the new password is his, once; the default no longer is.
        QCOMPARE(Login::run(*m_session, params(), m_db->path(), QStringLiteral("Администратор"), QStringLiteral("123")).outcome,
                 Login::Outcome::WrongPassword);
        const Login::Result again = Login::run(*m_session, params(), m_db->path(), QStringLiteral("Администратор"), QStringLiteral("Sekret-1"));
        QCOMPARE(again.outcome, Login::Outcome::Connected);
        QVERIFY(!again.mustChangePassword);
    }

    void firstLoginWithoutANewPasswordIsNoLogin()
    {
        MessageRecorder messages;
        TfrmConnectDB dialog(*m_session);
        showOnNewEmptyDatabase(dialog, QStringLiteral("123")); // as if the user had stored it
        QCOMPARE(FIND_CHILD(QLineEdit, &dialog, "edPassword")->text(), QStringLiteral("123"));
        // Cancelling the change dialog refuses the login: the connect dialog stays open, nothing
        // is connected, and user 1 still has MUST_CHANGE set to T.
        TestUi::whenModalShown([](QWidget *change) {
            QTest::mouseClick(change->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
        });
        QTest::mouseClick(FIND_CHILD(QPushButton, &dialog, "btnOk"), Qt::LeftButton);
        QCOMPARE(messages.lastText(), QStringLiteral("Вход не выполнен: сначала нужно задать новый пароль."));
        QVERIFY(dialog.isVisible());
        QVERIFY(!m_session->TGL.Connected);
        QVERIFY(!mainConnectionOpen());
        QCOMPARE(m_db->scalar("SELECT TRIM(MUST_CHANGE) FROM USERSECRET WHERE USER_ID = 1").toString(), QStringLiteral("T"));
    }

    // The sample's administrator has his known password and is not asked for a new one.
    void sampleLoginAsksNothing()
    {
        const Login::Result result = Login::run(*m_session, params(), m_db->path(), QStringLiteral("Администратор"), QStringLiteral("123"));
        QCOMPARE(result.outcome, Login::Outcome::Connected);
        QVERIFY(!result.mustChangePassword);
    }

    // The workstation settings hold no password until the user stores one, so
    // the dialog the programs open has none to fill in.
    void dialogOfTheProgramsFillsNoPassword()
    {
        // A default-constructed options state holds an empty default password.
        const TMyApplicationOptionsState defaults;
        QCOMPARE(defaults.DB_DefaultPassword, QString());
        m_session->TMyApplicationOptions.DB_LocalDBName = m_db->path();
        // Builds the connection parameters from the options, with the fixture's file as the local
        // database.
        BuildConnectParams(m_session->TMyApplicationOptions);
        QString shown = QStringLiteral("not shown");
        // Records the password field of the login dialog the program opens, then cancels it; the
        // initial text shows whether the dialog ever appeared.
        TestUi::whenModalShown([&](QWidget *login) {
            shown = login->findChild<QLineEdit *>(QStringLiteral("edPassword"))->text();
            QTest::mouseClick(login->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
        });
        // Cancelling makes RunLoginDialog return false.
        QVERIFY(!LoginSteps::RunLoginDialog(*m_session, nullptr, [](const QString &) {}));
        QCOMPARE(shown, QString());
    }

    void cancelLeavesNoConnection()
    {
        TfrmConnectDB dialog(*m_session);
        TfrmConnectDB::Target target;
        target.params = params();
        target.databaseText = m_db->path();
        // The target has no default user or password.
        dialog.prepare(target);
        dialog.show();
        // Cancel rejects the dialog and opens neither the session nor the main connection.
        QTest::mouseClick(FIND_CHILD(QPushButton, &dialog, "btnCancel"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!m_session->TGL.Connected);
        QVERIFY(!mainConnectionOpen());
    }
};

// Generates main(), which runs each private slot as a test, with init and cleanup around each.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
