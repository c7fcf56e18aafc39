#include "TestDatabase.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FirebirdConnection.h"
#include "platform/data/StoredProc.h"

#include <QTest>

// The network kinds: a database reached through the Firebird server on this
// machine. tools/run-tests.sh starts the server and says where its database is.
class TestServer : public QObject
{
    Q_OBJECT

private slots:
    void connectsThroughTheServer()
    {
        const std::optional<ConnectionParams> server = TestDatabase::serverParams();
        if (!server)
            return;
        ConnectionParams params = *server;

        {
            // Nothing may hold the connection when it is closed.
            const QSqlDatabase db = FirebirdConnection::open(params, QStringLiteral("server"));
            StoredProc version(QStringLiteral("P_VERSION"), db);
            version.execute();
            QCOMPARE(version.output("VER_NAME").toString(), QStringLiteral("1.9.22"));
        }
        FirebirdConnection::close(QStringLiteral("server"));

        // A wrong password is refused with the server's reason, and no connection stays behind.
        params.password += QStringLiteral("-wrong");
        try {
            FirebirdConnection::open(params, QStringLiteral("server"));
            QFAIL("a wrong password was let in");
        } catch (const DatabaseError &error) {
            QVERIFY(!error.message().isEmpty());
        }
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("server")));
    }
};

QTEST_GUILESS_MAIN(TestServer)
#include "tst_server.moc"
