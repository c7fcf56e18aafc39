#include "MessageRecorder.h"
#include "TestDatabase.h"
#include "WidgetFinder.h"
#include "platform/data/FirebirdConnection.h"
#include "service/BackupCopies.h"
#include "service/GbakJob.h"
#include "service/ServiceWindows.h"
#include "service/TfrmBackup.h"
#include "shell/Session.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// Backup and restore through gbak, driven from the main window's actions as
// a user does while no one is connected, and the copy the program makes of
// the local database file when it closes.
class TestBackup : public QObject
{
    Q_OBJECT

private:
    // One config folder for the whole test case, set in initTestCase; m_dir below is made anew for
    // each test.
    QTemporaryDir m_config;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<TfrmMain> m_main;
    // Built on the main window in init, and reset before it in cleanup.
    std::unique_ptr<ServiceWindows> m_service;
    // Created before the main window, so it records every message box from the start.
    std::unique_ptr<MessageRecorder> m_messages;
    // The working copy of the sample database inside m_dir.
    QString m_database;

    QString path(const QString &name) const { return QDir(m_dir->path()).filePath(name); }

    // The first column of the first row in a database this test does not keep open.
    static QVariant scalarIn(const QString &database, const QString &sql)
    {
        // Only the database is set, so every other parameter keeps its default.
        ConnectionParams params;
        params.database = database;
        QVariant value;
        {
            // The query lives in an inner scope, so it is gone before the connection named check
            // is closed.
            QSqlQuery query(FirebirdConnection::open(params, QStringLiteral("check")));
            // On a failed query or an empty result the value stays invalid, which toInt reads as
            // 0.
            if (query.exec(sql) && query.next())
                value = query.value(0);
        }
        FirebirdConnection::close(QStringLiteral("check"));
        return value;
    }
    static void execIn(const QString &database, const QString &sql)
    {
        ConnectionParams params;
        params.database = database;
        {
            QSqlQuery query(FirebirdConnection::open(params, QStringLiteral("check")));
            QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
        }
        FirebirdConnection::close(QStringLiteral("check"));
    }

    // One dialog run: what is typed in, and what came out.
    struct Run
    {
        Run(const QString &database, const QString &backupFile, const QString &reportFile = QString(), bool replace = true)
            : database(database), backupFile(backupFile), reportFile(reportFile), replace(replace)
        {
        }
        QString database;
        QString backupFile;
        QString reportFile; // empty: on screen
        // Applied only when the dialog has a replace box.
        bool replace = true;
        // True only when a gbak job was started and waitForFinished reported success within its
        // timeout.
        bool ok = false;
        QString shown; // the dialog's output view
    };

    // Opens the dialog from its action, fills it, runs gbak to its end and closes the dialog.
    void runDialog(const char *action, Run &run)
    {
        // Registered before the action is triggered, since triggering opens the dialog modally and
        // this callback is what fills and closes it. Its 150 s limit exceeds the 120 s given to
        // gbak.
        TestUi::whenModalShown(
            [&run](QWidget *dialog) {
                FIND_CHILD(QLineEdit, dialog, "edDatabase")->setText(run.database);
                FIND_CHILD(QLineEdit, dialog, "edBackupFile")->setText(run.backupFile);
                if (!run.reportFile.isEmpty()) {
                    // Selects output to a file; otherwise gbak's output stays on screen in
                    // meOutput.
                    FIND_CHILD(QRadioButton, dialog, "rbFile")->setChecked(true);
                    FIND_CHILD(QLineEdit, dialog, "edReportFile")->setText(run.reportFile);
                }
                // Looked up without asserting, so a dialog without the box still runs.
                if (auto *replace = dialog->findChild<QCheckBox *>(QStringLiteral("chbReplace")))
                    replace->setChecked(run.replace);
                QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnGo"), Qt::LeftButton);
                auto *form = qobject_cast<TfrmBackup *>(dialog);
                // When the dialog refuses before starting gbak there is no job, and ok stays
                // false.
                if (form && form->job())
                    run.ok = form->job()->waitForFinished(120000);
                // Read before Cancel closes the dialog.
                run.shown = FIND_CHILD(QPlainTextEdit, dialog, "meOutput")->toPlainText();
                QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnCancel"), Qt::LeftButton);
            },
            150000);
        // Returns once the modal dialog has closed.
        m_main->action(QLatin1String(action))->trigger();
    }

    QStringList leftovers() const
    {
        // Files a run may leave behind: partial output (.part), backups (.fbk) and .old files.
        // Used to prove that failed or repeated runs leave only what is expected.
        return QDir(m_dir->path()).entryList({QStringLiteral("*.part"), QStringLiteral("*.fbk"), QStringLiteral("*.old")},
                                             QDir::Files);
    }

private slots:
    void initTestCase()
    {
        qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8());
        // Without gbak every test here would fail, so the whole case stops at once.
        QVERIFY2(!Gbak::findTool().isEmpty(), "gbak (firebird3.0-utils) is needed");
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_database = path(QStringLiteral("SKLADBASE.FDB"));
        // Each test starts from an unchanged copy of the sample database.
        QVERIFY(QFile::copy(TestDatabase::templatePath(TestDatabase::Template::Sample), m_database));
        // The copy gets read and write access for owner and group.
        QFile::setPermissions(m_database, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
        m_messages = std::make_unique<MessageRecorder>();
        m_session = std::make_unique<Session>();
        // Kind 1 together with DB_LocalDBName selects this local file; the exit-copy test also
        // tries kind 2.
        m_session->TMyApplicationOptions.DB_ConnectKind = 1;
        m_session->TMyApplicationOptions.DB_LocalDBName = m_database;
        // Exit copy and pruning are off, so closing the main window in other tests makes or
        // removes no files.
        m_session->TMyApplicationOptions.AutoBackup = false;
        m_session->TMyApplicationOptions.DeleteOldBackups = false;
        m_session->TMyApplicationOptions.AutoConnect = false;
        // Called after the options are set, so the connection the dialogs offer is built from
        // them.
        BuildConnectParams(m_session->TMyApplicationOptions);
        m_main = std::make_unique<TfrmMain>(*m_session);
        m_service = std::make_unique<ServiceWindows>(*m_session, *m_main);
        // Connects the service windows to the main window before it is shown, so its backup and
        // restore actions open the dialogs.
        m_service->attach();
        m_service->followMainWindow(*m_main);
        m_main->show();
    }

    void cleanup()
    {
        // Torn down in reverse order of creation: service windows, main window, session, recorder,
        // then the folder.
        m_service.reset();
        m_main.reset();
        m_session.reset();
        m_messages.reset();
        m_dir.reset();
    }

    void dialogsOfferTheConnectionAndTheUsersBackupFolder()
    {
        QString database, login, backup, report;
        bool reportEnabled = true, replace = false;
        // The callback only reads the defaults, then cancels the dialog.
        TestUi::whenModalShown([&](QWidget *dialog) {
            database = FIND_CHILD(QLineEdit, dialog, "edDatabase")->text();
            login = FIND_CHILD(QLineEdit, dialog, "edLogin")->text();
            backup = FIND_CHILD(QLineEdit, dialog, "edBackupFile")->text();
            report = FIND_CHILD(QLineEdit, dialog, "edReportFile")->text();
            reportEnabled = FIND_CHILD(QLineEdit, dialog, "edReportFile")->isEnabled();
            replace = FIND_CHILD(QCheckBox, dialog, "chbReplace")->isChecked();
            QCOMPARE(FIND_CHILD(QLineEdit, dialog, "edPassword")->echoMode(), QLineEdit::Password);
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnCancel"), Qt::LeftButton);
        });
        m_main->action(QStringLiteral("acDBRestore"))->trigger();
        QCOMPARE(database, m_database);
        QCOMPARE(login, QStringLiteral("SYSDBA"));
        // The backup and report defaults lie in a Backups folder under the user's home directory.
        QCOMPARE(backup, QDir::home().filePath(QStringLiteral("KALMIRA_DATA/Backups/backup.fbk")));
        QCOMPARE(report, QDir::home().filePath(QStringLiteral("KALMIRA_DATA/Backups/backup.log")));
        // On-screen output is the default, so the report path is disabled.
        QVERIFY(!reportEnabled);
        QVERIFY(replace);

        // Refused while someone is connected.
        m_session->TGL.Connected = true;
        m_messages->clear();
        // With a connection open, the action shows only the refusal message and opens no dialog.
        m_main->action(QStringLiteral("acDBBackup"))->trigger();
        QCOMPARE(m_messages->lastText(),
                 QStringLiteral("Для выполнения резервного копирования базы данных\nнеобходимо отключиться от базы данных."));
        m_session->TGL.Connected = false;
    }

    void backupRestoreIntoANewFileAndReplace()
    {
        // The newest document; it is deleted later and brought back by the restores.
        const int document = scalarIn(m_database, QStringLiteral("SELECT MAX(ID) FROM DOCS")).toInt();
        QVERIFY(document > 0);
        Run backup{m_database, path(QStringLiteral("copy.fbk"))};
        runDialog("acDBBackup", backup);
        QVERIFY2(backup.ok, qPrintable(m_messages->lastText()));
        QVERIFY(QFileInfo::exists(backup.backupFile));
        // No partial file is left next to the backup after success.
        QVERIFY(!QFileInfo::exists(Gbak::partName(backup.backupFile)));
        QVERIFY(backup.shown.contains(QStringLiteral("gbak:")));             // its output, live in the dialog
        // The password never appears in the output shown in the dialog.
        QVERIFY(!backup.shown.contains(QStringLiteral("-password")));
        QVERIFY(m_messages->lastText().startsWith(QStringLiteral("Резервная копия создана")));

        // A second backup under the same name replaces the first.
        runDialog("acDBBackup", backup);
        QVERIFY2(backup.ok, qPrintable(m_messages->lastText()));
        // The second run left no partial or old file beside the replaced backup.
        QCOMPARE(leftovers(), QStringList{QStringLiteral("copy.fbk")});

        execIn(m_database, QStringLiteral("DELETE FROM DOCS WHERE ID = %1").arg(document));
        QCOMPARE(scalarIn(m_database, QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE ID = %1").arg(document)).toInt(), 0);

        // Into a new file: the working database stays as it is. The old report goes first.
        Run restore{path(QStringLiteral("restored.fdb")), backup.backupFile, path(QStringLiteral("restore.log")), false};
        {
            // A report file from earlier; the restore must overwrite it, not append to it.
            QFile stale(restore.reportFile);
            QVERIFY(stale.open(QIODevice::WriteOnly));
            stale.write("STALE REPORT\n");
        }
        runDialog("acDBRestore", restore);
        QVERIFY2(restore.ok, qPrintable(m_messages->lastText()));
        // The deleted document is back in the new file, while the working database still lacks it.
        QCOMPARE(scalarIn(restore.database, QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE ID = %1").arg(document)).toInt(), 1);
        QCOMPARE(scalarIn(m_database, QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE ID = %1").arg(document)).toInt(), 0);
        {
            QFile report(restore.reportFile); // "В файл": gbak's output went there
            QVERIFY(report.open(QIODevice::ReadOnly));
            const QByteArray written = report.readAll();
            QVERIFY(written.contains("gbak:"));
            QVERIFY(!written.contains("STALE REPORT"));
        }
        // A second restore onto the same name without "Заменить" is refused before gbak runs.
        m_messages->clear();
        // replace is false and restored.fdb now exists, so the dialog refuses and no job runs.
        runDialog("acDBRestore", restore);
        QVERIFY(!restore.ok);
        QVERIFY(m_messages->lastText().contains(QStringLiteral("уже существует")));

        // Replacing the working database: asked first, then replaced and it opens.
        m_messages->clear();
        // Answers the confirmation asked before the working database is overwritten.
        m_messages->answerNext(QMessageBox::Yes);
        Run replace{m_database, backup.backupFile};
        runDialog("acDBRestore", replace);
        QVERIFY2(replace.ok, qPrintable(m_messages->lastText()));
        // The first message is that confirmation, and it names the database.
        QVERIFY(m_messages->texts().first().contains(m_database));
        QVERIFY(m_messages->texts().first().contains(QStringLiteral("Продолжить выполнение?")));
        QCOMPARE(scalarIn(m_database, QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE ID = %1").arg(document)).toInt(), 1);
        // Replacing in place leaves no .old or .part file.
        QVERIFY(leftovers() == QStringList{QStringLiteral("copy.fbk")});
    }

    void failuresLeaveNothingAndSayWhatGbakSaid_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("backupFile");
        QTest::addColumn<QString>("gbakSays");
        // notafolder is created below as a plain file, so a path through it can never be created.
        QTest::newRow("backup to a folder that cannot be written")
            << "acDBBackup" << "" << "notafolder/sub/backup.fbk" << "cannot open backup file";
        QTest::newRow("backup of a missing database") << "acDBBackup" << "missing.fdb" << "backup.fbk" << "missing.fdb";
        // An empty database column means the working database itself.
        QTest::newRow("restore of a damaged backup over the database") << "acDBRestore" << "" << "damaged.fbk" << "gbak";
    }
    void failuresLeaveNothingAndSayWhatGbakSaid()
    {
        QFETCH(QString, action);
        QFETCH(QString, database);
        QFETCH(QString, backupFile);
        QFETCH(QString, gbakSays);
        // Both fixtures are made for every row; each row uses at most one of them.
        QFile blocker(path(QStringLiteral("notafolder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QFile damaged(path(QStringLiteral("damaged.fbk")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // 20000 copies of one byte: a file gbak cannot read as a backup.
        damaged.write(QByteArray(20000, '\x5a'));
        damaged.close();
        const int documents = scalarIn(m_database, QStringLiteral("SELECT COUNT(*) FROM DOCS")).toInt();
        QVERIFY(documents > 0);
        // Raw bytes of the working database, compared after a failed restore.
        const QByteArray before = [this]() {
            QFile file(m_database);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();

        // In the restore row this confirms overwriting the working database, so gbak really runs
        // and fails.
        m_messages->answerNext(QMessageBox::Yes);
        Run run{database.isEmpty() ? m_database : path(database), path(backupFile)};
        runDialog(qPrintable(action), run);
        QVERIFY(!run.ok);
        const QString shown = m_messages->lastText();
        QVERIFY2(shown.contains(gbakSays), qPrintable(shown));
        QVERIFY(shown.startsWith(action == QLatin1String("acDBBackup") ? QStringLiteral("Резервная копия не создана")
                                                                       : QStringLiteral("База данных не восстановлена")));
        // No partial, backup or old file is left; only the damaged fixture remains.
        QCOMPARE(leftovers(), QStringList{QStringLiteral("damaged.fbk")});
        QVERIFY(QDir(m_dir->path()).entryList({QStringLiteral("*.log")}, QDir::Files).isEmpty());
        // The working database is untouched (a backup reads it, which moves its
        // transaction counters: there it is the same rows).
        if (action == QLatin1String("acDBRestore")) {
            QFile after(m_database);
            QVERIFY(after.open(QIODevice::ReadOnly));
            QVERIFY(after.readAll() == before);
        }
        // Holds for every row: the working database keeps all its documents.
        QCOMPARE(scalarIn(m_database, QStringLiteral("SELECT COUNT(*) FROM DOCS")).toInt(), documents);
    }

    // The password reaches gbak through its environment, never its command
    // line; a missing tool and a silent failure are both said.
    void thePasswordStaysOffTheCommandLine()
    {
        // A shell script in place of gbak: it records its ISC_PASSWORD variable and its arguments
        // next to itself, then exits with code 3.
        const QString tool = path(QStringLiteral("fake-gbak"));
        {
            QFile script(tool);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\nprintf '%s' \"$ISC_PASSWORD\" > \"$(dirname \"$0\")/env.txt\"\n"
                         "echo \"$@\" > \"$(dirname \"$0\")/args.txt\"\nexit 3\n");
        }
        // Must be executable for the job to start it.
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GbakRequest request;
        request.database = m_database;
        request.login = QStringLiteral("SYSDBA");
        request.password = QStringLiteral("s3cret-пароль");
        request.backupFile = path(QStringLiteral("x.fbk"));
        GbakJob job;
        // start succeeds because the file runs; waitForFinished is false because of the non-zero
        // exit code.
        QVERIFY(job.start(request, tool));
        QVERIFY(!job.waitForFinished(20000));
        QVERIFY2(job.resultText().contains(QStringLiteral("gbak завершился с кодом 3.")), qPrintable(job.resultText()));
        const auto read = [this](const char *name) {
            QFile file(path(QLatin1String(name)));
            return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
        };
        // The password arrived whole, through the environment.
        QCOMPARE(read("env.txt"), request.password);
        // -b is gbak's backup switch, and the login follows -user.
        QVERIFY(read("args.txt").contains(QStringLiteral("-b -user SYSDBA ")));
        QVERIFY(!read("args.txt").contains(QStringLiteral("s3cret")));
        // No backup file exists after the failed run.
        QVERIFY(!QFileInfo::exists(request.backupFile));

        GbakJob missing;
        // A tool path that does not exist makes start itself fail, and the error names that path.
        QVERIFY(!missing.start(request, path(QStringLiteral("no-such-gbak"))));
        QCOMPARE(missing.error(), QStringLiteral("Не найден файл ") + path(QStringLiteral("no-such-gbak")));
    }

    void datedCopyNames_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("date");
        // A copy name is the database's base name, then _yyyyMMdd_HHmmss, then the extension.
        QTest::newRow("its copy") << "/d/SKLADBASE.FDB" << "SKLADBASE_20261130_235959.FDB" << QDate(2026, 11, 30);
        // The case of the extension is ignored.
        QTest::newRow("extension case") << "/d/SKLADBASE.FDB" << "SKLADBASE_20261130_000000.fdb" << QDate(2026, 11, 30);
        QTest::newRow("another base name") << "/d/shop.fdb" << "shop_20250101_101010.fdb" << QDate(2025, 1, 1);
        // A different base name is not a copy of this database.
        QTest::newRow("another database's copy") << "/d/shop.fdb" << "SKLADBASE_20250101_101010.fdb" << QDate();
        // Month 13, and hour 24 in the next row, are rejected rather than rolled over.
        QTest::newRow("no real date") << "/d/SKLADBASE.FDB" << "SKLADBASE_20261341_000000.FDB" << QDate();
        QTest::newRow("no real time") << "/d/SKLADBASE.FDB" << "SKLADBASE_20261130_246000.FDB" << QDate();
        QTest::newRow("letters") << "/d/SKLADBASE.FDB" << "SKLADBASE_2026113a_000000.FDB" << QDate();
        QTest::newRow("the database itself") << "/d/SKLADBASE.FDB" << "SKLADBASE.FDB" << QDate();
    }
    void datedCopyNames()
    {
        QFETCH(QString, database);
        QFETCH(QString, name);
        QFETCH(QDate, date);
        // No value when the name is not a dated copy of the database; value_or turns that into an
        // invalid date for the comparison.
        const std::optional<QDate> read = BackupCopies::copyDate(name, database);
        QCOMPARE(read.value_or(QDate()), date);
        // Valid rows also build a name back at 01:02:03: SKLADBASE_20261130_235959 drops its last
        // six digits to SKLADBASE_20261130_, then gains 010203. and the database's suffix FDB,
        // even in the lowercase-extension row.
        if (date.isValid())
            QCOMPARE(QFileInfo(BackupCopies::datedCopyPath(database, QDateTime(date, QTime(1, 2, 3)))).fileName(),
                     QFileInfo(name).completeBaseName().left(QFileInfo(name).completeBaseName().size() - 6) + QStringLiteral("010203.")
                         + QFileInfo(database).suffix());
    }

    void closingTheMainWindowCopiesTheDatabaseAndDeletesOldCopies_data()
    {
        QTest::addColumn<bool>("autoBackup");
        QTest::addColumn<bool>("deleteOld");
        QTest::addColumn<int>("connectKind");
        QTest::newRow("copy and clean up") << true << true << 1;
        QTest::newRow("copy only") << true << false << 1;
        QTest::newRow("clean up only") << false << true << 1;
        // Kind 2, a server database: neither a copy nor a cleanup happens on close.
        QTest::newRow("a server database") << true << true << 2;
    }
    void closingTheMainWindowCopiesTheDatabaseAndDeletesOldCopies()
    {
        QFETCH(bool, autoBackup);
        QFETCH(bool, deleteOld);
        QFETCH(int, connectKind);
        const QDate today = QDate::currentDate();
        // Creates empty files named as copies made daysAgo days back at 12:00:00.
        const auto old = [this](int daysAgo, const QString &base = QStringLiteral("SKLADBASE")) {
            const QString name = path(base + QDate::currentDate().addDays(-daysAgo).toString(QStringLiteral("_yyyyMMdd_"))
                                      + QStringLiteral("120000.FDB"));
            QFile file(name);
            file.open(QIODevice::WriteOnly);
            return name;
        };
        // With a 10-day limit, the 11-day copy is old enough to delete and the 10-day one is not;
        // OTHERBASE names another database.
        const QString eleven = old(11), ten = old(10), other = old(40, QStringLiteral("OTHERBASE"));
        // Month 13 makes this name undated, so pruning must skip it.
        const QString undated = path(QStringLiteral("SKLADBASE_20261399_120000.FDB"));
        QFile(undated).open(QIODevice::WriteOnly);

        TMyApplicationOptionsState &options = m_session->TMyApplicationOptions;
        options.DB_ConnectKind = connectKind;
        options.AutoBackup = autoBackup;
        options.DeleteOldBackups = deleteOld;
        options.DeleteOldBackupsDays = 10;
        // Closing the main window runs the exit copy and the pruning.
        m_main->close();

        // Only today's copies, matched by the date part of the name.
        const QStringList todays = QDir(m_dir->path()).entryList(
            {QStringLiteral("SKLADBASE") + today.toString(QStringLiteral("_yyyyMMdd_")) + QStringLiteral("*.FDB")}, QDir::Files);
        QCOMPARE(todays.size(), autoBackup && connectKind == 1 ? 1 : 0);
        if (!todays.isEmpty()) {
            // The copy has the whole file's size and opens as a database with users in it.
            QCOMPARE(QFileInfo(path(todays.first())).size(), QFileInfo(m_database).size());
            QCOMPARE(scalarIn(path(todays.first()), QStringLiteral("SELECT COUNT(*) FROM USERTAB")).toInt() > 0, true);
        }
        // Deleted only when pruning is on and the database is local.
        QCOMPARE(QFileInfo::exists(eleven), !(deleteOld && connectKind == 1));
        QVERIFY(QFileInfo::exists(ten));
        QVERIFY(QFileInfo::exists(other));
        QVERIFY(QFileInfo::exists(undated));
        // A successful copy or cleanup shows no message.
        QCOMPARE(m_messages->count(), 0);
    }

    void aFailedExitCopyIsReported()
    {
        m_session->TMyApplicationOptions.AutoBackup = true;
        // Points the exit copy at a file that does not exist.
        m_session->TMyApplicationOptions.DB_LocalDBName = path(QStringLiteral("gone.fdb"));
        m_main->close();
        // Exactly one message, saying the copy was not created and naming the missing file.
        QCOMPARE(m_messages->count(), 1);
        QVERIFY(m_messages->lastText().contains(QStringLiteral("Резервная копия базы данных не создана")));
        QVERIFY(m_messages->lastText().contains(QStringLiteral("gone.fdb")));
    }
};

// Qt's test entry point creates the application and runs each private slot as a test, with init
// and cleanup around each one.
QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
