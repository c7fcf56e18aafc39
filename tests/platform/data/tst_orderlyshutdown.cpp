// A program told to stop (SIGTERM) or ending through exit() while it holds a
// connection with unfinished work ends within seconds, and the database
// keeps only what was committed. The program is this test's own executable
// started again as a child ("--child PATH MODE").

#include "TestDatabase.h"
#include "platform/data/FirebirdConnection.h"
#include "platform/data/OrderlyShutdown.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

// The child: one committed row, one row left uncommitted, then it waits for
// its end ("signal": a SIGTERM from the test; "exit": exit() from the event
// loop, as Qt does when the display goes away).
int runChild(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    OrderlyShutdown::install();
    ConnectionParams params;
    params.database = QString::fromLocal8Bit(argv[2]);
    const QByteArray mode = argv[3];
    QSqlDatabase db = FirebirdConnection::open(params, QStringLiteral("child"));
    QSqlQuery query(db);
    db.transaction();
    if (!query.exec(QStringLiteral("INSERT INTO CHATMES (ID, AUTHOR, BODY) VALUES (0, 'test', 'сохранено')")))
        return 3;
    db.commit();
    db.transaction();
    if (!query.exec(QStringLiteral("INSERT INTO CHATMES (ID, AUTHOR, BODY) VALUES (0, 'test', 'не сохранено')")))
        return 3;
    std::printf("ready\n");
    std::fflush(stdout);
    if (mode == "exit")
        QTimer::singleShot(100, []() { std::exit(1); });
    return app.exec();
}

} // namespace

class TestOrderlyShutdown : public QObject
{
    Q_OBJECT

private slots:
    void endsPromptlyKeepingOnlyCommittedWork_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("SIGTERM") << QStringLiteral("signal") << 128 + SIGTERM;
        QTest::newRow("exit() without a display") << QStringLiteral("exit") << 1;
    }
    void endsPromptlyKeepingOnlyCommittedWork()
    {
        QFETCH(QString, mode);
        QFETCH(int, exitCode);
        auto database = std::make_unique<TestDatabase>(TestDatabase::Template::Empty);
        const QString path = database->path();
        // The child must be the only one attached while it ends.
        FirebirdConnection::close(FirebirdConnection::defaultName());

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), path, mode});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(60000));
        QCOMPARE(child.readLine().trimmed(), QByteArray("ready"));
        if (mode == QLatin1String("signal"))
            ::kill(pid_t(child.processId()), SIGTERM);
        // The watchdog ends a hanging shutdown after ten seconds; allow for a busy machine.
        QVERIFY2(child.waitForFinished(60000), "the program did not end");
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), exitCode);

        ConnectionParams params;
        params.database = path;
        QSqlDatabase db = FirebirdConnection::open(params, QStringLiteral("after"));
        QSqlQuery rows(db);
        QVERIFY(rows.exec(QStringLiteral("SELECT BODY FROM CHATMES WHERE AUTHOR='test'")));
        QStringList bodies;
        while (rows.next())
            bodies << rows.value(0).toString();
        QCOMPARE(bodies, QStringList{QStringLiteral("сохранено")});
        rows = QSqlQuery();
        db = QSqlDatabase();
        FirebirdConnection::close(QStringLiteral("after"));
    }
};

int main(int argc, char **argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--child")
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestOrderlyShutdown test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_orderlyshutdown.moc"
