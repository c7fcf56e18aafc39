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
#include <QTest>

// What the database refuses by itself, whatever a client sends: the clients
// share one server login with role ROLE_OPERATOR, which here is an ordinary
// login (not SYSDBA) holding that role, as on a server.
class TestRights : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Session> m_session; // the programs' session on the shared login
    const QString m_shared = QStringLiteral("shared");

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
        const Login::Result result = Login::run(*m_session, sharedLogin(), m_db->path(), user, password);
        QCOMPARE(result.message, QString());
        QCOMPARE(result.outcome, Login::Outcome::Connected);
    }

    // Runs a statement on the shared connection: empty when it went through,
    // else the server's refusal.
    QString run(const QString &sql)
    {
        QSqlQuery query(FirebirdConnection::database(m_shared));
        if (query.exec(sql))
            return QString();
        const QString error = query.lastError().databaseText();
        return error.isEmpty() ? query.lastError().text() : error;
    }

    static QString insertDoc(int kind, int number)
    {
        return QStringLiteral("INSERT INTO DOCS (KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SKLAD_ID, CREATOR_ID) "
                              "SELECT %1, ID, DATE_1, %2, 2, 1 FROM RPERIOD WHERE ID = 1")
            .arg(kind)
            .arg(number);
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample, QStringLiteral("fixture"));
        m_session = std::make_unique<Session>(1, m_shared);
        m_db->exec(QStringLiteral("GRANT ROLE_OPERATOR TO KALMIRA_WS"));
    }
    void cleanup()
    {
        FirebirdConnection::close(m_shared);
        m_session.reset();
        m_db.reset();
    }

    void passwordHashesAreNotReadable()
    {
        connectShared();
        QVERIFY(run(QStringLiteral("SELECT PASSWD FROM USERSECRET")).contains(QStringLiteral("no permission")));
        // The users table only says that a password is set, whatever is written into it.
        QSqlQuery query(FirebirdConnection::database(m_shared));
        QVERIFY(query.exec(QStringLiteral("SELECT PASSWD FROM USERTAB ORDER BY ID")));
        QStringList shown;
        while (query.next())
            shown << query.value(0).toString();
        QCOMPARE(shown, (QStringList{QStringLiteral("*"), QStringLiteral("*")}));
        QCOMPARE(run(QStringLiteral("UPDATE USERTAB SET PASSWD = 'pbkdf2-sha256$1$00$00' WHERE ID = 2")), QString());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT PASSWD FROM USERTAB WHERE ID = 2")).toString(), QStringLiteral("*"));
        // The login is checked by the database all the same.
        loginShared(QStringLiteral("Продавец"), QStringLiteral("1"));
    }

    void aUserCannotBeClaimedWithoutHisPassword()
    {
        connectShared();
        QVERIFY(run(QStringLiteral("INSERT INTO LOGINSESSION (USER_ID) VALUES (1)")).contains(QStringLiteral("no permission")));
        QCOMPARE(run(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'USER_ID', '1') FROM RDB$DATABASE")), QString());
        QVERIFY(run(insertDoc(1, 901)).contains(QStringLiteral("Пользователь программы не вошел в базу данных")));
        // A wrong password leaves the attachment without a user as well.
        QCOMPARE(Login::run(*m_session, sharedLogin(), m_db->path(), QStringLiteral("Администратор"), QStringLiteral("1")).outcome,
                 Login::Outcome::WrongPassword);
        connectShared();
        StoredProc login(QStringLiteral("P_LOGIN"), FirebirdConnection::database(m_shared));
        login.setParam(QStringLiteral("LOGIN"), QStringLiteral("Администратор"));
        login.setParam(QStringLiteral("HASH"), QStringLiteral("*"));
        login.execute();
        QCOMPARE(login.output(QStringLiteral("RESULT")).toInt(), 2);
        QVERIFY(run(insertDoc(1, 902)).contains(QStringLiteral("не вошел")));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE NUMBERDOC IN (901, 902)")).toInt(), 0);
    }

    void documentKindsFollowTheUsersRights()
    {
        // The cashier may create sales, returns and cash receipts (9, 10, 11) only.
        loginShared(QStringLiteral("Продавец"), QStringLiteral("1"));
        QVERIFY(run(insertDoc(1, 911)).contains(QStringLiteral("Пользователю не разрешено создавать документы этого вида")));
        QCOMPARE(run(insertDoc(9, 912)), QString());
        // The creator is the logged-in user, whatever the client wrote.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT CREATOR_ID FROM DOCS WHERE NUMBERDOC = 912")).toInt(), 2);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE NUMBERDOC = 911")).toInt(), 0);

        // Rights taken away take effect in the database at once.
        m_db->exec(QStringLiteral("UPDATE USERDOCDOST SET INSRT_ENABLED = 'F' WHERE USER_ID = 2 AND KINDDOC_ID = 9"));
        QVERIFY(run(insertDoc(9, 913)).contains(QStringLiteral("не разрешено")));
        // And the user cannot give them back to himself.
        QVERIFY(run(QStringLiteral("UPDATE USERDOCDOST SET INSRT_ENABLED = 'T' WHERE USER_ID = 2"))
                    .contains(QStringLiteral("Недостаточно прав")));
        QVERIFY(run(QStringLiteral("DELETE FROM USERDOCDOST WHERE USER_ID = 2 AND KINDDOC_ID = 1"))
                    .contains(QStringLiteral("Недостаточно прав")));

        // The administrator has the users book: he creates any kind and changes rights.
        loginShared(QStringLiteral("Администратор"), QStringLiteral("123"));
        QCOMPARE(run(insertDoc(1, 914)), QString());
        QCOMPARE(run(QStringLiteral("UPDATE USERDOCDOST SET INSRT_ENABLED = 'T' WHERE USER_ID = 2 AND KINDDOC_ID = 9")), QString());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT CREATOR_ID FROM DOCS WHERE NUMBERDOC = 914")).toInt(), 1);
    }

    void closedPeriodIsNotWritten()
    {
        loginShared(QStringLiteral("Администратор"), QStringLiteral("123"));
        const int lines = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM MOVES M JOIN DOCS D ON D.ID = M.DOC_ID WHERE D.RPERIOD_ID = 1")).toInt();
        QVERIFY(lines > 0);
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
        QCOMPARE(run(QStringLiteral("DELETE FROM RPERIOD WHERE ID = 1")), QString());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE RPERIOD_ID = 1")).toInt(), 0);
    }

    void periodsAreClosedByUsersWhoWorkWithThem()
    {
        // The cashier does not work with periods (WORK_RPERIOD 'F').
        loginShared(QStringLiteral("Продавец"), QStringLiteral("1"));
        QVERIFY(run(QStringLiteral("UPDATE RPERIOD SET ACT = '#' WHERE ID = 1")).contains(QStringLiteral("Недостаточно прав")));
        QVERIFY(run(QStringLiteral("DELETE FROM RPERIOD WHERE ID = 1")).contains(QStringLiteral("Недостаточно прав")));
        // Saving a document counts it in its period: that is no change of the period.
        QCOMPARE(run(insertDoc(9, 931)), QString());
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
            QVERIFY_THROWS_EXCEPTION(DatabaseError, other.execute());
            // Only a hash is stored.
            StoredProc plain(QStringLiteral("P_SET_PASSWORD"), FirebirdConnection::database(m_shared));
            plain.setParam(QStringLiteral("USER_ID"), 2);
            plain.setParam(QStringLiteral("HASH"), QStringLiteral("секрет"));
            QVERIFY_THROWS_EXCEPTION(DatabaseError, plain.execute());
        }
        // His own: the old password stops working, the new one logs in.
        Login::ChangePassword(*m_session, QStringLiteral("новый пароль"));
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
            reset.execute();
        }
        const Login::Result result = Login::run(*m_session, sharedLogin(), m_db->path(), QStringLiteral("Продавец"), QStringLiteral("2"));
        QCOMPARE(result.outcome, Login::Outcome::Connected);
        QVERIFY(result.mustChangePassword);
        Login::ChangePassword(*m_session, QStringLiteral("3"));
        QVERIFY(!Login::run(*m_session, sharedLogin(), m_db->path(), QStringLiteral("Продавец"), QStringLiteral("3")).mustChangePassword);
    }
};

QTEST_MAIN(TestRights)
#include "tst_rights.moc"
