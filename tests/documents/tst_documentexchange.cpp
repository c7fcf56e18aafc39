/*
 * Tests DocumentExchange and the journal's export and import commands built on it.
 * DocumentExchange writes the documents of the current warehouse and period into a headers file
 * and a lines file, and reads such files into another database. A DocumentSession on the sample
 * database is the source. A TargetSession opens a second sample database under the connection name
 * "target", and its documents are usually deleted before an import. exportPart writes files into a
 * temporary directory and returns them as Source pairs of path and field list for importFiles,
 * which either adds every row or throws DocumentExchangeError. The refusal tests check that a
 * refused import leaves table counts and generators unchanged.
 */
#include "DocumentSession.h"
#include "EditorlessHost.h"
#include "WidgetFinder.h"
#include "documents/DocumentDesk.h"
#include "documents/DocumentExchange.h"
#include "documents/JournalRules.h"
#include "documents/TfrmJournalDocs.h"
#include "platform/data/CsvText.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A second workstation's session on a fresh sample database of its own: the
// same books and documents, under another connection name.
class TargetSession : public Session
{
public:
    // The base Session gets 1 and the name "target", the same name given to the TestDatabase. The
    // fields then give the rights an import needs: connected, user 1, warehouse -2, period 1 open,
    // access level 2, and every kind visible and insertable.
    TargetSession()
        : Session(1, QStringLiteral("target"))
        , m_db(std::make_unique<TestDatabase>(TestDatabase::Template::Sample, QStringLiteral("target")))
    {
        TGL.Connected = true;
        TGL.UserId = 1;
        TGL.SkladId = -2;
        TGL.RPeriodId = 1;
        TGL.RPeriodOpen = true;
        TDOSTUP.DostupId = 2;
        for (int kind = 1; kind <= 31; ++kind)
            TDOSTUP.KindsAny << kind;
        TDOSTUP.KindsInsert = TDOSTUP.KindsAny;
    }
    TestDatabase &db() { return *m_db; }

private:
    // Owned by the session, so the target database goes away together with the TargetSession.
    std::unique_ptr<TestDatabase> m_db;
};

using Part = DocumentExchange::Part;

// The DOCS columns compared between source and target after a round trip; DOSTFAKT is left out
// because it is not exchanged.
const QString kDocColumns = QStringLiteral(
    "ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SUMMA_REALIZB, SKIDKAPR, SUMMA_SKIDKA, SUMMA_REALIZ, SKLAD_ID, "
    "SKLADKOR_ID, POSTAV_ID, SOTRUD_ID, OBEKT_ID, POKUP_ID, OSNOVANIE, COMMENT, CREATOR_ID, MODIFIER_ID, SOPRDOC, PLATDOC, "
    "CHECK_PRINTED, SUMMA_NDS, SUMMA_W_NDS, NDSVDOC, SPOSOPL");
// The MOVES columns compared the same way. Rows are ordered by ID, so imported lines must keep
// their source ids.
const QString kMoveColumns = QStringLiteral(
    "ID, DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, CENA_REALIZB, SUMMA_REALIZB, SKIDKAPR, SUMMA_SKIDKA, CENA_REALIZ, "
    "SUMMA_REALIZ, NPP, DIR_FLAG, SBPOS_ID, STAVKA_NDS, SUMMA_NDS, CENA_W_NDS, SUMMA_W_NDS, PARAM1_ID, PARAM2_ID, PARAM3_ID, "
    "PARAM4_ID, COMMENTM, SLOCAT_ID, SLOCATKOR_ID");

// Every row of a statement, its values joined, in the statement's order.
QStringList rowsOf(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    // A failing statement only gives a warning and returns no rows, so callers that compare must
    // also check that rows exist.
    if (!query.exec(sql))
        qWarning("%s", qPrintable(sql));
    QStringList rows;
    while (query.next()) {
        // Values are joined with '|' and nulls become "<null>", so a null and an empty string stay
        // distinct.
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << (query.value(i).isNull() ? QStringLiteral("<null>") : query.value(i).toString());
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

// The exchange of documents between databases through two text files: what
// the files hold, what an import refuses (and that it then stores nothing),
// the generators after an import, and the journal's two commands.
class TestDocumentExchange : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    QTemporaryDir m_files;
    std::unique_ptr<DocumentSession> m_session;

    QString path(const QString &name) const { return m_files.filePath(name); }

    // Exports every field of both parts of the source's current work state.
    DocumentExchange::Source exportPart(Part part, const QString &name, QChar separator = QLatin1Char(';'))
    {
        DocumentExchange exchange(*m_session);
        // The export and the Source it returns share one field list, so a round trip reads the
        // fields in the order they were written.
        const QStringList fields = DocumentExchange::fields(part);
        DocumentExchange::writeFile(path(name), exchange.exportLines(part, fields, separator));
        return {path(name), fields};
    }

    static void writeLines(const QString &file, const QStringList &lines)
    {
        DocumentExchange::writeFile(file, lines);
    }

    // Deletes every document of the given database, so none of the exported ids is already present
    // there.
    static void emptyPeriod(TestDatabase &db) { db.exec(QStringLiteral("DELETE FROM DOCS")); }

    static int count(TestDatabase &db, const QString &table)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }

    // Runs an import that must be refused; returns the refusal.
    static QString refusal(Session &target, const DocumentExchange::Source &headers, const DocumentExchange::Source &lines)
    {
        DocumentExchange exchange(target);
        // An import that is not refused returns an empty string, which fails the callers'
        // startsWith or contains checks.
        try {
            exchange.importFiles(headers, lines, QLatin1Char(';'));
        } catch (const DocumentExchangeError &error) {
            return error.message();
        }
        return QString();
    }

private slots:
    void initTestCase()
    {
        // The config and data directories both point into one temporary directory; the lines
        // file's default path is expected under it in kalmira/.
        qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8());
        qputenv("XDG_DATA_HOME", m_config.path().toUtf8());
    }
    void init()
    {
        m_session = std::make_unique<DocumentSession>();
        // Warehouse -2 exports every document of the period: the six of the sample counted in
        // exportWritesChosenFieldsOnly.
        m_session->TGL.SkladId = -2;
    }
    void cleanup() { m_session.reset(); }

    // ---------------------------------------------------------------- the files

    void exportWritesChosenFieldsOnly()
    {
        DocumentExchange exchange(*m_session);
        // Three chosen fields give two separators on each of the six header lines; document 1
        // comes first.
        const QStringList lines =
            exchange.exportLines(Part::Headers, {QStringLiteral("ID"), QStringLiteral("KINDDOC_NAME"), QStringLiteral("COMMENT")},
                                 QLatin1Char(';'));
        QCOMPARE(lines.size(), 6);
        for (const QString &line : lines)
            QCOMPARE(line.count(QLatin1Char(';')), 2);
        QCOMPARE(lines.first(), QStringLiteral("1;Приход;Поставка канцтоваров"));
        // The files are Windows-1251 with CRLF, as the Windows program reads them.
        writeLines(path(QStringLiteral("three.csv")), lines);
        QFile file(path(QStringLiteral("three.csv")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Checked as raw bytes, because reading the file back as text could hide the encoding.
        QVERIFY(bytes.startsWith(QByteArray("1;\xcf\xf0\xe8\xf5\xee\xe4;")));
        // Six lines and six CRLF pairs, so the last line ends in CRLF as well.
        QCOMPARE(bytes.count("\r\n"), 6);
        // The default path lies under the temporary directory set in initTestCase.
        QCOMPARE(DocumentExchange::defaultPath(Part::Lines), m_config.filePath(QStringLiteral("kalmira/ДОК_ПОЗИЦИИ.csv")));
    }

    // The documents of one warehouse: a transfer goes with its source, the sale
    // of warehouse 2 and the cash document without a warehouse stay behind;
    // kinds the user may not see stay behind too.
    void exportFollowsWarehouseAndVisibleKinds()
    {
        m_session->TGL.SkladId = 1;
        DocumentExchange exchange(*m_session);
        QStringList ids = exchange.exportLines(Part::Headers, {QStringLiteral("ID")}, QLatin1Char(';'));
        // Warehouse 1 gives documents 1 to 4 and warehouse 2 only document 6. Document 5 is left
        // out of both.
        QCOMPARE(ids, (QStringList{"1", "2", "3", "4"}));
        m_session->TGL.SkladId = 2;
        QCOMPARE(exchange.exportLines(Part::Headers, {QStringLiteral("ID")}, QLatin1Char(';')), QStringList{"6"});
        m_session->TGL.SkladId = 1;
        m_session->TDOSTUP.KindsAny = {9};
        QCOMPARE(exchange.exportLines(Part::Headers, {QStringLiteral("ID")}, QLatin1Char(';')), QStringList{"4"});
        QCOMPARE(exchange.exportLines(Part::Lines, {QStringLiteral("ID")}, QLatin1Char(';')), (QStringList{"15", "16", "17"}));
        m_session->TDOSTUP.KindsAny = {};
        // With no visible kind, there is nothing to export.
        QVERIFY(!exchange.hasDocuments());
    }

    // ---------------------------------------------------------------- between databases

    void roundTripGivesEqualDocumentsAndStock()
    {
        // A comment with the separator and quotes, and ids far above the target's generators.
        m_session->db().exec(QStringLiteral("UPDATE DOCS SET COMMENT='Счет; \"срочно\"' WHERE ID=2"));
        m_session->db().exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID, "
                                            "CREATOR_ID, MODIFIER_ID) SELECT 500, 1, 1, DATE_1, 500, 25, 2, 1, 1 FROM RPERIOD WHERE ID=1"));
        m_session->db().exec(QStringLiteral("INSERT INTO MOVES (ID, DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, SLOCAT_ID) "
                                            "VALUES (700, 500, 1, 2, 1, 12.50, 25, 900, 2)"));
        const auto headers = exportPart(Part::Headers, QStringLiteral("h.csv"));
        const auto lines = exportPart(Part::Lines, QStringLiteral("l.csv"));
        QFile file(headers.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // In the decoded file the comment is quoted and its inner quotes are doubled, because it
        // contains the separator.
        QVERIFY(CsvText::decodeFile(file.readAll()).contains(QStringLiteral("\"Счет; \"\"срочно\"\"\"")));

        TargetSession target;
        emptyPeriod(target.db());
        DocumentExchange exchange(target);
        const DocumentExchange::Added added = exchange.importFiles(headers, lines, QLatin1Char(';'));
        QCOMPARE(added.headers, 7);
        QCOMPARE(added.lines, 21);

        const QString docs = QStringLiteral("SELECT %1 FROM DOCS ORDER BY ID").arg(kDocColumns);
        const QString moves = QStringLiteral("SELECT %1 FROM MOVES ORDER BY ID").arg(kMoveColumns);
        // Both databases are read with the same columns in ID order, so equal lists mean every
        // exchanged value and id arrived unchanged.
        QCOMPARE(rowsOf(target.database(), docs), rowsOf(m_session->database(), docs));
        QCOMPARE(rowsOf(target.database(), moves), rowsOf(m_session->database(), moves));
        QCOMPARE(target.db().scalar(QStringLiteral("SELECT COMMENT FROM DOCS WHERE ID=2")).toString(), QStringLiteral("Счет; \"срочно\""));
        // Delivered or not is not exchanged: a new document's "not yet".
        QCOMPARE(target.db().scalar(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE DOSTFAKT='F'")).toInt(), 7);
        for (int sklad : {1, 2}) {
            const QString stock = QStringLiteral("SELECT ELEMENT_ID, EDIZM_ID, KOLVO, SUMMA FROM P_NALICHD(CAST('%1' AS DATE), %2) "
                                                 "ORDER BY ELEMENT_ID, EDIZM_ID")
                                      .arg(m_session->TGL.RPeriodDate2.toString(Qt::ISODate))
                                      .arg(sklad);
            // Stock on the source period's last day must match for each warehouse, so the imported
            // lines move stock the same way.
            QCOMPARE(rowsOf(target.database(), stock), rowsOf(m_session->database(), stock));
            // The non-empty check stops two empty results from comparing equal.
            QVERIFY(!rowsOf(target.database(), stock).isEmpty());
        }
        // The next ids lie above the ones imported.
        QVERIFY(target.db().scalar(QStringLiteral("EXECUTE PROCEDURE GET_DOCS_ID")).toInt() > 500);
        QVERIFY(target.db().scalar(QStringLiteral("EXECUTE PROCEDURE GET_MOVES_ID")).toInt() > 700);
        QVERIFY(target.db().scalar(QStringLiteral("SELECT GEN_ID(GEN_MOVES_NPP, 1) FROM RDB$DATABASE")).toInt() > 900);
    }

    // A generator already past the imported ids stays where it is.
    void generatorsNeverGoBack()
    {
        const auto headers = exportPart(Part::Headers, QStringLiteral("h.csv"));
        const auto lines = exportPart(Part::Lines, QStringLiteral("l.csv"));
        TargetSession target;
        emptyPeriod(target.db());
        // The target's docs generator is set to 10000, far above every exported id.
        target.db().exec(QStringLiteral("SET GENERATOR GEN_DOCS_ID TO 10000"));
        DocumentExchange(target).importFiles(headers, lines, QLatin1Char(';'));
        // GEN_ID with step 0 reads the generator without moving it; it must still be 10000 after
        // the import.
        QCOMPARE(target.db().scalar(QStringLiteral("SELECT GEN_ID(GEN_DOCS_ID, 0) FROM RDB$DATABASE")).toInt(), 10000);
    }

    void clashingIdsAreRefusedAndNothingIsAdded()
    {
        const auto headers = exportPart(Part::Headers, QStringLiteral("h.csv"));
        const auto lines = exportPart(Part::Lines, QStringLiteral("l.csv"));
        TargetSession target;
        // The target keeps its documents but one, so only the lines of that one are new.
        target.db().exec(QStringLiteral("DELETE FROM DOCS WHERE ID<>3"));
        const int docsBefore = count(target.db(), QStringLiteral("DOCS"));
        const int movesBefore = count(target.db(), QStringLiteral("MOVES"));
        // The counts and the generator are taken before the import so the refusal can be shown to
        // have left all of them as they were.
        const int generator = target.db().scalar(QStringLiteral("SELECT GEN_ID(GEN_DOCS_ID, 0) FROM RDB$DATABASE")).toInt();
        const QString refused = refusal(target, headers, lines);
        QVERIFY2(refused.contains(QStringLiteral("документ с кодом 3 уже есть в базе данных")), qPrintable(refused));
        QVERIFY2(refused.startsWith(QStringLiteral("Файл h.csv, строка 3:")), qPrintable(refused));
        QCOMPARE(count(target.db(), QStringLiteral("DOCS")), docsBefore);
        QCOMPARE(count(target.db(), QStringLiteral("MOVES")), movesBefore);
        QCOMPARE(target.db().scalar(QStringLiteral("SELECT GEN_ID(GEN_DOCS_ID, 0) FROM RDB$DATABASE")).toInt(), generator);
    }

    void refusalsNameTheLine_data()
    {
        QTest::addColumn<QStringList>("headerLines");
        QTest::addColumn<QStringList>("lineLines");
        QTest::addColumn<int>("sklad");
        QTest::addColumn<QString>("refusal");
        // Dates are written as dd.MM.yyyy and sums with a decimal comma. Today's date is the one
        // fillsWhatTheFileLacks imports into period 1.
        const QString date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        // ID;KINDDOC_ID;RPERIOD_ID;DATEDOC;NUMBERDOC;SUMMA;SKLAD_ID;CHECK_PRINTED;NDSVDOC;SPOSOPL
        const QString good = QStringLiteral("601;1;1;%1;1;10,00;1;F;1;1").arg(date);
        // ID;DOC_ID;ELEMENT_ID;KOLVO;EDIZM_ID;CENA;SUMMA;NPP;DIR_FLAG;PARAM1_ID..PARAM4_ID
        const QString line = QStringLiteral("801;601;1;1,000;1;10,00;10,00;801;1;-1;-1;-1;-1");
        // An expected text ending in ": " fixes only the file and line; the reason that follows
        // comes from parsing and must simply be present.
        QTest::newRow("bad date") << QStringList{good, QStringLiteral("602;1;1;32.13.2025;2;10,00;1;F;1;1")} << QStringList{line} << 1
                                  << QStringLiteral("Файл h.csv, строка 2: ");
        QTest::newRow("bad sum") << QStringList{QStringLiteral("601;1;1;%1;1;десять;1;F;1;1").arg(date)} << QStringList{line} << 1
                                 << QStringLiteral("Файл h.csv, строка 1: ");
        // A header line cut after NUMBERDOC has no value for SUMMA.
        QTest::newRow("missing value") << QStringList{QStringLiteral("601;1;1;%1;1").arg(date)} << QStringList{line} << 1
                                       << QStringLiteral("Файл h.csv, строка 1: не задано значение поля SUMMA.");
        // The test sets KindsInsert to {1, 9}, so kind 2 is refused while kinds 1 and 9 would
        // pass.
        QTest::newRow("kind not creatable") << QStringList{QStringLiteral("601;2;1;%1;1;10,00;1;F;1;1").arg(date)} << QStringList{line} << 1
                                            << QStringLiteral("Файл h.csv, строка 1: документы вида 2 вам создавать не разрешено.");
        // The document's warehouse 1 differs from the target's current warehouse 2.
        QTest::newRow("other warehouse") << QStringList{good} << QStringList{line} << 2
                                         << QStringLiteral("Файл h.csv, строка 1: документ склада с кодом 1, а не текущего склада.");
        QTest::newRow("no such period") << QStringList{QStringLiteral("601;1;7;%1;1;10,00;1;F;1;1").arg(date)} << QStringList{line} << 1
                                        << QStringLiteral("Файл h.csv, строка 1: рабочего периода с кодом 7 нет.");
        // A date in 2001 lies outside period 1.
        QTest::newRow("date outside the period") << QStringList{QStringLiteral("601;1;1;01.01.2001;1;10,00;1;F;1;1")} << QStringList{line} << 1
                                                 << QStringLiteral("Файл h.csv, строка 1: дата документа 01.01.2001 лежит вне его рабочего периода.");
        // Line numbers count from 1 in each file separately; the second line of l.csv points to
        // document 999.
        QTest::newRow("line of another document") << QStringList{good} << QStringList{line, QStringLiteral("802;999;1;1;1;1;1;802;1;-1;-1;-1;-1")} << 1
                                                  << QStringLiteral("Файл l.csv, строка 2: документа с кодом 999 нет в файле заголовков.");
        // Both lines of the same id are named: the repeated one and the first one.
        QTest::newRow("twice the same document") << QStringList{good, good} << QStringList{line} << 1
                                                 << QStringLiteral("Файл h.csv, строка 2: документ с кодом 601 уже был в строке 1.");
        QTest::newRow("unknown goods") << QStringList{good} << QStringList{QStringLiteral("801;601;777;1;1;1;1;801;1;-1;-1;-1;-1")} << 1
                                       << QStringLiteral("Файл l.csv, строка 1: ");
    }
    void refusalsNameTheLine()
    {
        QFETCH(QStringList, headerLines);
        QFETCH(QStringList, lineLines);
        QFETCH(int, sklad);
        QFETCH(QString, refusal);
        TargetSession target;
        // Set after construction, replacing TargetSession's warehouse -2 and its all-kinds insert
        // rights.
        target.TGL.SkladId = sklad;
        target.TDOSTUP.KindsInsert = {1, 9};
        writeLines(path(QStringLiteral("h.csv")), headerLines);
        writeLines(path(QStringLiteral("l.csv")), lineLines);
        const QStringList headerFields = DocumentExchange::requiredFields(Part::Headers);
        // Only the required fields are chosen, in the order given by the comments above the data
        // rows.
        const QStringList lineFields = DocumentExchange::requiredFields(Part::Lines);
        const int docs = count(target.db(), QStringLiteral("DOCS"));
        const int moves = count(target.db(), QStringLiteral("MOVES"));
        const QString refused = TestDocumentExchange::refusal(target, {path(QStringLiteral("h.csv")), headerFields},
                                                              {path(QStringLiteral("l.csv")), lineFields});
        QVERIFY2(refused.startsWith(refusal), qPrintable(refused));
        // Either the refusal carries a reason after the expected prefix, or the expected text is
        // the whole sentence ending in a full stop.
        QVERIFY2(refused.size() > refusal.size() || refusal.endsWith(QLatin1Char('.')), qPrintable(refused));
        // A refusal at any line leaves both tables as they were, including when the bad line is
        // not the first.
        QCOMPARE(count(target.db(), QStringLiteral("DOCS")), docs);
        QCOMPARE(count(target.db(), QStringLiteral("MOVES")), moves);
    }

    // What the file lacks is filled; pieces beyond the chosen fields are ignored;
    // a field the import needs must be chosen.
    void fillsWhatTheFileLacks()
    {
        TargetSession target;
        target.TGL.SkladId = 1;
        const QString date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        // The two pieces after the ten required values are ignored.
        writeLines(path(QStringLiteral("h.csv")), {QStringLiteral("601;5;1;%1;1;10,00;1;F;1;1;лишнее;еще").arg(date)});
        writeLines(path(QStringLiteral("l.csv")), {QStringLiteral("801;601;1;1,000;1;10,00;10,00;801;1;-1;-1;-1;-1")});
        QStringList headerFields = DocumentExchange::requiredFields(Part::Headers);
        const QStringList lineFields = DocumentExchange::requiredFields(Part::Lines);
        QStringList without = headerFields;
        // Without NDSVDOC chosen, the refusal names only the file and no line.
        without.removeAll(QStringLiteral("NDSVDOC"));
        QCOMPARE(refusal(target, {path(QStringLiteral("h.csv")), without}, {path(QStringLiteral("l.csv")), lineFields}),
                 QStringLiteral("Файл h.csv: не выбрано поле NDSVDOC, без него документы не импортируются."));

        // The same files with every required field chosen are imported.
        DocumentExchange(target).importFiles({path(QStringLiteral("h.csv")), headerFields}, {path(QStringLiteral("l.csv")), lineFields},
                                             QLatin1Char(';'));
        // Values absent from the file are filled in: DOSTFAKT 'F', creator and modifier the
        // target's user 1, supplier and buyer -1.
        QCOMPARE(rowsOf(target.database(), QStringLiteral("SELECT TRIM(DOSTFAKT), CREATOR_ID, MODIFIER_ID, POSTAV_ID, POKUP_ID FROM DOCS WHERE ID=601")),
                 QStringList{QStringLiteral("F|1|1|-1|-1")});
        // The line's place is its document's warehouse.
        QCOMPARE(rowsOf(target.database(), QStringLiteral("SELECT SLOCAT_ID, SLOCATKOR_ID FROM MOVES WHERE ID=801")),
                 QStringList{QStringLiteral("1|<null>")});
    }

    // ---------------------------------------------------------------- the journal

    void exchangeRules_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("periodOpen");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("exports");
        QTest::addColumn<bool>("imports");
        // Access levels 2 and 4 allow both commands and 3 allows neither. A closed period keeps
        // export but stops import, and without a connection neither is allowed.
        QTest::newRow("full") << true << true << 2 << true << true;
        QTest::newRow("create without delete") << true << true << 4 << true << true;
        QTest::newRow("view only") << true << true << 3 << false << false;
        QTest::newRow("closed period") << true << false << 2 << true << false;
        QTest::newRow("not connected") << false << true << 2 << false << false;
    }
    void exchangeRules()
    {
        QFETCH(bool, connected);
        QFETCH(bool, periodOpen);
        QFETCH(int, level);
        QFETCH(bool, exports);
        QFETCH(bool, imports);
        // JournalRules is checked as a plain value, without a window or a database.
        JournalRules rules;
        rules.connected = connected;
        rules.periodOpen = periodOpen;
        rules.accessLevel = level;
        QCOMPARE(rules.canExport(), exports);
        QCOMPARE(rules.canImport(), imports);
    }

    // Export from the journal, empty the period, import the files back.
    void journalExportsAndImports()
    {
        // Warehouse 1 gives the journal four documents with 17 lines, the counts the export
        // message reports.
        m_session->TGL.SkladId = 1;
        TfrmMain main(*m_session);
        EditorlessHost host(main);
        DocumentDesk desk(*m_session, &host);
        main.show();
        auto *journal = qobject_cast<TfrmJournalDocs *>(
            main.openChild(QStringLiteral("journal"), [&desk]() { return new TfrmJournalDocs(desk); }));
        QVERIFY(journal);
        QAction *exportAction = journal->action(QStringLiteral("acDocsExport"));
        QAction *importAction = journal->action(QStringLiteral("acDocsImport"));
        QVERIFY(exportAction->isEnabled());
        QVERIFY(importAction->isEnabled());
        const QString headers = path(QStringLiteral("ДОК_ЗАГОЛОВКИ.csv"));
        const QString lines = path(QStringLiteral("ДОК_ПОЗИЦИИ.csv"));

        // Set before trigger, which opens the modal dialog that the handler fills in and confirms.
        TestUi::whenModalShown([&](QWidget *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("frmExportDocs"));
            QCOMPARE(FIND_CHILD(QLineEdit, dialog, "edFileH")->text(), DocumentExchange::defaultPath(Part::Headers));
            FIND_CHILD(QLineEdit, dialog, "edFileH")->setText(headers);
            FIND_CHILD(QLineEdit, dialog, "edFileL")->setText(lines);
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnOk"), Qt::LeftButton);
        });
        exportAction->trigger();
        QCOMPARE(m_session->messages().lastText(), QStringLiteral("Экспорт документов закончен.\nСохранено строк - заголовков документов: 4\n"
                                                                  "Сохранено строк - позиций документов: 17"));
        QVERIFY(QFile::exists(headers) && QFile::exists(lines));

        // With documents in the period the import asks first; No stops it.
        m_session->messages().answerNext(QMessageBox::No);
        // No leaves the period untouched; lastText is the question that was asked.
        importAction->trigger();
        QVERIFY(m_session->messages().lastText().startsWith(QStringLiteral("Имеются документы для данного рабочего периода и склада")));

        // The documents are deleted in the database directly, and reloadWorkState brings the
        // journal's list in line with that.
        m_session->db().exec(QStringLiteral("DELETE FROM DOCS WHERE SKLAD_ID=1"));
        journal->reloadWorkState();
        QCOMPARE(journal->list().count(), 0);
        // Cleared so the next lastText can come only from the import dialog.
        m_session->messages().clear();
        TestUi::whenModalShown([&](QWidget *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("frmImportDocs"));
            // The import dialog starts with empty file names, unlike the export dialog, which
            // shows the default path.
            QCOMPARE(FIND_CHILD(QLineEdit, dialog, "edFileH")->text(), QString());
            // No names: said so, the dialog stays.
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnOk"), Qt::LeftButton);
            QCOMPARE(m_session->messages().lastText(), QStringLiteral("Введите имена файлов для импорта"));
            QVERIFY(dialog->isVisible());
            FIND_CHILD(QLineEdit, dialog, "edFileH")->setText(headers);
            FIND_CHILD(QLineEdit, dialog, "edFileL")->setText(lines);
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnOk"), Qt::LeftButton);
        });
        importAction->trigger();
        QCOMPARE(m_session->messages().lastText(), QStringLiteral("Импорт документов закончен.\nДобавлено строк - заголовков документов: 4\n"
                                                                  "Добавлено строк - позиций документов: 17"));
        QCOMPARE(journal->list().count(), 4);
        QCOMPARE(main.panelText(0), QStringLiteral("Документов в списке: 4"));

        // The same files again: refused, nothing added.
        m_session->messages().answerNext(QMessageBox::Yes);
        TestUi::whenModalShown([&](QWidget *dialog) {
            FIND_CHILD(QLineEdit, dialog, "edFileH")->setText(headers);
            FIND_CHILD(QLineEdit, dialog, "edFileL")->setText(lines);
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnOk"), Qt::LeftButton);
        });
        importAction->trigger();
        QVERIFY2(m_session->messages().lastText().startsWith(QStringLiteral("При импорте произошли ошибки.\nДобавление документов отменено.")),
                 qPrintable(m_session->messages().lastText()));
        QVERIFY(m_session->messages().lastText().contains(QStringLiteral("уже есть в базе данных")));
        // Still 4 documents at warehouse 1: the refused import added none.
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE SKLAD_ID=1")), 4);

        // A closed period takes no import.
        m_session->TGL.RPeriodOpen = false;
        // With the period closed, reloadWorkState re-reads the rules: export stays enabled and
        // import is disabled, as in exchangeRules' closed-period row.
        journal->reloadWorkState();
        QVERIFY(exportAction->isEnabled());
        QVERIFY(!importAction->isEnabled());
        // The journal and any other subwindows are closed while main is still alive.
        main.mdiArea()->closeAllSubWindows();
    }
};

QTEST_MAIN(TestDocumentExchange)
#include "tst_documentexchange.moc"
