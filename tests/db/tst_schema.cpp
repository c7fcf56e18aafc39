/*
 * Qt test that builds a database from a template before each test and inspects it. System catalog
 * queries check that the expected tables, generators, constraints and one role exist. Scalar
 * counts check the fixed reference rows, and stored procedures are called for the version, for
 * identifiers and for maximum document numbers. init() gives every test a new empty database and
 * cleanup() drops it, so no test sees another's writes. Tests that need filled-in data open a
 * separate sample database for their own duration.
 */
#include "TestDatabase.h"
#include "common/PasswordHash.h"
#include "platform/data/DataRoutines.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// A freshly made database: the objects and fixed rows the programs rely on,
// and the behaviour of the identifier procedures, numbering and cascades.
class TestSchema : public QObject
{
    Q_OBJECT

private:
    // Owned per test: init() replaces it and cleanup() resets it, so the helpers that dereference
    // it work only between those two calls.
    std::unique_ptr<TestDatabase> m_db;

    // Returns the first column of every row as trimmed text, since catalog name columns come back
    // padded with spaces. A failed query yields an empty list rather than failing the test, so a
    // checking test then reports every wanted name as missing.
    QStringList names(const QString &sql) const
    {
        QStringList result;
        QSqlQuery query(m_db->db());
        if (!query.exec(sql))
            return result;
        while (query.next())
            result << query.value(0).toString().trimmed();
        return result;
    }

    // Keeps the order of wanted and lists each absent name, so a QCOMPARE against an empty list
    // prints exactly which objects are missing; e.g. have {A,B} and wanted {A,C,D} give {C,D}.
    static QStringList missingFrom(const QStringList &have, const QStringList &wanted)
    {
        QStringList missing;
        for (const QString &name : wanted)
            if (!have.contains(name))
                missing << name;
        return missing;
    }

private slots:
    // QtTest calls init before and cleanup after every test function, so each one starts from a
    // database made from the Empty template.
    void init() { m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Empty); }
    void cleanup() { m_db.reset(); }

    void everyTableGeneratorAndConstraintExists()
    {
        // The COALESCE keeps user tables whose flag is NULL as well as 0, and leaves out the
        // catalog's own relations.
        const QStringList tables = names("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
        const QStringList wantedTables = QStringLiteral(
            "CAGENT CAGENTGD CAGENTGR CENTRZAT CHATMES DOCS DOSTUPBOOKS DOSTUPD DOSTUPREPORTS EDIZM FIRM KINDAPPL "
            "KINDCAGENT KINDDOC KINDNDS KINDREALIZ KINDSPIS LOGTAB MOVES MTBOOK MTCOLUMN MTDOCTYPE MTJOURNAL MTREPORT "
            "OBEKT OPER OSTATOK OSTCAGENT PARAM PARAMGR POKUP RPERIOD SBORKA SDOSTUP SLOCAT SOTRUD TBARCODE TOVAR "
            "TOVARGD TOVARGR UCHINFO USERDOCDOST USERDOST USERSECRET USERTAB LOGINSESSION").split(QLatin1Char(' '));
        QCOMPARE(missingFrom(tables, wantedTables), QStringList());

        const QStringList generators = names("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS");
        const QStringList wantedGenerators = QStringLiteral(
            "GEN_DOCS_ID GEN_MOVES_ID GEN_MOVES_NPP GEN_RPERIOD_ID GEN_TOVAR_ID GEN_TOVARGR_ID GEN_CAGENTGR_ID "
            "GEN_SOTRUD_ID GEN_USERTAB_ID GEN_PARAM_ID").split(QLatin1Char(' '));
        QCOMPARE(missingFrom(generators, wantedGenerators), QStringList());

        // The names that error explanations recognise. Goods names, articles and
        // barcodes may repeat (a copied card keeps them), so the three unique
        // keys on goods columns are not among them.
        const QStringList constraints = names("SELECT RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS");
        const QStringList wantedConstraints = QStringLiteral(
            "PK_SBORKA UNQ1_USERTAB UNQ1_SOTRUD PK_CAGENT PK_SKLAD PK_EDIZM PK_ELEMENT "
            "UNQ1_SKLAD UNQ1_EDIZM FK_SBORKA_1 FK_SBORKA_2 FK_ELEMENT_1 FK_DOCS_2 FK_DOCS_4 FK_DOCS_5 "
            "FK_MOVES_2 FK_MOVES_3").split(QLatin1Char(' '));
        QCOMPARE(missingFrom(constraints, wantedConstraints), QStringList());

        // Only this one role is required; other roles may exist as well.
        QVERIFY(names("SELECT RDB$ROLE_NAME FROM RDB$ROLES").contains(QStringLiteral("ROLE_OPERATOR")));
    }

    void versionIs1922BothWays()
    {
        // The procedure is checked both ways: executed with its output parameter read, and
        // selected from as a selectable procedure. Both must give the same text.
        StoredProc version(QStringLiteral("P_VERSION"), m_db->db());
        version.execute();
        QCOMPARE(version.output("VER_NAME").toString(), QStringLiteral("1.9.22"));
        QCOMPARE(m_db->scalar("SELECT VER_NAME FROM P_VERSION").toString(), QStringLiteral("1.9.22"));
    }

    void fixedRows()
    {
        // LoadIdList gathers the ID column. A total of 31 rows, together with the next query's 31
        // named rows in 1 to 31, pins the kinds to exactly those ids, provided the ids are
        // distinct.
        QCOMPARE(LoadIdList(m_db->db(), "SELECT ID FROM KINDDOC ORDER BY ID", "ID").ids.size(), 31);
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM KINDDOC WHERE ID BETWEEN 1 AND 31 AND NAME IS NOT NULL").toInt(), 31);
        // NAME_RUS > '' holds only for non-null, non-empty text, so every row must have both names
        // filled.
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM MTDOCTYPE WHERE ID BETWEEN 1 AND 31 AND NAME_RUS > '' AND NAME_ENG > ''").toInt(), 31);
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM MTBOOK WHERE ID BETWEEN 1 AND 10 AND NAME_RUS > '' AND NAME_ENG > ''").toInt(), 10);
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM MTREPORT WHERE ID BETWEEN 1 AND 21 AND NAME_RUS > '' AND NAME_ENG > ''").toInt(), 21);
        QVERIFY(m_db->scalar("SELECT COUNT(*) FROM MTJOURNAL WHERE NAME_RUS > '' AND NAME_ENG > ''").toInt() > 0);
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM UCHINFO").toInt(), 1);
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM SLOCAT WHERE ID = -2").toInt(), 1);
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM KINDAPPL WHERE ID IN (1, 2)").toInt(), 2);
        // All five ids from 0 to 4 must be present.
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM SDOSTUP WHERE ID BETWEEN 0 AND 4").toInt(), 5);
        // Every action-log operation has a readable name.
        QVERIFY(m_db->scalar("SELECT COUNT(*) FROM OPER").toInt() >= 41);
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM OPER WHERE NAME IS NULL OR NAME = ''").toInt(), 0);
        // "None" rows that inner joins need.
        for (const char *table : {"CAGENT", "PARAM", "SOTRUD", "OBEKT", "CENTRZAT"})
            QVERIFY2(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = -1").arg(QLatin1String(table))).toInt() == 1, table);
        // Russian text stored and read back through the connection.
        QCOMPARE(m_db->scalar("SELECT LOGIN FROM USERTAB WHERE ID = 1").toString(), QStringLiteral("Администратор"));
    }

    void passwordsAreSaltedHashes()
    {
        // The empty database: the administrator's default password "123", to be
        // changed at his first login. USERTAB only says that a password is set.
        const auto check = [](const QString &password) {
            // A stored hash has four $-separated fields: the scheme, a second field that check
            // leaves alone, the salt and the digest. Only the lengths are fixed here, 32
            // characters for the salt and 64 for the digest, not their content.
            const QStringList parts = password.split(QLatin1Char('$'));
            QCOMPARE(parts.size(), 4);
            QCOMPARE(parts.at(0), QStringLiteral("pbkdf2-sha256"));
            QCOMPARE(parts.at(2).size(), 32);
            QCOMPARE(parts.at(3).size(), 64);
        };
        const QString admin = m_db->scalar("SELECT PASSWD FROM USERSECRET WHERE USER_ID = 1").toString();
        check(admin);
        // Passes only if the stored hash matches the default password.
        QVERIFY(PasswordHash::verify(QStringLiteral("123"), admin));
        QCOMPARE(m_db->scalar("SELECT TRIM(MUST_CHANGE) FROM USERSECRET WHERE USER_ID = 1").toString(), QStringLiteral("T"));
        // names() returns every row, so equality with the one-element list means the empty
        // database has exactly one user and its column holds only the marker.
        QCOMPARE(names("SELECT PASSWD FROM USERTAB"), QStringList{QStringLiteral("*")});

        // The sample keeps its known passwords, each with a salt of its own.
        TestDatabase sample(TestDatabase::Template::Sample, QStringLiteral("sample"));
        QSqlQuery query(sample.db());
        QVERIFY(query.exec("SELECT USER_ID, PASSWD, MUST_CHANGE FROM USERSECRET ORDER BY USER_ID"));
        QStringList salts;
        while (query.next()) {
            check(query.value(1).toString());
            // section() with 2, 2 picks the third $-separated field, the salt.
            salts << query.value(1).toString().section(QLatin1Char('$'), 2, 2);
            QCOMPARE(query.value(2).toString().trimmed(), QStringLiteral("F"));
        }
        // The sample has exactly two secrets, and their salts must differ.
        QCOMPARE(salts.size(), 2);
        QVERIFY(salts.at(0) != salts.at(1));
        QVERIFY(query.exec("SELECT PASSWD FROM USERSECRET WHERE USER_ID = 1") && query.next());
        // The first user's whole hash is fixed in the sample, so any change to the sample's stored
        // hash shows up here.
        QCOMPARE(query.value(0).toString(),
                 QStringLiteral("pbkdf2-sha256$10000$4b414c4d495241a1b2c3d4e5f6071801$"
                                "186af407dd61304da669fe25db7240e6940059530b94e3620542817b5ae71d2b"));
    }

    // Every new empty database salts the administrator's password afresh: the
    // hash of one database says nothing about another's.
    void everyNewDatabaseHasItsOwnSalt()
    {
        QTemporaryDir dir;
        // The creation script is found under the source directory named by an environment
        // variable. Each loop pass creates a separate file in the temporary directory.
        const QString script = qEnvironmentVariable("KALMIRA_SOURCE_DIR") + QStringLiteral("/db/create-database.sh");
        QStringList hashes;
        for (const QString &name : {QStringLiteral("one.fdb"), QStringLiteral("two.fdb")}) {
            QProcess create;
            create.setProcessChannelMode(QProcess::MergedChannels);
            create.start(script, {dir.filePath(name)});
            // Allows up to two minutes per creation. Merged channels put the script's errors into
            // the same output that the failure message prints.
            QVERIFY(create.waitForFinished(120000));
            QVERIFY2(create.exitCode() == 0, create.readAll().constData());
            ConnectionParams params;
            params.database = dir.filePath(name);
            {
                QSqlQuery query(FirebirdConnection::open(params, name));
                QVERIFY(query.exec("SELECT PASSWD FROM USERSECRET WHERE USER_ID = 1") && query.next());
                hashes << query.value(0).toString();
            }
            FirebirdConnection::close(name);
        }
        QVERIFY(PasswordHash::verify(QStringLiteral("123"), hashes.at(0)));
        QVERIFY(PasswordHash::verify(QStringLiteral("123"), hashes.at(1)));
        // Both hashes check against the same password, yet their salt fields differ.
        QVERIFY(hashes.at(0).section(QLatin1Char('$'), 2, 2) != hashes.at(1).section(QLatin1Char('$'), 2, 2));
    }

    // One row per identifier procedure, with the generator it draws from and the name of its
    // output parameter. Line numbers return NPP rather than ID.
    void identifierProceduresCountOn_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("generator");
        QTest::addColumn<QString>("output");
        QTest::newRow("documents") << "GET_DOCS_ID" << "GEN_DOCS_ID" << "ID";
        QTest::newRow("lines") << "GET_MOVES_ID" << "GEN_MOVES_ID" << "ID";
        QTest::newRow("line numbers") << "GET_MOVES_NPP" << "GEN_MOVES_NPP" << "NPP";
        QTest::newRow("log") << "GET_LOGTAB_ID" << "GEN_LOGTAB_ID" << "ID";
        QTest::newRow("periods") << "GET_RPERIOD_ID" << "GEN_RPERIOD_ID" << "ID";
        QTest::newRow("goods") << "GET_TOVAR_ID" << "GEN_TOVAR_ID" << "ID";
        QTest::newRow("goods groups") << "GET_TOVARGR_ID" << "GEN_TOVARGR_ID" << "ID";
        QTest::newRow("counterparty groups") << "GET_CAGENTGR_ID" << "GEN_CAGENTGR_ID" << "ID";
        QTest::newRow("parameters") << "GET_PARAM_ID" << "GEN_PARAM_ID" << "ID";
        QTest::newRow("places") << "GET_SLOCAT_ID" << "GEN_SLOCAT_ID" << "ID";
        QTest::newRow("users") << "GET_USERTAB_ID" << "GEN_USERTAB_ID" << "ID";
    }
    void identifierProceduresCountOn()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, generator);
        QFETCH(QString, output);
        // The client moves generators with a trailing semicolon.
        Query(QStringLiteral("SET GENERATOR %1 TO 500;").arg(generator), m_db->db()).exec();
        // nextId calls the procedure and reads the named output. After the generator is set to
        // 500, the next two calls give 501 and 502, so each call advances the generator by one and
        // returns the new value.
        QCOMPARE(nextId(procedure, output, m_db->db()), 501);
        QCOMPARE(nextId(procedure, output, m_db->db()), 502);
    }

    void maxDocumentNumber()
    {
        // Builds a fresh call each time and returns MAXNUM as a variant, which is null when no
        // document matches.
        const auto maxNumber = [this](int period, int warehouse, int kind) {
            StoredProc proc(QStringLiteral("GET_MAX_DOC_NUMBER"), m_db->db());
            proc.setParam("KINDDOC_ID", kind); // named, in any order
            proc.setParam("RP_ID", period);
            proc.setParam("SKLAD_ID", warehouse);
            proc.execute();
            return proc.output("MAXNUM");
        };
        // The highest period id; the added documents go into this period.
        const int period = m_db->scalar("SELECT MAX(ID) FROM RPERIOD").toInt();
        QVERIFY(maxNumber(period, 1, 1).isNull()); // empty series
        QVERIFY(maxNumber(period, -10, -10).isNull());

        // Creator and modifier are both user 1, the administrator row of the empty database.
        const auto addDocument = [&](int id, int kind, int warehouse, int number) {
            Query insert(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SKLAD_ID, "
                                        "CREATOR_ID, MODIFIER_ID, NDSVDOC, DOSTFAKT) "
                                        "VALUES (:ID, :KIND, :RP, CURRENT_DATE, :NUM, :SKLAD, 1, 1, 1, 'F')"),
                         m_db->db());
            insert.setParam("ID", id);
            insert.setParam("KIND", kind);
            insert.setParam("RP", period);
            insert.setParam("NUM", number);
            insert.setParam("SKLAD", warehouse);
            insert.exec();
        };
        // A second place with SKLADFLAG 'T' and id 50, used as the warehouse of document 3.
        m_db->exec("INSERT INTO SLOCAT (ID, LID, NAME, PARENT_ID, SKLADFLAG) VALUES (50, 50, 'Второй', 0, 'T')");
        addDocument(1, 1, 1, 7);
        addDocument(2, 2, 1, 3);
        addDocument(3, 1, 50, 5);
        // The documents are (kind 1, warehouse 1, number 7), (kind 2, warehouse 1, number 3) and
        // (kind 1, warehouse 50, number 5). Kind 1 in any warehouse takes max(7, 5) = 7, and
        // warehouse 1 with any kind takes max(7, 3) = 7.
        QCOMPARE(maxNumber(period, 1, 1).toInt(), 7);
        QCOMPARE(maxNumber(period, -10, 1).toInt(), 7);   // all warehouses
        QCOMPARE(maxNumber(period, 1, -10).toInt(), 7);   // all kinds
        QCOMPARE(maxNumber(period, 1, 2).toInt(), 3);
        QCOMPARE(maxNumber(period, 50, 1).toInt(), 5);
        QCOMPARE(maxNumber(period, -10, -10).toInt(), 7);
        // Warehouse 50 holds no document of kind 2, so no row matches.
        QVERIFY(maxNumber(period, 50, 2).isNull());
        // A period id without documents gives null even with both filters open.
        QVERIFY(maxNumber(period + 100, -10, -10).isNull());

    }

    void deletingADocumentDeletesItsLines()
    {
        TestDatabase sample(TestDatabase::Template::Sample, QStringLiteral("sample"));
        // Takes the lowest document that has lines and counts the lines of all other documents.
        // The check then shows that the delete removes exactly that document's lines and nothing
        // else.
        const int doc = sample.scalar("SELECT MIN(DOC_ID) FROM MOVES").toInt();
        const int others = sample.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID <> %1").arg(doc)).toInt();
        QVERIFY(sample.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID = %1").arg(doc)).toInt() > 0);
        // Only the header row is deleted here; its lines must go by the database's own cascade.
        sample.exec(QStringLiteral("DELETE FROM DOCS WHERE ID = %1").arg(doc));
        QCOMPARE(sample.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID = %1").arg(doc)).toInt(), 0);
        QCOMPARE(sample.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID <> %1").arg(doc)).toInt(), others);
    }

    void sampleCompanyIsConsistent()
    {
        TestDatabase sample(TestDatabase::Template::Sample, QStringLiteral("sample"));
        // ID > 0 skips the -1 "none" row and any other non-positive fixed rows.
        QVERIFY(sample.scalar("SELECT COUNT(*) FROM TOVAR WHERE ID > 0").toInt() >= 10);
        QVERIFY(sample.scalar("SELECT COUNT(*) FROM DOCS").toInt() >= 4);
        // Exactly one period contains today and is marked active with '*'.
        QCOMPARE(sample.scalar("SELECT COUNT(*) FROM RPERIOD WHERE CURRENT_DATE BETWEEN DATE_1 AND DATE_2 AND ACT = '*'").toInt(), 1);
        // Header totals are the sums of their lines.
        QCOMPARE(sample.scalar("SELECT COUNT(*) FROM DOCS D WHERE EXISTS (SELECT 1 FROM MOVES M WHERE M.DOC_ID = D.ID) "
                               "AND D.SUMMA <> (SELECT SUM(M.SUMMA) FROM MOVES M WHERE M.DOC_ID = D.ID)").toInt(), 0);
    }
};

// QTEST_GUILESS_MAIN uses a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
