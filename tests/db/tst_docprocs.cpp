/*
 * Runs the server procedures behind documents against the sample database and checks what they
 * write. Each test inserts headers and lines with plain SQL through addDoc and addLine, calls a
 * procedure through call, and reads the result back as text with column or text. Money and
 * quantities are compared as the strings the database itself produces, so scale and rounding are
 * checked along with the value. init builds a new TestDatabase before each test and cleanup drops
 * it, so rows, settings and generator values changed by one test are not seen by the next. One
 * test also runs the client-side LineArithmetic on a DataSet and requires it to match the server's
 * pricing column for column.
 */
#include "TestDatabase.h"
#include "documents/LineArithmetic.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/StoredProc.h"

#include <QSqlQuery>
#include <QTest>

// The server procedures behind documents, on the sample company: reading,
// copying, pricing and totalling lines, filling a document from stock, and
// the stock itself. Money is compared as the database's own text.
class TestDocProcs : public QObject
{
    Q_OBJECT

private:
    // The database for the running test. It is null between cleanup and the next init, so every
    // helper assumes init has already run.
    std::unique_ptr<TestDatabase> m_db;

    // First column of the first row as a string, through TestDatabase::scalar. It serves single
    // values such as counts, generator values and space-joined totals.
    QString text(const QString &sql) const { return m_db->scalar(sql).toString(); }

    // Runs sql and returns the first column of every row, trimmed, in the order the query yields
    // them. A failed query logs the statement and returns the single entry "<failed>", so a
    // comparison against the expected list fails instead of the test stopping. An empty result
    // gives an empty list, which the "goods not on hand" and "shop before the transfer" cases rely
    // on.
    QStringList column(const QString &sql) const
    {
        QStringList result;
        QSqlQuery query(m_db->db());
        if (!query.exec(sql)) {
            qWarning("%s", qPrintable(sql));
            return {QStringLiteral("<failed>")};
        }
        // Trimming drops leading and trailing blanks, such as the padding of fixed-width text
        // columns, so comparisons do not depend on column width.
        while (query.next())
            result << query.value(0).toString().trimmed();
        return result;
    }

    // Executes the stored procedure name with each named parameter set in list order. When
    // execution throws DatabaseError it logs the procedure name with the error text and returns
    // false, so callers wrap it in QVERIFY. Other exception types are not caught here.
    bool call(const QString &name, const QList<QPair<QString, QVariant>> &params)
    {
        StoredProc proc(name, m_db->db());
        for (const auto &param : params)
            proc.setParam(param.first, param.second);
        try {
            proc.execute();
        } catch (const DatabaseError &error) {
            qWarning("%s: %s", qPrintable(name), error.what());
            return false;
        }
        return true;
    }

    // Inserts a document header by splicing values straight into the SQL. date and dest are SQL
    // expressions, not quoted literals, so callers pass CURRENT_DATE, DATE '...', a subquery or
    // NULL. NUMBERDOC repeats the id, creator and modifier are 1, ndsv goes to NDSVDOC, and only
    // delivered is quoted, into DOSTFAKT.
    void addDoc(int id, int kind, int period, const QString &date, int warehouse, const QString &dest = QStringLiteral("NULL"),
                int ndsv = 1, const QString &delivered = QStringLiteral("T"))
    {
        m_db->exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SKLAD_ID, SKLADKOR_ID, "
                                  "CREATOR_ID, MODIFIER_ID, NDSVDOC, DOSTFAKT) "
                                  "VALUES (%1, %2, %3, %4, %1, %5, %6, 1, 1, %7, '%8')")
                       .arg(id).arg(kind).arg(period).arg(date).arg(warehouse).arg(dest).arg(ndsv).arg(delivered));
    }

    // Inserts a line through INSERT ... SELECT over TOVAR and DOCS, taking the unit from the
    // goods' default unit and the location from the document's warehouse, so nothing is inserted
    // if either id is missing. The database computes SUMMA as kolvo * cena, e.g. 2 * 40.50 = 81.
    // NPP is npp when nonzero and otherwise the line id. The two-argument arg fills %4 and %5 in
    // one pass, so the text of one value is not substituted again.
    void addLine(int id, int doc, int goods, const QString &kolvo, const QString &cena, int dirFlag = 1,
                 const QString &sbpos = QStringLiteral("NULL"), int npp = 0)
    {
        m_db->exec(QStringLiteral("INSERT INTO MOVES (ID, DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, DIR_FLAG, "
                                  "SBPOS_ID, SLOCAT_ID) "
                                  "SELECT %1, %2, %3, %4, T.DEF_EDIZM_ID, %5, %4 * %5, %6, %7, %8, D.SKLAD_ID "
                                  "FROM TOVAR T, DOCS D WHERE T.ID = %3 AND D.ID = %2")
                       .arg(id).arg(doc).arg(goods).arg(kolvo, cena).arg(npp ? npp : id).arg(dirFlag).arg(sbpos));
    }

    // Every column of a document's lines but the identifiers and order numbers, in
    // line order; an assembled line is named by the goods and quantity of the line
    // it points to inside the same document.
    QStringList lineValues(int doc) const
    {
        // COALESCE writes '-' for nulls so a missing value stays visible. The fields joined
        // without it (goods, quantity, unit, sum, direction, parameters) turn the whole entry into
        // an empty string if any of them is null. The last field resolves SBPOS_ID to the
        // referenced line's goods@quantity within the same document, 'free' when null and
        // 'elsewhere' when it points outside. Because of this, a copy compares equal to its source
        // even though its line ids differ. The ordering, ordinary lines before components and then
        // by NPP, is the one docMovesReadsBothKindsOfLines expects of P_DOC_MOVES.
        return column(QStringLiteral(
            "SELECT M.ELEMENT_ID || '|' || M.KOLVO || '|' || M.EDIZM_ID || '|' || COALESCE(M.CENA, '-') || '|' || M.SUMMA "
            "|| '|' || COALESCE(M.CENA_REALIZB, '-') || '|' || COALESCE(M.SUMMA_REALIZB, '-') || '|' || COALESCE(M.SKIDKAPR, '-') "
            "|| '|' || COALESCE(M.SUMMA_SKIDKA, '-') || '|' || COALESCE(M.CENA_REALIZ, '-') || '|' || COALESCE(M.SUMMA_REALIZ, '-') "
            "|| '|' || M.DIR_FLAG || '|' || COALESCE(M.STAVKA_NDS, '-') || '|' || COALESCE(M.STAVKA_NDS2, '-') "
            "|| '|' || COALESCE(M.SUMMA_NDS, '-') || '|' || COALESCE(M.SUMMA_NDS2, '-') || '|' || COALESCE(M.CENA_W_NDS, '-') "
            "|| '|' || COALESCE(M.SUMMA_W_NDS, '-') || '|' || M.PARAM1_ID || '|' || M.PARAM2_ID || '|' || M.PARAM3_ID "
            "|| '|' || M.PARAM4_ID || '|' || COALESCE(M.COMMENTM, '-') || '|' || COALESCE(M.SLOCAT_ID, '-') "
            "|| '|' || COALESCE(M.SLOCATKOR_ID, '-') || '|' || COALESCE(M.SERIAL, '-') || '|' "
            "|| COALESCE((SELECT P.ELEMENT_ID || '@' || P.KOLVO FROM MOVES P WHERE P.ID = M.SBPOS_ID AND P.DOC_ID = M.DOC_ID), "
            "            IIF(M.SBPOS_ID IS NULL, 'free', 'elsewhere')) "
            "FROM MOVES M WHERE M.DOC_ID = %1 ORDER BY M.DIR_FLAG DESC, M.NPP").arg(doc));
    }

    // A kit document: an assembled set with its two components, a free component,
    // parameters, a serial, a comment and sales columns, lines stored out of ID order.
    void addKitDocument(int doc)
    {
        // Header dated today at warehouse 1.
        addDoc(doc, 16, 1, QStringLiteral("CURRENT_DATE"), 1);
        // The ordinary lines get NPP 1 and 2 with the higher id first, so NPP order (9003, 9001)
        // differs from id order and catches code that sorts by ID.
        addLine(9003, doc, 12, QStringLiteral("2"), QStringLiteral("40.50"), 1, QStringLiteral("NULL"), 1);
        addLine(9001, doc, 5, QStringLiteral("1"), QStringLiteral("145.00"), 1, QStringLiteral("NULL"), 2);
        // Component lines have DIR_FLAG -1. 9002 and 9004 point at 9003 and 9006 at 9001 through
        // SBPOS_ID, while 9005 points nowhere and reads as 'free' in lineValues.
        addLine(9002, doc, 1, QStringLiteral("2"), QStringLiteral("12.50"), -1, QStringLiteral("9003"), 1);
        addLine(9004, doc, 4, QStringLiteral("2"), QStringLiteral("28.00"), -1, QStringLiteral("9003"), 2);
        addLine(9005, doc, 6, QStringLiteral("1"), QStringLiteral("21.00"), -1, QStringLiteral("NULL"), 3);
        addLine(9006, doc, 2, QStringLiteral("1"), QStringLiteral("6.80"), -1, QStringLiteral("9001"), 4);
        m_db->exec("UPDATE MOVES SET PARAM1_ID = 1, PARAM2_ID = 3, SERIAL = 'SN-1', COMMENTM = 'подарок', "
                   "CENA_REALIZB = 69.00, SUMMA_REALIZB = 138.00, SKIDKAPR = 5, SUMMA_SKIDKA = 6.90, CENA_REALIZ = 65.55, "
                   "SUMMA_REALIZ = 131.10, STAVKA_NDS = 20, STAVKA_NDS2 = 2, SUMMA_NDS = 21.85, SUMMA_NDS2 = 2.19, "
                   "CENA_W_NDS = 65.55, SUMMA_W_NDS = 131.10, SLOCATKOR_ID = 2 WHERE ID = 9003");
    }

private slots:
    // QTest calls init before and cleanup after each test function, and for data-driven ones once
    // per data row, so every row starts from a fresh template.
    void init() { m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample); }
    void cleanup() { m_db.reset(); }

    // Compares the catalog definition of every MOVES column with the output parameters of
    // P_DOC_MOVES as name=type:subtype:scale:length:precision strings sorted by name. A column
    // added to the table without a matching output, or an output with another scale or length,
    // fails here. The count of 30 pins the table's width, so a new column also fails until the
    // count is raised.
    void docMovesHasEveryLineColumnUnderItsType()
    {
        // COALESCE stops subtype and precision, which the catalog can leave null, from nulling the
        // whole string.
        const QString types = QStringLiteral(
            "F.RDB$FIELD_TYPE || ':' || COALESCE(F.RDB$FIELD_SUB_TYPE, 0) || ':' || F.RDB$FIELD_SCALE || ':' || "
            "F.RDB$FIELD_LENGTH || ':' || COALESCE(F.RDB$FIELD_PRECISION, 0)");
        const QStringList table = column(QStringLiteral(
            "SELECT TRIM(R.RDB$FIELD_NAME) || '=' || %1 FROM RDB$RELATION_FIELDS R "
            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
            "WHERE R.RDB$RELATION_NAME = 'MOVES' ORDER BY 1").arg(types));
        // PARAMETER_TYPE 1 selects the procedure's output parameters; inputs are left out.
        const QStringList outputs = column(QStringLiteral(
            "SELECT TRIM(P.RDB$PARAMETER_NAME) || '=' || %1 FROM RDB$PROCEDURE_PARAMETERS P "
            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
            "WHERE P.RDB$PROCEDURE_NAME = 'P_DOC_MOVES' AND P.RDB$PARAMETER_TYPE = 1 ORDER BY 1").arg(types));
        QCOMPARE(table.size(), 30);
        QCOMPARE(outputs, table);
    }

    void docMovesReadsBothKindsOfLines()
    {
        addKitDocument(900);
        QCOMPARE(column("SELECT ID FROM P_DOC_MOVES(900)"),
                 column("SELECT ID FROM MOVES WHERE DOC_ID = 900 ORDER BY DIR_FLAG DESC, NPP"));
        // The four component lines are 9002, 9004, 9005 and 9006.
        QCOMPARE(column("SELECT COUNT(*) FROM P_DOC_MOVES(900) WHERE DIR_FLAG = -1"), QStringList{QStringLiteral("4")});
        // Serial, comment and second tax sum as written by addKitDocument, concatenated.
        QCOMPARE(column("SELECT SERIAL || COMMENTM || SUMMA_NDS2 FROM P_DOC_MOVES(900) WHERE ID = 9003"),
                 QStringList{QStringLiteral("SN-1подарок2.19")});
        // An id with no document gives an empty result, not an error.
        QCOMPARE(column("SELECT COUNT(*) FROM P_DOC_MOVES(123456)"), QStringList{QStringLiteral("0")});
        // The editor's own statements run on the result.
        QCOMPARE(column("SELECT PM.ID FROM P_DOC_MOVES(900) PM JOIN TOVAR T ON T.ID=PM.ELEMENT_ID "
                        "WHERE PM.DIR_FLAG=1 ORDER BY T.ARTIKUL"),
                 (QStringList{QStringLiteral("9001"), QStringLiteral("9003")}));
    }

    // Each row names a source document and how many lines lineValues reads from it. 900 is the kit
    // built by addKitDocument, the others come from the sample template, and 5 has no lines.
    void copyMoves_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("lines");
        QTest::newRow("receipt") << 1 << 6;
        QTest::newRow("transfer") << 3 << 3;
        QTest::newRow("sale with taxes") << 4 << 3;
        QTest::newRow("kit with components") << 900 << 6;
        QTest::newRow("no lines") << 5 << 0;
    }
    // Copies the source's lines into the empty header 950 with P_COPYMOVES. The copy must match
    // column for column, component links included, and the source must be unchanged. The new ids
    // must be the next ones from GEN_MOVES_ID after 9100, and the NPP values must be drawn fresh
    // from GEN_MOVES_NPP.
    void copyMoves()
    {
        QFETCH(int, source);
        QFETCH(int, lines);
        // Built in every row, so the MOVES ids and generator state are the same whichever source
        // is copied.
        addKitDocument(900);
        const QStringList before = lineValues(source);
        QCOMPARE(before.size(), lines);
        const int maxId = text("SELECT MAX(ID) FROM MOVES").toInt();
        // GEN_ID with step 0 reads the generator without advancing it.
        const int maxNpp = text("SELECT GEN_ID(GEN_MOVES_NPP, 0) FROM RDB$DATABASE").toInt();
        addDoc(950, 9, 1, QStringLiteral("CURRENT_DATE"), 1);
        // Moves the id generator so the copy's ids are pinned to 9101 up to 9100 plus the line
        // count.
        m_db->exec("SET GENERATOR GEN_MOVES_ID TO 9100");

        QVERIFY(call("P_COPYMOVES", {{"SOURDOC_ID", source}, {"DESTDOC_ID", 950}}));

        // A link copied unchanged would point into the source and show as 'elsewhere', so equality
        // proves links are remapped to the new lines.
        QCOMPARE(lineValues(950), before);
        QCOMPARE(lineValues(source), before);
        // With 6 lines, any id at or below 9100 or above 9106 counts, so the procedure must take
        // exactly the next ids from the generator.
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID = 950 AND (ID <= 9100 OR ID > %1 + 9100)")
                          .arg(lines)), QStringLiteral("0"));
        // Every copied NPP lies above the generator's value before the copy, so numbers are new
        // rather than taken from the source.
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID = 950 AND NPP <= %1").arg(maxNpp)), QStringLiteral("0"));
        // As many distinct NPPs as lines, so no two copied lines share a number.
        QCOMPARE(text(QStringLiteral("SELECT COUNT(DISTINCT NPP) FROM MOVES WHERE DOC_ID = 950")), QString::number(lines));
        // Guards the id check: an existing line above 9100 would collide with the range the copy
        // is required to use.
        QVERIFY(maxId < 9100);
    }

    // Rows give the document, REALIZ_FLAG, optional SQL applied to its lines first, and the
    // expected header totals as space-joined text with '-' for null.
    void recalcDocument_data()
    {
        QTest::addColumn<int>("doc");
        QTest::addColumn<int>("realizFlag");
        QTest::addColumn<QString>("lineUpdate"); // changes to the lines before the totals
        QTest::addColumn<QString>("totals");     // SUMMA SUMMA_REALIZB SUMMA_SKIDKA SUMMA_REALIZ SUMMA_NDS SUMMA_NDS2 SUMMA_W_NDS SKIDKAPR
        // With flag 0 only SUMMA is recomputed; the sales totals stay null as the test resets
        // them.
        QTest::newRow("receipt, book totals only") << 1 << 0 << QString()
                                                   << "14600.00 - - - - - - -";
        QTest::newRow("sale") << 4 << 1 << QString()
                              << "3025.00 4230.00 0.00 4230.00 705.00 0.00 4230.00 0.000000";
        // Adding 1 to each of document 4's three lines raises 3025.00 to 3028.00, so SUMMA is
        // summed from the lines, not kept.
        QTest::newRow("sale, flag 0 leaves the sales totals") << 4 << 0 << "UPDATE MOVES SET SUMMA = SUMMA + 1 WHERE DOC_ID = 4"
                                                              << "3028.00 - - - - - - -";
        // Discounts of 100.00 and 0.01 give 100.01, and 4230.00 - 100.01 = 4129.99. The expected
        // SKIDKAPR 2.364303 equals 100.01 / 4230.00 * 100 to six places.
        QTest::newRow("sale with discounts and second tax") << 4 << 1
            << "UPDATE MOVES SET SUMMA_SKIDKA = DECODE(ID, 15, 100.00, 16, 0.01, 0), SUMMA_NDS2 = DECODE(ID, 17, 16.47, 0), "
               "SUMMA_REALIZ = SUMMA_REALIZB - DECODE(ID, 15, 100.00, 16, 0.01, 0) WHERE DOC_ID = 4"
            << "3025.00 4230.00 100.01 4129.99 705.00 16.47 4230.00 2.364303";
        QTest::newRow("components do not count") << 900 << 1 << QString()
                                                 << "226.00 138.00 6.90 131.10 21.85 2.19 131.10 5.000000";
        // With no lines and flag 1, every total becomes zero rather than staying null.
        QTest::newRow("no lines") << 5 << 1 << QString()
                                  << "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.000000";
    }
    // Optionally edits the lines, writes wrong header totals, runs P_RECALCDOC and compares the
    // header with the expected string.
    void recalcDocument()
    {
        QFETCH(int, doc);
        QFETCH(int, realizFlag);
        QFETCH(QString, lineUpdate);
        QFETCH(QString, totals);
        // The kit exists in every row; it is the source of the "components do not count" case.
        addKitDocument(900);
        if (!lineUpdate.isEmpty())
            m_db->exec(lineUpdate);
        // Wrong totals first, so that only the procedure can put them right.
        m_db->exec(QStringLiteral("UPDATE DOCS SET SUMMA = 1, SUMMA_REALIZB = NULL, SUMMA_SKIDKA = NULL, SUMMA_REALIZ = NULL, "
                                  "SUMMA_NDS = NULL, SUMMA_NDS2 = NULL, SUMMA_W_NDS = NULL, SKIDKAPR = NULL WHERE ID = %1").arg(doc));

        QVERIFY(call("P_RECALCDOC", {{"DOC_ID", doc}, {"REALIZ_FLAG", realizFlag}}));

        QCOMPARE(text(QStringLiteral(
                     "SELECT SUMMA || ' ' || COALESCE(SUMMA_REALIZB, '-') || ' ' || COALESCE(SUMMA_SKIDKA, '-') || ' ' || "
                     "COALESCE(SUMMA_REALIZ, '-') || ' ' || COALESCE(SUMMA_NDS, '-') || ' ' || COALESCE(SUMMA_NDS2, '-') || ' ' || "
                     "COALESCE(SUMMA_W_NDS, '-') || ' ' || COALESCE(SKIDKAPR, '-') FROM DOCS WHERE ID = %1").arg(doc)),
                 totals);
        // Field 6 of the totals string is SUMMA_W_NDS.
        if (realizFlag == 1) // the header agrees with the sums of its ordinary lines
            QCOMPARE(text(QStringLiteral("SELECT '' || COALESCE(SUM(SUMMA_W_NDS), 0) FROM MOVES WHERE DOC_ID = %1 AND DIR_FLAG = 1").arg(doc)),
                     totals.split(QLatin1Char(' ')).at(6));
    }

    // Each row sets the price kind passed as KINDREALIZ_ID, the document's NDSVDOC flag, the
    // line's quantity and book price, the goods' sale price, the line's own discount and rates,
    // and the eleven expected line values.
    void calcPrices_data()
    {
        QTest::addColumn<int>("priceKind");
        QTest::addColumn<int>("ndsv");
        QTest::addColumn<QString>("kolvo");
        QTest::addColumn<QString>("cena");     // book price of the line
        QTest::addColumn<QString>("salePrice"); // PROD_CENA1..8 of the goods
        QTest::addColumn<QString>("line");     // SKIDKAPR, STAVKA_NDS, STAVKA_NDS2 of the line (NULL: settings)
        // CENA_REALIZB SUMMA_REALIZB SUMMA_SKIDKA CENA_REALIZ SUMMA_REALIZ STAVKA_NDS STAVKA_NDS2 SUMMA_NDS SUMMA_NDS2 CENA_W_NDS SUMMA_W_NDS
        QTest::addColumn<QString>("expected");
        // Mark-up 25 %: 12.50 * 1.25 = 15.625, an exact half, goes to the even 15.62.
        QTest::newRow("mark-up, taxes on top") << 0 << 0 << "2" << "12.50" << "" << "NULL, NULL, NULL"
            << "15.62 31.24 0.00 15.62 31.24 20.000 0.000 6.25 0.00 18.74 37.49";
        // 310.00 * 1.25 = 387.50, times 3 is 1162.50. The tax inside is 1162.50 * 20 / 120 =
        // 193.75.
        QTest::newRow("mark-up, taxes included") << 0 << 1 << "3" << "310.00" << "" << "NULL, NULL, NULL"
            << "387.50 1162.50 0.00 387.50 1162.50 20.000 0.000 193.75 0.00 387.50 1162.50";
        // 120.00 with 20 % inside holds 120 * 20 / 120 = 20.00.
        QTest::newRow("price 1, included: 120 has 20 tax") << 1 << 1 << "1" << "80.00" << "120.00" << "NULL, NULL, NULL"
            << "120.00 120.00 0.00 120.00 120.00 20.000 0.000 20.00 0.00 120.00 120.00";
        QTest::newRow("price 1, on top: 120 gets 24 tax") << 1 << 0 << "1" << "80.00" << "120.00" << "NULL, NULL, NULL"
            << "120.00 120.00 0.00 120.00 120.00 20.000 0.000 24.00 0.00 144.00 144.00";
        // Line rates of 0 keep the tax at zero rather than using the settings' rates.
        QTest::newRow("price 2") << 2 << 0 << "1" << "1.00" << "2.00" << "0, 0, 0"
            << "2.00 2.00 0.00 2.00 2.00 0.000 0.000 0.00 0.00 2.00 2.00";
        QTest::newRow("price 3") << 3 << 0 << "1" << "1.00" << "3.00" << "0, 0, 0"
            << "3.00 3.00 0.00 3.00 3.00 0.000 0.000 0.00 0.00 3.00 3.00";
        QTest::newRow("price 4") << 4 << 0 << "1" << "1.00" << "4.00" << "0, 0, 0"
            << "4.00 4.00 0.00 4.00 4.00 0.000 0.000 0.00 0.00 4.00 4.00";
        // 30.00 * 18 / 118 = 4.576..., rounded to 4.58.
        QTest::newRow("price 5, included 18 %") << 5 << 1 << "3" << "1.00" << "10.00" << "0, 18, 0"
            << "10.00 30.00 0.00 10.00 30.00 18.000 0.000 4.58 0.00 10.00 30.00";
        QTest::newRow("price 6") << 6 << 0 << "1" << "1.00" << "6.00" << "0, 0, 0"
            << "6.00 6.00 0.00 6.00 6.00 0.000 0.000 0.00 0.00 6.00 6.00";
        QTest::newRow("price 7") << 7 << 0 << "1" << "1.00" << "7.00" << "0, 0, 0"
            << "7.00 7.00 0.00 7.00 7.00 0.000 0.000 0.00 0.00 7.00 7.00";
        // Tax 0.125 rounds down to the even 0.12, 0.135 up to the even 0.14; price with
        // taxes 1.375 -> 1.38 and 1.485 -> 1.48.
        QTest::newRow("half kopeck 0.125 on top") << 8 << 0 << "1" << "1.00" << "1.25" << "0, 10, 0"
            << "1.25 1.25 0.00 1.25 1.25 10.000 0.000 0.12 0.00 1.38 1.37";
        // Likewise 1.35 + 0.14 = 1.49 while the price 1.485 rounds to 1.48.
        QTest::newRow("half kopeck 0.135 on top") << 8 << 0 << "1" << "1.00" << "1.35" << "0, 10, 0"
            << "1.35 1.35 0.00 1.35 1.35 10.000 0.000 0.14 0.00 1.48 1.49";
        // Tax at 100 % included is half the sum: 0.25 / 2 = 0.125 gives 0.12, and below 0.27 / 2 =
        // 0.135 gives 0.14.
        QTest::newRow("half kopeck 0.125 included") << 1 << 1 << "1" << "0.10" << "0.25" << "0, 100, 0"
            << "0.25 0.25 0.00 0.25 0.25 100.000 0.000 0.12 0.00 0.25 0.25";
        QTest::newRow("half kopeck 0.135 included") << 1 << 1 << "1" << "0.10" << "0.27" << "0, 100, 0"
            << "0.27 0.27 0.00 0.27 0.27 100.000 0.000 0.14 0.00 0.27 0.27";
        // The line's own 10 % stays: 300.00 less 30.00 is 270.00 at a price of 90.00, and the
        // included 20 % is 270 * 20 / 120 = 45.00.
        QTest::newRow("discount 10 % kept, included") << 1 << 1 << "3" << "50.00" << "100.00" << "10, NULL, NULL"
            << "100.00 300.00 30.00 90.00 270.00 20.000 0.000 45.00 0.00 90.00 270.00";
        // Each rate applies to the net sum separately: 10.00 + 5.00 on 100.00 makes 115.00.
        QTest::newRow("two taxes on top") << 1 << 0 << "1" << "50.00" << "100.00" << "0, 10, 5"
            << "100.00 100.00 0.00 100.00 100.00 10.000 5.000 10.00 5.00 115.00 115.00";
        // 115.00 split by rates 10 and 5 gives back 115 * 10 / 115 = 10.00 and 115 * 5 / 115 =
        // 5.00.
        QTest::newRow("two taxes included") << 1 << 1 << "1" << "50.00" << "115.00" << "0, 10, 5"
            << "115.00 115.00 0.00 115.00 115.00 10.000 5.000 10.00 5.00 115.00 115.00";
        // 0.333 * 19.90 = 6.6267, rounded to 6.63, while the price stays 19.90.
        QTest::newRow("fractional quantity") << 1 << 0 << "0.333" << "10.00" << "19.90" << "0, 0, 0"
            << "19.90 6.63 0.00 19.90 6.63 0.000 0.000 0.00 0.00 19.90 6.63";
        // The sale price 99.00 is not used and the book price 12.50 is. 20 % included in 25.00 is
        // 25 * 20 / 120 = 4.1666..., rounded to 4.17.
        QTest::newRow("no price kind keeps the book price") << -1 << 1 << "2" << "12.50" << "99.00" << "0, 20, 0"
            << "12.50 25.00 0.00 12.50 25.00 20.000 0.000 4.17 0.00 12.50 25.00";
    }
    void calcPrices()
    {
        QFETCH(int, priceKind);
        QFETCH(int, ndsv);
        QFETCH(QString, kolvo);
        QFETCH(QString, cena);
        QFETCH(QString, salePrice);
        QFETCH(QString, line);
        QFETCH(QString, expected);
        // An empty sale price leaves TOVAR alone. qMax keeps the column number at least 1, so the
        // -1 row writes PROD_CENA1 with 99.00, which must then go unused.
        if (!salePrice.isEmpty())
            m_db->exec(QStringLiteral("UPDATE TOVAR SET PROD_CENA%1 = %2 WHERE ID = 1").arg(qMax(priceKind, 1)).arg(salePrice));
        // Settings in force for this test: mark-up 25, rates 20 and 7, USENALOG2F 'F'.
        m_db->exec("UPDATE UCHINFO SET NACENKA = 25, STAVKANDS = 20, STAVKANDS2 = 7, USENALOG2F = 'F'");
        addDoc(960, 9, 1, QStringLiteral("CURRENT_DATE"), 1, QStringLiteral("NULL"), ndsv);
        addLine(9601, 960, 1, kolvo, cena);
        addLine(9602, 960, 2, QStringLiteral("1"), QStringLiteral("6.80"), -1); // a component line stays as it is
        // Each row must give exactly three pieces separated by ", "; they are pasted into SQL as
        // they stand.
        const QStringList values = line.split(QStringLiteral(", "));
        m_db->exec(QStringLiteral("UPDATE MOVES SET SKIDKAPR = %1, STAVKA_NDS = %2, STAVKA_NDS2 = %3 WHERE ID = 9601")
                       .arg(values.at(0), values.at(1), values.at(2)));

        QVERIFY(call("P_CALCMOVES", {{"DOC_ID", 960}, {"KINDREALIZ_ID", priceKind}, {"NDSVDOC", ndsv}}));

        QCOMPARE(text("SELECT CENA_REALIZB || ' ' || SUMMA_REALIZB || ' ' || SUMMA_SKIDKA || ' ' || CENA_REALIZ || ' ' || "
                      "SUMMA_REALIZ || ' ' || STAVKA_NDS || ' ' || STAVKA_NDS2 || ' ' || SUMMA_NDS || ' ' || SUMMA_NDS2 || ' ' || "
                      "CENA_W_NDS || ' ' || SUMMA_W_NDS FROM MOVES WHERE ID = 9601"),
                 expected);
        QCOMPARE(text("SELECT COALESCE(CENA_REALIZB, 'untouched') FROM MOVES WHERE ID = 9602"), QStringLiteral("untouched"));
        // The quantity is compared after the database's own cast to NUMERIC(15,3), so "2" expects
        // "2.000".
        QCOMPARE(text(QStringLiteral("SELECT CENA || ' ' || KOLVO FROM MOVES WHERE ID = 9601")),
                 QStringLiteral("%1 %2").arg(cena, text(QStringLiteral("SELECT '' || CAST(%1 AS NUMERIC(15,3)) FROM RDB$DATABASE").arg(kolvo))));
    }

    // The editor and the database price a sales line alike, to the kopeck, on
    // the cases where rounding twice or a 64-bit product would part them.
    void clientAndServerPriceAlike_data()
    {
        QTest::addColumn<QString>("cena");
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("kolvo");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("rate1");
        QTest::addColumn<QString>("rate2");
        QTest::addColumn<int>("ndsv");
        // Columns: book price, settings mark-up, quantity, discount percent, two tax rates and
        // NDSVDOC.
        QTest::newRow("exact half goes to even") << "12.50" << "25" << "2" << "0" << "20" << "0" << 0;
        // 0.01 * 2.50001 = 0.0250001, just above the half kopeck, so it rounds up, not to even.
        QTest::newRow("a hair above half goes up") << "0.01" << "150.001" << "1" << "0" << "0" << "0" << 0;
        // 0.03 * 1.49999 = 0.0449997, just below the half, so it rounds down to 0.04.
        QTest::newRow("a hair below half goes down") << "0.03" << "49.999" << "1" << "0" << "0" << "0" << 0;
        QTest::newRow("discount leaves a hair above half") << "0.99" << "0" << "0.001" << "50.5" << "0" << "0" << 0;
        QTest::newRow("odd discount per unit") << "10.00" << "0" << "3" << "33.333333" << "20" << "0" << 1;
        QTest::newRow("included taxes of odd sums") << "0.07" << "0" << "7" << "0" << "18" << "7" << 1;
        QTest::newRow("fractional quantity keeps the price") << "0.33" << "0" << "0.5" << "0" << "10" << "0" << 0;
        // 700000000.01 * 1.33333 = 933331000.0133333, which must round to the same kopeck on both
        // sides.
        QTest::newRow("mark-up on 7e8") << "700000000.01" << "33.333" << "1" << "0" << "20" << "0" << 0;
        // 7692307692307.69 * 1.3 = 9999999999999.997, which rounds across to 10000000000000.00.
        QTest::newRow("money near 1e13") << "7692307692307.69" << "30" << "1" << "0" << "0" << "0" << 1;
        // The line sum 123456.78 * 12345678.901 is about 1.5e12.
        QTest::newRow("large sum from quantity") << "123456.78" << "0" << "12345678.901" << "2.5" << "20" << "0" << 0;
        QTest::newRow("large sum, taxes on top") << "999999999.99" << "0" << "999.999" << "0.000001" << "20" << "5" << 0;
    }
    // Prices the same line twice, on the server with P_CALCMOVES and price kind 0 using the
    // settings' mark-up, and on the client by typing the values into a one-row DataSet watched by
    // LineArithmetic. The nine resulting values are then compared as strings.
    void clientAndServerPriceAlike()
    {
        QFETCH(QString, cena);
        QFETCH(QString, markup);
        QFETCH(QString, kolvo);
        QFETCH(QString, discount);
        QFETCH(QString, rate1);
        QFETCH(QString, rate2);
        QFETCH(int, ndsv);
        // Only the mark-up goes through settings; discount and rates are set on the line, so both
        // sides get the same explicit values.
        m_db->exec(QStringLiteral("UPDATE UCHINFO SET NACENKA = %1").arg(markup));
        addDoc(970, 9, 1, QStringLiteral("CURRENT_DATE"), 1, QStringLiteral("NULL"), ndsv);
        addLine(9701, 970, 1, kolvo, cena);
        m_db->exec(QStringLiteral("UPDATE MOVES SET SKIDKAPR = %1, STAVKA_NDS = %2, STAVKA_NDS2 = %3 WHERE ID = 9701")
                       .arg(discount, rate1, rate2));
        QVERIFY(call("P_CALCMOVES", {{"DOC_ID", 970}, {"KINDREALIZ_ID", 0}, {"NDSVDOC", ndsv}}));
        const QStringList columns{"CENA_REALIZB", "SUMMA_REALIZB", "SUMMA_SKIDKA", "CENA_REALIZ", "SUMMA_REALIZ",
                                  "SUMMA_NDS", "SUMMA_NDS2", "CENA_W_NDS", "SUMMA_W_NDS"};
        QStringList server;
        // '' || makes the database return each value as its own text, scale included.
        for (const QString &name : columns)
            server << text(QStringLiteral("SELECT '' || %1 FROM MOVES WHERE ID = 9701").arg(name));

        // The editor: the same line typed in, the sales price from the mark-up.
        DataSet line;
        // Three decimals for quantity and rates, six for the discount percent, two for money; the
        // client rounds to these scales.
        for (const char *name : {"KOLVO", "STAVKA_NDS", "STAVKA_NDS2"})
            line.addField(QLatin1String(name), FieldType::Decimal, 3);
        line.addField(QStringLiteral("SKIDKAPR"), FieldType::Decimal, 6);
        for (const char *name : {"CENA", "SUMMA", "CENA_REALIZB", "SUMMA_REALIZB", "SUMMA_SKIDKA", "CENA_REALIZ",
                                 "SUMMA_REALIZ", "SUMMA_NDS", "SUMMA_NDS2", "CENA_W_NDS", "SUMMA_W_NDS"})
            line.addField(QLatin1String(name), FieldType::Decimal, 2);
        line.openEmpty();
        // The two callbacks return a constant true and this row's ndsv.
        LineArithmetic arithmetic(line, LineArithmetic::Lines::Goods, [] { return true; }, [ndsv] { return ndsv; });
        // Installed before the row is appended and filled, so the puts below go through it.
        arithmetic.install();
        line.append();
        const auto put = [&line](const char *name, const QString &value) {
            line.field(QLatin1String(name))->setValue(QVariant::fromValue(Decimal::parse(value)));
        };
        // Rates, quantity, book price and discount are set first; the marked-up sales price comes
        // last, when the rest of the row is in place.
        put("STAVKA_NDS", rate1);
        put("STAVKA_NDS2", rate2);
        put("KOLVO", kolvo);
        put("CENA", cena);
        put("SKIDKAPR", discount);
        // The sales price comes from PriceWithMarkup on the same book price and mark-up the server
        // got through settings.
        line.field(QStringLiteral("CENA_REALIZB"))
            ->setValue(QVariant::fromValue(PriceWithMarkup(Decimal::parse(cena), Decimal::parse(markup))));
        QStringList client;
        // Compared as text, so a difference in scale counts as a mismatch too.
        for (const QString &name : columns)
            client << line.field(name)->asDecimal().toString();
        QCOMPARE(client, server);
    }

    // Rows give the warehouse, the NOMENK_VAR choice, the goods and group ids (-1 where unused),
    // the sort column and the expected goods:quantity lines.
    void fillFromStock_data()
    {
        QTest::addColumn<int>("warehouse");
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("goods");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QStringList>("lines"); // goods:quantity in line order
        // Warehouse 1 after the sample documents: receipts, the transfer to the shop and a sale.
        QTest::newRow("all by name") << 1 << 0 << -1 << -1 << "NAME"
            << QStringList{"3:15.000", "11:36.000", "2:150.000", "10:40.000", "1:150.000", "9:50.000",
                           "6:30.000", "7:24.000", "5:8.000", "8:9.000", "4:70.000"};
        QTest::newRow("all by article") << 1 << 0 << -1 << -1 << "ARTIKUL"
            << QStringList{"1:150.000", "2:150.000", "3:15.000", "4:70.000", "5:8.000", "6:30.000",
                           "7:24.000", "8:9.000", "9:50.000", "10:40.000", "11:36.000"};
        // Choice 1 takes the single goods given by TOVAR_ID.
        QTest::newRow("one goods") << 1 << 1 << 5 << -1 << "NAME" << QStringList{"5:8.000"};
        QTest::newRow("goods not on hand") << 1 << 1 << 12 << -1 << "NAME" << QStringList{};
        // Choice 2 takes group 1 alone and choice 3 adds its subgroups. Goods 3 and 4 appear only
        // with subgroups and again under group 4, so group 4 lies below group 1.
        QTest::newRow("group without subgroups") << 1 << 2 << -1 << 1 << "NAME"
            << QStringList{"2:150.000", "1:150.000", "6:30.000", "5:8.000"};
        QTest::newRow("group with subgroups") << 1 << 3 << -1 << 1 << "NAME"
            << QStringList{"3:15.000", "2:150.000", "1:150.000", "6:30.000", "5:8.000", "4:70.000"};
        QTest::newRow("subgroup alone") << 1 << 3 << -1 << 4 << "ARTIKUL" << QStringList{"3:15.000", "4:70.000"};
        QTest::newRow("shop: transferred less sold") << 2 << 0 << -1 << -1 << "NAME"
            << QStringList{"11:18.000", "1:47.000", "4:28.000"};
        QTest::newRow("shop, one group") << 2 << 2 << -1 << 3 << "NAME" << QStringList{"11:18.000"};
    }
    // Creates an empty header 970 at the warehouse and fills it from stock with
    // P_FILLMOVES_FROMNALICH, then checks the lines and their columns. A second fill must append
    // the same lines again.
    void fillFromStock()
    {
        QFETCH(int, warehouse);
        QFETCH(int, choice);
        QFETCH(int, goods);
        QFETCH(int, group);
        QFETCH(QString, sort);
        QFETCH(QStringList, lines);
        // The header takes period 1's DATE_2 as its date and DOSTFAKT 'F'.
        m_db->exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SKLAD_ID, CREATOR_ID, "
                                  "MODIFIER_ID, NDSVDOC, DOSTFAKT) SELECT 970, 8, 1, DATE_2, 970, %1, 1, 1, 1, 'F' "
                                  "FROM RPERIOD WHERE ID = 1").arg(warehouse));
        // Generator value before the fill; every new line's NPP must be above it.
        const int npp = text("SELECT GEN_ID(GEN_MOVES_NPP, 0) FROM RDB$DATABASE").toInt();

        QVERIFY(call("P_FILLMOVES_FROMNALICH", {{"DESTDOC_ID", 970}, {"RPERIOD_ID", 1}, {"SKLAD_ID", warehouse},
                                                 {"NOMENK_VAR", choice}, {"TOVAR_ID", goods}, {"TOVARGR_ID", group},
                                                 {"SORT_VAR", sort}}));

        // NPP is the fill order, so this checks that the sort column took effect.
        QCOMPARE(column("SELECT ELEMENT_ID || ':' || KOLVO FROM P_DOC_MOVES(970) ORDER BY NPP"), lines);
        // Lines the editor and the reports can use: ordinary, no parameters, at the
        // warehouse, in the goods' stock unit, numbered after what existed.
        QCOMPARE(text(QStringLiteral(
                     "SELECT COUNT(*) FROM MOVES M JOIN TOVAR T ON T.ID = M.ELEMENT_ID WHERE M.DOC_ID = 970 AND M.DIR_FLAG = 1 "
                     "AND M.PARAM1_ID = -1 AND M.PARAM2_ID = -1 AND M.PARAM3_ID = -1 AND M.PARAM4_ID = -1 "
                     "AND M.SLOCAT_ID = %1 AND M.EDIZM_ID = T.DEF_EDIZM_ID AND M.NPP > %2 AND M.SBPOS_ID IS NULL")
                          .arg(warehouse).arg(npp)),
                 QString::number(lines.size()));
        // Filling again lists the same stock: the document's own lines are not counted.
        QVERIFY(call("P_FILLMOVES_FROMNALICH", {{"DESTDOC_ID", 970}, {"RPERIOD_ID", 1}, {"SKLAD_ID", warehouse},
                                                 {"NOMENK_VAR", choice}, {"TOVAR_ID", goods}, {"TOVARGR_ID", group},
                                                 {"SORT_VAR", sort}}));
        // The second fill appends the same list in the same order; an empty list stays empty.
        QCOMPARE(column("SELECT ELEMENT_ID || ':' || KOLVO FROM P_DOC_MOVES(970) ORDER BY NPP"), lines + lines);
    }

    void fillFromStockPrices_data()
    {
        QTest::addColumn<int>("writeOffMethod");
        QTest::addColumn<QString>("expected"); // CENA SUMMA of the pen line
        // 151 pens for 1890.50 on hand (see below): 12.5198... a piece
        QTest::newRow("average stock price") << 1 << "12.52 1890.50";
        // Book price: 12.50 * 151 = 1887.50, unlike the 1890.50 on hand.
        QTest::newRow("book price") << 2 << "12.50 1887.50";
    }
    // Adds one pen at 15.50 on the period's first date and sets the write-off method, then fills
    // document 970 with goods 1 alone from warehouse 1. It checks the quantity, price and sum of
    // the single line.
    void fillFromStockPrices()
    {
        QFETCH(int, writeOffMethod);
        QFETCH(QString, expected);
        // One more pen receipt at another price makes the average differ from the book price.
        addDoc(980, 1, 1, QStringLiteral("(SELECT DATE_1 FROM RPERIOD WHERE ID = 1)"), 1);
        addLine(9801, 980, 1, QStringLiteral("1"), QStringLiteral("15.50"));
        // Stock of pens at warehouse 1: 201 pieces for 2515.50 less 50 transferred at 625.00 = 151 for 1890.50.
        m_db->exec(QStringLiteral("UPDATE UCHINFO SET KINDSPIS_ID = %1").arg(writeOffMethod));
        m_db->exec("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SKLAD_ID, CREATOR_ID, MODIFIER_ID, "
                   "NDSVDOC, DOSTFAKT) SELECT 970, 8, 1, DATE_2, 970, 1, 1, 1, 1, 'F' FROM RPERIOD WHERE ID = 1");
        QVERIFY(call("P_FILLMOVES_FROMNALICH", {{"DESTDOC_ID", 970}, {"RPERIOD_ID", 1}, {"SKLAD_ID", 1},
                                                 {"NOMENK_VAR", 1}, {"TOVAR_ID", 1}, {"TOVARGR_ID", -1}, {"SORT_VAR", "NAME"}}));
        // 201 received less 50 transferred leaves 151.
        QCOMPARE(text("SELECT '' || KOLVO FROM MOVES WHERE DOC_ID = 970"), QStringLiteral("151.000"));
        QCOMPARE(text("SELECT CENA || ' ' || SUMMA FROM MOVES WHERE DOC_ID = 970"), expected);
    }

    // Each row gives the date, warehouse, goods and the expected P_NALD_COMPL3 row for them in
    // period 2.
    void stockOnDate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("warehouse");
        QTest::addColumn<int>("goods");
        QTest::addColumn<QString>("expected"); // KOLVO_Z SUMMA_Z KOLVO_N SUMMA_N KOLVO_B SUMMA_B, empty: no row
        QTest::newRow("opening balance only") << "2090-01-15" << 1 << 1 << "0.000 0.00 10.000 125.00 0.000 0.00";
        // 10 opening plus 20 received on 03-01 gives 30.000 at 125.00 + 250.00 = 375.00.
        QTest::newRow("receipt counts on its date") << "2090-03-01" << 1 << 1 << "0.000 0.00 30.000 375.00 0.000 0.00";
        // Goods 2's balance of 999 belongs to period 1 and is ignored; only the 5 received count.
        QTest::newRow("receipt without opening balance") << "2090-03-04" << 1 << 2 << "0.000 0.00 5.000 34.00 0.000 0.00";
        // 30 less the 4 sold on 03-05 gives 26.000 at 375.00 - 50.00 = 325.00.
        QTest::newRow("after the sale") << "2090-03-05" << 1 << 1 << "0.000 0.00 26.000 325.00 0.000 0.00";
        QTest::newRow("shop before the transfer") << "2090-03-09" << 2 << 1 << "";
        // 26 less the 6 moved to warehouse 2 gives 20.000 at 250.00.
        QTest::newRow("source after the transfer") << "2090-03-10" << 1 << 1 << "0.000 0.00 20.000 250.00 0.000 0.00";
        QTest::newRow("destination after the transfer") << "2090-03-10" << 2 << 1 << "0.000 0.00 6.000 75.00 0.000 0.00";
        // Order 1004 at warehouse 2 reserves 2 * 19.90 = 39.80, while the on-hand 6 stays.
        QTest::newRow("customer order reserves") << "2090-03-12" << 2 << 1 << "0.000 0.00 6.000 75.00 2.000 39.80";
        // Order 1005 of 7 * 6.80 = 47.60 shows in the first pair of columns.
        QTest::newRow("order to a supplier is expected") << "2090-03-12" << 1 << 2 << "7.000 47.60 5.000 34.00 0.000 0.00";
        // 1005 is dated 03-12, so on 03-11 nothing is expected yet.
        QTest::newRow("order dated later does not count") << "2090-03-11" << 1 << 2 << "0.000 0.00 5.000 34.00 0.000 0.00";
        // Both warehouses: 20 + 6 = 26 on hand, plus the reservation.
        QTest::newRow("all warehouses") << "2090-03-12" << -2 << 1 << "0.000 0.00 26.000 325.00 2.000 39.80";
        // Document 1006 brings 1 back from warehouse 2: 21.000 at 262.50.
        QTest::newRow("return of the transfer, source") << "2090-03-20" << 1 << 1 << "0.000 0.00 21.000 262.50 0.000 0.00";
        QTest::newRow("return of the transfer, shop") << "2090-03-20" << 2 << 1 << "0.000 0.00 5.000 62.50 2.000 39.80";
        QTest::newRow("delivered order no longer counts") << "2090-03-25" << 2 << 1 << "0.000 0.00 5.000 62.50 0.000 0.00";
        // Document 1007 takes the last 5 of goods 2, while undelivered 1005 still counts.
        QTest::newRow("written off to zero, order still expected") << "2090-04-01" << 1 << 2
                                                                  << "7.000 47.60 0.000 0.00 0.000 0.00";
    }
    // Builds period 2 with an opening balance of 10 pens and a series of dated documents. It then
    // reads P_NALD_COMPL3 for one date, warehouse and goods and expects one row or none.
    void stockOnDate()
    {
        QFETCH(QString, date);
        QFETCH(int, warehouse);
        QFETCH(int, goods);
        QFETCH(QString, expected);
        // A period of its own with an opening balance; balances of another period and the
        // sample documents of the current one must not leak in.
        m_db->exec("INSERT INTO RPERIOD (ID, DATE_1, DATE_2, ACT) VALUES (2, DATE '2090-01-01', DATE '2090-12-31', '*')");
        m_db->exec("INSERT INTO OSTATOK (RPERIOD_ID, SKLAD_ID, ELEMENT_ID, EDIZM_ID, KOLVO, SUMMA) VALUES (2, 1, 1, 1, 10, 125.00)");
        m_db->exec("INSERT INTO OSTATOK (RPERIOD_ID, SKLAD_ID, ELEMENT_ID, EDIZM_ID, KOLVO, SUMMA) VALUES (1, 1, 2, 1, 999, 999.00)");
        addDoc(1001, 1, 2, QStringLiteral("DATE '2090-03-01'"), 1);
        addLine(10011, 1001, 1, QStringLiteral("20"), QStringLiteral("12.50"));
        addLine(10012, 1001, 2, QStringLiteral("5"), QStringLiteral("6.80"));
        addDoc(1002, 9, 2, QStringLiteral("DATE '2090-03-05'"), 1);
        addLine(10021, 1002, 1, QStringLiteral("4"), QStringLiteral("12.50"));
        // dest 2 makes 1003 and 1006 move stock between warehouses 1 and 2.
        addDoc(1003, 5, 2, QStringLiteral("DATE '2090-03-10'"), 1, QStringLiteral("2"));
        addLine(10031, 1003, 1, QStringLiteral("6"), QStringLiteral("12.50"));
        // 1004 and 1005 are left undelivered with DOSTFAKT 'F', one at each warehouse.
        addDoc(1004, 27, 2, QStringLiteral("DATE '2090-03-12'"), 2, QStringLiteral("NULL"), 1, QStringLiteral("F"));
        addLine(10041, 1004, 1, QStringLiteral("2"), QStringLiteral("19.90"));
        addDoc(1005, 24, 2, QStringLiteral("DATE '2090-03-12'"), 1, QStringLiteral("NULL"), 1, QStringLiteral("F"));
        addLine(10051, 1005, 2, QStringLiteral("7"), QStringLiteral("6.80"));
        addDoc(1006, 6, 2, QStringLiteral("DATE '2090-03-20'"), 1, QStringLiteral("2"));
        addLine(10061, 1006, 1, QStringLiteral("1"), QStringLiteral("12.50"));
        addDoc(1007, 8, 2, QStringLiteral("DATE '2090-04-01'"), 1);
        addLine(10071, 1007, 2, QStringLiteral("5"), QStringLiteral("6.80"));
        // ISO dates sort the same as text, so a plain string comparison picks the rows from 03-25
        // on.
        if (date >= QLatin1String("2090-03-25")) // the customer's order was delivered by then
            m_db->exec("UPDATE DOCS SET DOSTFAKT = 'T' WHERE ID = 1004");

        QStringList rows = column(QStringLiteral(
            "SELECT KOLVO_Z || ' ' || SUMMA_Z || ' ' || KOLVO_N || ' ' || SUMMA_N || ' ' || KOLVO_B || ' ' || SUMMA_B "
            "FROM P_NALD_COMPL3(DATE '%1', %2) WHERE ELEMENT_ID = %3").arg(date).arg(warehouse).arg(goods));
        // An empty expected string means column must return no row at all.
        QCOMPARE(rows, expected.isEmpty() ? QStringList() : QStringList{expected});
    }

    // Reads today's stock from the sample data without adding anything. It checks warehouse 2's
    // three goods with unit, quantity and value, then goods 3 at warehouse 1 summed over the
    // grouping the line dialog uses, and then goods 3's parameter ids.
    void stockOfTheSamplePeriod()
    {
        // The shop's stock today, and the grouped form the line dialog reads.
        QCOMPARE(column("SELECT ELEMENT_ID || ':' || EDIZM_ID || ':' || KOLVO_N || ':' || SUMMA_N "
                        "FROM P_NALD_COMPL3(CURRENT_DATE, 2) ORDER BY ELEMENT_ID"),
                 (QStringList{"1:1:47.000:587.50", "4:1:28.000:784.00", "11:1:18.000:432.00"}));
        // Summing over goods, unit and four parameters merges any split rows; 15.000 matches the
        // fillFromStock rows for goods 3.
        QCOMPARE(column("SELECT '' || SUM(KOLVO_N) FROM P_NALD_COMPL3(CURRENT_DATE, 1) WHERE ELEMENT_ID = 3 "
                        "GROUP BY ELEMENT_ID, EDIZM_ID, PARAM1_ID, PARAM2_ID, PARAM3_ID, PARAM4_ID"),
                 QStringList{"15.000"});
        // Four -1 ids read "-1-1-1-1", and the one-entry list shows there is a single row.
        QCOMPARE(column("SELECT PARAM1_ID || PARAM2_ID || PARAM3_ID || PARAM4_ID FROM P_NALD_COMPL3(CURRENT_DATE, 1) "
                        "WHERE ELEMENT_ID = 3"),
                 QStringList{"-1-1-1-1"});
    }
};

// Builds a QCoreApplication, not a GUI one, and runs each private slot as a test.
QTEST_GUILESS_MAIN(TestDocProcs)
#include "tst_docprocs.moc"
