// The kalreport command against the Firebird server on this machine, which
// tools/run-tests.sh starts with a copy of the sample database: the password
// may come from the environment instead of the command line.

#include "ReportTestSupport.h"
#include "TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestKalreportServer : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // kalreport with the environment's password (or none) and extra arguments.
    static int kalreport(const QStringList &arguments, const QString &environmentPassword, QString *errors)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("KALREPORT_PASSWORD"));
        if (!environmentPassword.isNull())
            environment.insert(QStringLiteral("KALREPORT_PASSWORD"), environmentPassword);
        process.setProcessEnvironment(environment);
        process.start(qEnvironmentVariable("KALMIRA_RUNTIME_DIR") + QStringLiteral("/kalreport"), arguments);
        if (!process.waitForFinished(120000))
            return -1;
        *errors = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }

private slots:
    void passwordFromTheEnvironment()
    {
        const std::optional<ConnectionParams> server = TestDatabase::serverParams();
        if (!server)
            return;
        const QString out = m_dir.filePath(QStringLiteral("server.csv"));
        const QStringList arguments{ReportTestSupport::resourceTemplate(QStringLiteral("RepJournalDocs.fr3")),
                                    QStringLiteral("--server"), server->host,
                                    QStringLiteral("--database"), server->database,
                                    QStringLiteral("--sql"), QStringLiteral("SELECT NUMBERDOC, COMMENT FROM DOCS ORDER BY ID"),
                                    QStringLiteral("--out"), out,
                                    // the template's variables
                                    QStringLiteral("--var"), QStringLiteral("NameOrg=ООО"),
                                    QStringLiteral("--var"), QStringLiteral("Date_1=01.01.2024"),
                                    QStringLiteral("--var"), QStringLiteral("Date_2=31.12.2024"),
                                    QStringLiteral("--var"), QStringLiteral("SKLAD_NAME=Все склады"),
                                    QStringLiteral("--var"), QStringLiteral("Dened=руб.")};
        QString errors;
        QCOMPARE(kalreport(arguments, server->password, &errors), 0);
        QVERIFY2(QFile::exists(out), qPrintable(errors));
        QFile::remove(out);

        // A wrong password from the environment does not log in.
        QCOMPARE(kalreport(arguments, server->password + QStringLiteral("x"), &errors), 1);
        QVERIFY(!QFile::exists(out));
        // --password wins over the environment.
        QCOMPARE(kalreport(arguments + QStringList{QStringLiteral("--password"), server->password},
                           server->password + QStringLiteral("x"), &errors),
                 0);
        QVERIFY(QFile::exists(out));
    }
};

QTEST_MAIN(TestKalreportServer)
#include "tst_kalreportserver.moc"
