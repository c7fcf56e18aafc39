/*
 * Logs in through a Firebird server described by TestDatabase::serverParams, and does nothing when
 * no server is given. A wrong user password must give WrongPassword; the right one must connect
 * and fill the session's user and access data. Datasets are then opened and a warehouse chosen.
 * After the connection is closed, a wrong server password must give ConnectFailed with a message
 * naming the database.
 */
#include "TestDatabase.h"
#include "common/WorkState.h"
#include "shell/Login.h"
#include "shell/TDM.h"
#include "shell/WorkChoice.h"
#include "shell/Session.h"

#include <QTest>

// A login of the network kind: through the Firebird server on this machine,
// which tools/run-tests.sh starts with a copy of the sample database.
class TestServerLogin : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Session> m_session;

private slots:
    void init() { m_session = std::make_unique<Session>(); }
    void cleanup() { m_session.reset(); }
    void logsInThroughTheServer()
    {
        const std::optional<ConnectionParams> server = TestDatabase::serverParams();
        // Without server parameters the test returns with no checks, so it passes.
        if (!server)
            return;
        ConnectionParams params = *server;
        // Built as "host:database", the same form the options dialog stores for the LAN kind.
        const QString databaseText = params.host + QLatin1Char(':') + params.database;

        Login::Result wrong = Login::run(*m_session, params, databaseText, QStringLiteral("Администратор"), QStringLiteral("321"));
        QCOMPARE(wrong.outcome, Login::Outcome::WrongPassword);

        Login::Result result = Login::run(*m_session, params, databaseText, QStringLiteral("Администратор"), QStringLiteral("123"));
        QCOMPARE(result.outcome, Login::Outcome::Connected);
        QCOMPARE(m_session->TGL.UserLogin, QStringLiteral("Администратор"));
        QCOMPARE(m_session->TDOSTUP.KindsAny.size(), 31);

        TDM &dm = m_session->DM();
        dm.openAll();
        QVERIFY(dm.cdsTovarLU.rowCount() > 0);
        // An empty result means the warehouse was chosen without error.
        QVERIFY(WorkChoice::ChooseSklad(*m_session, 1, QStringLiteral("Основной склад")).isEmpty());
        QCOMPARE(m_session->TDOSTUP.DostupId, 2);
        dm.closeAll();
        // Closing it lets the next login open a new connection with the changed parameters.
        FirebirdConnection::close();

        // Only the server's password changes, so the failure comes from the connection and not
        // from the user's password.
        params.password += QStringLiteral("x");
        result = Login::run(*m_session, params, databaseText, QStringLiteral("Администратор"), QStringLiteral("123"));
        QCOMPARE(result.outcome, Login::Outcome::ConnectFailed);
        QVERIFY(result.message.startsWith(QStringLiteral("При подключении к базе данных ") + databaseText));
    }
};

QTEST_GUILESS_MAIN(TestServerLogin)
#include "tst_serverlogin.moc"
