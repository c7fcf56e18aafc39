/*
 * Checks Registry, a store of named values under backslash key paths kept in one ini-style file,
 * and IniFile, which reads a CONFIG section from a given file. Registry's file is kalmira.ini
 * inside KALMIRA_CONFIG_DIR; without that variable, Velorin under XDG_CONFIG_HOME or under
 * ~/.config. init points the variable at a fresh temporary folder, so every default Registry here
 * uses that folder. Writes stay pending until flush() or until the Registry is destroyed, which is
 * why many tests write inside a block and read back through a second Registry. Tests also cover
 * damaged or unreadable files, case-insensitive names, owner-only rights and two writers sharing
 * one file.
 */
#include "platform/settings/IniFile.h"
#include "platform/settings/Registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The settings tree file and the program's ini file: what survives a write,
// what a missing, damaged or unreadable file reads as, and who may read it.
class TestRegistry : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

    // The same path Registry::defaultFilePath gives while init's variable is set.
    QString filePath() const { return m_dir->filePath(QStringLiteral("kalmira.ini")); }

    void writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Owner, group and others; without Qt's "current user" bits.
    static QFileDevice::Permissions rights(const QString &path)
    {
        return QFile::permissions(path) & QFileDevice::Permissions(0x7077);
    }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        // A missing file reads as an empty array, which lets tests compare content before and
        // after.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        qputenv("KALMIRA_CONFIG_DIR", m_dir->path().toUtf8());
    }
    void cleanup() { m_dir.reset(); }

    void configFolderFollowsTheEnvironment()
    {
        // Kept so the end of the test can restore it, since the steps below unset it.
        const QByteArray own = qgetenv("KALMIRA_CONFIG_DIR");
        QCOMPARE(Registry::configDir(), m_dir->path());
        QCOMPARE(Registry::defaultFilePath(), m_dir->path() + QStringLiteral("/kalmira.ini"));

        qunsetenv("KALMIRA_CONFIG_DIR");
        const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", "/somewhere/config");
        // Without KALMIRA_CONFIG_DIR the folder is XDG_CONFIG_HOME plus "/Velorin".
        QCOMPARE(Registry::configDir(), QStringLiteral("/somewhere/config/Velorin"));
        qunsetenv("XDG_CONFIG_HOME");
        // With neither variable set, it falls back to the home folder's .config/Velorin.
        QCOMPARE(Registry::configDir(), QDir::homePath() + QStringLiteral("/.config/Velorin"));

        // An originally empty or unset XDG_CONFIG_HOME stays unset; a set one is put back.
        if (!xdg.isEmpty())
            qputenv("XDG_CONFIG_HOME", xdg);
        qputenv("KALMIRA_CONFIG_DIR", own);
    }

    void textsRoundTripUnderCyrillicBackslashPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        const QString options = QStringLiteral("Software\\Velorin\\KALMIRA Складской учет - 2\\Options\\Database");
        QTest::newRow("windows path") << options << "DB_LocalDBName" << QStringLiteral("C:\\KALMIRA_DATA\\SKLADBASE.FDB");
        QTest::newRow("cyrillic") << options << "DB_DefaultUserName" << QStringLiteral("Администратор");
        // Each value holds something a plain ini file could lose: leading and trailing spaces, '='
        // and brackets, CR/LF and a literal backslash-n, or nothing at all.
        QTest::newRow("spaces kept") << options << "DB_RemoteIntPassword" << QStringLiteral("  a b  ");
        QTest::newRow("equals and brackets") << options << "Weird" << QStringLiteral("a=b]=[c");
        QTest::newRow("line breaks") << options << "Memo" << QStringLiteral("one\r\ntwo\nthree\\n");
        QTest::newRow("empty") << options << "Empty" << QString(QLatin1String(""));
        // The value name itself holds '=' and a backslash.
        QTest::newRow("escaped key") << QStringLiteral("Software\\Velorin\\KALMIRA Складской учет\\kalmanager\\Forms\\frmMain")
                                     << "Grid=Cols\\1" << QStringLiteral("x");
    }
    void textsRoundTripUnderCyrillicBackslashPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, value);
        {
            Registry registry;
            registry.writeString(path, QStringLiteral("Before"), QStringLiteral("1"));
            registry.writeString(path, name, value);
            // Neighbours written around the tested value show it does not swallow or split the
            // lines next to it.
            registry.writeString(path, QStringLiteral("After"), QStringLiteral("2"));
            // flush() returns true once the file is written.
            QVERIFY(registry.flush());
        }
        // A second Registry reads the file afresh, so these checks see what was saved, not the
        // first object's memory.
        const Registry registry;
        QVERIFY(registry.valueExists(path, name));
        QCOMPARE(registry.readString(path, name, QStringLiteral("default")), value);
        QCOMPARE(registry.readString(path, QStringLiteral("Before")), QStringLiteral("1"));
        QCOMPARE(registry.readString(path, QStringLiteral("After")), QStringLiteral("2"));
        // A trailing backslash names the same key, as registry paths do.
        QCOMPARE(registry.readString(path + QLatin1Char('\\'), name, QStringLiteral("default")), value);
    }

    void fileKeepsRegistryPathsReadable()
    {
        {
            Registry registry;
            // Written without flush(); the end of the block saves it, and the trailing backslash
            // is dropped from the section name.
            registry.writeInteger(QStringLiteral("Software\\Velorin\\KALMIRA Складской учет - 2\\Options\\Database\\"),
                                  QStringLiteral("DB_ConnectKind"), 2);
        }
        const QString text = QString::fromUtf8(readFile(filePath()));
        // The section header is the key path as written, followed by a plain name=value line, so
        // the file stays readable by hand.
        QVERIFY2(text.contains(QStringLiteral("[Software\\Velorin\\KALMIRA Складской учет - 2\\Options\\Database]\n"
                                              "DB_ConnectKind=2\n")),
                 qPrintable(text));
    }

    void typedValuesRoundTrip()
    {
        const QString path = QStringLiteral("A\\B");
        // The explicit length of 10 keeps the leading NUL, which a plain C string would end at.
        const QByteArray bytes("\x00\x01\xff layout", 10);
        {
            Registry registry;
            registry.writeInteger(path, QStringLiteral("Int"), -42);
            registry.writeBool(path, QStringLiteral("Yes"), true);
            registry.writeBool(path, QStringLiteral("No"), false);
            registry.writeDate(path, QStringLiteral("Day"), QDate(2026, 2, 28));
            registry.writeBinary(path, QStringLiteral("Bytes"), bytes);
        }
        const Registry registry;
        QCOMPARE(registry.readInteger(path, QStringLiteral("Int"), 0), -42);
        QCOMPARE(registry.readBool(path, QStringLiteral("Yes"), false), true);
        QCOMPARE(registry.readBool(path, QStringLiteral("No"), true), false);
        QCOMPARE(registry.readDate(path, QStringLiteral("Day"), QDate()), QDate(2026, 2, 28));
        QCOMPARE(registry.readBinary(path, QStringLiteral("Bytes")), bytes);
    }

    void absentOrMalformedValuesTakeTheDefault_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("binaryToo"); // also not a binary value
        QTest::newRow("absent") << QByteArray() << true;
        QTest::newRow("empty") << QByteArray("V=") << false;
        QTest::newRow("words") << QByteArray("V=abc") << false;
        // Twenty digits do not fit in an int, so the read falls back to 17 instead of wrapping.
        QTest::newRow("overflow") << QByteArray("V=99999999999999999999") << false;
        QTest::newRow("bad base64") << QByteArray("V=*** not base64 ***") << true;
    }
    void absentOrMalformedValuesTakeTheDefault()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, binaryToo);
        writeFile(filePath(), "[A\\B]\n" + line + "\n");
        const QByteArray before = readFile(filePath());
        {
            const Registry registry;
            QCOMPARE(registry.readInteger(QStringLiteral("A\\B"), QStringLiteral("V"), 17), 17);
            // Reading with both defaults shows that a bool read returns the default rather than
            // some parsed value.
            QCOMPARE(registry.readBool(QStringLiteral("A\\B"), QStringLiteral("V"), true), true);
            QCOMPARE(registry.readBool(QStringLiteral("A\\B"), QStringLiteral("V"), false), false);
            QCOMPARE(registry.readDate(QStringLiteral("A\\B"), QStringLiteral("V"), QDate(2020, 1, 2)), QDate(2020, 1, 2));
            if (binaryToo)
                QCOMPARE(registry.readBinary(QStringLiteral("A\\B"), QStringLiteral("V"), "dflt"), QByteArray("dflt"));
        }
        QCOMPARE(readFile(filePath()), before); // reading wrote nothing back
    }

    void readingAMissingFileCreatesNothing()
    {
        {
            const Registry registry;
            // Constructing and reading do not create the file or its folder.
            QCOMPARE(registry.readString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("d")), QStringLiteral("d"));
        }
        QVERIFY(!QFile::exists(filePath()));
    }

    void namesCompareWithoutCase()
    {
        // Section and value name are written in lower case and mixed case, unlike the spelling
        // read below.
        writeFile(filePath(), "[software\\velorin\\kalmira складской учет\\options\\fr]\nfr_papERwidth=48\n");
        Registry registry;
        QCOMPARE(registry.readInteger(QStringLiteral("Software\\Velorin\\KALMIRA Складской учет\\Options\\FR"),
                                      QStringLiteral("FR_PaperWidth"), 36),
                 48);
        // Writing the other spelling replaces the value rather than adding a second one.
        registry.writeInteger(QStringLiteral("SOFTWARE\\VELORIN\\KALMIRA СКЛАДСКОЙ УЧЕТ\\OPTIONS\\FR"),
                              QStringLiteral("FR_PAPERWIDTH"), 50);
        QVERIFY(registry.flush());
        // One '=' in the whole file means the upper-case write replaced the existing line instead
        // of adding a second one.
        QCOMPARE(QString::fromUtf8(readFile(filePath())).count(QLatin1Char('=')), 1);
        QCOMPARE(Registry().readInteger(QStringLiteral("software\\velorin\\kalmira складской учет\\options\\fr"),
                                        QStringLiteral("fr_paperwidth"), 36),
                 50);
    }

    void damagedFileReadsWhatItCan()
    {
        // The content holds a value before any section, a line without '=', an empty name, an
        // unclosed header, non-text bytes, a second [Good] block and trailing NULs.
        QByteArray content("Orphan=before any section\n"
                           "[Good]\nKept=yes\nno equals sign here\n=no key\n"
                           "[Broken header\nLost=1\n");
        content.append("\xff\xfe\x00\x01 binary \x80\x81\n", 15);
        content.append("[Good]\nLater=2\n");
        content.append("\0\0\0", 3);
        writeFile(filePath(), content);
        const Registry registry;
        QCOMPARE(registry.readString(QStringLiteral("Good"), QStringLiteral("Kept")), QStringLiteral("yes"));
        // The two [Good] blocks merge, so Later is found although it comes after the damaged
        // lines.
        QCOMPARE(registry.readInteger(QStringLiteral("Good"), QStringLiteral("Later"), 0), 2);
        // A value before the first header belongs to no section, not to the one that follows.
        QVERIFY(!registry.valueExists(QStringLiteral("Good"), QStringLiteral("Orphan")));
        // An unclosed header starts no section, so Lost is not found under it.
        QCOMPARE(registry.readInteger(QStringLiteral("Broken header"), QStringLiteral("Lost"), 7), 7);
    }

    void unreadableFileGivesDefaultsAndRefusesToSave()
    {
        // A folder where the file should be cannot be read, whoever runs the test.
        QVERIFY(QDir().mkpath(filePath()));
        Registry registry;
        QCOMPARE(registry.readInteger(QStringLiteral("A"), QStringLiteral("B"), 5), 5);
        registry.writeInteger(QStringLiteral("A"), QStringLiteral("B"), 6);
        // The save fails, the change stays pending, and the folder in the file's place is left as
        // it was.
        QVERIFY(!registry.flush());
        QVERIFY(registry.hasPendingChanges());
        QVERIFY(QFileInfo(filePath()).isDir());
    }

    void fileIsOwnerOnly()
    {
        // Neither folder exists yet; the save creates both.
        const QString folder = m_dir->filePath(QStringLiteral("new/Velorin"));
        const QString path = folder + QStringLiteral("/kalmira.ini");
        {
            Registry registry(path);
            registry.writeString(QStringLiteral("A"), QStringLiteral("Secret"), QStringLiteral("x"));
            QVERIFY(registry.flush());
        }
        // File rights are read and write for the owner only, and the created folder also lets only
        // its owner in.
        QCOMPARE(rights(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(rights(folder),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        // Rights widened by hand are narrowed when the file is next opened, even only to read.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther));
        { const Registry reader(path); }
        QCOMPARE(rights(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        // A save replaces the file; the new one is owner-only as well.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
        {
            Registry writer(path);
            // Widened after the writer has opened the file, so it is the save itself that must
            // narrow them again.
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
            writer.writeString(QStringLiteral("A"), QStringLiteral("Other"), QStringLiteral("y"));
            QVERIFY(writer.flush());
        }
        QCOMPARE(rights(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void twoWritersKeepEachOthersValues()
    {
        Registry manager;
        // Both load the file before either saves.
        Registry seller;
        manager.writeString(QStringLiteral("X\\kalmanager\\Forms"), QStringLiteral("Main"), QStringLiteral("m"));
        seller.writeString(QStringLiteral("X\\kalseller\\Forms"), QStringLiteral("Main"), QStringLiteral("s"));
        // Deleting a value that was never written has no effect on the save.
        seller.deleteValue(QStringLiteral("X\\Options"), QStringLiteral("Gone"));
        QVERIFY(manager.flush());
        // The seller saves after the manager, yet the manager's value survives, so a save merges
        // with the file as it now is instead of writing back the view from construction.
        QVERIFY(seller.flush());
        const Registry after;
        QCOMPARE(after.readString(QStringLiteral("X\\kalmanager\\Forms"), QStringLiteral("Main")), QStringLiteral("m"));
        QCOMPARE(after.readString(QStringLiteral("X\\kalseller\\Forms"), QStringLiteral("Main")), QStringLiteral("s"));
    }

    void deletedValueReadsAsDefault()
    {
        {
            Registry registry;
            registry.writeInteger(QStringLiteral("A"), QStringLiteral("B"), 1);
        }
        {
            Registry registry;
            registry.deleteValue(QStringLiteral("A"), QStringLiteral("B"));
            // The deletion is visible at once, before any save; the end of the block writes it.
            QVERIFY(!registry.valueExists(QStringLiteral("A"), QStringLiteral("B")));
        }
        QCOMPARE(Registry().readInteger(QStringLiteral("A"), QStringLiteral("B"), 9), 9);
    }

    void iniFileBesideTheProgram()
    {
        // The ini file is named after the running program and sits beside it; here the test
        // binary's name gives tst_registry.ini.
        QCOMPARE(IniFile::pathBesideProgram(), QCoreApplication::applicationDirPath() + QStringLiteral("/tst_registry.ini"));
        const IniFile missing(m_dir->filePath(QStringLiteral("absent.ini")));
        QVERIFY(!missing.exists());
        // A missing file reads as no debug flag and an empty key shift.
        QCOMPARE(missing.debugFlag(), false);
        QCOMPARE(missing.registryKeyShift(), QString());
    }

    void iniFileConfigSection_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("debug");
        QTest::addColumn<QString>("shift");
        QTest::newRow("set") << QByteArray("[CONFIG]\r\nDebugFlag=1\r\nRegistryKeyShift=2\r\n") << true << "2";
        // Section and value names match without case, spaces around names and values are trimmed,
        // and the space inside "Склад 2" stays.
        QTest::newRow("spaces and case") << QByteArray("[config]\n debugflag = true \nregistrykeyshift =  Склад 2 \n")
                                         << true << "Склад 2";
        QTest::newRow("zero") << QByteArray("[CONFIG]\nDebugFlag=0\n") << false << "";
        // A DebugFlag value that is neither 1 nor true reads as false.
        QTest::newRow("not a boolean") << QByteArray("[CONFIG]\nDebugFlag=maybe\n") << false << "";
        QTest::newRow("other section") << QByteArray("[OTHER]\nDebugFlag=1\nRegistryKeyShift=9\n") << false << "";
        // A UTF-8 byte-order mark before the first header does not hide the section.
        QTest::newRow("utf-8 bom") << QByteArray("\xef\xbb\xbf[CONFIG]\nDebugFlag=1\n") << true << "";
    }
    void iniFileConfigSection()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, debug);
        QFETCH(QString, shift);
        const QString path = m_dir->filePath(QStringLiteral("kalmanager.ini"));
        writeFile(path, content);
        const IniFile ini(path);
        QVERIFY(ini.exists());
        QCOMPARE(ini.debugFlag(), debug);
        QCOMPARE(ini.registryKeyShift(), shift);
        // Reading leaves the file byte for byte as it was written.
        QCOMPARE(readFile(path), content); // never written
    }
};

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
