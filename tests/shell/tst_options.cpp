/*
 * Tests the workstation settings: a registry-style settings file whose section paths come from
 * SetRegistryPaths, LoadOptions and LoadOptionsNV reading it into the Session, SaveOptions and
 * SaveOptionsNV writing it back, BuildConnectParams deriving the connection values from the chosen
 * kind, and OptionsDialogModel turning options into dialog text and back. Each test gets a fresh
 * Session and a temporary directory, and the environment variable is pointed at that directory
 * before any path is set or any file is read. Because of this, every test starts with no settings
 * file unless it writes one itself. Tests that build files by hand use the unshifted base, which
 * is the base init selects.
 */
#include "common/ListFill.h"
#include "common/WorkState.h"
#include "shell/ApplicationOptions.h"
#include "shell/LocalDatabase.h"
#include "shell/OptionsDialogModel.h"
#include "shell/PasswordScrambler.h"
#include "shell/Workstation.h"
#include "platform/settings/Registry.h"
#include "shell/Session.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The workstation settings: where they live, what a first start and a damaged
// file give, how passwords are kept, what the connection is built from, and
// what the settings dialog's rules take back.
class TestOptions : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init for every test, so option values set by one test never reach the next.
    std::unique_ptr<Session> m_session;
    // Owns the per-test config directory; resetting it in cleanup removes the directory and any
    // settings file a test wrote.
    std::unique_ptr<QTemporaryDir> m_dir;

    QString optionsPath(const char *section) const { return m_session->RegistryPaths.Options + QLatin1String(section); }

    // Returns the raw bytes of the settings file, or an empty array when it cannot be opened, so
    // an absent file and an empty file compare equal.
    static QByteArray settingsFile()
    {
        QFile file(Registry::defaultFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Opening with WriteOnly truncates, so the content replaces any earlier file. A failed QVERIFY
    // here returns only from this helper: the test is marked failed, but the caller keeps running.
    static void writeSettingsFile(const QByteArray &content)
    {
        QFile file(Registry::defaultFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private slots:
    // Runs before each test function; the environment must be set before SetRegistryPaths and
    // before any load or save touches the file.
    void init()
    {
        m_session = std::make_unique<Session>();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        qputenv("KALMIRA_CONFIG_DIR", m_dir->path().toUtf8());
        // An empty shift selects the base without a suffix, which is the one the hand-written
        // files below use.
        SetRegistryPaths(*m_session, QString(), QStringLiteral("kalmanager"));
    }
    void cleanup()
    {
        m_dir.reset();
        m_session.reset();
    }

    // Checks the defaults with no settings file present: every option field, the derived
    // connection values, and the OptionsNV values.
    void firstStartGivesTheDefaults()
    {
        // These stale values show that loading overwrites each field with its default even when
        // nothing is stored.
        m_session->TMyApplicationOptions.DB_ConnectKind = 3; // left from before: the load replaces it
        m_session->TMyApplicationOptions.FR_PaperWidth = 80;
        LoadOptions(*m_session);
        const TMyApplicationOptionsState &o = m_session->TMyApplicationOptions;
        // The expected local database is the home directory plus a fixed relative path, and
        // LocalDatabase::defaultPath must produce the same string.
        const QString localFile = QDir::homePath() + QStringLiteral("/KALMIRA_DATA/SKLADBASE.FDB");
        QCOMPARE(LocalDatabase::defaultPath(), localFile);
        QCOMPARE(o.DB_ConnectKind, 1);
        QCOMPARE(o.DB_LocalDBName, localFile);
        QCOMPARE(o.DB_RemoteLANServer, QStringLiteral("SERVER1"));
        QCOMPARE(o.DB_RemoteLANFilename, localFile);
        QCOMPARE(o.DB_RemoteLANLogin, QStringLiteral("SYSDBA"));
        QCOMPARE(o.DB_RemoteLANPassword, QStringLiteral("masterkey"));
        QCOMPARE(o.DB_RemoteIntServer, QStringLiteral("kalmira.example.net"));
        QCOMPARE(o.DB_RemoteIntFilename, QStringLiteral("SKLADBASE_user"));
        QCOMPARE(o.DB_RemoteIntLogin, QStringLiteral("user"));
        QCOMPARE(o.DB_RemoteIntPassword, QString());
        QCOMPARE(o.DB_LocalPassword, QStringLiteral("pondarite"));
        QCOMPARE(o.DB_DefaultUserName, QStringLiteral("Администратор"));
        QCOMPARE(o.DB_DefaultPassword, QString()); // a password only when the user stores one
        QCOMPARE(o.AutoConnect, true);
        QCOMPARE(o.AutoBackup, true);
        QCOMPARE(o.DeleteOldBackups, true);
        QCOMPARE(o.DeleteOldBackupsDays, 10);
        QCOMPARE(o.FR_Type, 1);
        QCOMPARE(o.FR_MenuVisible, false);
        QCOMPARE(o.FR_AfterPrintCheck_SaveNClose, false);
        QCOMPARE(o.FR_ProhibRepCheck, false);
        QCOMPARE(o.FR_PaperWidth, 36);
        QCOMPARE(o.FR_TovarNameStrCount, 2);
        QCOMPARE(o.LG_LanguageId, 1);
        QCOMPARE(o.Postav, QStringLiteral("ID"));
        QCOMPARE(o.Pokup, QStringLiteral("ID"));
        QCOMPARE(o.Cagent, QStringLiteral("ID"));
        QCOMPARE(o.IF_GotoEnter, false);
        QCOMPARE(o.IF_ShowId, false);
        QCOMPARE(o.IF_ShowPicture, true);
        QCOMPARE(o.IF_SelectTovarFieldNumber, 2);
        // The login of a first start goes to the local file as SYSDBA.
        QCOMPARE(o.ConnectDatabase, localFile);
        QCOMPARE(o.ConnectUserName, QStringLiteral("SYSDBA"));
        // With kind 1 the connection takes the local file, the SYSDBA login and DB_LocalPassword,
        // so here ConnectPassword equals the local default.
        QCOMPARE(o.ConnectPassword, QStringLiteral("pondarite"));
        // A local connection leaves the host empty; the file path goes into the database field.
        QCOMPARE(o.ConnectParams.host, QString());
        QCOMPARE(o.ConnectParams.database, localFile);
        QCOMPARE(o.ConnectParams.user, QStringLiteral("SYSDBA"));
        QCOMPARE(o.ConnectParams.password, QStringLiteral("pondarite"));

        // OptionsNV is loaded by its own call and has its own defaults; CurDate defaults to
        // today's date.
        LoadOptionsNV(*m_session);
        QCOMPARE(m_session->OptionsNV.CurDate, QDate::currentDate());
        QCOMPARE(m_session->OptionsNV.MesIndex, 0);
        QCOMPARE(m_session->OptionsNV.ShowOnRun, true);
        QCOMPARE(m_session->OptionsNV.LastChatMesId, 0);
        QCOMPARE(m_session->OptionsNV.ShowHiddenColumns, false);
        QCOMPARE(m_session->OptionsNV.ShowIndicator, false);
        QCOMPARE(m_session->OptionsNV.LogEnabled, true);
        QCOMPARE(m_session->OptionsNV.DocPokupZapom, false);
        QCOMPARE(m_session->OptionsNV.DocPokupId, 0);
        QCOMPARE(m_session->OptionsNV.DocFirmaZapom, false);
        QCOMPARE(m_session->OptionsNV.DocFirmaId, 0);

        // Loading alone must never create the settings file.
        QVERIFY(!QFile::exists(Registry::defaultFilePath())); // loading wrote nothing
    }

    // Each row gives a shift, a program key and the expected base. A shift of "2" adds the " - 2"
    // suffix to the base; the program key only changes the Forms path.
    void registryPathsFollowTheShift_data()
    {
        QTest::addColumn<QString>("shift");
        QTest::addColumn<QString>("programKey");
        QTest::addColumn<QString>("base");
        QTest::newRow("shift 2") << "2" << "kalmanager" << QStringLiteral("Software\\Velorin\\KALMIRA Складской учет - 2\\");
        QTest::newRow("no shift") << "" << "kalmanager" << QStringLiteral("Software\\Velorin\\KALMIRA Складской учет\\");
        QTest::newRow("seller") << "" << "kalseller" << QStringLiteral("Software\\Velorin\\KALMIRA Складской учет\\");
    }
    void registryPathsFollowTheShift()
    {
        QFETCH(QString, shift);
        QFETCH(QString, programKey);
        QFETCH(QString, base);
        SetRegistryPaths(*m_session, shift, programKey);
        QCOMPARE(m_session->RegistryPaths.Base, base);
        QCOMPARE(m_session->RegistryPaths.Options, base + QStringLiteral("Options\\"));
        QCOMPARE(m_session->RegistryPaths.OptionsNV, base + QStringLiteral("OptionsNV\\"));
        // Forms is the only path that includes the program key, so programs with the same shift
        // share Options and OptionsNV.
        QCOMPARE(m_session->RegistryPaths.Forms, base + programKey + QStringLiteral("\\Forms\\"));

        // The keys land under that base in the file, and only there.
        m_session->TMyApplicationOptions.DB_ConnectKind = 2;
        // SaveOptions reports success as a bool; the later damaged-file test relies on it being
        // false when the file cannot be written.
        QVERIFY(SaveOptions(*m_session));
        // A default-constructed Registry reads the same default file the save just wrote.
        const Registry registry;
        // The fallback of 0 makes a missing value fail the comparison with 2.
        QCOMPARE(registry.readInteger(base + QStringLiteral("Options\\Database"), QStringLiteral("DB_ConnectKind"), 0), 2);
        // The other base is whichever one this row does not use, so a value found there would mean
        // the save ignored the shift.
        const QString other = shift.isEmpty() ? QStringLiteral("Software\\Velorin\\KALMIRA Складской учет - 2\\")
                                              : QStringLiteral("Software\\Velorin\\KALMIRA Складской учет\\");
        QVERIFY(!registry.valueExists(other + QStringLiteral("Options\\Database"), QStringLiteral("DB_ConnectKind")));
    }

    // Saves under shift "2", then reads under the unshifted base and again under shift "2" with
    // the other program key.
    void installationsWithDifferentShiftsKeepTheirOwnSettings()
    {
        SetRegistryPaths(*m_session, QStringLiteral("2"), QStringLiteral("kalmanager"));
        m_session->TMyApplicationOptions.FR_PaperWidth = 48;
        QVERIFY(SaveOptions(*m_session));
        SetRegistryPaths(*m_session, QString(), QStringLiteral("kalmanager"));
        LoadOptions(*m_session);
        // 36 is the default, so the unshifted base did not see the width saved under shift "2".
        QCOMPARE(m_session->TMyApplicationOptions.FR_PaperWidth, 36);
        // Switching the program key while keeping shift "2" still finds 48, because Options paths
        // do not depend on the program key.
        SetRegistryPaths(*m_session, QStringLiteral("2"), QStringLiteral("kalseller"));
        LoadOptions(*m_session);
        QCOMPARE(m_session->TMyApplicationOptions.FR_PaperWidth, 48); // both programs share the Options
    }

    void absentValuesTakeDefaultsAndNothingIsWritten()
    {
        // The file holds only some keys, and FR_Type has text where a number is expected;
        // everything else must come from the defaults.
        writeSettingsFile("[Software\\Velorin\\KALMIRA Складской учет\\Options\\Database]\n"
                          "DB_RemoteLANServer=srv\n"
                          "[Software\\Velorin\\KALMIRA Складской учет\\Options\\FR]\n"
                          "FR_PaperWidth=48\n"
                          "FR_Type=two\n"
                          "[Software\\Velorin\\KALMIRA Складской учет\\OptionsNV\\Misc]\n"
                          "LastChatMesId=77\n");
        // This snapshot lets the last check prove that loading did not fill in or rewrite the
        // missing values.
        const QByteArray before = settingsFile();
        LoadOptions(*m_session);
        LoadOptionsNV(*m_session);
        QCOMPARE(m_session->TMyApplicationOptions.DB_RemoteLANServer, QStringLiteral("srv"));
        QCOMPARE(m_session->TMyApplicationOptions.FR_PaperWidth, 48);
        QCOMPARE(m_session->TMyApplicationOptions.FR_Type, 1); // unreadable: the default
        QCOMPARE(m_session->TMyApplicationOptions.DB_RemoteLANLogin, QStringLiteral("SYSDBA"));
        // DB_ConnectKind is absent from the file, so it takes the default 1.
        QCOMPARE(m_session->TMyApplicationOptions.DB_ConnectKind, 1);
        // A single OptionsNV value is picked up while its neighbours, such as MesIndex, keep their
        // defaults.
        QCOMPARE(m_session->OptionsNV.LastChatMesId, 77);
        QCOMPARE(m_session->OptionsNV.MesIndex, 0);
        QCOMPARE(settingsFile(), before);
    }

    // Three ways the file can be unusable. folderInstead puts a directory where the file should
    // be, so opening it fails.
    void damagedOrUnreadableFileGivesDefaults_data()
    {
        QTest::addColumn<bool>("folderInstead");
        QTest::addColumn<QByteArray>("content");
        // The explicit length is needed because the data starts with a NUL byte, and the const
        // char* constructor alone would stop there.
        QTest::newRow("garbage") << false << QByteArray("\x00\xff\xfe[[[\n=\n\x80\x81junk=\n", 17);
        // Keys outside any section match none of the section paths, so they are ignored.
        QTest::newRow("keys without section") << false << QByteArray("DB_ConnectKind=3\nFR_PaperWidth=99\n");
        QTest::newRow("unreadable") << true << QByteArray();
    }
    void damagedOrUnreadableFileGivesDefaults()
    {
        QFETCH(bool, folderInstead);
        QFETCH(QByteArray, content);
        if (folderInstead)
            QVERIFY(QDir().mkpath(Registry::defaultFilePath()));
        else
            writeSettingsFile(content);
        LoadOptions(*m_session);
        LoadOptionsNV(*m_session);
        QCOMPARE(m_session->TMyApplicationOptions.DB_ConnectKind, 1);
        QCOMPARE(m_session->TMyApplicationOptions.FR_PaperWidth, 36);
        // The derived connection values are built from the defaults even when the file is damaged.
        QCOMPARE(m_session->TMyApplicationOptions.ConnectPassword, QStringLiteral("pondarite"));
        QCOMPARE(m_session->OptionsNV.ShowOnRun, true);
        if (folderInstead)
            QVERIFY(!SaveOptions(*m_session)); // and says so
    }

    // Changes fields of every kind (int, bool, Cyrillic text, a path with spaces), saves, reloads,
    // and compares.
    void savedOptionsComeBack()
    {
        TMyApplicationOptionsState &o = m_session->TMyApplicationOptions;
        o.DB_ConnectKind = 3;
        o.DB_LocalDBName = QStringLiteral("/data/Склад 1/base.fdb");
        o.DB_RemoteIntServer = QStringLiteral("cloud.example.org");
        o.DB_DefaultUserName = QStringLiteral("Кассир");
        o.AutoConnect = false;
        o.DeleteOldBackupsDays = 30;
        o.FR_Type = 2;
        o.FR_ProhibRepCheck = true;
        o.FR_TovarNameStrCount = 4;
        o.LG_LanguageId = 2;
        o.Postav = QStringLiteral("NAME");
        o.Cagent = QStringLiteral("NAME");
        o.IF_ShowPicture = false;
        o.IF_SelectTovarFieldNumber = 3;
        QVERIFY(SaveOptions(*m_session));
        // A copy taken before reloading, so the string fields can be compared against what was
        // written.
        const TMyApplicationOptionsState saved = o;
        LoadOptions(*m_session);
        QCOMPARE(o.DB_ConnectKind, 3);
        QCOMPARE(o.DB_LocalDBName, saved.DB_LocalDBName);
        QCOMPARE(o.DB_RemoteIntServer, saved.DB_RemoteIntServer);
        QCOMPARE(o.DB_DefaultUserName, saved.DB_DefaultUserName);
        QCOMPARE(o.AutoConnect, false);
        QCOMPARE(o.DeleteOldBackupsDays, 30);
        QCOMPARE(o.FR_Type, 2);
        QCOMPARE(o.FR_ProhibRepCheck, true);
        QCOMPARE(o.FR_TovarNameStrCount, 4);
        QCOMPARE(o.LG_LanguageId, 2);
        QCOMPARE(o.Postav, QStringLiteral("NAME"));
        // Pokup was never set, so its default ID survives the round trip.
        QCOMPARE(o.Pokup, QStringLiteral("ID"));
        QCOMPARE(o.Cagent, QStringLiteral("NAME"));
        QCOMPARE(o.IF_ShowPicture, false);
        QCOMPARE(o.IF_SelectTovarFieldNumber, 3);
        // With kind 3 the connection is built as server, colon, filename, and the filename is
        // still the default.
        QCOMPARE(o.ConnectDatabase, QStringLiteral("cloud.example.org:SKLADBASE_user"));

        // The derived values are not settings.
        for (const char *derived : {"ConnectDatabase", "ConnectUserName", "ConnectPassword", "ConnectParams"})
            QVERIFY2(!settingsFile().contains(QByteArray("\n") + derived), derived);
        // Booleans are stored as 0 or 1. The newlines on both sides make this match a whole line,
        // not part of a longer key.
        QVERIFY(settingsFile().contains("\nAutoConnect=0\n"));
    }

    // Checks that the four password fields never appear as clear text in the file, yet load back
    // unchanged.
    void passwordsAreStoredScrambled()
    {
        m_session->TMyApplicationOptions.DB_RemoteLANPassword = QStringLiteral("Секрет-42");
        m_session->TMyApplicationOptions.DB_RemoteIntPassword = QStringLiteral("cloud pass=1");
        m_session->TMyApplicationOptions.DB_LocalPassword = QStringLiteral("masterkey2");
        m_session->TMyApplicationOptions.DB_DefaultPassword = QStringLiteral("4711");
        QVERIFY(SaveOptions(*m_session));
        const QByteArray file = settingsFile();
        // Searches the raw file bytes; for one password only a distinctive part is searched for.
        for (const char *clear : {"Секрет-42", "cloud pass", "masterkey2", "4711"})
            QVERIFY2(!file.contains(clear), clear);
        LoadOptions(*m_session);
        QCOMPARE(m_session->TMyApplicationOptions.DB_RemoteLANPassword, QStringLiteral("Секрет-42"));
        QCOMPARE(m_session->TMyApplicationOptions.DB_RemoteIntPassword, QStringLiteral("cloud pass=1"));
        QCOMPARE(m_session->TMyApplicationOptions.DB_LocalPassword, QStringLiteral("masterkey2"));
        QCOMPARE(m_session->TMyApplicationOptions.DB_DefaultPassword, QStringLiteral("4711"));
        // ConnectPassword follows DB_LocalPassword because the connect kind is still the default
        // 1.
        QCOMPARE(m_session->TMyApplicationOptions.ConnectPassword, QStringLiteral("masterkey2"));
    }

    // A value without the scrambler's prefix is taken as the password itself, so a hand-edited
    // file still works.
    void plainStoredPasswordIsTakenAsItIs()
    {
        writeSettingsFile("[Software\\Velorin\\KALMIRA Складской учет\\Options\\Database]\n"
                          "DB_RemoteLANPassword=typed by hand\n");
        LoadOptions(*m_session);
        QCOMPARE(m_session->TMyApplicationOptions.DB_RemoteLANPassword, QStringLiteral("typed by hand"));
    }

    // The "looks scrambled" row is a plain password that itself starts with the prefix. It must
    // still round trip, so unscramble can depend only on the prefix that scramble adds.
    void scramblingRoundTrips_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("empty") << QString();
        QTest::newRow("digits") << QStringLiteral("123");
        QTest::newRow("cyrillic") << QStringLiteral("пароль Ёж");
        QTest::newRow("looks scrambled") << QStringLiteral("~k1~abc");
        QTest::newRow("long") << QString(100, QLatin1Char('x'));
    }
    void scramblingRoundTrips()
    {
        QFETCH(QString, password);
        const QString stored = PasswordScrambler::scramble(password);
        // Every stored form starts with the prefix, including the one for an empty password.
        QVERIFY(stored.startsWith(QLatin1String("~k1~")));
        // Only passwords of six or more characters are checked for absence, since a short one
        // could turn up in the output by chance.
        if (password.size() >= 6)
            QVERIFY(!stored.contains(password));
        // unscramble must invert scramble exactly for every row, from empty to 100 characters.
        QCOMPARE(PasswordScrambler::unscramble(stored), password);
    }

    // Columns hold the inputs (kind, server, file) and the expected derived values. For example,
    // "srv/3051" with "/db/base.fdb" gives the database "srv/3051:/db/base.fdb", host "srv", port
    // 3051 and a params database of "/db/base.fdb". Without a port part, the port is 0.
    void connectionFollowsTheKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("paramsDatabase");
        QTest::newRow("local") << 1 << "" << "" << "/home/u/KALMIRA_DATA/SKLADBASE.FDB" << "SYSDBA" << "loc" << ""
                               << 0 << "/home/u/KALMIRA_DATA/SKLADBASE.FDB";
        QTest::newRow("lan") << 2 << "srv" << "d:\\base.fdb" << "srv:d:\\base.fdb" << "lanuser" << "lanpw" << "srv" << 0
                             << "d:\\base.fdb";
        QTest::newRow("lan with port") << 2 << "srv/3051" << "/db/base.fdb" << "srv/3051:/db/base.fdb" << "lanuser"
                                       << "lanpw" << "srv" << 3051 << "/db/base.fdb";
        QTest::newRow("internet") << 3 << "cloud.example.org" << "SKLADBASE_user"
                                  << "cloud.example.org:SKLADBASE_user" << "intuser" << "intpw"
                                  << "cloud.example.org" << 0 << "SKLADBASE_user";
    }
    void connectionFollowsTheKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, server);
        QFETCH(QString, file);
        QFETCH(QString, database);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, paramsDatabase);
        TMyApplicationOptionsState o;
        o.DB_LocalDBName = QStringLiteral("/home/u/KALMIRA_DATA/SKLADBASE.FDB");
        o.DB_LocalPassword = QStringLiteral("loc");
        o.DB_RemoteLANLogin = QStringLiteral("lanuser");
        o.DB_RemoteLANPassword = QStringLiteral("lanpw");
        o.DB_RemoteIntLogin = QStringLiteral("intuser");
        o.DB_RemoteIntPassword = QStringLiteral("intpw");
        // Only the chosen kind's server and file are set; the logins and passwords for all kinds
        // are always present.
        if (kind == 2) {
            o.DB_RemoteLANServer = server;
            o.DB_RemoteLANFilename = file;
        } else if (kind == 3) {
            o.DB_RemoteIntServer = server;
            o.DB_RemoteIntFilename = file;
        }
        // Start from another kind's values, so every derived value must change.
        o.DB_ConnectKind = kind == 1 ? 2 : 1;
        // A first build under another kind fills every derived value, so the second build must
        // replace all of them.
        BuildConnectParams(o);
        o.DB_ConnectKind = kind;
        BuildConnectParams(o);
        QCOMPARE(o.ConnectDatabase, database);
        QCOMPARE(o.ConnectUserName, user);
        QCOMPARE(o.ConnectPassword, password);
        QCOMPARE(o.ConnectParams.host, host);
        QCOMPARE(o.ConnectParams.port, port);
        QCOMPARE(o.ConnectParams.database, paramsDatabase);
        QCOMPARE(o.ConnectParams.user, user);
        QCOMPARE(o.ConnectParams.password, password);
        // The role is the same for every kind.
        QCOMPARE(o.ConnectParams.role, QStringLiteral("ROLE_OPERATOR"));
    }

    // Builds a LAN connection, then switches to kind 7, which is none of 1, 2 or 3, and changes
    // the server to see whether anything is recomputed.
    void unknownKindLeavesTheConnectionAsItWas()
    {
        TMyApplicationOptionsState o;
        o.DB_ConnectKind = 2;
        o.DB_RemoteLANServer = QStringLiteral("srv");
        o.DB_RemoteLANFilename = QStringLiteral("d:\\base.fdb");
        BuildConnectParams(o);
        o.DB_ConnectKind = 7;
        o.DB_RemoteLANServer = QStringLiteral("other");
        BuildConnectParams(o);
        // The old server and database remain, so the change to "other" had no effect.
        QCOMPARE(o.ConnectDatabase, QStringLiteral("srv:d:\\base.fdb"));
        QCOMPARE(o.ConnectParams.host, QStringLiteral("srv"));

        // Loading such a kind keeps the values derived before as well.
        writeSettingsFile("[Software\\Velorin\\KALMIRA Складской учет\\Options\\Database]\nDB_ConnectKind=7\n");
        // Seeds the session with the values derived for the LAN connection, so the load can be
        // seen keeping them.
        m_session->TMyApplicationOptions = o;
        LoadOptions(*m_session);
        // The kind is kept as read from the file and is not replaced by the default.
        QCOMPARE(m_session->TMyApplicationOptions.DB_ConnectKind, 7);
        QCOMPARE(m_session->TMyApplicationOptions.ConnectDatabase, QStringLiteral("srv:d:\\base.fdb"));
    }

    // "S\\" is a shorthand that the test expands to the Options base. Postav is accepted in any
    // case and stored as "NAME"; any other text falls back to "ID". FR_TovarNameStrCount is held
    // within 1 to 6, so 9 becomes 6 and 0 becomes 1.
    void storedValuesAreKeptInBounds_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("postav");
        QTest::addColumn<int>("nameLines");
        QTest::newRow("name, any case") << QByteArray("[S\\Sorting]\nPostav=name\n[S\\FR]\nFR_TovarNameStrCount=6\n")
                                        << "NAME" << 6;
        QTest::newRow("not a field") << QByteArray("[S\\Sorting]\nPostav=NAME; DELETE FROM TOVAR\n"
                                                   "[S\\FR]\nFR_TovarNameStrCount=9\n")
                                     << "ID" << 6;
        QTest::newRow("too few lines") << QByteArray("[S\\FR]\nFR_TovarNameStrCount=0\n") << "ID" << 1;
    }
    void storedValuesAreKeptInBounds()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QString, postav);
        QFETCH(int, nameLines);
        // Expands the shorthand in every section header before writing the file.
        lines.replace("S\\", "Software\\Velorin\\KALMIRA Складской учет\\Options\\");
        writeSettingsFile(lines);
        LoadOptions(*m_session);
        QCOMPARE(m_session->TMyApplicationOptions.Postav, postav);
        QCOMPARE(m_session->TMyApplicationOptions.FR_TovarNameStrCount, nameLines);
    }

    // OptionsNV round trip: values outside the Debug section are always written, but Debug values
    // are written only when the second argument of SaveOptionsNV is true.
    void optionsNVRoundTripAndDebugOnlyOnRequest()
    {
        // A hand-edited Debug section, whose value must survive a save made without the debug
        // flag.
        writeSettingsFile("[Software\\Velorin\\KALMIRA Складской учет\\OptionsNV\\Debug]\nShowIndicator=1\n");
        LoadOptionsNV(*m_session);
        QCOMPARE(m_session->OptionsNV.ShowIndicator, true);

        m_session->OptionsNV.CurDate = QDate(2025, 12, 31);
        m_session->OptionsNV.MesIndex = 5;
        m_session->OptionsNV.ShowOnRun = false;
        m_session->OptionsNV.LastChatMesId = 1234;
        m_session->OptionsNV.ShowHiddenColumns = true;
        m_session->OptionsNV.ShowIndicator = false;
        m_session->OptionsNV.LogEnabled = false;
        m_session->OptionsNV.DocPokupZapom = true;
        m_session->OptionsNV.DocPokupId = 15;
        m_session->OptionsNV.DocFirmaZapom = true;
        m_session->OptionsNV.DocFirmaId = 3;
        // With false, the Debug section is left as it is in the file.
        QVERIFY(SaveOptionsNV(*m_session, false));
        LoadOptionsNV(*m_session);
        QCOMPARE(m_session->OptionsNV.CurDate, QDate(2025, 12, 31));
        QCOMPARE(m_session->OptionsNV.MesIndex, 5);
        QCOMPARE(m_session->OptionsNV.ShowOnRun, false);
        QCOMPARE(m_session->OptionsNV.LastChatMesId, 1234);
        QCOMPARE(m_session->OptionsNV.DocPokupZapom, true);
        QCOMPARE(m_session->OptionsNV.DocPokupId, 15);
        QCOMPARE(m_session->OptionsNV.DocFirmaZapom, true);
        QCOMPARE(m_session->OptionsNV.DocFirmaId, 3);
        // Without the debug flag the Debug section stays as edited by hand.
        QCOMPARE(m_session->OptionsNV.ShowIndicator, true);
        // ShowHiddenColumns was set to true but is read back as false, the default, because no
        // save wrote it; LogEnabled likewise returns to its default of true.
        QCOMPARE(m_session->OptionsNV.ShowHiddenColumns, false);
        QCOMPARE(m_session->OptionsNV.LogEnabled, true);

        m_session->OptionsNV.ShowIndicator = false;
        m_session->OptionsNV.LogEnabled = false;
        // With true, the Debug values are written and read back as set.
        QVERIFY(SaveOptionsNV(*m_session, true));
        LoadOptionsNV(*m_session);
        QCOMPARE(m_session->OptionsNV.ShowIndicator, false);
        QCOMPARE(m_session->OptionsNV.LogEnabled, false);
    }

    // InitWorkstation reads the ini's CONFIG section, sets the TGL fields and the registry paths
    // from the program key and the shift, and then loads Options and OptionsNV from that shifted
    // base.
    void initWorkstationReadsTheIniThenTheSettings()
    {
        const QString ini = m_dir->filePath(QStringLiteral("kalseller.ini"));
        QFile iniFile(ini);
        QVERIFY(iniFile.open(QIODevice::WriteOnly));
        // An ini with CRLF line ends that turns on debug and selects shift "2".
        iniFile.write("[CONFIG]\r\nDebugFlag=1\r\nRegistryKeyShift=2\r\n");
        iniFile.close();
        writeSettingsFile("[Software\\Velorin\\KALMIRA Складской учет - 2\\Options\\Database]\n"
                          "DB_ConnectKind=2\nDB_RemoteLANServer=srv\nDB_RemoteLANFilename=d:\\base.fdb\n"
                          "[Software\\Velorin\\KALMIRA Складской учет - 2\\Options\\Interface]\nIF_ShowId=1\n"
                          "[Software\\Velorin\\KALMIRA Складской учет - 2\\OptionsNV\\Assistant]\nMesIndex=4\n");
        // Cleared first, so the true value afterwards can only come from the settings file.
        m_session->TMyApplicationOptions.IF_ShowId = false;

        // The sections written above exist only under the shifted base, so they are found only if
        // the ini's shift is applied before loading.
        InitWorkstation(*m_session, QStringLiteral("kalseller"), ini);
        // The program key selects AppKind and AppTitle: kind 2 for this key, and kind 1 for the
        // key used below.
        QCOMPARE(m_session->TGL.AppKind, 2);
        QCOMPARE(m_session->TGL.AppTitle, QStringLiteral("KALMIRA Продавец"));
        QCOMPARE(m_session->TGL.DebugFlag, true);
        QCOMPARE(m_session->TGL.RegistryKeyShift, QStringLiteral("2"));
        QCOMPARE(m_session->RegistryPaths.Forms, QStringLiteral("Software\\Velorin\\KALMIRA Складской учет - 2\\kalseller\\Forms\\"));
        QCOMPARE(m_session->OptionsNV.MesIndex, 4);
        // The derived connection is built from the loaded LAN settings.
        QCOMPARE(m_session->TMyApplicationOptions.ConnectDatabase, QStringLiteral("srv:d:\\base.fdb"));
        QVERIFY(m_session->TMyApplicationOptions.IF_ShowId);

        // Without an ini file: no shift, no debug, the manager's defaults.
        InitWorkstation(*m_session, QStringLiteral("kalmanager"), m_dir->filePath(QStringLiteral("absent.ini")));
        // A missing ini gives no shift and no debug, so the base is unshifted. The shifted
        // sections are not seen, and the kind and IF_ShowId fall back to their defaults.
        QCOMPARE(m_session->TGL.AppKind, 1);
        QCOMPARE(m_session->TGL.AppTitle, QStringLiteral("KALMIRA Менеджер"));
        QCOMPARE(m_session->TGL.DebugFlag, false);
        QCOMPARE(m_session->TGL.RegistryKeyShift, QString());
        QCOMPARE(m_session->RegistryPaths.Base, QStringLiteral("Software\\Velorin\\KALMIRA Складской учет\\"));
        QCOMPARE(m_session->TMyApplicationOptions.DB_ConnectKind, 1);
        QVERIFY(!m_session->TMyApplicationOptions.IF_ShowId);
    }

    // ---- the settings dialog's rules, without the window

    void dialogRefusesNumbersItCannotTake_data()
    {
        // days and width are the text typed into the dialog. An empty control means the values are
        // accepted; otherwise it names the control reported and the page it is on.
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("control"); // empty: accepted
        QTest::addColumn<int>("page");
        // Input is trimmed. Zero days is accepted, but zero width, a fraction, a negative, empty
        // or non-numeric text is refused. Days are checked before width, so when both are wrong
        // the days control is named.
        QTest::newRow("valid, spaces around") << " 15 " << "40" << "" << 0;
        QTest::newRow("zero days") << "0" << "40" << "" << 0;
        QTest::newRow("days not a number") << "10д" << "40" << "edDeleteOldBackupsDays" << 0;
        QTest::newRow("days empty") << "" << "40" << "edDeleteOldBackupsDays" << 0;
        QTest::newRow("days negative") << "-1" << "40" << "edDeleteOldBackupsDays" << 0;
        QTest::newRow("width fraction") << "10" << "36.5" << "edPaperWidth" << 1;
        QTest::newRow("width zero") << "10" << "0" << "edPaperWidth" << 1;
        QTest::newRow("both wrong: first named") << "x" << "y" << "edDeleteOldBackupsDays" << 0;
    }
    void dialogRefusesNumbersItCannotTake()
    {
        QFETCH(QString, days);
        QFETCH(QString, width);
        QFETCH(QString, control);
        QFETCH(int, page);
        // Starts from the dialog values for default options, so only the two fields under test can
        // fail.
        OptionsDialogModel::Values values = OptionsDialogModel::fromOptions(TMyApplicationOptionsState());
        values.deleteOldBackupsDays = days;
        values.paperWidth = width;
        // validate gives an empty result when everything is accepted, and otherwise a problem with
        // a control, a page and a message.
        const auto problem = OptionsDialogModel::validate(values);
        if (control.isEmpty()) {
            QVERIFY(!problem);
            return;
        }
        QVERIFY(problem);
        QCOMPARE(problem->control, control);
        // The page is compared as an int against the data column.
        QCOMPARE(int(problem->page), page);
        // The message must name the field by its label, chosen here from the control that was
        // reported.
        const QString label = control == QLatin1String("edPaperWidth") ? QStringLiteral("Ширина чековой ленты")
                                                                        : QStringLiteral("Удалять резервные копии");
        QVERIFY2(problem->message.contains(label), qPrintable(problem->message));
    }

    // apply must parse the text fields, map the combo indexes to stored values and rebuild the
    // derived connection; fromOptions must show the result again.
    void dialogTakesValuesBack()
    {
        TMyApplicationOptionsState options;
        OptionsDialogModel::Values values = OptionsDialogModel::fromOptions(options);
        // Numbers are shown as plain text; the defaults 10 and 36 become "10" and "36".
        QCOMPARE(values.deleteOldBackupsDays, QStringLiteral("10"));
        QCOMPARE(values.paperWidth, QStringLiteral("36"));
        values.connectKind = 2;
        values.lanServer = QStringLiteral("srv");
        values.lanFilename = QStringLiteral("d:\\base.fdb");
        values.deleteOldBackupsDays = QStringLiteral(" 20 ");
        values.paperWidth = QStringLiteral("48");
        // frTypeIndex 1 becomes FR_Type 2, and sortPostavIndex 1 becomes "NAME".
        values.frTypeIndex = 1;
        values.languageId = 2;
        values.sortPostavIndex = 1;
        values.sortCagentIndex = 0;
        values.tovarNameStrCount = 6;
        // Applies the values in place, parsing " 20 " after trimming to give 20.
        OptionsDialogModel::apply(values, options);
        QCOMPARE(options.DB_ConnectKind, 2);
        // apply also rebuilds the connection, giving server:filename for kind 2.
        QCOMPARE(options.ConnectDatabase, QStringLiteral("srv:d:\\base.fdb"));
        QCOMPARE(options.DeleteOldBackupsDays, 20);
        QCOMPARE(options.FR_PaperWidth, 48);
        QCOMPARE(options.FR_Type, 2);
        QCOMPARE(options.LG_LanguageId, 2);
        QCOMPARE(options.Postav, QStringLiteral("NAME"));
        QCOMPARE(options.Pokup, QStringLiteral("ID"));
        // Index 0 maps back to "ID".
        QCOMPARE(options.Cagent, QStringLiteral("ID"));
        QCOMPARE(options.FR_TovarNameStrCount, 6);

        // And shows them again as they were taken.
        const OptionsDialogModel::Values shown = OptionsDialogModel::fromOptions(options);
        // Showing the applied options reverses each mapping, for example FR_Type 2 becomes index
        // 1, and days are shown without the spaces that were typed.
        QCOMPARE(shown.frTypeIndex, 1);
        QCOMPARE(shown.sortPostavIndex, 1);
        QCOMPARE(shown.deleteOldBackupsDays, QStringLiteral("20"));
        QCOMPARE(shown.languageId, 2);
    }

    // Help topics per page, password masking and the sort mapping, all without a window.
    void dialogPagesAndTexts()
    {
        QCOMPARE(OptionsDialogModel::helpTopic(OptionsDialogModel::ConnectionPage), QStringLiteral("_options_db.htm"));
        QCOMPARE(OptionsDialogModel::helpTopic(OptionsDialogModel::FiscalPage), QStringLiteral("_options_fr.htm"));
        // The language page has no help topic, so an empty string is returned.
        QCOMPARE(OptionsDialogModel::helpTopic(OptionsDialogModel::LanguagePage), QString());
        QCOMPARE(OptionsDialogModel::helpTopic(OptionsDialogModel::OtherPage), QStringLiteral("_options_other.htm"));
        // Masking gives one asterisk per character, so six characters give six asterisks and an
        // empty password stays empty.
        QCOMPARE(OptionsDialogModel::masked(QStringLiteral("пароль")), QStringLiteral("******"));
        QCOMPARE(OptionsDialogModel::masked(QString()), QString());
        // sortIndex and sortField are inverses: "ID" is index 0 and "NAME" is index 1.
        QCOMPARE(OptionsDialogModel::sortIndex(QStringLiteral("NAME")), 1);
        QCOMPARE(OptionsDialogModel::sortIndex(QStringLiteral("ID")), 0);
        QCOMPARE(OptionsDialogModel::sortField(1), QStringLiteral("NAME"));
        QCOMPARE(OptionsDialogModel::sortField(0), QStringLiteral("ID"));
    }
};

// Runs the tests with a non-GUI application object, which is enough because the dialog rules are
// tested without a window.
QTEST_GUILESS_MAIN(TestOptions)
#include "tst_options.moc"
