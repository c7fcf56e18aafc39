/*
 * Each test here changes rows through a DataSet and then checks, with direct SQL through
 * TestDatabase::scalar, what the database really holds. Each test starts from a fresh database
 * that createDataLayerTables fills. Datasets are opened by openTable in ID order with an update
 * table set. A refusal comes back as ApplyError, which names the dataset and the change, while the
 * dataset keeps its pending changes. With setApplyOnPost each post or remove is written at once
 * and undone if the server refuses it. The free applyUpdates function writes several datasets on
 * one connection, so one refused row leaves all of them unstored.
 */
#include "DataFixture.h"
#include "TestDatabase.h"
#include "platform/data/Apply.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"

#include <QSqlQuery>
#include <QTest>

// Writing a dataset's changes back: where-all row identification, refusals
// that come back to the caller, and all-or-nothing applies of several datasets.
class TestApply : public QObject
{
    Q_OBJECT

private:
    // Made in init and dropped in cleanup, which QTest runs around each test function, so no test
    // sees another's writes.
    std::unique_ptr<TestDatabase> m_db;

    // The WHERE text goes on its own line between the SELECT and ORDER BY ID, so an empty where
    // still gives valid SQL. For example, openTable(lines, "T_ITEMS", "WHERE GR_ID = 1") reads
    // items 1 and 2.
    static void openTable(DataSet &dataSet, const QString &table, const QString &where = QString())
    {
        dataSet.setObjectName(table);
        dataSet.query().setSql(QStringLiteral("SELECT * FROM ") + table + QLatin1Char('\n') + where
                               + QStringLiteral("\nORDER BY ID"));
        dataSet.setUpdateTable(table);
        dataSet.open();
    }

    // Reads straight from the database rather than from any dataset, so it shows what an apply
    // actually stored.
    QString name(int id) const
    {
        return m_db->scalar(QStringLiteral("SELECT NAME FROM T_ITEMS WHERE ID=%1").arg(id)).toString();
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Empty);
        createDataLayerTables(*m_db);
    }
    void cleanup() { m_db.reset(); }

    void insertsUpdatesAndDeletes()
    {
        DataSet items;
        openTable(items, "T_ITEMS");
        // The new name holds both a double and a single quote, so the written INSERT must pass
        // them as data, not as SQL text.
        items.append();
        items.field("ID")->setValue(5);
        items.field("NAME")->setValue(QStringLiteral("Сыр \"Российский\" O'Neil"));
        // Typed with a comma as decimal separator; it becomes 0.10 at the column's scale.
        items.field("PRICE")->setText(QStringLiteral("0,1"));
        items.post();
        QVERIFY(items.locate("ID", 2));
        items.edit();
        items.field("PRICE")->setValue(QVariant::fromValue(Decimal::parse(u"0.2")));
        items.post();
        // Deleting this row must identify it while most of its original values are NULL.
        QVERIFY(items.locate("ID", 4)); // a row with NULLs in most columns
        items.remove();
        QVERIFY(items.locate("ID", 3));
        items.edit();
        items.field("DISC")->setText(QStringLiteral("5")); // was NULL
        items.field("NOTE")->setValue(QStringLiteral("новая заметка"));
        items.post();
        // One insert, two updates and one delete, each counted once.
        QCOMPARE(items.changeCount(), 4);

        items.applyUpdates();
        QVERIFY(!items.hasPendingChanges());
        QCOMPARE(name(5), QStringLiteral("Сыр \"Российский\" O'Neil"));
        // 0.2 + 0.1 summed by the server comes out as exactly 0.3, which shows both sums were
        // stored as exact decimals.
        QCOMPARE(m_db->scalar("SELECT PRICE + (SELECT PRICE FROM T_ITEMS WHERE ID=5) FROM T_ITEMS WHERE ID=2").toString(),
                 QStringLiteral("0.3"));
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM T_ITEMS WHERE ID=4").toInt(), 0);
        QCOMPARE(m_db->scalar("SELECT DISC FROM T_ITEMS WHERE ID=3").toString(), QStringLiteral("5"));
        QCOMPARE(m_db->scalar("SELECT CAST(NOTE AS VARCHAR(100)) FROM T_ITEMS WHERE ID=3").toString(),
                 QStringLiteral("новая заметка"));

        // Applied rows are plain rows again: a second edit is identified by the new values.
        QVERIFY(items.locate("ID", 2));
        // There is no post before applyUpdates: the check below shows the open edit is stored
        // along with the rest.
        items.edit();
        items.field("NAME")->setValue(QStringLiteral("Кефир"));
        items.applyUpdates();
        QCOMPARE(name(2), QStringLiteral("Кефир"));
    }

    // Money is read and written exactly over the whole range of a 64-bit
    // column: no kopeck is lost on the way, and a row read with such a sum is
    // found again when it is written back (no false "changed elsewhere").
    void moneyOfAnySizeRoundTrips_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        QTest::newRow("9e13 and a kopeck") << "90000000000000.07" << "90000000000000.09";
        // 1234567890123456789 hundredths is above 2^53, so a double could not hold it and would
        // lose kopecks.
        QTest::newRow("beyond a double's integers") << "12345678901234567.89" << "12345678901234567.91";
        // 9223372036854775807 hundredths: the top of a signed 64-bit integer at scale 2.
        QTest::newRow("the largest") << "92233720368547758.07" << "92233720368547758.05";
        QTest::newRow("the smallest") << "-92233720368547758.08" << "-92233720368547758.01";
        QTest::newRow("a round million") << "1000000.00" << "99999999999999.99";
    }
    void moneyOfAnySizeRoundTrips()
    {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        // Written by raw SQL, so the dataset reads a sum it did not produce itself.
        m_db->exec(QStringLiteral("UPDATE T_ITEMS SET PRICE = %1 WHERE ID = 4").arg(stored));
        DataSet items;
        openTable(items, "T_ITEMS");
        QVERIFY(items.locate("ID", 4));
        // The text keeps both decimals, e.g. "1000000.00", because the field is read at the
        // column's scale.
        QCOMPARE(items.field("PRICE")->asDecimal().toString(), stored);
        QCOMPARE(items.field("PRICE")->type(), FieldType::Decimal);
        // Another column changed: the row is found by its exact sum.
        items.edit();
        // Only NAME changes, but the row is matched on all its original values. A price read
        // inexactly would match no row and would be refused as changed elsewhere.
        items.field("NAME")->setValue(QStringLiteral("Ведро оцинкованное"));
        items.post();
        items.applyUpdates();
        QCOMPARE(name(4), QStringLiteral("Ведро оцинкованное"));
        // The sum itself written and read back.
        items.edit();
        items.field("PRICE")->setValue(QVariant::fromValue(Decimal::parse(written)));
        items.post();
        items.applyUpdates();
        // Concatenating with an empty string makes the server turn the sum into text, so no
        // floating-point conversion happens on the client side.
        QCOMPARE(m_db->scalar("SELECT '' || PRICE FROM T_ITEMS WHERE ID = 4").toString(), written);
        // A sum of such sums, and a parameter compared with one.
        Query sum(QStringLiteral("SELECT SUM(PRICE) AS TOTAL FROM T_ITEMS WHERE ID = :ID AND PRICE = :PRICE"), m_db->db());
        sum.setParam(QStringLiteral("ID"), 4);
        sum.setParam(QStringLiteral("PRICE"), QVariant::fromValue(Decimal::parse(written)));
        QSqlQuery row = sum.select();
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), written);
    }

    // The server's words for what a user can act on become plain Russian; the
    // rest stays as the server said it.
    void serverWordsBecomePlain_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("plain");
        // Deadlock and no-wait lock conflicts share one message, and the two lost-connection texts
        // share the other.
        const QString busy = QStringLiteral("Эти данные сейчас изменяет другой пользователь. Повторите действие немного позже.");
        const QString lost = QStringLiteral("Связь с базой данных прервана. Подключитесь к базе данных заново.");
        QTest::newRow("deadlock") << "deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 1234" << busy;
        QTest::newRow("no wait") << "lock conflict on no wait transaction\n-deadlock" << busy;
        QTest::newRow("too long") << "arithmetic exception, numeric overflow, or string truncation\n-string right truncation\n"
                                     "-expected length 16, actual 40"
                                  << "Текст не помещается в поле базы данных: сократите его и повторите.";
        QTest::newRow("code page") << "Cannot transliterate character between character sets"
                                   << "В тексте есть символы, которые база данных не может сохранить (она хранит текст в "
                                      "кодировке Windows-1251). Замените или удалите их и повторите.";
        QTest::newRow("lost") << "Error reading data from the connection." << lost;
        QTest::newRow("shut down") << "connection shutdown" << lost;
        // An empty result means the text has no plain version, and the caller keeps the server's
        // words.
        QTest::newRow("anything else") << "violation of FOREIGN KEY constraint \"FK_MOVES_2\" on table \"MOVES\"" << "";
    }
    void serverWordsBecomePlain()
    {
        QFETCH(QString, server);
        QFETCH(QString, plain);
        QCOMPARE(PlainServerMessage(server), plain);
    }

    void rowChangedElsewhereIsRefusedAndReported_data()
    {
        QTest::addColumn<QString>("otherChange");
        QTest::addColumn<bool>("deleteHere");
        QTest::newRow("changed, then edited here") << "UPDATE T_ITEMS SET PRICE = 46 WHERE ID = 1" << false;
        // The original DISC is NULL (set below). The row match must treat the now-filled value as
        // a change, not as equal.
        QTest::newRow("NULL filled, then edited here") << "UPDATE T_ITEMS SET DISC = 1 WHERE ID = 1" << false;
        // The row is gone, so the update matches nothing and is refused like a changed row.
        QTest::newRow("deleted, then edited here") << "DELETE FROM T_ITEMS WHERE ID = 1" << false;
        QTest::newRow("changed, then deleted here") << "UPDATE T_ITEMS SET NAME = 'Батон' WHERE ID = 1" << true;
    }
    void rowChangedElsewhereIsRefusedAndReported()
    {
        QFETCH(QString, otherChange);
        QFETCH(bool, deleteHere);
        // DISC of row 1 is 0; make it NULL so that the second case compares a NULL original.
        m_db->exec("UPDATE T_ITEMS SET DISC = NULL WHERE ID = 1");
        DataSet items;
        openTable(items, "T_ITEMS");

        // A separate connection plays another workstation. Its change lands between this dataset's
        // read and its apply.
        QSqlDatabase other = m_db->openSecondConnection(QStringLiteral("second"));
        QSqlQuery query(other);
        QVERIFY(query.exec(otherChange));

        QVERIFY(items.locate("ID", 1));
        if (deleteHere) {
            items.remove();
        } else {
            items.edit();
            // QTY is touched by none of the other changes, so the refusal comes from the row no
            // longer matching, not from the same column.
            items.field("QTY")->setText(QStringLiteral("11"));
            items.post();
        }
        try {
            items.applyUpdates();
            QFAIL("a row changed by another workstation was overwritten");
        } catch (const ApplyError &error) {
            // The error names the refusing dataset, its table and the row key, so the caller can
            // tell the user which row it was.
            QCOMPARE(error.dataSet(), &items);
            QVERIFY2(error.message().contains(QStringLiteral("T_ITEMS")), qPrintable(error.message()));
            QVERIFY2(error.message().contains(QStringLiteral("ID=1")), qPrintable(error.message()));
            QVERIFY2(error.message().contains(QStringLiteral("другим пользователем")), qPrintable(error.message()));
        }
        QVERIFY(items.hasPendingChanges()); // kept for the user to decide
        // No row with QTY 11 exists, so nothing of the refused change was written.
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM T_ITEMS WHERE ID = 1 AND QTY = 11").toInt(), 0);
    }

    void applyAtOnceCancelsTheRefusedChange()
    {
        DataSet items;
        openTable(items, "T_ITEMS");
        // From here on, each post and remove is written to the database at once instead of waiting
        // for applyUpdates.
        items.setApplyOnPost(true);

        // Unique name refused: the edit is undone, the error carries the server's words.
        QVERIFY(items.locate("ID", 2));
        items.edit();
        // Row 1 already has this name, so the unique constraint refuses it.
        items.field("NAME")->setValue(QStringLiteral("Хлеб"));
        try {
            items.post();
            QFAIL("duplicate name stored");
        } catch (const ApplyError &error) {
            QVERIFY2(error.serverText().contains(QStringLiteral("UNQ1_T_ITEMS")), qPrintable(error.serverText()));
        }
        // After the refusal the field shows the original value again, and nothing is left pending.
        QCOMPARE(items.field("NAME")->asString(), QStringLiteral("Молоко"));
        QVERIFY(!items.hasPendingChanges());

        // A refused insert goes away; a refused delete puts the row back.
        const int rows = items.rowCount();
        items.append();
        // ID 1 is taken, so the primary key refuses the insert and the appended row is dropped.
        items.field("ID")->setValue(1);
        items.field("NAME")->setValue(QStringLiteral("Дубль"));
        QVERIFY_THROWS_EXCEPTION(ApplyError, items.post());
        QCOMPARE(items.rowCount(), rows);
        QVERIFY(!items.hasPendingChanges());

        QVERIFY(items.locate("ID", 3));
        // A price changed behind the dataset's back makes the delete's row match fail, so the row
        // comes back.
        m_db->exec("UPDATE T_ITEMS SET PRICE = 1 WHERE ID = 3");
        QVERIFY_THROWS_EXCEPTION(ApplyError, items.remove());
        QCOMPARE(items.rowCount(), rows);
        QVERIFY(items.locate("ID", 3));
        QVERIFY(!items.hasPendingChanges());

        // And a good change still goes through at once.
        QVERIFY(items.locate("ID", 2));
        items.edit();
        items.field("NAME")->setValue(QStringLiteral("Ряженка"));
        items.post();
        QCOMPARE(name(2), QStringLiteral("Ряженка"));
    }

    void severalDatasetsAllOrNothing()
    {
        DataSet header, lines, extra;
        openTable(header, "T_GROUPS");
        // Two datasets over one table with disjoint filters, both writing to T_ITEMS.
        openTable(lines, "T_ITEMS", QStringLiteral("WHERE GR_ID = 1"));
        openTable(extra, "T_ITEMS", QStringLiteral("WHERE GR_ID = 2"));

        header.append();
        header.field("ID")->setValue(3);
        header.field("NAME")->setValue(QStringLiteral("Напитки"));
        header.post();
        lines.first();
        lines.edit();
        lines.field("GR_ID")->setValue(3);
        lines.post();
        extra.append();
        // ID 2 already belongs to another item, so this insert fails after the first two datasets'
        // changes were sent.
        extra.field("ID")->setValue(2); // taken: the third dataset fails
        extra.field("NAME")->setValue(QStringLiteral("Сок"));
        extra.post();

        try {
            // All three datasets are applied on m_db's connection. The error reports the third
            // dataset and its insert.
            applyUpdates({&header, &lines, &extra}, m_db->db());
            QFAIL("applied with a refused row");
        } catch (const ApplyError &error) {
            QCOMPARE(error.dataSet(), &extra);
            QCOMPARE(error.change().kind, DataSet::PendingChange::Kind::Insert);
        }
        // The new group and the moved item are both absent, so the first two datasets' changes did
        // not stay either.
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM T_GROUPS WHERE ID = 3").toInt(), 0);
        QCOMPARE(m_db->scalar("SELECT GR_ID FROM T_ITEMS WHERE ID = 1").toInt(), 1);
        QVERIFY(header.hasPendingChanges() && lines.hasPendingChanges() && extra.hasPendingChanges());

        // Mended, the same apply stores all three.
        extra.last();
        extra.edit();
        extra.field("ID")->setValue(7);
        extra.post();
        applyUpdates({&header, &lines, &extra}, m_db->db());
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM T_GROUPS WHERE ID = 3").toInt(), 1);
        QCOMPARE(m_db->scalar("SELECT GR_ID FROM T_ITEMS WHERE ID = 1").toInt(), 3);
        QCOMPARE(name(7), QStringLiteral("Сок"));
        QVERIFY(!header.hasPendingChanges() && !lines.hasPendingChanges() && !extra.hasPendingChanges());
    }

    void lostConnectionKeepsChangesPending()
    {
        DataSet items;
        openTable(items, "T_ITEMS");
        items.first();
        items.edit();
        items.field("NAME")->setValue(QStringLiteral("Батон"));
        items.post();
        // Closing the connection makes the apply fail before any row is matched, as after a broken
        // link.
        m_db->db().close();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, items.applyUpdates());
        // Both the pending change and the edited value survive, so the user can retry after
        // reconnecting.
        QVERIFY(items.hasPendingChanges());
        QCOMPARE(items.field("NAME")->asString(), QStringLiteral("Батон"));
    }

    void joinedColumnsAreNotWritten()
    {
        DataSet items;
        items.setObjectName("cdsItemsWithGroups");
        // GR_NAME comes from T_GROUPS and DOUBLE_PRICE is computed, so neither is a column of the
        // update table.
        items.query().setSql(QStringLiteral("SELECT I.*, G.NAME AS GR_NAME, I.PRICE * 2 AS DOUBLE_PRICE\n"
                                            "FROM T_ITEMS I JOIN T_GROUPS G ON G.ID = I.GR_ID\nORDER BY I.ID"));
        items.setUpdateTable("T_ITEMS");
        items.open();
        items.first();
        items.edit();
        // The joined column can be edited in the dataset, but the apply leaves T_GROUPS as it was.
        items.field("GR_NAME")->setValue(QStringLiteral("не пишется"));
        items.field("NAME")->setValue(QStringLiteral("Батон"));
        items.applyUpdates();
        QCOMPARE(name(1), QStringLiteral("Батон"));
        QCOMPARE(m_db->scalar("SELECT NAME FROM T_GROUPS WHERE ID = 1").toString(), QStringLiteral("Продукты"));
    }
};

QTEST_GUILESS_MAIN(TestApply)
#include "tst_apply.moc"
