/*
 * Checks what the database refuses on its own to the shared login KALMIRA_WS, which holds
 * ROLE_OPERATOR. It covers hidden password hashes, writes before a program user logs in, per-user
 * document kinds and books, closed periods, password changes, warehouses and the clearing of the
 * database. Each case gets a fresh sample database in init. Setup and read-back go through the
 * fixture's own connection m_db. Statements under test go through the named connection m_shared,
 * opened bare by connectShared or by a program login in loginShared. run returns the server's
 * refusal text, so cases match refusals by substring and then read the effect through m_db.
 */
#include "TestDatabase.h"
#include "common/PasswordHash.h"
#include "common/WorkState.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "shell/Login.h"
#include "shell/Session.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// What the database refuses by itself, whatever a client sends: the clients
// share one server login with role ROLE_OPERATOR, which here is an ordinary
// login (not SYSDBA) holding that role, as on a server.
class TestRights : public QObject
{
    Q_OBJECT

private:
    // A fresh database per case, made in init and dropped in cleanup.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Session> m_session; // the programs' session on the shared login
    // The connection name that Session, FirebirdConnection and Login all share, so one login
    // replaces the previous one on the same name.
    const QString m_shared = QStringLiteral("shared");

    // The fixture's connection parameters with only the user changed to the shared login.
    ConnectionParams sharedLogin() const
    {
        ConnectionParams params = m_db->params();
        params.user = QStringLiteral("KALMIRA_WS");
        return params;
    }

    // The shared login without a program user.
    QSqlDatabase connectShared()
    {
        return FirebirdConnection::open(sharedLogin(), m_shared);
    }

    // The shared login with a program user, logged in as the programs do.
    void loginShared(const QString &user, const QString &password)
    {
        // Logs in through the same path the programs use. The case fails unless the message is
        // empty and the outcome is Connected. Cases call this again to switch users on the same
        // connection.
        const Login::Result result = Login::run(*m_session, sharedLogin(), m_db->path(), user, password);
        QCOMPARE(result.message, QString());
        QCOMPARE(result.outcome, Login::Outcome::Connected);
    }

    // Runs a statement on the shared connection: empty when it went through,
    // else the server's refusal.
    QString run(const QString &sql)
    {
        // Runs on whichever attachment currently carries the name m_shared.
        QSqlQuery query(FirebirdConnection::database(m_shared));
        if (query.exec(sql))
            return QString();
        const QString error = query.lastError().databaseText();
        // The server's own text is preferred because the checks match server messages; the
        // driver's text is used when the server gave none.
        return error.isEmpty() ? query.lastError().text() : error;
    }

    // A user with a password who holds only the listed books (none when empty) and,
    // with workDb, database service work. Made as the scripts would, by SYSDBA.
    void addUser(int id, const QString &login, const QString &books, bool workDb)
    {
        m_db->exec(QStringLiteral("INSERT INTO USERTAB (ID, LOGIN, FIO, WORK_DB) VALUES (%1, '%2', '%2', '%3')")
                       .arg(id)
                       .arg(login, workDb ? QStringLiteral("T") : QStringLiteral("F")));
        // Disables the user's DOSTUPBOOKS rows for every book not listed. An empty list becomes 0
        // so that the IN list stays valid SQL.
        m_db->exec(QStringLiteral("UPDATE DOSTUPBOOKS SET BENABLED = 'F' WHERE USER_ID = %1 AND BOOK_ID NOT IN (%2)")
                       .arg(id)
                       .arg(books.isEmpty() ? QStringLiteral("0") : books));
        StoredProc password(QStringLiteral("P_SET_PASSWORD"), m_db->db());
        password.setParam(QStringLiteral("USER_ID"), id);
        // Every user made here has the password "пароль", which the cases log in with.
        password.setParam(QStringLiteral("HASH"), PasswordHash::make(QStringLiteral("пароль")));
        password.execute();
    }

    // A row of each book and rights table that the cases below change or delete
    // (ID 90, user 51), and room for the rows they insert (ID 91).
    void addRowsToChange()
    {
        m_db->exec(QStringLiteral("INSERT INTO EDIZM (ID, NAME) VALUES (90, 'спец')"));
        m_db->exec(QStringLiteral("INSERT INTO SOTRUD (ID, TABNOM, FAM, IMJ, OTC, DOLGNOST) VALUES (90, '90', 'Иванов', 'Иван', 'Иванович', 'Грузчик')"));
        m_db->exec(QStringLiteral("INSERT INTO CENTRZAT (ID, NAME, NAMEOTDEL) VALUES (90, 'Склад', 'Складской отдел')"));
        m_db->exec(QStringLiteral("INSERT INTO OBEKT (ID, NAME, CENTRZAT_ID) VALUES (90, 'Фургон', -1)"));
        m_db->exec(QStringLiteral("INSERT INTO FIRM (ID, NAME) VALUES (90, 'ООО Ромашка')"));
        addUser(51, QStringLiteral("Стажер"), QString(), false);
        // Removes user 51's rows for book 10 and report 1, so the "rights insert" cases have a
        // free key to insert.
        m_db->exec(QStringLiteral("DELETE FROM DOSTUPBOOKS WHERE USER_ID = 51 AND BOOK_ID = 10"));
        m_db->exec(QStringLiteral("DELETE FROM DOSTUPREPORTS WHERE USER_ID = 51 AND REPORT_ID = 1"));
    }

    // What the clearing of the database runs, in this order, with every box checked.
    static QStringList clearingStatements(bool withUsers)
    {
        // The statements run as text on the shared connection. Setup rows deleted here must be
        // refused or allowed by the server exactly as in the client.
        QStringList statements{
            QStringLiteral("DELETE FROM RPERIOD"),
            QStringLiteral("DELETE FROM DOCS"),
            QStringLiteral("INSERT INTO RPERIOD (date_1, date_2, act, docs_cnt, sum_ost, sum_ostsotr, sum_ks) "
                           "VALUES ('01.01.2025', '31.01.2025' , '*', 0, 0, 0, 0)"),
            QStringLiteral("DELETE FROM SBORKA"),
            QStringLiteral("DELETE FROM TOVAR"),
            QStringLiteral("DELETE FROM TOVARGR"),
            QStringLiteral("INSERT INTO TOVARGR (id, parent_id, name, leveli) VALUES (0, -1, '<Товары>', 0)"),
            QStringLiteral("INSERT INTO TOVARGD (gr_id, param_usepos) VALUES (0, 0)"),
            QStringLiteral("DELETE FROM EDIZM"),
            QStringLiteral("DELETE FROM SLOCAT WHERE SLUG='1'"),
            QStringLiteral("INSERT INTO SLOCAT (id, lid, name, parent_id, skladflag) VALUES (1, 1, 'Основной склад', 0, 'T')"),
            QStringLiteral("DELETE FROM CAGENT"),
            QStringLiteral("DELETE FROM CAGENTGR"),
            QStringLiteral("INSERT INTO CAGENTGR (ID, PARENT_ID, NAME, LEVELI, KIND_AG) VALUES (0    , -1, '<Контрагенты>', 0, 0)"),
            QStringLiteral("INSERT INTO CAGENTGD (gr_id) VALUES (0)"),
            QStringLiteral("INSERT INTO CAGENTGR (ID, PARENT_ID, NAME, LEVELI, KIND_AG) VALUES (1, 0, 'Поставщики'   , 1, 0)"),
            QStringLiteral("INSERT INTO CAGENTGR (ID, PARENT_ID, NAME, LEVELI, KIND_AG) VALUES (2, 0, 'Покупатели'   , 1, 0)"),
            QStringLiteral("INSERT INTO CAGENT (ID, NAME, KIND_AG, SLUG, GR_ID) VALUES (-1, '<Нет>', 0, 'T', 0)"),
            QStringLiteral("DELETE FROM SOTRUD WHERE SLUG<>'T'"),
            QStringLiteral("DELETE FROM OBEKT WHERE SLUG<>'T'"),
        };
        // withUsers also deletes every user, recreates administrator 1 with every work flag, and
        // sets every warehouse right to 2.
        if (withUsers)
            statements << QStringLiteral("DELETE FROM USERTAB")
                       << QStringLiteral("INSERT INTO USERTAB (id, login, passwd, comment, work_reports, work_rperiod, work_db, "
                                         "rm_man, rm_kas, rm, fio, app_manag, app_prod, PROD_EN_CHCENA, CHOOSE_RPERIOD) "
                                         "VALUES (1, 'Администратор', NULL, 'Администратор (не удалять)', 'T', 'T', 'T', "
                                         "'T', 'T', 0, 'Администратор', 'T', 'T', 'T', 'T')")
                       << QStringLiteral("UPDATE USERDOST SET DOSTUP_ID=2;");
        return statements;
    }

    // Runs the statements in one transaction on the shared connection, as the clearing
    // does: empty when all went through, else the first refusal (and nothing is kept).
    QString runTogether(const QStringList &statements)
    {
        // run uses the same named connection, so its statements fall inside this transaction.
        QSqlDatabase db = FirebirdConnection::database(m_shared);
        if (!db.transaction())
            return db.lastError().text();
        for (const QString &sql : statements) {
            const QString error = run(sql);
            if (!error.isEmpty()) {
                // Rolling back at the first refusal leaves the database as it was, so the caller
                // sees either everything or nothing.
                db.rollback();
                return sql + QStringLiteral(": ") + error;
            }
        }
        return db.commit() ? QString() : db.lastError().text();
    }

    static QString insertDoc(int kind, int number)
    {
        // A document at warehouse 2, dated the first day of period 1. It carries the given number
        // so cases can look it up, and CREATOR_ID 1 as the client would write it.
        return QStringLiteral("INSERT INTO DOCS (KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SKLAD_ID, CREATOR_ID) "
                              "SELECT %1, ID, DATE_1, %2, 2, 1 FROM RPERIOD WHERE ID = 1")
            .arg(kind)
            .arg(number);
    }

private slots:
    void init()
    {
        // A new copy per case, because the cases change users, rights, periods and rows.
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample, QStringLiteral("fixture"));
        m_session = std::make_unique<Session>(1, m_shared);
        // Granted through the fixture's connection, so the shared login holds the role as it would
        // on a server.
        m_db->exec(QStringLiteral("GRANT ROLE_OPERATOR TO KALMIRA_WS"));
    }
    void cleanup()
    {
        // The shared connection is closed before the session and the database are released.
        FirebirdConnection::close(m_shared);
        m_session.reset();
        m_db.reset();
    }

    void passwordHashesAreNotReadable()
    {
        connectShared();
        // The hash table cannot be read at all from the shared login.
        QVERIFY(run(QStringLiteral("SELECT PASSWD FROM USERSECRET")).contains(QStringLiteral("no permission")));
        // The users table only says that a password is set, whatever is written into it.
        QSqlQuery query(FirebirdConnection::database(m_shared));
        QVERIFY(query.exec(QStringLiteral("SELECT PASSWD FROM USERTAB ORDER BY ID")));
        QStringList shown;
        while (query.next())
            shown << query.value(0).toString();
        // The sample's two users both read "*".
        QCOMPARE(shown, (QStringList{QStringLiteral("*"), QStringLiteral("*")}));
        // The write is accepted, yet the stored value still reads "*", and the login below still
        // succeeds with the real password.
        QCOMPARE(run(QStringLiteral("UPDATE USERTAB SET PASSWD = 'pbkdf2-sha256$1$00$00' WHERE ID = 2")), QString());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT PASSWD FROM USERTAB WHERE ID = 2")).toString(), QStringLiteral("*"));
        // The login is checked by the database all the same.
        loginShared(QStringLiteral("Продавец"), QStringLiteral("1"));
    }

    void aUserCannotBeClaimedWithoutHisPassword()
    {
        connectShared();
        // A session row cannot be inserted directly. Setting the session context variable by hand
        // is allowed but claims no user: the writes after it are still refused.
        QVERIFY(run(QStringLiteral("INSERT INTO LOGINSESSION (USER_ID) VALUES (1)")).contains(QStringLiteral("no permission")));
        QCOMPARE(run(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'USER_ID', '1') FROM RDB$DATABASE")), QString());
        QVERIFY(run(insertDoc(1, 901)).contains(QStringLiteral("Пользователь программы не вошел в базу данных")));
        QVERIFY(run(QStringLiteral("UPDATE DOSTUPBOOKS SET BENABLED = 'T'")).contains(QStringLiteral("не вошел")));
        QVERIFY(run(QStringLiteral("DELETE FROM EDIZM WHERE ID = 5")).contains(QStringLiteral("не вошел")));
        // A wrong password leaves the attachment without a user as well.
        QCOMPARE(Login::run(*m_session, sharedLogin(), m_db->path(), QStringLiteral("Администратор"), QStringLiteral("1")).outcome,
                 Login::Outcome::WrongPassword);
        connectShared();
        StoredProc login(QStringLiteral("P_LOGIN"), FirebirdConnection::database(m_shared));
        login.setParam(QStringLiteral("LOGIN"), QStringLiteral("Администратор"));
        // Calling P_LOGIN with a hash of "*" returns 2, and the insert after it shows the
        // attachment still has no user.
        login.setParam(QStringLiteral("HASH"), QStringLiteral("*"));
        login.execute();
        QCOMPARE(login.output(QStringLiteral("RESULT")).toInt(), 2);
        QVERIFY(run(insertDoc(1, 902)).contains(QStringLiteral("не вошел")));
        // Neither refused document was stored.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE NUMBERDOC IN (901, 902)")).toInt(), 0);
    }

    void documentKindsFollowTheUsersRights()
    {
        // The cashier may create sales, returns and cash receipts (9, 10, 11) only.
        loginShared(QStringLiteral("Продавец"), QStringLiteral("1"));
        // Kind 1 is refused to the cashier while kind 9 goes through.
        QVERIFY(run(insertDoc(1, 911)).contains(QStringLiteral("Пользователю не разрешено создавать документы этого вида")));
        QCOMPARE(run(insertDoc(9, 912)), QString());
        // The creator is the logged-in user, whatever the client wrote.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT CREATOR_ID FROM DOCS WHERE NUMBERDOC = 912")).toInt(), 2);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE NUMBERDOC = 911")).toInt(), 0);

        // Rights taken away take effect in the database at once.
        m_db->exec(QStringLiteral("UPDATE USERDOCDOST SET INSRT_ENABLED = 'F' WHERE USER_ID = 2 AND KINDDOC_ID = 9"));
        // The cashier's session was not renewed, yet the right removed through m_db already
        // applies.
        QVERIFY(run(insertDoc(9, 913)).contains(QStringLiteral("не разрешено")));
        // And the user cannot give them back to himself.
        QVERIFY(run(QStringLiteral("UPDATE USERDOCDOST SET INSRT_ENABLED = 'T' WHERE USER_ID = 2"))
                    .contains(QStringLiteral("Недостаточно прав")));
        QVERIFY(run(QStringLiteral("DELETE FROM USERDOCDOST WHERE USER_ID = 2 AND KINDDOC_ID = 1"))
                    .contains(QStringLiteral("Недостаточно прав")));

        // The administrator has the users book: he creates any kind and changes rights.
        loginShared(QStringLiteral("Администратор"), QStringLiteral("123"));
        // The same insert as for the cashier succeeds, and the stored creator is 1, the
        // administrator.
        QCOMPARE(run(insertDoc(1, 914)), QString());
        QCOMPARE(run(QStringLiteral("UPDATE USERDOCDOST SET INSRT_ENABLED = 'T' WHERE USER_ID = 2 AND KINDDOC_ID = 9")), QString());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT CREATOR_ID FROM DOCS WHERE NUMBERDOC = 914")).toInt(), 1);
    }

    void closedPeriodIsNotWritten()
    {
        loginShared(QStringLiteral("Администратор"), QStringLiteral("123"));
        // Counted through m_db so the count is unaffected by the rights of the shared login.
        const int lines = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM MOVES M JOIN DOCS D ON D.ID = M.DOC_ID WHERE D.RPERIOD_ID = 1")).toInt();
        QVERIFY(lines > 0);
        // ACT "#" closes the period, and "*" below opens it again.
        QCOMPARE(run(QStringLiteral("UPDATE RPERIOD SET ACT = '#' WHERE ID = 1")), QString());

        const QString refused = QStringLiteral("Рабочий период закрыт");
        QVERIFY(run(insertDoc(1, 921)).contains(refused));
        QVERIFY(run(QStringLiteral("UPDATE DOCS SET COMMENT = 'x' WHERE ID = 1")).contains(refused));
        QVERIFY(run(QStringLiteral("DELETE FROM DOCS WHERE ID = 1")).contains(refused));
        QVERIFY(run(QStringLiteral("UPDATE MOVES SET COMMENTM = 'x' WHERE DOC_ID = 1")).contains(refused));
        QVERIFY(run(QStringLiteral("DELETE FROM MOVES WHERE DOC_ID = 1")).contains(refused));
        QVERIFY(run(QStringLiteral("INSERT INTO MOVES (DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, SUMMA) VALUES (1, 1, 1, 1, 0)"))
                    .contains(refused));
        // Not even the administrator's own tools write into it.
        QSqlQuery tools(m_db->db());
        // m_db is the fixture's own login, and it is refused too.
        QVERIFY(!tools.exec(QStringLiteral("UPDATE DOCS SET COMMENT = 'x' WHERE ID = 1")));
        QVERIFY(tools.lastError().databaseText().contains(refused));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM MOVES M JOIN DOCS D ON D.ID = M.DOC_ID WHERE D.RPERIOD_ID = 1")).toInt(),
                 lines);
        QVERIFY(m_db->scalar(QStringLiteral("SELECT COALESCE(COMMENT, '') FROM DOCS WHERE ID = 1")).toString() != QLatin1String("x"));

        // Open again, the period takes documents.
        QCOMPARE(run(QStringLiteral("UPDATE RPERIOD SET ACT = '*' WHERE ID = 1")), QString());
        QCOMPARE(run(QStringLiteral("UPDATE DOCS SET COMMENT = 'x' WHERE ID = 1")), QString());
        // Deleting a closed period still takes its documents along.
        QCOMPARE(run(QStringLiteral("UPDATE RPERIOD SET ACT = '#' WHERE ID = 1")), QString());
        // With the period closed again, deleting it still succeeds and removes its documents.
        QCOMPARE(run(QStringLiteral("DELETE FROM RPERIOD WHERE ID = 1")), QString());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE RPERIOD_ID = 1")).toInt(), 0);
    }

    void periodsAreClosedByUsersWhoWorkWithThem()
    {
        // The cashier does not work with periods (WORK_RPERIOD 'F').
        loginShared(QStringLiteral("Продавец"), QStringLiteral("1"));
        // Both the change and the deletion of the period are refused to the cashier.
        QVERIFY(run(QStringLiteral("UPDATE RPERIOD SET ACT = '#' WHERE ID = 1")).contains(QStringLiteral("Недостаточно прав")));
        QVERIFY(run(QStringLiteral("DELETE FROM RPERIOD WHERE ID = 1")).contains(QStringLiteral("Недостаточно прав")));
        // Saving a document counts it in its period: that is no change of the period.
        QCOMPARE(run(insertDoc(9, 931)), QString());
        // ACT stays "*", so the insert did not close or alter the period.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT TRIM(ACT) FROM RPERIOD WHERE ID = 1")).toString(), QStringLiteral("*"));
    }

    void passwordsAreChangedThroughTheDatabase()
    {
        loginShared(QStringLiteral("Продавец"), QStringLiteral("1"));
        {
            // Not someone else's without the users book.
            StoredProc other(QStringLiteral("P_SET_PASSWORD"), FirebirdConnection::database(m_shared));
            other.setParam(QStringLiteral("USER_ID"), 1);
            other.setParam(QStringLiteral("HASH"), PasswordHash::make(QStringLiteral("x")));
            // Setting another user's password is refused without the users book.
            QVERIFY_THROWS_EXCEPTION(DatabaseError, other.execute());
            // Only a hash is stored.
            StoredProc plain(QStringLiteral("P_SET_PASSWORD"), FirebirdConnection::database(m_shared));
            plain.setParam(QStringLiteral("USER_ID"), 2);
            plain.setParam(QStringLiteral("HASH"), QStringLiteral("секрет"));
            // A value that is not a hash is refused even for the user's own id.
            QVERIFY_THROWS_EXCEPTION(DatabaseError, plain.execute());
        }
        // His own: the old password stops working, the new one logs in.
        Login::ChangePassword(*m_session, QStringLiteral("новый пароль"));
        // The stored hash verifies against the new password, and logging in with the old one now
        // fails.
        QVERIFY(PasswordHash::verify(QStringLiteral("новый пароль"),
                                     m_db->scalar(QStringLiteral("SELECT PASSWD FROM USERSECRET WHERE USER_ID = 2")).toString()));
        QCOMPARE(Login::run(*m_session, sharedLogin(), m_db->path(), QStringLiteral("Продавец"), QStringLiteral("1")).outcome,
                 Login::Outcome::WrongPassword);
        loginShared(QStringLiteral("Продавец"), QStringLiteral("новый пароль"));

        // A password the administrator sets for someone must be changed at that user's next login.
        loginShared(QStringLiteral("Администратор"), QStringLiteral("123"));
        {
            StoredProc reset(QStringLiteral("P_SET_PASSWORD"), FirebirdConnection::database(m_shared));
            reset.setParam(QStringLiteral("USER_ID"), 2);
            reset.setParam(QStringLiteral("HASH"), PasswordHash::make(QStringLiteral("2")));
            // The administrator resets user 2's password, so that user's next login reports
            // mustChangePassword; after ChangePassword the flag is gone.
            reset.execute();
        }
        const Login::Result result = Login::run(*m_session, sharedLogin(), m_db->path(), QStringLiteral("Продавец"), QStringLiteral("2"));
        QCOMPARE(result.outcome, Login::Outcome::Connected);
        QVERIFY(result.mustChangePassword);
        Login::ChangePassword(*m_session, QStringLiteral("3"));
        QVERIFY(!Login::run(*m_session, sharedLogin(), m_db->path(), QStringLiteral("Продавец"), QStringLiteral("3")).mustChangePassword);
    }

    void booksAndRightsAreWrittenByTheirHolders_data()
    {
        QTest::addColumn<QString>("sql");
        // Each row pairs a statement with a probe whose text must change once the statement
        // succeeds. ID 90 rows and user 51 come from addRowsToChange, ID 91 is free for inserts,
        // and user 50 is the logged-in user himself in the "own" rows.
        QTest::addColumn<QString>("probe"); // what the statement changes

        const auto row = [](const char *name, const char *sql, const char *probe) {
            QTest::newRow(name) << QString::fromUtf8(sql) << QString::fromUtf8(probe);
        };
        row("units insert", "INSERT INTO EDIZM (ID, NAME) VALUES (91, 'ящ')", "SELECT COUNT(*) FROM EDIZM WHERE ID = 91");
        row("units update", "UPDATE EDIZM SET NAME = 'кор' WHERE ID = 90", "SELECT NAME FROM EDIZM WHERE ID = 90");
        row("units delete", "DELETE FROM EDIZM WHERE ID = 90", "SELECT COUNT(*) FROM EDIZM WHERE ID = 90");
        row("employees insert", "INSERT INTO SOTRUD (ID, TABNOM, FAM, IMJ, OTC, DOLGNOST) VALUES (91, '91', 'Петров', 'Петр', 'Петрович', 'Кладовщик')",
            "SELECT COUNT(*) FROM SOTRUD WHERE ID = 91");
        row("employees update", "UPDATE SOTRUD SET DOLGNOST = 'Кладовщик' WHERE ID = 90", "SELECT DOLGNOST FROM SOTRUD WHERE ID = 90");
        row("employees delete", "DELETE FROM SOTRUD WHERE ID = 90", "SELECT COUNT(*) FROM SOTRUD WHERE ID = 90");
        row("objects insert", "INSERT INTO OBEKT (ID, NAME, CENTRZAT_ID) VALUES (91, 'Прицеп', -1)", "SELECT COUNT(*) FROM OBEKT WHERE ID = 91");
        row("objects update", "UPDATE OBEKT SET NAME = 'Грузовик' WHERE ID = 90", "SELECT NAME FROM OBEKT WHERE ID = 90");
        row("objects delete", "DELETE FROM OBEKT WHERE ID = 90", "SELECT COUNT(*) FROM OBEKT WHERE ID = 90");
        row("cost centres insert", "INSERT INTO CENTRZAT (ID, NAME, NAMEOTDEL) VALUES (91, 'Цех', 'Производство')",
            "SELECT COUNT(*) FROM CENTRZAT WHERE ID = 91");
        row("cost centres update", "UPDATE CENTRZAT SET NAME = 'Цех' WHERE ID = 90", "SELECT NAME FROM CENTRZAT WHERE ID = 90");
        row("cost centres delete", "DELETE FROM CENTRZAT WHERE ID = 90",
            "SELECT COUNT(*) FROM CENTRZAT WHERE ID = 90");
        row("firms insert", "INSERT INTO FIRM (ID, NAME) VALUES (91, 'ООО Лютик')", "SELECT COUNT(*) FROM FIRM WHERE ID = 91");
        row("firms update", "UPDATE FIRM SET INN = '7701000000' WHERE ID = 90", "SELECT COALESCE(INN, '') FROM FIRM WHERE ID = 90");
        row("firms delete", "DELETE FROM FIRM WHERE ID = 90", "SELECT COUNT(*) FROM FIRM WHERE ID = 90");
        row("users insert", "INSERT INTO USERTAB (ID, LOGIN, FIO) VALUES (91, 'Новый', 'Новый')", "SELECT COUNT(*) FROM USERTAB WHERE ID = 91");
        row("users update own flag", "UPDATE USERTAB SET WORK_RPERIOD = 'F' WHERE ID = 50", "SELECT WORK_RPERIOD FROM USERTAB WHERE ID = 50");
        row("users update other", "UPDATE USERTAB SET FIO = 'Стажер Сидоров' WHERE ID = 51", "SELECT FIO FROM USERTAB WHERE ID = 51");
        row("users delete", "DELETE FROM USERTAB WHERE ID = 51", "SELECT COUNT(*) FROM USERTAB WHERE ID = 51");
        row("books rights insert", "INSERT INTO DOSTUPBOOKS (USER_ID, BOOK_ID, BENABLED) VALUES (51, 10, 'T')",
            "SELECT COUNT(*) FROM DOSTUPBOOKS WHERE USER_ID = 51 AND BOOK_ID = 10");
        row("books rights update own", "UPDATE DOSTUPBOOKS SET BENABLED = 'T' WHERE USER_ID = 50",
            "SELECT COUNT(*) FROM DOSTUPBOOKS WHERE USER_ID = 50 AND BENABLED = 'T'");
        row("books rights delete", "DELETE FROM DOSTUPBOOKS WHERE USER_ID = 51 AND BOOK_ID = 1",
            "SELECT COUNT(*) FROM DOSTUPBOOKS WHERE USER_ID = 51 AND BOOK_ID = 1");
        row("reports rights insert", "INSERT INTO DOSTUPREPORTS (USER_ID, REPORT_ID, RENABLED) VALUES (51, 1, 'T')",
            "SELECT COUNT(*) FROM DOSTUPREPORTS WHERE USER_ID = 51 AND REPORT_ID = 1");
        row("reports rights update own", "UPDATE DOSTUPREPORTS SET RENABLED = 'F' WHERE USER_ID = 50",
            "SELECT COUNT(*) FROM DOSTUPREPORTS WHERE USER_ID = 50 AND RENABLED = 'T'");
        row("reports rights delete", "DELETE FROM DOSTUPREPORTS WHERE USER_ID = 51 AND REPORT_ID = 2",
            "SELECT COUNT(*) FROM DOSTUPREPORTS WHERE USER_ID = 51 AND REPORT_ID = 2");
        row("warehouse rights update own", "UPDATE USERDOST SET DOSTUP_ID = 2 WHERE USER_ID = 50 AND SKLAD_ID = 1",
            "SELECT DOSTUP_ID FROM USERDOST WHERE USER_ID = 50 AND SKLAD_ID = 1");
        row("warehouse rights delete", "DELETE FROM USERDOST WHERE USER_ID = 51 AND SKLAD_ID = 1",
            "SELECT COUNT(*) FROM USERDOST WHERE USER_ID = 51 AND SKLAD_ID = 1");
        row("warehouse rights insert above all warehouses", "INSERT INTO USERDOST (USER_ID, SKLAD_ID, DOSTUP_ID) VALUES (50, 3, 2)",
            "SELECT COUNT(*) FROM USERDOST WHERE USER_ID = 50 AND SKLAD_ID = 3");
    }

    void booksAndRightsAreWrittenByTheirHolders()
    {
        QFETCH(QString, sql);
        QFETCH(QString, probe);
        addRowsToChange();
        // A user without a single book (WORK_RPERIOD 'T', like every new user).
        addUser(50, QStringLiteral("Новичок"), QString(), false);
        const QString before = m_db->scalar(probe).toString();

        loginShared(QStringLiteral("Новичок"), QStringLiteral("пароль"));
        // The user without a single book is refused, and the probe must show nothing changed.
        QVERIFY(run(sql).contains(QStringLiteral("Недостаточно прав для этого действия")));
        QCOMPARE(m_db->scalar(probe).toString(), before);

        // The sample administrator holds every book.
        loginShared(QStringLiteral("Администратор"), QStringLiteral("123"));
        QCOMPARE(run(sql), QString());
        // The administrator's run must change the probe, so every statement must affect a row.
        QVERIFY(m_db->scalar(probe).toString() != before);
    }

    void everyColumnOfAUserIsARight()
    {
        addUser(50, QStringLiteral("Новичок"), QString(), false);
        loginShared(QStringLiteral("Новичок"), QStringLiteral("пароль"));
        QSqlQuery columns(m_db->db());
        // Reads every USERTAB column with its domain and field type from the system tables, so a
        // new column is checked without editing this case.
        QVERIFY(columns.exec(QStringLiteral(
            "SELECT TRIM(R.RDB$FIELD_NAME), TRIM(R.RDB$FIELD_SOURCE), F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS R "
            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'USERTAB'")));
        const QString row = QStringLiteral("SELECT * FROM USERTAB WHERE ID = 50");
        const auto rowText = [&] {
            QSqlQuery query(m_db->db());
            query.exec(row);
            QStringList values;
            if (query.next())
                for (int i = 0; i < query.record().count(); ++i)
                    values << query.value(i).toString();
            return values;
        };
        const QStringList before = rowText();
        QVERIFY(!before.isEmpty());
        int checked = 0;
        while (columns.next()) {
            const QString column = columns.value(0).toString();
            // PASSWD always reads "*", as the password cases show, so it has no right to test
            // here.
            if (column == QLatin1String("PASSWD"))
                continue;
            QString changed;
            // A value different from the current one is chosen per column. D_FLAG columns are
            // flipped. Types 7, 8 and 16 are the server's SMALLINT, INTEGER and BIGINT codes and
            // get + 1; types 14 and 37, CHAR and VARCHAR, swap between "x" and "y". Any other type
            // fails the case, so a new column of another type needs a branch here.
            if (columns.value(1).toString() == QLatin1String("D_FLAG"))
                changed = QStringLiteral("IIF(%1 = 'T', 'F', 'T')").arg(column);
            else if (QList<int>{7, 8, 16}.contains(columns.value(2).toInt()))
                changed = QStringLiteral("%1 + 1").arg(column);
            else if (QList<int>{14, 37}.contains(columns.value(2).toInt()))
                changed = QStringLiteral("IIF(%1 = 'x', 'y', 'x')").arg(column);
            else
                QFAIL(qPrintable(QStringLiteral("no other value for USERTAB.%1").arg(column)));
            const QString error = run(QStringLiteral("UPDATE USERTAB SET %1 = %2 WHERE ID = 50").arg(column, changed));
            // Every column must be refused to the user himself, and the column and error are
            // printed on failure.
            QVERIFY2(error.contains(QStringLiteral("Недостаточно прав")), qPrintable(column + QStringLiteral(": ") + error));
            ++checked;
        }
        QVERIFY(checked > 0);
        // Read back through m_db, the whole row must be unchanged.
        QCOMPARE(rowText(), before);
    }

    void ownPasswordNeedsNoBook()
    {
        addUser(50, QStringLiteral("Новичок"), QString(), false);
        loginShared(QStringLiteral("Новичок"), QStringLiteral("пароль"));
        // The change goes through although the user holds no book, and the old password stops
        // working.
        Login::ChangePassword(*m_session, QStringLiteral("свой"));
        QCOMPARE(Login::run(*m_session, sharedLogin(), m_db->path(), QStringLiteral("Новичок"), QStringLiteral("пароль")).outcome,
                 Login::Outcome::WrongPassword);
        loginShared(QStringLiteral("Новичок"), QStringLiteral("свой"));
        // Whatever a client writes into the password column, it only shows that one is set.
        QCOMPARE(run(QStringLiteral("UPDATE USERTAB SET PASSWD = 'x' WHERE ID = 50")), QString());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT PASSWD FROM USERTAB WHERE ID = 50")).toString(), QStringLiteral("*"));
    }

    void storekeeperCreatesAndDeletesWarehouses()
    {
        // The storage places book alone.
        addUser(50, QStringLiteral("Кладовщик"), QStringLiteral("4"), false);
        loginShared(QStringLiteral("Кладовщик"), QStringLiteral("пароль"));
        // Book 4 alone lets the user create a warehouse.
        QCOMPARE(run(QStringLiteral("INSERT INTO SLOCAT (ID, LID, NAME, PARENT_ID, SKLADFLAG) VALUES (20, 1, 'Склад у вокзала', 0, 'T')")),
                 QString());
        // Every user gets on it his level on "all warehouses": the administrator full access.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM USERDOST WHERE SKLAD_ID = 20")).toInt(),
                 m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM USERTAB")).toInt());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT DOSTUP_ID FROM USERDOST WHERE SKLAD_ID = 20 AND USER_ID = 1")).toInt(), 2);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT DOSTUP_ID FROM USERDOST WHERE SKLAD_ID = 20 AND USER_ID = 50")).toInt(), 0);
        // But he gives nobody, himself included, more on it.
        QVERIFY(run(QStringLiteral("UPDATE USERDOST SET DOSTUP_ID = 2 WHERE SKLAD_ID = 20 AND USER_ID = 50"))
                    .contains(QStringLiteral("Недостаточно прав")));
        // Deleting the warehouse also removes its USERDOST rows.
        QCOMPARE(run(QStringLiteral("DELETE FROM SLOCAT WHERE ID = 20")), QString());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM USERDOST WHERE SKLAD_ID = 20")).toInt(), 0);
    }

    void clearingTheDatabase()
    {
        // Database service work without a single book clears the books but the users.
        addUser(50, QStringLiteral("Сервис"), QString(), true);
        m_db->exec(QStringLiteral("INSERT INTO EDIZM (ID, NAME) VALUES (90, 'спец')"));
        loginShared(QStringLiteral("Сервис"), QStringLiteral("пароль"));
        QCOMPARE(run(QStringLiteral("DELETE FROM EDIZM WHERE ID = 90")), QString());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM EDIZM WHERE ID = 90")).toInt(), 0);
        // The clearing without users succeeds for a user with WORK_DB and no books.
        QCOMPARE(runTogether(clearingStatements(false)), QString());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM EDIZM")).toInt(), 0);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM SOTRUD WHERE SLUG <> 'T'")).toInt(), 0);
        // The recreated warehouse 1 gets a row for each of the three users: the sample's two and
        // user 50.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM USERDOST WHERE SKLAD_ID = 1")).toInt(), 3);
        QVERIFY(run(QStringLiteral("DELETE FROM USERTAB")).contains(QStringLiteral("Недостаточно прав")));

        // A holder of the users book clears them as well: he deletes everybody, himself
        // included, creates the administrator and sets his password.
        addUser(60, QStringLiteral("Заместитель"), QStringLiteral("10"), true);
        loginShared(QStringLiteral("Заместитель"), QStringLiteral("пароль"));
        // The full clearing and the new administrator's password run in one transaction, so the
        // password is set before the commit.
        QCOMPARE(runTogether(clearingStatements(true)
                             << QStringLiteral("EXECUTE PROCEDURE P_SET_PASSWORD(1, '%1')").arg(PasswordHash::make(QStringLiteral("321")))),
                 QString());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT LIST(ID) FROM USERTAB")).toString(), QStringLiteral("1"));
        // The recreated administrator has every book in MTBOOK enabled and at least level 2 on
        // every warehouse.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DOSTUPBOOKS WHERE USER_ID = 1 AND BENABLED = 'T'")).toInt(),
                 m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM MTBOOK")).toInt());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT MIN(DOSTUP_ID) FROM USERDOST WHERE USER_ID = 1")).toInt(), 2);
        // Deleted, he holds the book no longer.
        QVERIFY(run(QStringLiteral("UPDATE DOSTUPBOOKS SET BENABLED = 'F' WHERE USER_ID = 1")).contains(QStringLiteral("Недостаточно прав")));
        loginShared(QStringLiteral("Администратор"), QStringLiteral("321"));
    }
};

QTEST_MAIN(TestRights)
#include "tst_rights.moc"
