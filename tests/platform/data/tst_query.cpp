/*
 * Tests the statement layer against a fresh database per test. Query keeps SQL text whose named
 * parameters are bound as values, SqlText rewrites named parameters as positional ones, and
 * StoredProc calls procedures by named inputs and outputs. The DataRoutines helpers edit clause
 * lines, load id lists and single values, and reopen a DataSet while keeping its current row. init
 * creates the database and the data-layer tables before each test and cleanup drops them after, so
 * every test starts with the same four items; failures surface as DatabaseError.
 */
#include "DataFixture.h"
#include "TestDatabase.h"
#include "platform/data/DataRoutines.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/SqlText.h"
#include "platform/data/StoredProc.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

// Statement text, parameters, procedures and the routines built on them.
class TestQuery : public QObject
{
    Q_OBJECT

private:
    // Owns the test database; resetting it closes the shared connection, which
    // keptStatementsFollowTheConnection relies on.
    std::unique_ptr<TestDatabase> m_db;

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Empty);
        createDataLayerTables(*m_db);
    }
    void cleanup() { m_db.reset(); }

    // A query or procedure kept past a disconnect (as the data modules keep
    // theirs) does not hold the connection, and runs on it once it is open again.
    void keptStatementsFollowTheConnection()
    {
        // Fails the test if closing the connection warns that it is still in use, as a kept
        // statement holding the connection would cause.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("still in use")));
        Query query(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE"), FirebirdConnection::database());
        StoredProc proc(QStringLiteral("GET_DOCS_ID"), FirebirdConnection::database());
        QVERIFY(query.select().next());
        m_db.reset(); // closes the shared connection
        // With the database gone the statement has no valid connection, and running it throws
        // DatabaseError.
        QVERIFY(!query.database().isValid());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, query.select());
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Empty);
        // The new database opens the shared connection again, and the same Query finds it without
        // being rebuilt.
        QVERIFY(query.database().isOpen());
        QSqlQuery rows = query.select();
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toInt(), 1);
        proc.execute();
        QVERIFY(proc.output(QStringLiteral("ID")).toInt() > 0);
    }

    void clauseLinesAreReplacedWhole_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // SetOrderBy and SetWhere each replace a whole line that starts with their keyword;
        // SetWhere adds no WHERE line when none exists.
        QTest::newRow("order by line") << "SELECT * FROM T_ITEMS\nWHERE GR_ID = 1\nORDER BY ID"
                                       << "SELECT * FROM T_ITEMS\nWHERE NAME <> ''\nORDER BY NAME";
        QTest::newRow("no such lines") << "SELECT * FROM T_ITEMS" << "SELECT * FROM T_ITEMS";
        // The whole line goes: statements keep these clauses on lines of their own.
        QTest::newRow("keyword inside a longer line") << "SELECT ID FROM T_ITEMS WHERE ID > 0 ORDER BY ID"
                                                      << "ORDER BY NAME";
        // Keywords are recognised in upper case only, so a lower-case statement is left as it is.
        QTest::newRow("lower case is not the keyword") << "select * from t_items\nwhere id > 0\norder by id"
                                                       << "select * from t_items\nwhere id > 0\norder by id";
    }
    // In the single-line case SetOrderBy runs first and swaps the only line for ORDER BY NAME,
    // after which no WHERE line is left for SetWhere.
    void clauseLinesAreReplacedWhole()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        Query query(sql, m_db->db());
        SetOrderBy(query, QStringLiteral("NAME"));
        SetWhere(query, QStringLiteral("NAME <> ''"));
        QCOMPARE(query.sql(), expected);
    }

    void namedParametersBecomePositional_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("positional");
        QTest::addColumn<QStringList>("names");
        // Each occurrence becomes its own ?, and names come back upper-cased in order of
        // appearance, so a repeated parameter is bound once per occurrence.
        QTest::newRow("repeated") << "SELECT * FROM D WHERE (SKLAD_ID = :SKLAD_ID OR :sklad_id = -2) AND RPERIOD_ID=:PER_ID"
                                  << "SELECT * FROM D WHERE (SKLAD_ID = ? OR ? = -2) AND RPERIOD_ID=?"
                                  << QStringList{"SKLAD_ID", "SKLAD_ID", "PER_ID"};
        // Colons inside single-quoted text, double-quoted identifiers and comments are left alone;
        // a doubled quote does not end the string.
        QTest::newRow("quoted text and identifiers") << "SELECT ':X', \"A:B\" FROM T WHERE N = 'it''s :Y' AND M=:Z"
                                                     << "SELECT ':X', \"A:B\" FROM T WHERE N = 'it''s :Y' AND M=?"
                                                     << QStringList{"Z"};
        QTest::newRow("comments") << "SELECT 1 -- :NOT\nFROM T /* :NOR */ WHERE A=:A"
                                  << "SELECT 1 -- :NOT\nFROM T /* :NOR */ WHERE A=?" << QStringList{"A"};
    }
    void namedParametersBecomePositional()
    {
        QFETCH(QString, sql);
        QFETCH(QString, positional);
        QFETCH(QStringList, names);
        const SqlText::Positional result = SqlText::toPositional(sql);
        QCOMPARE(result.sql, positional);
        QCOMPARE(result.parameterNames, names);
    }

    void valuesAreBoundNeverPasted()
    {
        // Parameter names match case-insensitively, so id binds :ID. The NAME value is bound as
        // data, so its quote and semicolon never enter the statement text.
        Query insert(QStringLiteral("INSERT INTO T_ITEMS (ID, NAME, PRICE, MADE) VALUES (:ID, :NAME, :PRICE, :MADE)"), m_db->db());
        insert.setParam("id", 9);
        insert.setParam("NAME", QStringLiteral("O'Brien'); DELETE FROM T_ITEMS; --"));
        insert.setParam("PRICE", QVariant::fromValue(Decimal::parse(u"0.10")));
        QCOMPARE(insert.exec(), 1); // MADE never set: NULL
        // Four fixture rows plus the inserted one, so the DELETE inside the name did not run.
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM T_ITEMS").toInt(), 5);
        Query select(QStringLiteral("SELECT PRICE, MADE FROM T_ITEMS WHERE NAME = :NAME"), m_db->db());
        select.setParam("NAME", QStringLiteral("O'Brien'); DELETE FROM T_ITEMS; --"));
        QSqlQuery row = select.select();
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("0.10")); // the server's own text, at the column's scale
        QVERIFY(row.value(1).isNull());
        // An unknown table is reported when the statement is prepared, as DatabaseError.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, Query(QStringLiteral("SELECT * FROM NO_SUCH_TABLE"), m_db->db()).prepare());
    }

    void proceduresTakeNamedInputs()
    {
        // The procedure returns one row through SUSPEND; SHARE is 1 / 4 = 0.25 at two decimals.
        m_db->exec("CREATE PROCEDURE P_SPLIT (WHOLE INTEGER, PART INTEGER, NOTE VARCHAR(10)) "
                   "RETURNS (REST INTEGER, SHARE NUMERIC(15,2), ECHO VARCHAR(10)) AS BEGIN "
                   "REST = WHOLE - PART; SHARE = CAST(PART AS NUMERIC(15,2)) / WHOLE; ECHO = NOTE; SUSPEND; END");
        StoredProc split(QStringLiteral("P_SPLIT"), m_db->db());
        // Input names come back in declaration order.
        QCOMPARE(split.inputNames(), QStringList({"WHOLE", "PART", "NOTE"}));
        // Inputs left unset are passed as NULL, so ECHO comes back null.
        split.setParam("part", 1); // any order; NOTE never set
        split.setParam("WHOLE", 4);
        split.execute();
        QCOMPARE(split.output("REST").toInt(), 3);
        QCOMPARE(split.output("share").toString(), QStringLiteral("0.25"));
        QVERIFY(split.output("ECHO").isNull());
        // Output names match case-insensitively; an unknown one throws.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, split.output("NOTHING"));

        // select runs the same procedure as a row source.
        QSqlQuery rows = split.select();
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toInt(), 3);
        // A procedure name carrying extra SQL is rejected when the StoredProc is built.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, StoredProc(QStringLiteral("P_SPLIT; DROP TABLE T_ITEMS"), m_db->db()));
    }

    void idListsAndSingleValues()
    {
        // No rows give an empty id list and a null text.
        const IdList none = LoadIdList(m_db->db(), QStringLiteral("SELECT ID FROM T_ITEMS WHERE ID > 100"), QStringLiteral("ID"));
        QVERIFY(none.ids.isEmpty());
        QCOMPARE(none.text, QString());
        // Ids keep query order and the text joins them with commas; naming a column the query
        // lacks throws.
        const IdList some = LoadIdList(m_db->db(), QStringLiteral("SELECT ID FROM T_ITEMS ORDER BY ID DESC"), QStringLiteral("ID"));
        QCOMPARE(some.ids, QVector<int>({4, 3, 2, 1}));
        QCOMPARE(some.text, QStringLiteral("4,3,2,1"));
        QVERIFY(IntArrayContains(some.ids, 3));
        QVERIFY(!IntArrayContains(none.ids, 3));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, LoadIdList(m_db->db(), QStringLiteral("SELECT ID FROM T_ITEMS"), QStringLiteral("NOPE")));

        // GetSingleInt reads the named column and gives 0 when the query returns no rows.
        QCOMPARE(GetSingleInt(m_db->db(), QStringLiteral("SELECT COUNT(*) AS CNT FROM T_ITEMS"), QStringLiteral("CNT")), 4);
        QCOMPARE(GetSingleInt(m_db->db(), QStringLiteral("SELECT ID FROM T_ITEMS WHERE ID < 0"), QStringLiteral("ID")), 0);
    }

    void reopeningKeepsTheRow()
    {
        DataSet items;
        // PAR_GR appears twice; -1 makes the second test true for every row.
        items.query().setSql(QStringLiteral("SELECT * FROM T_ITEMS\nWHERE GR_ID = :PAR_GR OR -1 = :PAR_GR\nORDER BY NAME"));
        items.query().setParam("PAR_GR", -1);
        items.open();
        QVERIFY(items.locate("ID", 3));
        // Sorted by NAME this row comes first, so ID 3 moves to a new position; ReopenKeepId finds
        // it again by its ID.
        m_db->exec("INSERT INTO T_ITEMS (ID, NAME) VALUES (5, 'Абрикос')"); // sorts first
        ReopenKeepId(items);
        QCOMPARE(items.rowCount(), 5);
        QCOMPARE(items.field("ID")->asInteger(), 3);

        QVERIFY(items.locate("ID", 2));
        // The same, but the row is found again by its NAME value.
        ReopenKeepField(items, QStringLiteral("NAME"));
        QCOMPARE(items.field("ID")->asInteger(), 2);

        // Rows of the master's group only, then all again.
        DataSet groups;
        groups.query().setSql(QStringLiteral("SELECT * FROM T_GROUPS ORDER BY ID"));
        groups.open();
        QVERIFY(groups.locate("ID", 2));
        // With true the items are reopened for the current group only, leaving one row; with false
        // all five return, and the row current after the filtered reopen stays current.
        ReopenParamGroup(items, groups, true);
        QCOMPARE(items.rowCount(), 1);
        ReopenParamGroup(items, groups, false);
        QCOMPARE(items.rowCount(), 5);
        QCOMPARE(items.field("ID")->asInteger(), 3); // the row kept across both
    }
};

QTEST_GUILESS_MAIN(TestQuery)
#include "tst_query.moc"
