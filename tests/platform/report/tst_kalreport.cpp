// The kalreport command: a template over a query of a fresh database or over
// a CSV file, to CSV and PDF; bad templates and missing fields.

#include "ReportTestSupport.h"
#include "TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Journal of documents with the kind, storage place and counterparty names joined in; the
// counterparty is POKUP_ID when it is positive and POSTAV_ID otherwise. :MINKIND is a named
// parameter the tests bind with --param. The ORDER BY ends with D.ID, so documents with the same
// date and number still come in a fixed order for the golden file.
const QString kJournalSql = QStringLiteral(
    "SELECT D.DATEDOC, D.NUMBERDOC, K.NAME AS KINDDOC_NAME, S.NAME AS SKLAD_NAME, C.NAME AS CAGENT_NAME, "
    "D.SUMMA, D.COMMENT FROM DOCS D JOIN KINDDOC K ON K.ID = D.KINDDOC_ID "
    "LEFT JOIN SLOCAT S ON S.ID = D.SKLAD_ID "
    "LEFT JOIN CAGENT C ON C.ID = IIF(D.POKUP_ID > 0, D.POKUP_ID, D.POSTAV_ID) "
    "WHERE D.KINDDOC_ID > :MINKIND ORDER BY D.DATEDOC, D.NUMBERDOC, D.ID");

// Outcome of one kalreport run: exitCode stays -1 when the process does not finish in time and is
// -2 when it does not exit normally; errors holds the captured stderr.
struct Run
{
    int exitCode = -1;
    QString errors;
};

} // namespace

class TestKalreport : public QObject
{
    Q_OBJECT

private:
    // One temporary directory shared by every test function and data row, removed when the test
    // object is destroyed; a file left by one run is still there for the next.
    QTemporaryDir m_dir;

    // Template variables, each given as NAME=VALUE after its own --var; journalFromDatabase looks
    // for the dates and the organisation name in the PDF text.
    static QStringList journalVars()
    {
        return {QStringLiteral("--var"), QStringLiteral("NameOrg=ООО 'Ландыш' [и] \"Ко\""),
                QStringLiteral("--var"), QStringLiteral("Date_1=01.01.2024"),
                QStringLiteral("--var"), QStringLiteral("Date_2=31.12.2024"),
                QStringLiteral("--var"), QStringLiteral("SKLAD_NAME=Все склады"),
                QStringLiteral("--var"), QStringLiteral("Dened=руб.")};
    }

    // Runs kalreport as a user would: no display, no platform chosen.
    static Run kalreport(const QStringList &arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM, kalreport has to produce its PDF
        // with no windowing system chosen for it.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(environment);
        // The binary is taken from the directory in KALMIRA_RUNTIME_DIR.
        process.start(qEnvironmentVariable("KALMIRA_RUNTIME_DIR") + QStringLiteral("/kalreport"), arguments);
        Run run;
        // On timeout the default Run is returned, with exit code -1 and no stderr.
        if (!process.waitForFinished(120000))
            return run;
        // A crash maps to -2, so it can never pass for the exit codes 0, 1 and 2 the tests expect.
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        run.errors = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        // A missing file reads as an empty array, so it fails the comparison that follows.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void journalFromDatabase()
    {
        QString databasePath;
        TestDatabase db(TestDatabase::Template::Sample, QStringLiteral("kalreport_test"));
        databasePath = db.path();
        // The sample documents are dated from today: fixed dates keep the golden file true.
        db.exec(QStringLiteral("UPDATE DOCS SET DATEDOC = DATEADD(ID DAY TO DATE '2024-03-01')"));
        // One document with a comment that needs quoting in CSV.
        db.exec(QStringLiteral("UPDATE DOCS SET COMMENT = 'срочно; \"по звонку\"' WHERE ID = (SELECT MIN(ID) FROM DOCS)"));
        // This process keeps its attachment: kalreport opens the same local file
        // beside it, as it does beside kalmanager or kalseller.
        const QString csv = m_dir.filePath(QStringLiteral("journal.csv"));
        const QString pdf = m_dir.filePath(QStringLiteral("journal.pdf"));
        const QStringList common = QStringList{ReportTestSupport::resourceTemplate(QStringLiteral("RepJournalDocs.fr3")),
                                               QStringLiteral("--database"), databasePath,
                                               QStringLiteral("--sql"), kJournalSql,
                                               QStringLiteral("--param"), QStringLiteral("MINKIND=0")} + journalVars();
        // The two runs differ only in the --out name, .csv then .pdf.
        Run run = kalreport(common + QStringList{QStringLiteral("--out"), csv});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        // A clean run prints none of the warnings that begin with this word;
        // missingFieldIsReportedButRendered shows one.
        QVERIFY2(!run.errors.contains(QStringLiteral("Предупреждение")), qPrintable(run.errors));
        QVERIFY(ReportTestSupport::matchesGolden(readAll(csv), QStringLiteral("journal-db.csv")));
        run = kalreport(common + QStringList{QStringLiteral("--out"), pdf});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        // The sample journal fits on one page, which the footer checked below also states.
        QCOMPARE(ReportTestSupport::pdfPageCount(pdf), 1);
        const QString text = ReportTestSupport::pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Журнал документов")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("за период с 01.01.2024 по 31.12.2024")));
        // The organisation name is printed as given, quotes and brackets included.
        QVERIFY(text.contains(QStringLiteral("ООО 'Ландыш' [и] \"Ко\"")));
        QVERIFY(text.contains(QStringLiteral("Страница 1 из 1")));
        // A faulty statement is reported and writes nothing.
        run = kalreport(QStringList{ReportTestSupport::resourceTemplate(QStringLiteral("RepJournalDocs.fr3")),
                                    QStringLiteral("--database"), databasePath, QStringLiteral("--sql"),
                                    QStringLiteral("SELECT * FROM NO_SUCH_TABLE"),
                                    QStringLiteral("--out"), m_dir.filePath(QStringLiteral("bad.csv"))} + journalVars());
        // Exit code 1 marks a failure while running, unlike the 2 expected for input refused up
        // front in the tests below; the message names the missing table.
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.errors.contains(QStringLiteral("NO_SUCH_TABLE")));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("bad.csv"))));
    }

    // Nothing but a SELECT runs, and the database stays as it was.
    void onlySelectsRun_data()
    {
        // Each statement would write, change the schema or a generator, or lock rows, and every
        // one must be refused before any output file is created.
        QTest::addColumn<QString>("sql");
        QTest::newRow("update") << "UPDATE DOCS SET COMMENT = 'x'";
        QTest::newRow("update returning") << "UPDATE DOCS SET COMMENT = 'x' WHERE ID = 1 RETURNING ID AS NUMBERDOC";
        QTest::newRow("delete") << "DELETE FROM DOCS";
        QTest::newRow("insert") << "INSERT INTO EDIZM (ID, NAME) VALUES (99, 'x')";
        QTest::newRow("procedure") << "EXECUTE PROCEDURE GET_DOCS_ID";
        QTest::newRow("block") << "EXECUTE BLOCK RETURNS (NUMBERDOC INTEGER) AS BEGIN UPDATE DOCS SET COMMENT = 'x'; NUMBERDOC = 1; SUSPEND; END";
        QTest::newRow("generator") << "SET GENERATOR GEN_DOCS_ID TO 1000";
        QTest::newRow("ddl") << "DROP TABLE POKUP";
        QTest::newRow("select for update") << "SELECT NUMBERDOC FROM DOCS FOR UPDATE";
    }
    void onlySelectsRun()
    {
        QFETCH(QString, sql);
        TestDatabase db(TestDatabase::Template::Sample, QStringLiteral("kalreport_test"));
        // A snapshot of every DOCS row as ID:COMMENT joined with '|', so any UPDATE or DELETE
        // shows up as a different string afterwards.
        const QString before = db.scalar(QStringLiteral("SELECT LIST(ID || ':' || COALESCE(COMMENT, ''), '|') FROM DOCS")).toString();
        const QString out = m_dir.filePath(QStringLiteral("refused.csv"));
        const Run run = kalreport(QStringList{ReportTestSupport::resourceTemplate(QStringLiteral("RepJournalDocs.fr3")),
                                              QStringLiteral("--database"), db.path(), QStringLiteral("--sql"), sql,
                                              QStringLiteral("--out"), out} + journalVars());
        // Exit code 2 and the SELECT-only message mean the statement was refused, not that the
        // database failed.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errors.contains(QStringLiteral("Выполняются только запросы SELECT")), qPrintable(run.errors));
        QVERIFY(!QFile::exists(out));
        QCOMPARE(db.scalar(QStringLiteral("SELECT LIST(ID || ':' || COALESCE(COMMENT, ''), '|') FROM DOCS")).toString(), before);
        // The inserted EDIZM row, the dropped POKUP table and the generator value of 1000 are each
        // checked directly.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM EDIZM WHERE ID = 99")).toInt(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'POKUP'")).toInt(), 1);
        QVERIFY(db.scalar(QStringLiteral("SELECT GEN_ID(GEN_DOCS_ID, 0) FROM RDB$DATABASE")).toInt() < 1000);
    }

    // A SELECT runs in a read-only transaction: a procedure that would write is refused.
    void selectsCannotWrite()
    {
        // A selectable procedure passes as a SELECT while its body updates UCHINFO.
        TestDatabase db(TestDatabase::Template::Sample, QStringLiteral("kalreport_test"));
        db.exec(QStringLiteral("CREATE PROCEDURE P_RENAME RETURNS (NUMBERDOC INTEGER) AS BEGIN "
                               "UPDATE UCHINFO SET NAMEORG = 'Переименовано'; NUMBERDOC = 1; SUSPEND; END"));
        const QString name = db.scalar(QStringLiteral("SELECT COALESCE(NAMEORG, '') FROM UCHINFO")).toString();
        const QString out = m_dir.filePath(QStringLiteral("written.csv"));
        const Run run = kalreport(QStringList{ReportTestSupport::resourceTemplate(QStringLiteral("RepJournalDocs.fr3")),
                                              QStringLiteral("--database"), db.path(), QStringLiteral("--sql"),
                                              QStringLiteral("SELECT NUMBERDOC FROM P_RENAME"),
                                              QStringLiteral("--out"), out} + journalVars());
        // This time the database itself refuses, giving exit code 1 and its read-only transaction
        // error, while NAMEORG stays unchanged.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(QStringLiteral("read-only transaction")), qPrintable(run.errors));
        QVERIFY(!QFile::exists(out));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COALESCE(NAMEORG, '') FROM UCHINFO")).toString(), name);
    }

    void parameterWithoutValueIsRefused()
    {
        TestDatabase db(TestDatabase::Template::Sample, QStringLiteral("kalreport_test"));
        const QString out = m_dir.filePath(QStringLiteral("unbound.csv"));
        const QStringList common{ReportTestSupport::resourceTemplate(QStringLiteral("RepJournalDocs.fr3")),
                                 QStringLiteral("--sql"), kJournalSql, QStringLiteral("--out"), out};
        // No --param is given for :MINKIND, so the run is refused with exit code 2 and a message
        // that names the parameter and the way to set it.
        Run run = kalreport(common + QStringList{QStringLiteral("--database"), db.path()} + journalVars());
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errors.contains(QStringLiteral("У параметра запроса :MINKIND нет значения: задайте его так: --param MINKIND=ЗНАЧЕНИЕ.")),
                 qPrintable(run.errors));
        QVERIFY(!QFile::exists(out));
        // Refused before the database is looked at: a missing file is not what is reported.
        run = kalreport(common + QStringList{QStringLiteral("--database"), db.path() + QStringLiteral(".missing")} + journalVars());
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.errors.contains(QStringLiteral(":MINKIND")));
        // A mark without a name cannot be given a value either.
        run = kalreport(QStringList{ReportTestSupport::resourceTemplate(QStringLiteral("RepJournalDocs.fr3")),
                                    QStringLiteral("--database"), db.path(), QStringLiteral("--sql"),
                                    QStringLiteral("SELECT NUMBERDOC FROM DOCS WHERE ID > ?"), QStringLiteral("--out"), out}
                        + journalVars());
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errors.contains(QStringLiteral("без имени")), qPrintable(run.errors));
        // Given its value, the same statement runs.
        run = kalreport(common + QStringList{QStringLiteral("--database"), db.path(), QStringLiteral("--param"),
                                             QStringLiteral("minkind=0")} + journalVars());
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QVERIFY(QFile::exists(out));
    }

    void journalFromCsv()
    {
        // The same template fed from a CSV file in the test data directory, checked against its
        // own golden file.
        const QString out = m_dir.filePath(QStringLiteral("from-csv.csv"));
        const Run run = kalreport(QStringList{ReportTestSupport::resourceTemplate(QStringLiteral("RepJournalDocs.fr3")),
                                              QStringLiteral("--csv"), ReportTestSupport::dataFile(QStringLiteral("docs.csv")),
                                              QStringLiteral("--out"), out} + journalVars());
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QVERIFY(ReportTestSupport::matchesGolden(readAll(out), QStringLiteral("journal-csv.csv")));
    }

    void badTemplatesAreNamedAndNothingIsOverwritten_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        // Empty content means no file is written, which gives the missing case; the other rows are
        // an unfinished template and XML with a different root element.
        QTest::newRow("missing") << QByteArray() << QStringLiteral("не найден");
        QTest::newRow("damaged") << QByteArray("<KalmiraReport version=\"1\"><Page name=\"P\">") << QStringLiteral("поврежден");
        QTest::newRow("foreign") << QByteArray("<?xml version=\"1.0\"?><TfrxReport/>") << QStringLiteral("не является шаблоном");
    }

    void badTemplatesAreNamedAndNothingIsOverwritten()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        const QString templatePath = m_dir.filePath(QStringLiteral("RepBroken.fr3"));
        // The file may remain from an earlier data row, since m_dir is shared.
        QFile::remove(templatePath);
        if (!content.isEmpty()) {
            QFile file(templatePath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // An older output at the target path must survive a failed run untouched.
        const QString out = m_dir.filePath(QStringLiteral("kept.pdf"));
        {
            QFile file(out);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("earlier report");
        }
        const Run run = kalreport({templatePath, QStringLiteral("--csv"), ReportTestSupport::dataFile(QStringLiteral("docs.csv")),
                                   QStringLiteral("--out"), out});
        QCOMPARE(run.exitCode, 1);
        // The error must name both the template path and the reason.
        QVERIFY2(run.errors.contains(templatePath) && run.errors.contains(expected), qPrintable(run.errors));
        QCOMPARE(readAll(out), QByteArray("earlier report"));
        // The bad template itself is left byte for byte as written.
        if (!content.isEmpty())
            QCOMPARE(readAll(templatePath), content);
    }

    void missingFieldIsReportedButRendered()
    {
        const QString out = m_dir.filePath(QStringLiteral("missing-field.csv"));
        const QString csv = m_dir.filePath(QStringLiteral("nocomment.csv"));
        {
            QFile file(csv);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Semicolon-separated, with a header row and no COMMENT column, which the template's
            // MemoComment object reads.
            file.write("DATEDOC;NUMBERDOC;KINDDOC_NAME;SKLAD_NAME;CAGENT_NAME;SUMMA\n05.04.2024;7;Приход;Склад;Поставщик;10.00\n");
        }
        const Run run = kalreport(QStringList{ReportTestSupport::resourceTemplate(QStringLiteral("RepJournalDocs.fr3")),
                                              QStringLiteral("--csv"), csv, QStringLiteral("--out"), out} + journalVars());
        // A missing field is a warning, not an error: the exit code is 0 and the report is still
        // produced.
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errors.contains(QStringLiteral("Предупреждение: Объект «MemoComment»: в наборе данных «MasterDS» нет поля «COMMENT».")),
                 qPrintable(run.errors));
        // The cell gets a placeholder naming MasterDS and COMMENT; since the placeholder contains
        // quotes, the CSV output wraps it in quotes and doubles each inner one, so "COMMENT"
        // becomes ""COMMENT"".
        QVERIFY(readAll(out).contains("05.04.2024;7;Приход;Склад;Поставщик;10.00;\"[нет поля MasterDS.\"\"COMMENT\"\"]\"\n"));
    }

    void wrongArgumentsAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Each row lacks or conflicts on one argument: no --out, both --csv and --database, --sql
        // without --database, and a --var with no '=' value.
        QTest::newRow("no output") << QStringList{QStringLiteral("x.fr3"), QStringLiteral("--csv"), QStringLiteral("d.csv")};
        QTest::newRow("both sources") << QStringList{QStringLiteral("x.fr3"), QStringLiteral("--csv"), QStringLiteral("d.csv"),
                                                     QStringLiteral("--database"), QStringLiteral("a.fdb"), QStringLiteral("--sql"),
                                                     QStringLiteral("SELECT 1 FROM RDB$DATABASE"), QStringLiteral("--out"), QStringLiteral("o.csv")};
        QTest::newRow("sql without database") << QStringList{QStringLiteral("x.fr3"), QStringLiteral("--sql"), QStringLiteral("SELECT 1"),
                                                             QStringLiteral("--out"), QStringLiteral("o.csv")};
        QTest::newRow("variable without value") << QStringList{ReportTestSupport::resourceTemplate(QStringLiteral("RepJournalDocs.fr3")),
                                                               QStringLiteral("--csv"), ReportTestSupport::dataFile(QStringLiteral("docs.csv")),
                                                               QStringLiteral("--var"), QStringLiteral("NameOrg"),
                                                               QStringLiteral("--out"), QStringLiteral("o.csv")};
    }

    void wrongArgumentsAreRefused()
    {
        QFETCH(QStringList, arguments);
        // Every case is refused with exit code 2.
        QCOMPARE(kalreport(arguments).exitCode, 2);
    }
};

// No QApplication is created, since reports are produced in the separate kalreport process.
QTEST_GUILESS_MAIN(TestKalreport)
#include "tst_kalreport.moc"
