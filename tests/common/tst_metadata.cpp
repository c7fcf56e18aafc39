/*
 * Checks how the metadata tables and an ID/NAME list are read from a database. init builds a fresh
 * copy of the sample database for each test, and cleanup tears it down. A test may first change
 * the MT* tables with SQL, then load a TMETADATA directly or through TDMMT, and compare the lists
 * and lookups that result. The rules covered are ordering by ORDERNUM, skipping inactive rows,
 * which columns each book gets, text choice by language suffix, failed loads that leave earlier
 * data in place, and lookups that leave the out record alone on a miss. DBKArray must accept only
 * a bare table identifier.
 */
#include "TestDatabase.h"
#include "common/DBKArray.h"
#include "common/Language.h"
#include "common/TDMMT.h"
#include "common/TMETADATA.h"
#include "platform/data/DatabaseError.h"

#include <QTest>

// The metadata tables and the identifier-name list, read from a fresh sample
// database.
class TestMetadata : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in every init, so one test's UPDATE, INSERT or ALTER never reaches the next test.
    std::unique_ptr<TestDatabase> m_db;
    // Created empty in init; moduleLoadsInTheInterfaceLanguage is the only test that loads it.
    std::unique_ptr<TDMMT> m_dmmt;

    // Collects book IDs in list order, so one comparison checks both which books are present and
    // how they are ordered.
    QVector<int> bookIds(const TMETADATA &md)
    {
        QVector<int> ids;
        for (const TMTBOOK &b : md.Books())
            ids << b.ID;
        return ids;
    }

    // A book of our own with every column filled in a known way, and three
    // columns of which only the active book columns count.
    void addTestBook()
    {
        // ORDERNUM 0 puts book 50 ahead of the sample books, which is why everyColumnIsRead
        // expects the order {50, 1, 2, …, 10}.
        m_db->exec("INSERT INTO MTBOOK (ID, NAME_RUS, NAME_ENG, TYP, TABNAME, TABNAMEG, QUERY, NAMEITEM_RUS, NAMEITEM_ENG,"
                   " NAMEITEMPL_RUS, NAMEITEMPL_ENG, PROGNAME, CDSLUAR, PN_GETBOOKID, ACTIVEFLAG, ORDERNUM)"
                   " VALUES (50, 'Книга', 'Book', 'F', 'TAB50', 'TAB50G', 'SELECT 1 FROM RDB$DATABASE', 'Элемент', 'Item',"
                   " 'Элементы', 'Items', 'Prog50', 'cdsA,cdsB', 'GET_X_ID', 'T', 0)");
        // Shared column list for the four MTCOLUMN rows below; each insert appends only its VALUES
        // tuple.
        const char *columns =
            "INSERT INTO MTCOLUMN (ID, FIELDTYPE, FIELDNAME, DISPLAYWIDTH, FIELDSIZE, REQUIRED, FIELDKIND, KEYFIELDS,"
            " LOOKUPDATASET, LOOKUPKEYFIELDS, LOOKUPRESULTFIELD, NAME_RUS, NAME_ENG, SHORTNAME_RUS, SHORTNAME_ENG,"
            " COPYFLAG, SORTFLAG, TYP, BOOK_ID, JOURNAL_ID, DOCTYPE_ID, ACTIVEFLAG, ORDERNUM) VALUES ";
        // Column 901 is an active lookup with TYP 'B' and ORDERNUM 2, and every optional value is
        // filled so each one can be checked after loading.
        m_db->exec(QString::fromUtf8(columns) + "(901, 'TStringField', 'KIND_NAME', 20, 40, 'F', 'fkLookup', 'KIND_ID',"
                   " 'DM.cdsKind', 'ID', 'NAME', 'Вид', 'Kind', 'Вид кр.', 'Kind sh.', 'T', 'F', 'B', 50, 3, 7, 'T', 2)");
        // Column 902 has ORDERNUM 1, so it sorts before 901. Its NULL widths and IDs show how
        // NULLs are read: 0 for the widths and -1 for JOURNAL_ID and DOCTYPE_ID.
        m_db->exec(QString::fromUtf8(columns) + "(902, 'TIntegerField', 'ID', NULL, NULL, 'T', 'fkData', NULL,"
                   " NULL, NULL, NULL, 'Код', 'Code', 'Код', 'Code', 'F', 'T', 'B', 50, NULL, NULL, 'T', 1)");
        // ACTIVEFLAG 'F': this column must not reach the book even though it names BOOK_ID 50.
        m_db->exec(QString::fromUtf8(columns) + "(903, 'TIntegerField', 'OFF', 5, NULL, 'F', 'fkData', NULL,"
                   " NULL, NULL, NULL, 'Выкл', 'Off', 'Выкл', 'Off', 'F', 'F', 'B', 50, NULL, NULL, 'F', 3)");
        // TYP 'J' with ORDERNUM 0 would sort first if it were kept, so a count of 2 proves that it
        // was dropped.
        m_db->exec(QString::fromUtf8(columns) + "(904, 'TIntegerField', 'JRN', 5, NULL, 'F', 'fkData', NULL,"
                   " NULL, NULL, NULL, 'Журн', 'Jrn', 'Журн', 'Jrn', 'F', 'F', 'J', 50, 1, NULL, 'T', 0)");
    }

private slots:
    void init()
    {
        // Each test starts from the unmodified sample template.
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample);
        m_dmmt = std::make_unique<TDMMT>();
    }
    // Undoes everything a test may leave behind: the loaded module metadata, the interface
    // language and the open connection, in that order, before the owners are destroyed.
    void cleanup()
    {
        m_dmmt->Clear();
        // The interface language is process-wide state, and moduleLoadsInTheInterfaceLanguage
        // switches it to 2. Language 1 maps to "_RUS", so this restores the default for the
        // following tests.
        SetInterfaceLanguage(1);
        // Static close of the connection, done before m_db is reset so the database is not
        // destroyed while still open.
        FirebirdConnection::close();
        m_dmmt.reset();
        m_db.reset();
    }

    // Verifies that every list is sorted by ORDERNUM rather than by ID, and that a book's columns
    // follow their own ORDERNUM.
    void listsFollowOrderNumNotId()
    {
        // Reverse the stored order so that ORDERNUM and ID disagree.
        m_db->exec("UPDATE MTBOOK SET ORDERNUM = 100 - ID");
        m_db->exec("UPDATE MTDOCTYPE SET ORDERNUM = 100 - ID");
        m_db->exec("UPDATE MTJOURNAL SET ORDERNUM = 100 - ID");
        m_db->exec("UPDATE MTREPORT SET ORDERNUM = 100 - ID");
        // Only book 2's columns are renumbered. With 100 - ID, the highest column ID gets the
        // lowest ORDERNUM, so the column order is the reverse of the ID order.
        m_db->exec("UPDATE MTCOLUMN SET ORDERNUM = 100 - ID WHERE BOOK_ID = 2");

        TMETADATA md;
        md.Load(m_db->db());
        // Books 1..10 now have ORDERNUM 99..90, so ID 10 (ORDERNUM 90) comes first and ID 1 comes
        // last.
        QCOMPARE(bookIds(md), (QVector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
        QCOMPARE(md.DocTypes().size(), m_db->scalar("SELECT COUNT(*) FROM MTDOCTYPE").toInt());
        // The highest ID has the smallest ORDERNUM, so it heads the list; the count check rules
        // out lost or duplicated rows.
        QCOMPARE(md.DocTypes().first().ID, m_db->scalar("SELECT MAX(ID) FROM MTDOCTYPE").toInt());
        QCOMPARE(md.DocTypes().last().ID, 1);
        // The sample has journals 1..5, so after the reversal 5 comes first and 1 last.
        QCOMPARE(md.Journals().first().ID, 5);
        QCOMPARE(md.Journals().last().ID, 1);
        QCOMPARE(md.Reports().first().ID, m_db->scalar("SELECT MAX(ID) FROM MTREPORT").toInt());
        QCOMPARE(md.Reports().last().ID, 1);

        TMTBOOK units;
        QVERIFY(md.GetBookById(2, units));
        QStringList names;
        for (const TMTCOLUMN &c : units.Columns)
            names << c.FIELDNAME;
        // Same column set that inactiveRowsAreSkipped sees, now in reversed order, which shows the
        // column sort also uses ORDERNUM.
        QCOMPARE(names, (QStringList{"OKEI_KOD", "FULLNAME", "NAME", "ID"}));
        // Each book carries only its own columns.
        for (const TMTBOOK &b : md.Books())
            for (const TMTCOLUMN &c : b.Columns)
                QCOMPARE(c.BOOK_ID, b.ID);
    }

    // Without any edits, the stored ORDERNUM keeps books in ID order.
    void sampleBooksInStoredOrder()
    {
        TMETADATA md;
        md.Load(m_db->db());
        QCOMPARE(bookIds(md), (QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        TMTBOOK goods;
        QVERIFY(md.GetBookById(1, goods));
        QCOMPARE(goods.TABNAME, QStringLiteral("TOVAR"));
        QVERIFY(goods.Columns.isEmpty()); // a tree book configures itself
    }

    // Loads the fully filled book 50 and checks that every MTBOOK and MTCOLUMN value reaches its
    // field.
    void everyColumnIsRead()
    {
        addTestBook();
        TMETADATA md;
        md.Load(m_db->db());
        QCOMPARE(bookIds(md), (QVector<int>{50, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

        TMTBOOK b;
        QVERIFY(md.GetBookById(50, b));
        // A TMETADATA built without a suffix reads the _RUS texts, so NAME and NAMEITEM come from
        // the Russian columns.
        QCOMPARE(b.NAME, QStringLiteral("Книга"));
        QCOMPARE(b.TYP, QStringLiteral("F"));
        QCOMPARE(b.TABNAME, QStringLiteral("TAB50"));
        QCOMPARE(b.TABNAMEG, QStringLiteral("TAB50G"));
        QCOMPARE(b.QUERY, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        QCOMPARE(b.NAMEITEM, QStringLiteral("Элемент"));
        QCOMPARE(b.NAMEITEMPL, QStringLiteral("Элементы"));
        QCOMPARE(b.PROGNAME, QStringLiteral("Prog50"));
        QCOMPARE(b.CDSLUAR, QStringLiteral("cdsA,cdsB"));
        QCOMPARE(b.PN_GETBOOKID, QStringLiteral("GET_X_ID"));

        // The switched-off column and the journal column are left out.
        QCOMPARE(b.Columns.size(), 2);
        // Column 902 is first because its ORDERNUM 1 is lower than 901's ORDERNUM 2.
        const TMTCOLUMN &id = b.Columns.at(0);
        QCOMPARE(id.ID, 902);
        QCOMPARE(id.FIELDNAME, QStringLiteral("ID"));
        // NULL DISPLAYWIDTH and FIELDSIZE are read as 0.
        QCOMPARE(id.DISPLAYWIDTH, 0);
        QCOMPARE(id.FIELDSIZE, 0);
        QVERIFY(id.REQUIRED);
        QVERIFY(!id.COPYFLAG);
        QVERIFY(id.SORTFLAG);
        // NULL IDs become -1, not 0, so they cannot be mistaken for a real ID.
        QCOMPARE(id.JOURNAL_ID, -1);
        QCOMPARE(id.DOCTYPE_ID, -1);
        QVERIFY(id.KEYFIELDS.isEmpty());

        const TMTCOLUMN &kind = b.Columns.at(1);
        QCOMPARE(kind.ID, 901);
        QCOMPARE(kind.FIELDTYPE, QStringLiteral("TStringField"));
        QCOMPARE(kind.FIELDNAME, QStringLiteral("KIND_NAME"));
        QCOMPARE(kind.DISPLAYWIDTH, 20);
        QCOMPARE(kind.FIELDSIZE, 40);
        QVERIFY(!kind.REQUIRED);
        QCOMPARE(kind.FIELDKIND, QStringLiteral("fkLookup"));
        QCOMPARE(kind.KEYFIELDS, QStringLiteral("KIND_ID"));
        QCOMPARE(kind.LOOKUPDATASET, QStringLiteral("DM.cdsKind"));
        QCOMPARE(kind.LOOKUPKEYFIELDS, QStringLiteral("ID"));
        QCOMPARE(kind.LOOKUPRESULTFIELD, QStringLiteral("NAME"));
        QCOMPARE(kind.NAME, QStringLiteral("Вид"));
        QCOMPARE(kind.SHORTNAME, QStringLiteral("Вид кр."));
        QVERIFY(kind.COPYFLAG);
        QVERIFY(!kind.SORTFLAG);
        QCOMPARE(kind.TYP, QStringLiteral("B"));
        QCOMPARE(kind.BOOK_ID, 50);
        // Filled IDs are read as stored.
        QCOMPARE(kind.JOURNAL_ID, 3);
        QCOMPARE(kind.DOCTYPE_ID, 7);

        // Doc types 1 and 2 of the sample have opposite signs in OPER and OPERJ; both signs must
        // survive loading.
        TMTDOCTYPE receipt;
        QVERIFY(md.GetDocTypeById(1, receipt));
        QCOMPARE(receipt.OPER, 1);
        QCOMPARE(receipt.OPERJ, 1);
        QCOMPARE(receipt.KINDZAK_ID, -1); // none stored
        TMTDOCTYPE returned;
        QVERIFY(md.GetDocTypeById(2, returned));
        QCOMPARE(returned.OPER, -1);
        QCOMPARE(returned.OPERJ, -1);
    }

    // Each row gives a language suffix and the seven texts expected with it, in the order listed
    // on the line below.
    void languageChoosesTheTexts_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QStringList>("expected"); // book 2 name, item, items; column; doc type 1; journal 4; report 1
        QTest::newRow("russian") << "_RUS"
                                 << QStringList{"Справочник единиц измерения", "Единица измерения", "Единицы измерения",
                                                "Наименование", "Приход", "Журнал действий пользователей", "Приход на склад"};
        QTest::newRow("english") << "_ENG"
                                 << QStringList{"Units of measure", "Unit of measure", "Units of measure", "Name",
                                                "Receipt", "Action log", "Receipts to the warehouse"};
    }
    // The suffix passed to the constructor decides which language columns are read for books,
    // columns, doc types, journals and reports.
    void languageChoosesTheTexts()
    {
        QFETCH(QString, suffix);
        QFETCH(QStringList, expected);
        TMETADATA md(suffix);
        md.Load(m_db->db());
        TMTBOOK book;
        QVERIFY(md.GetBookById(2, book));
        TMTDOCTYPE docType;
        QVERIFY(md.GetDocTypeById(1, docType));
        TMTREPORT report;
        QVERIFY(md.GetReportById(1, report));
        QString journal;
        for (const TMTJOURNAL &j : md.Journals())
            if (j.ID == 4)
                journal = j.NAME;
        // Columns.at(1) is the second column of book 2 in stored order, the NAME column.
        QCOMPARE((QStringList{book.NAME, book.NAMEITEM, book.NAMEITEMPL, book.Columns.at(1).NAME, docType.NAME,
                              journal, report.NAME}),
                 expected);
        // For this column of the sample, SHORTNAME equals NAME in both languages, so it is checked
        // against the same entry.
        QCOMPARE(book.Columns.at(1).SHORTNAME, expected.at(3));
    }

    // TDMMT takes its suffix from the interface language, and a failed reload must keep the
    // metadata it already holds.
    void moduleLoadsInTheInterfaceLanguage()
    {
        // No metadata exists until LoadMetadata succeeds.
        QVERIFY(!m_dmmt->Metadata());
        // Language 2 maps to "_ENG", so the load below reads the English texts.
        SetInterfaceLanguage(2);
        QCOMPARE(TDMMT::LanguageSuffix(), QStringLiteral("_ENG"));
        m_dmmt->LoadMetadata(m_db->db());
        QVERIFY(m_dmmt->Metadata());
        QCOMPARE(m_dmmt->Metadata()->languageSuffix(), QStringLiteral("_ENG"));
        TMTREPORT report;
        QVERIFY(m_dmmt->Metadata()->GetReportById(1, report));
        QCOMPARE(report.NAME, QStringLiteral("Receipts to the warehouse"));

        SetInterfaceLanguage(1);
        QCOMPARE(TDMMT::LanguageSuffix(), QStringLiteral("_RUS"));
        // A load that fails keeps the metadata already there.
        const TMETADATA *before = m_dmmt->Metadata();
        // An explicit suffix overrides the language; no _XYZ columns exist, so the load throws
        // DatabaseError.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, m_dmmt->LoadMetadata(m_db->db(), QStringLiteral("_XYZ")));
        // Same object pointer as before, so the earlier TMETADATA was neither freed nor replaced.
        QCOMPARE(m_dmmt->Metadata(), before);
        QCOMPARE(m_dmmt->Metadata()->Reports().size(), m_db->scalar("SELECT COUNT(*) FROM MTREPORT").toInt());

        // Clear drops the metadata; Metadata() returns null again.
        m_dmmt->Clear();
        QVERIFY(!m_dmmt->Metadata());
    }

    // Dropping one column breaks only the report query. The lists loaded earlier must keep their
    // contents, not be left empty or half replaced.
    void failedLoadKeepsTheLists()
    {
        TMETADATA md(QStringLiteral("_RUS"));
        md.Load(m_db->db());
        const int books = md.Books().size();
        m_db->exec("ALTER TABLE MTREPORT DROP NAME_RUS");
        // The failure surfaces as DatabaseError.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, md.Load(m_db->db()));
        QCOMPARE(md.Books().size(), books);
        QVERIFY(!md.Reports().isEmpty());
    }

    // A lookup miss leaves every field of the out record unchanged; a hit overwrites the record.
    void lookupsCopyOrLeaveTheRecord()
    {
        TMETADATA md;
        md.Load(m_db->db());

        TMTBOOK book;
        book.ID = 77;
        book.NAME = QStringLiteral("прежнее");
        book.Columns.append(TMTCOLUMN{});
        // ID 99 does not exist, so the ID, the name and even the extra Columns entry stay as they
        // were.
        QVERIFY(!md.GetBookById(99, book));
        QCOMPARE(book.ID, 77);
        QCOMPARE(book.NAME, QStringLiteral("прежнее"));
        QCOMPARE(book.Columns.size(), 1);
        // On a hit the record is replaced with book 5.
        QVERIFY(md.GetBookById(5, book));
        QCOMPARE(book.ID, 5);
        QCOMPARE(book.TABNAME, QStringLiteral("CAGENT"));

        // Aggregate initialisation: ID 77, a name, and three integer fields (KINDZAK_ID among
        // them) all set to 9, so any stray write would show.
        TMTDOCTYPE docType{77, QStringLiteral("прежнее"), 9, 9, 9};
        // ID -1 is also the value used for missing IDs, yet it finds nothing.
        QVERIFY(!md.GetDocTypeById(-1, docType));
        QCOMPARE(docType.ID, 77);
        QCOMPARE(docType.NAME, QStringLiteral("прежнее"));
        QCOMPARE(docType.KINDZAK_ID, 9);
        QVERIFY(md.GetDocTypeById(5, docType));
        QCOMPARE(docType.NAME, QStringLiteral("Перемещение"));

        TMTREPORT report{77, QStringLiteral("прежнее")};
        QVERIFY(!md.GetReportById(0, report));
        QCOMPARE(report.ID, 77);
        QCOMPARE(report.NAME, QStringLiteral("прежнее"));
        QVERIFY(md.GetReportById(2, report));
        QCOMPARE(report.NAME, QStringLiteral("Расход со склада"));
    }

    // Deactivates one row of each table to show that ACTIVEFLAG 'F' removes it from both the lists
    // and the lookups.
    void inactiveRowsAreSkipped()
    {
        m_db->exec("UPDATE MTBOOK SET ACTIVEFLAG = 'F' WHERE ID = 3");
        m_db->exec("UPDATE MTDOCTYPE SET ACTIVEFLAG = 'F' WHERE ID = 2");
        m_db->exec("UPDATE MTJOURNAL SET ACTIVEFLAG = 'F' WHERE ID = 3");
        m_db->exec("UPDATE MTREPORT SET ACTIVEFLAG = 'F' WHERE ID = 4");
        // Removes one column of book 2, leaving the order ID, NAME, OKEI_KOD.
        m_db->exec("UPDATE MTCOLUMN SET ACTIVEFLAG = 'F' WHERE BOOK_ID = 2 AND FIELDNAME = 'FULLNAME'");

        TMETADATA md;
        md.Load(m_db->db());
        QCOMPARE(bookIds(md), (QVector<int>{1, 2, 4, 5, 6, 7, 8, 9, 10}));
        TMTBOOK book;
        QVERIFY(!md.GetBookById(3, book));
        TMTDOCTYPE docType;
        QVERIFY(!md.GetDocTypeById(2, docType));
        QVERIFY(md.GetDocTypeById(3, docType));
        TMTREPORT report;
        QVERIFY(!md.GetReportById(4, report));
        QVERIFY(md.GetReportById(5, report));
        for (const TMTJOURNAL &j : md.Journals())
            QVERIFY(j.ID != 3);
        // Exactly one journal fewer than the table holds, so no other journal was lost.
        QCOMPARE(md.Journals().size(), m_db->scalar("SELECT COUNT(*) FROM MTJOURNAL").toInt() - 1);

        QVERIFY(md.GetBookById(2, book));
        QStringList names;
        for (const TMTCOLUMN &c : book.Columns)
            names << c.FIELDNAME;
        QCOMPARE(names, (QStringList{"ID", "NAME", "OKEI_KOD"}));
    }

    // DBKArray reads ID/NAME pairs from the named table, sorted by ID.
    void idNameListOfAppKinds()
    {
        // Inserted out of ID order, so the sort has something to do.
        m_db->exec("INSERT INTO KINDAPPL (ID, NAME) VALUES (7, 'Седьмой')");
        m_db->exec("INSERT INTO KINDAPPL (ID, NAME) VALUES (5, 'Пятый')");
        DBKArray kinds;
        kinds.Load(m_db->db(), QStringLiteral("KINDAPPL"));
        // Sample rows 1 and 2 plus the two inserted rows give 4.
        QCOMPARE(kinds.Count(), 4);
        QVector<int> ids;
        for (const DBKRecord &r : kinds.Records())
            ids << r.ID;
        QCOMPARE(ids, (QVector<int>{1, 2, 5, 7}));
        // Index 2 in ID order {1, 2, 5, 7} is ID 5.
        QCOMPARE(kinds.At(2).NAME, QStringLiteral("Пятый"));
        QCOMPARE(kinds.NameOf(1), m_db->scalar("SELECT NAME FROM KINDAPPL WHERE ID = 1").toString());
        QCOMPARE(kinds.NameOf(7), QStringLiteral("Седьмой"));
        // An ID that is not present gives an empty name rather than an error.
        QVERIFY(kinds.NameOf(3).isEmpty());

        // Loading again replaces the pairs, it does not add to them.
        m_db->exec("DELETE FROM KINDAPPL WHERE ID > 2");
        // A lower-case table name is accepted as the same table.
        kinds.Load(m_db->db(), QStringLiteral("kindappl"));
        QCOMPARE(kinds.Count(), 2);
    }

    // None of these rows is a bare identifier: they hold a second statement, a clause, a UNION, a
    // comment marker, quotes, or nothing at all.
    void tableNameMustBeAPlainIdentifier_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("statement") << "KINDAPPL; DELETE FROM KINDAPPL";
        QTest::newRow("condition") << "KINDAPPL WHERE ID = 1";
        QTest::newRow("union") << "KINDAPPL UNION SELECT ID, LOGIN FROM USERTAB";
        QTest::newRow("comment") << "KINDAPPL--";
        QTest::newRow("quoted") << "\"KINDAPPL\"";
        QTest::newRow("empty") << "";
    }
    // A rejected name throws DatabaseError, keeps the pairs from the earlier load, and leaves the
    // table untouched. The last check covers the row that embeds a DELETE.
    void tableNameMustBeAPlainIdentifier()
    {
        QFETCH(QString, table);
        DBKArray kinds;
        kinds.Load(m_db->db(), QStringLiteral("KINDAPPL"));
        const int before = kinds.Count();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, kinds.Load(m_db->db(), table));
        QCOMPARE(kinds.Count(), before);
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM KINDAPPL").toInt(), before);
    }

    // A well-formed name of a table that does not exist also ends in DatabaseError, and the array
    // stays empty.
    void unknownTableIsADatabaseError()
    {
        DBKArray kinds;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, kinds.Load(m_db->db(), QStringLiteral("NO_SUCH_TABLE")));
        QCOMPARE(kinds.Count(), 0);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestMetadata)
#include "tst_metadata.moc"
