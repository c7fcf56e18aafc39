/*
 * Tests document handling without its window, running each case against a DocumentSession that
 * init rebuilds before every test and cleanup tears down after it. One group of tests calls
 * CreateDocument, CreateDerivedDocument, CopyDocument and DeleteDocument and then reads the DOCS
 * and MOVES tables back through SQL. Another group opens a DocumentEditor, replaces its line
 * dialog with a callback, and checks the line arithmetic, the totals, the checks and the save. The
 * remaining tests call the pure helpers NewDocumentDate, DecideEditability and ComputeLineTaxes
 * directly. Two tests open a second database connection to stand in for another workstation.
 */
#include "DocumentSession.h"
#include "documents/DocumentDesk.h"
#include "documents/DocumentEditor.h"
#include "documents/DocumentFactory.h"
#include "documents/DocumentKinds.h"
#include "documents/LineArithmetic.h"
#include "documents/WriteOffControl.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <future>
#include <thread>

// Documents without their window: creation from scratch, from another
// document and by copying, deletion, the editability decision, the checks,
// the line arithmetic and totals, and the all-or-nothing save.
class TestDocumentModel : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init for every test, so session options and access lists that one test changes
    // never reach the next test.
    std::unique_ptr<DocumentSession> m_session;
    // The desk is built on the session and keeps the editorRequested signal that this fixture
    // listens to.
    std::unique_ptr<DocumentDesk> m_desk;
    // Tests compare this list with a one-element list, which checks that exactly one editor
    // request was made, and for which document.
    QList<int> m_opened; // documents CreateDocument asked to open

    // Builds a Decimal from literal text, so that expected amounts are written exactly as strings,
    // for example dec("4230.00"), instead of going through floating point.
    static Decimal dec(const char *text) { return Decimal::parse(QString::fromLatin1(text)); }
    // Reads a field of the current row of a data set as a Decimal. A NULL field comes back as the
    // default Decimal(), so NULL and that default value cannot be told apart through this helper.
    static Decimal value(DataSet &ds, const char *field)
    {
        // The field is looked up by name on every call, so the helper works with whichever row is
        // current in the data set.
        const Field *f = ds.field(QLatin1String(field));
        return f->isNull() ? Decimal() : f->asDecimal();
    }
    // Reads a single SQL value as text and parses it, so that database amounts are compared as
    // Decimals with exact scale.
    Decimal dbDecimal(const QString &sql) { return Decimal::parse(m_session->scalar(sql).toString()); }

    // Creates an empty document of kind and opens an editor on it.
    std::unique_ptr<DocumentEditor> newDocument(int kind)
    {
        // The document row is written to DOCS by CreateDocument itself, before any editor exists;
        // discardNewDocument depends on this.
        const int id = CreateDocument(*m_session, kind, CreateMode::Empty);
        // These are the constructor flags that the new-document tests use; other tests pass
        // different combinations.
        auto editor = std::make_unique<DocumentEditor>(*m_session, id, true, false);
        // The editor must be opened before its header or lines are touched.
        editor->open();
        return editor;
    }

    // Adds one line, filling it through the given setter as the line dialog would.
    void addLine(DocumentEditor &editor, const std::function<void(DataSet &)> &fill)
    {
        // The dialog is replaced on every call, so each addLines runs the fill passed most
        // recently. The callback works on the editor's lines data set, with the new row already
        // current.
        editor.setLineDialog([&](DocumentEditor &e, DocumentEditor::LineTarget, bool) {
            DataSet &lines = e.lines();
            // Goods 1 and unit 1 are set first as defaults; fill runs after them, so it can
            // override either, as lineCommands and receiptUpdatesGoods do.
            lines.setValue(QStringLiteral("ELEMENT_ID"), 1);
            lines.setValue(QStringLiteral("EDIZM_ID"), 1);
            fill(lines);
            // Returning Ok makes the editor take the row as entered, which then triggers the line
            // arithmetic that the tests check.
            return DocumentEditor::LineDialogResult::Ok;
        });
        // Goes through the same path as a user adding lines, so the editor's recalculation and
        // total updates run as they would in real use.
        editor.addLines();
    }

private slots:
    void init()
    {
        // The session is created before the desk, because the desk is constructed from it.
        m_session = std::make_unique<DocumentSession>();
        m_opened.clear();
        m_desk = std::make_unique<DocumentDesk>(*m_session);
        // Every open request from the desk in these tests must be for a new document. If QVERIFY
        // fails inside the lambda, only the lambda returns, but the failure is still recorded
        // against the test that is running.
        connect(m_desk.get(), &DocumentDesk::editorRequested, this, [this](int id, bool isNew, bool) {
            QVERIFY(isNew);
            m_opened << id;
        });
    }
    void cleanup()
    {
        // The desk is destroyed first so it never outlives the session it was built on.
        m_desk.reset();
        m_session.reset();
    }

    // ---------------------------------------------------------------- creation

    void newDocumentDate()
    {
        const QDate start(2030, 1, 1), end(2030, 1, 31);
        // A date inside the period is kept as it is.
        QCOMPARE(NewDocumentDate(QDate(2030, 1, 15), start, end), QDate(2030, 1, 15));
        // A date after the period end is clamped back to the end date.
        QCOMPARE(NewDocumentDate(QDate(2030, 2, 10), start, end), end);
        // A date equal to the period end stays at that end date.
        QCOMPARE(NewDocumentDate(QDate(2030, 1, 31), start, end), end);
    }

    // A fresh period with its own id is used, so the numbering starts at 1 and the document date
    // is forced to that period's last day because the current date lies after it.
    void createdAfterPeriodEndIsDatedItsLastDay()
    {
        // The period row is inserted directly and the session's current-period fields are pointed
        // at it; CreateDocument relies on both agreeing.
        m_session->db().exec(QStringLiteral("INSERT INTO RPERIOD (ID, DATE_1, DATE_2, ACT) VALUES (5, '2001-01-01', '2001-01-31', '*')"));
        m_session->TGL.RPeriodId = 5;
        m_session->TGL.RPeriodDate1 = QDate(2001, 1, 1);
        m_session->TGL.RPeriodDate2 = QDate(2001, 1, 31);
        const int id = CreateDocument(*m_session, Prihod, CreateMode::Empty, -1, -1, m_desk.get());
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT DATEDOC FROM DOCS WHERE ID=%1").arg(id)).toDate(), QDate(2001, 1, 31));
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT NUMBERDOC FROM DOCS WHERE ID=%1").arg(id)).toInt(), 1);
        // A new receipt starts with the supplier set to -1, not NULL.
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT POSTAV_ID FROM DOCS WHERE ID=%1").arg(id)).toInt(), -1);
        // Passing the desk makes CreateDocument ask it, exactly once, to open the new document.
        QCOMPARE(m_opened, QList<int>{id});
    }

    void saleDefaults()
    {
        const int id = CreateDocument(*m_session, Realiz, CreateMode::Empty);
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT POKUP_ID FROM DOCS WHERE ID=%1").arg(id)).toInt(), -1);
        // The firm defaults to the lowest firm id in FIRM.
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT FIRMA_ID FROM DOCS WHERE ID=%1").arg(id)).toInt(),
                 m_session->scalar(QStringLiteral("SELECT MIN(ID) FROM FIRM")).toInt());
        // The empty sale's total is stored as the default Decimal value, and dbDecimal reads it
        // back the same way.
        QCOMPARE(dbDecimal(QStringLiteral("SELECT SUMMA_W_NDS FROM DOCS WHERE ID=%1").arg(id)), Decimal());
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT SKLAD_ID FROM DOCS WHERE ID=%1").arg(id)).toInt(), 1);
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT CREATOR_ID FROM DOCS WHERE ID=%1").arg(id)).toInt(), 1);
    }

    void insertRightRefusalWritesNothing()
    {
        // Only the insert right for sales is withdrawn; the delete and edit lists are left as they
        // were.
        m_session->TDOSTUP.KindsInsert.removeAll(Realiz);
        const int before = m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS"));
        // A refusal returns -1, shows the no-access message and writes no DOCS row at all.
        QCOMPARE(CreateDocument(*m_session, Realiz, CreateMode::Empty, -1, -1, m_desk.get()), -1);
        QCOMPARE(m_session->messages().lastText(), QStringLiteral("Нет доступа к созданию новых документов данного типа"));
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS")), before);
        // Document 4 is a sale, so copying it is blocked by the same insert right.
        QCOMPARE(CopyDocument(*m_session, 4, m_desk.get()), -1); // copying needs the same right
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS")), before);
        // No editor is requested for a document that was refused.
        QVERIFY(m_opened.isEmpty());
    }

    void saleFromReceiptIsPricedByTheServer()
    {
        // Tells the session which sale kind to use when a receipt becomes a sale.
        m_session->UchetOptions.KINDREALIZ_ID = 1;
        // Later documents of the sample have taken part of the receipt: pricing is what counts here.
        m_session->UchetOptions.SPISCONTROL = m_session->UchetOptions.SPISCONTROLSUM = false;
        // Document 1 is the sample receipt; the new sale takes over all six of its lines.
        const int id = CreateDerivedDocument(*m_session, Realiz, 1);
        QVERIFY(id > 0);
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID=%1").arg(id)), 6);
        // Every line is priced at its goods' first sales price.
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES M JOIN TOVAR T ON T.ID=M.ELEMENT_ID "
                                                  "WHERE M.DOC_ID=%1 AND M.CENA_REALIZB=T.PROD_CENA1").arg(id)), 6);
        // The header totals are the sums of the lines.
        for (const char *column : {"SUMMA", "SUMMA_REALIZB", "SUMMA_REALIZ", "SUMMA_NDS", "SUMMA_W_NDS"})
            QCOMPARE(dbDecimal(QStringLiteral("SELECT %1 FROM DOCS WHERE ID=%2").arg(QLatin1String(column)).arg(id)),
                     dbDecimal(QStringLiteral("SELECT SUM(%1) FROM MOVES WHERE DOC_ID=%2").arg(QLatin1String(column)).arg(id)));
        // Rules out the case where the sums match only because every price came out empty.
        QVERIFY(dbDecimal(QStringLiteral("SELECT SUMMA_REALIZ FROM DOCS WHERE ID=%1").arg(id)) > Decimal());
        // Only the fixed prefix of the comment is compared; the rest of the comment names the
        // source document.
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT COMMENT FROM DOCS WHERE ID=%1").arg(id)).toString().left(20),
                 QStringLiteral("Создан на основании:"));
    }

    // Lines made from another document or by copying pass the same write-off
    // control as lines typed in: the second sale of a receipt's 5 sets, made
    // while the first still holds them, is refused and nothing of it is kept.
    void linesMadeInOneGoPassTheWriteOffControl()
    {
        // Turns the quantity write-off control on before any derived documents are made.
        m_session->UchetOptions.SPISCONTROL = true;
        // Inserts a receipt, document 70, in the current period, dated on the period's first day.
        m_session->db().exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SKLAD_ID, POSTAV_ID, "
                                            "CREATOR_ID, MODIFIER_ID) SELECT 70, 1, ID, DATE_1, 70, 1, 1, 1, 1 FROM RPERIOD WHERE ID=%1")
                                 .arg(m_session->TGL.RPeriodId));
        // Its only line receives 5 of goods 12, priced 40.50 each, which makes the sum 202.50.
        m_session->db().exec(QStringLiteral("INSERT INTO MOVES (ID, DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP) "
                                            "VALUES (700, 70, 12, 5, 1, 40.50, 202.50, 1)"));
        // A sale of all 200 pens of the sample's first receipt, on its date: on that
        // day they are all there, but the transfer and the sale after it took 50.
        bool refusedAtEnd = false;
        try {
            // Deriving from receipt 1 would write off 200 units when only 150 are free, because of
            // later documents in the sample data, so the control throws.
            CreateDerivedDocument(*m_session, Realiz, 1);
        } catch (const WriteOffRefusedError &error) {
            // Only the tail of the message is compared: the quantity written off and the quantity
            // free.
            refusedAtEnd = error.message().endsWith(QStringLiteral("Списывается: 200 шт \nСвободно: 150 шт "));
        }
        QVERIFY(refusedAtEnd);

        // The first sale from receipt 70 takes all 5 units and is accepted.
        const int first = CreateDerivedDocument(*m_session, Realiz, 70);
        QVERIFY(first > 0);
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID=%1").arg(first)), 1);

        // Counts are taken before the refused attempts, so they prove that each refusal left both
        // tables untouched.
        const int before = m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS"));
        const int movesBefore = m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES"));
        // Runs a creation that must be refused with the exact message for 5 written off against 0
        // free, and then checks that no DOCS or MOVES row was left behind.
        const auto refused = [&](const std::function<int()> &create) {
            bool thrown = false;
            try {
                create();
            } catch (const WriteOffRefusedError &error) {
                thrown = true;
                QCOMPARE(error.message(), QStringLiteral("Документ не создан.\nТовар «Подарочный набор: ручка и тетрадь»: "
                                                         "Списывается со склада количество больше, чем свободно (в наличии) на складе.\n\n"
                                                         "Списывается: 5 шт \nСвободно: 0 шт "));
            }
            // A creation that returns normally fails the test here, so the helper cannot pass
            // silently.
            QVERIFY(thrown);
            QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS")), before);
            QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES")), movesBefore);
        };
        // A second sale from the same receipt now finds none of its 5 units free.
        refused([this] { return CreateDerivedDocument(*m_session, Realiz, 70); });
        // Copying the first sale would write off the same 5 units again, so the copy is refused in
        // the same way.
        refused([this, first] { return CopyDocument(*m_session, first); });
        // Without the control the copy is made.
        m_session->UchetOptions.SPISCONTROL = false;
        // With the control off, the same copy goes through.
        QVERIFY(CopyDocument(*m_session, first) > 0);
    }

    // A new document is kept from its making, marked until its first save; one
    // whose workstation went away before saving it goes at the next login, a
    // saved one and one still being edited elsewhere stay.
    void abandonedNewDocumentsGoAtNextLogin()
    {
        const int saved = CreateDocument(*m_session, Prihod, CreateMode::Empty);
        const int editedHere = CreateDocument(*m_session, Prihod, CreateMode::Empty);
        const int abandoned = CreateDocument(*m_session, Prihod, CreateMode::Empty);
        // Every new document gets a DRAFT_ATT mark when it is created.
        QVERIFY(!m_session->scalar(QStringLiteral("SELECT DRAFT_ATT FROM DOCS WHERE ID=%1").arg(saved)).isNull());
        DocumentEditor editor(*m_session, saved, true, false);
        editor.open();
        // Saving clears the mark, so the cleanup procedure no longer treats this document as a
        // draft.
        editor.save();
        QVERIFY(m_session->scalar(QStringLiteral("SELECT DRAFT_ATT FROM DOCS WHERE ID=%1").arg(saved)).isNull());

        // The workstation that made this one stops before saving it.
        {
            // A separate connection stamps the third document with its own connection id, then
            // closes, so the mark points to an attachment that no longer exists.
            QSqlDatabase other = m_session->db().openSecondConnection(QStringLiteral("crashed"));
            QSqlQuery mark(other);
            QVERIFY(mark.exec(QStringLiteral("UPDATE DOCS SET DRAFT_ATT=CURRENT_CONNECTION WHERE ID=%1").arg(abandoned)));
            other.close();
        }

        // The cleanup procedure removes drafts whose marking attachment is gone and reports how
        // many it removed in DROPPED.
        StoredProc drop(QStringLiteral("P_DROP_ABANDONED_DRAFTS"), m_session->database());
        drop.execute();
        // Exactly one document is dropped: the saved one has no mark left, and editedHere is still
        // marked by this session's live connection.
        QCOMPARE(drop.output(QStringLiteral("DROPPED")).toInt(), 1);
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE ID=%1").arg(abandoned)), 0);
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE ID IN (%1, %2)").arg(saved).arg(editedHere)), 2);
    }

    void saleFromInvoiceIsCopiedUnchanged()
    {
        // Builds document 50 of kind 14, with a header carrying a discount, taxes and buyer 3.
        m_session->db().exec(QStringLiteral(
            "INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SUMMA_REALIZB, SKIDKAPR, SUMMA_SKIDKA, "
            "SUMMA_REALIZ, SUMMA_NDS, SUMMA_NDS2, SUMMA_W_NDS, SKLAD_ID, POKUP_ID, CREATOR_ID, MODIFIER_ID, NDSVDOC) "
            "SELECT 50, 14, 1, DATE_2, 50, 100.00, 200.00, 10, 20.00, 180.00, 30.00, 0, 180.00, 1, 3, 1, 1, 1 FROM RPERIOD WHERE ID=1"));
        // Its one line is 10 units at a cost of 10.00 and a base price of 20.00, so the base sum
        // is 200.00; 10 percent off gives 20.00 and 180.00, and the tax at rate 20 included in
        // that is 30.00.
        m_session->db().exec(QStringLiteral(
            "INSERT INTO MOVES (ID, DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, CENA_REALIZB, SUMMA_REALIZB, SKIDKAPR, "
            "SUMMA_SKIDKA, CENA_REALIZ, SUMMA_REALIZ, STAVKA_NDS, SUMMA_NDS, CENA_W_NDS, SUMMA_W_NDS, NPP) "
            "VALUES (500, 50, 1, 10, 1, 10.00, 100.00, 20.00, 200.00, 10, 20.00, 18.00, 180.00, 20, 30.00, 18.00, 180.00, 1)"));
        // Deriving a sale from this document copies the amounts as they are instead of repricing
        // them.
        const int id = CreateDerivedDocument(*m_session, Realiz, 50);
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT POKUP_ID FROM DOCS WHERE ID=%1").arg(id)).toInt(), 3);
        // Each money column is checked on both the header and the single line, against the source
        // document.
        for (const char *column : {"SUMMA", "SUMMA_REALIZB", "SKIDKAPR", "SUMMA_SKIDKA", "SUMMA_REALIZ", "SUMMA_NDS", "SUMMA_W_NDS"}) {
            QCOMPARE(dbDecimal(QStringLiteral("SELECT %1 FROM DOCS WHERE ID=%2").arg(QLatin1String(column)).arg(id)),
                     dbDecimal(QStringLiteral("SELECT %1 FROM DOCS WHERE ID=50").arg(QLatin1String(column))));
            QCOMPARE(dbDecimal(QStringLiteral("SELECT %1 FROM MOVES WHERE DOC_ID=%2").arg(QLatin1String(column)).arg(id)),
                     dbDecimal(QStringLiteral("SELECT %1 FROM MOVES WHERE ID=500").arg(QLatin1String(column))));
        }
        // The copied line gets a new id; it does not reuse the source line's id.
        QVERIFY(m_session->scalar(QStringLiteral("SELECT ID FROM MOVES WHERE DOC_ID=%1").arg(id)).toInt() != 500);
        // Only an order becomes the new document's order.
        QVERIFY(m_session->scalar(QStringLiteral("SELECT ZAKDOC_ID FROM DOCS WHERE ID=%1").arg(id)).isNull());
    }

    void cashReceiptFromSale()
    {
        // A cash receipt derived from sale 4 has no lines and carries only the sale's total.
        const int id = CreateDerivedDocument(*m_session, PrihKassa, 4);
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID=%1").arg(id)), 0);
        QCOMPARE(dbDecimal(QStringLiteral("SELECT SUMMA FROM DOCS WHERE ID=%1").arg(id)), dec("4230.00"));
        const QDate saleDate = m_session->scalar(QStringLiteral("SELECT DATEDOC FROM DOCS WHERE ID=4")).toDate();
        // The basis text is built from the source kind's name, the sale date in dd.MM.yyyy form
        // and the sale number.
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT OSNOVANIE FROM DOCS WHERE ID=%1").arg(id)).toString(),
                 QStringLiteral("Реализация от ") + saleDate.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" № 4"));
        // The cash receipt takes the sale's own date.
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT DATEDOC FROM DOCS WHERE ID=%1").arg(id)).toDate(), saleDate);
    }

    void settlementFromSaleIsNegated()
    {
        // A settlement derived from a sale stores the sale's total with the opposite sign and
        // keeps the buyer.
        const int id = CreateDerivedDocument(*m_session, CagentRaschet, 4);
        QCOMPARE(dbDecimal(QStringLiteral("SELECT SUMMA FROM DOCS WHERE ID=%1").arg(id)), dec("-4230.00"));
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT POKUP_ID FROM DOCS WHERE ID=%1").arg(id)).toInt(), 3);
        // The editor reports the stored sign through amountIsPositive.
        DocumentEditor editor(*m_session, id, true, true);
        editor.open();
        QVERIFY(!editor.amountIsPositive());
        // Asking for a positive amount flips the stored SUMMA from -4230.00 to 4230.00.
        editor.setAmountSign(true);
        QCOMPARE(value(editor.header(), "SUMMA"), dec("4230.00"));
    }

    void copyHasNewLineIds()
    {
        // Copies sale 4 and has the desk open the copy.
        const int id = CopyDocument(*m_session, 4, m_desk.get());
        QVERIFY(id > 0);
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID=%1").arg(id)), 3);
        // The source lines have ids 15, 16 and 17; the copy's three lines use none of them.
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID=%1 AND ID IN (15, 16, 17)").arg(id)), 0);
        QCOMPARE(dbDecimal(QStringLiteral("SELECT SUMMA_W_NDS FROM DOCS WHERE ID=%1").arg(id)), dec("4230.00"));
        // The copy gets a fresh number above the sample's existing ones instead of reusing the
        // source's number.
        QVERIFY(m_session->scalar(QStringLiteral("SELECT NUMBERDOC FROM DOCS WHERE ID=%1").arg(id)).toInt() > 6);
        QCOMPARE(m_opened, QList<int>{id});
    }

    void deleteRemovesLines()
    {
        // The next confirmation question is answered No, so the delete is abandoned and the row
        // stays.
        m_session->messages().answerNext(QMessageBox::No);
        QVERIFY(!DeleteDocument(*m_session, 1));
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE ID=1")), 1);
        // The question was actually asked; its text begins with the delete prompt.
        QVERIFY(m_session->messages().lastText().startsWith(QStringLiteral("Удалить документ от ")));
        // With a Yes answer the document goes, and its MOVES lines go with it.
        m_session->messages().answerNext(QMessageBox::Yes);
        QVERIFY(DeleteDocument(*m_session, 1));
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE ID=1")), 0);
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID=1")), 0);
        // With the delete right for sales withdrawn, deleting sale 4 fails with the no-access
        // message.
        m_session->TDOSTUP.KindsDelete.removeAll(Realiz);
        QVERIFY(!DeleteDocument(*m_session, 4));
        QCOMPARE(m_session->messages().lastText(), QStringLiteral("Нет доступа к удалению документов данного типа."));
    }

    void numbersAreNotDrawnTwice()
    {
        // A second workstation inserts a document of the same series while the
        // first has read the highest number: the lock makes the first one wait
        // for it and draw the next number instead of a duplicate.
        // The first one waits inside the client library, so the second works in
        // a thread of its own, on connections it opens itself (a connection
        // belongs to the thread that opened it), and commits only once the
        // monitoring tables show the first one's statement waiting on the lock.
        const ConnectionParams params = m_session->db().params();
        // The id of the main session's own attachment, which the monitor later looks for among the
        // waiting statements.
        const int firstAttachment = m_session->count(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
        // Set exactly once: an empty string means the other connection holds the period lock and
        // has inserted number 7, and any other text is the error that stopped it.
        std::promise<QString> holding; // empty once the row is locked and the document inserted, else what failed
        std::future<QString> held = holding.get_future();
        QString failed;
        bool sawTheWait = false;
        // The other workstation runs on its own thread because the main thread blocks inside the
        // client library while it waits for the lock.
        std::jthread second([&]() {
            bool told = false;
            // Hands the first failure to the main thread through the promise, guarded so the
            // promise is never set twice. Every failure is also kept in failed, which is read only
            // after join.
            const auto fail = [&](const QString &what) {
                if (!told)
                    holding.set_value(what);
                told = true;
                failed = what;
            };
            try {
                QSqlDatabase other = FirebirdConnection::open(params, QStringLiteral("other"));
                QSqlDatabase monitor = FirebirdConnection::open(params, QStringLiteral("monitor"));
                // Both queries share one transaction on the connection called other, so the lock
                // stays held until the commit.
                QSqlQuery lock(other);
                QSqlQuery insert(other);
                // The steps run in order, and the first step that fails stops the rest.
                if (!other.transaction())
                    fail(other.lastError().text());
                else if (!lock.exec(QStringLiteral("SELECT ID FROM RPERIOD WHERE ID=1 WITH LOCK")) || !lock.next())
                    fail(lock.lastError().text());
                else if (!insert.exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SKLAD_ID, "
                                                     "CREATOR_ID, MODIFIER_ID) SELECT 900, 1, 1, DATE_1, 7, 1, 1, 1 "
                                                     "FROM RPERIOD WHERE ID=1")))
                    fail(insert.lastError().text());
                if (!told) {
                    // Releases the main thread to call CreateDocument, which is expected to block
                    // on the locked period row.
                    holding.set_value(QString());
                    told = true;
                    QElapsedTimer clock;
                    clock.start();
                    // Polls for at most 20 seconds until the main attachment shows a statement in
                    // state 1 whose text contains WITH LOCK, meaning it is waiting on this lock.
                    while (!sawTheWait && clock.elapsed() < 20000) {
                        QSqlQuery waiting(monitor); // a fresh transaction each time: a fresh snapshot
                        waiting.exec(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = %1 "
                                                    "AND MON$STATE = 1 AND MON$SQL_TEXT CONTAINING 'WITH LOCK'")
                                         .arg(firstAttachment));
                        // A statement counts only when the query returned a row and the count in
                        // it is above zero.
                        sawTheWait = waiting.next() && waiting.value(0).toInt() > 0;
                        if (!sawTheWait)
                            QThread::msleep(20);
                    }
                    // The lock is released only after the wait has been seen, or after the time
                    // limit, so the main thread reads the number as it stands once document 900 is
                    // committed.
                    if (!other.commit())
                        fail(other.lastError().text());
                }
            } catch (const DatabaseError &error) {
                fail(error.message());
            }
            // The thread closes the connections it opened, on the same thread that opened them.
            FirebirdConnection::close(QStringLiteral("monitor"));
            FirebirdConnection::close(QStringLiteral("other"));
        });
        // Fails if the other thread has not reported within 30 seconds.
        QCOMPARE(held.wait_for(std::chrono::seconds(30)), std::future_status::ready);
        const QString notHeld = held.get();
        QVERIFY2(notHeld.isEmpty(), qPrintable(notHeld));
        // Blocks until the other transaction commits, then draws the next free number.
        const int id = CreateDocument(*m_session, Prihod, CreateMode::Empty);
        // Joining makes the thread's writes to failed and sawTheWait visible before they are read.
        second.join();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY2(sawTheWait, "the number was drawn without waiting for the other workstation");
        // 8 follows the other workstation's 7, so no number was drawn twice.
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT NUMBERDOC FROM DOCS WHERE ID=%1").arg(id)).toInt(), 8);
    }

    // ---------------------------------------------------------------- editor

    void editability_data()
    {
        // Each row gives the inputs to DecideEditability and the two results expected from it.
        QTest::addColumn<bool>("periodOpen");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("docWarehouse");
        QTest::addColumn<bool>("mayEdit");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("refused");
        // An open period with access level 2 is editable.
        QTest::newRow("open, full access") << true << 2 << false << 1 << 1 << 1 << true << true << false;
        // A closed period blocks editing, but it is not counted as a refusal by the kind right.
        QTest::newRow("closed period") << false << 2 << false << 1 << 1 << 1 << true << false << false;
        // At level 4 a new document can be edited while an existing one cannot.
        QTest::newRow("level 4, new") << true << 4 << true << 1 << 1 << 1 << true << true << false;
        QTest::newRow("level 4, existing") << true << 4 << false << 1 << 1 << 1 << true << false << false;
        QTest::newRow("view level") << true << 1 << false << 1 << 1 << 1 << true << false << false;
        // A document of kind 5 at warehouse 2 is not editable when current is 1, but is editable
        // when current is -2, as the next row shows.
        QTest::newRow("transfer of another warehouse") << true << 2 << false << 1 << 5 << 2 << true << false << false;
        QTest::newRow("transfer, all warehouses") << true << 2 << false << -2 << 5 << 2 << true << true << false;
        // Only a missing edit right sets refusedByKindRight.
        QTest::newRow("no edit right") << true << 2 << false << 1 << 1 << 1 << false << false << true;
    }
    void editability()
    {
        QFETCH(bool, periodOpen);
        QFETCH(int, level);
        QFETCH(bool, isNew);
        QFETCH(int, current);
        QFETCH(int, kind);
        QFETCH(int, docWarehouse);
        QFETCH(bool, mayEdit);
        QFETCH(bool, editable);
        QFETCH(bool, refused);
        // The seventh member is passed as true in every row, so only mayEdit varies between the
        // right-related cases.
        EditabilityInput in{periodOpen, level, isNew, current, kind, docWarehouse, true, mayEdit};
        const Editability out = DecideEditability(in);
        QCOMPARE(out.editable, editable);
        QCOMPARE(out.refusedByKindRight, refused);
    }

    void transferChecks()
    {
        // A fresh transfer, whose first check fails only on the destination warehouse.
        auto editor = newDocument(Perem);
        DataSet &doc = editor->header();
        QStringList fields;
        // Collects the focus field of every failure that check returns, in order, so a comparison
        // sees both which fields failed and how many.
        const auto failing = [&]() {
            fields.clear();
            for (const auto &failure : editor->check())
                fields << failure.focusField;
            return fields;
        };
        QCOMPARE(failing(), QStringList{QStringLiteral("SKLADKOR_ID")});
        QVERIFY(editor->check().first().message.startsWith(QStringLiteral("Не заполнено обязательное поле Склад-назначение.")));
        // Both warehouses others than the current one.
        doc.edit();
        // Source and destination are both warehouse 2, which differs from the current warehouse 1,
        // so the check points at the destination field.
        doc.setValue(QStringLiteral("SKLAD_ID"), 2);
        doc.setValue(QStringLiteral("SKLADKOR_ID"), 2);
        QCOMPARE(failing(), QStringList{QStringLiteral("SKLADKOR_ID")});
        QVERIFY(editor->check().first().message.startsWith(QStringLiteral("Одно из полей - склад-источник")));
        // The current warehouse as the destination only passes.
        doc.setValue(QStringLiteral("SKLADKOR_ID"), 1);
        QCOMPARE(failing(), QStringList());
        // Clearing the source makes its own field fail, whatever else is reported with it.
        doc.setValue(QStringLiteral("SKLAD_ID"), QVariant());
        QVERIFY(failing().contains(QStringLiteral("SKLAD_ID")));
    }

    void dateAndCommentChecks()
    {
        auto editor = newDocument(Realiz);
        DataSet &doc = editor->header();
        doc.edit();
        // A date one day past the period end gives exactly one failure, whose message names the
        // period's first day.
        doc.setValue(QStringLiteral("DATEDOC"), m_session->TGL.RPeriodDate2.addDays(1));
        QCOMPARE(editor->check().size(), 1);
        QVERIFY(editor->check().first().message.contains(m_session->TGL.RPeriodDate1.toString(QStringLiteral("dd.MM.yyyy"))));
        doc.setValue(QStringLiteral("DATEDOC"), m_session->TGL.RPeriodDate1);
        // With this option on, check's argument acts as a lower bound: a document dated at the
        // period start fails against the next day and passes against the start itself.
        m_session->TDOSTUP.MAN_DATE_CURORMORE = true;
        QCOMPARE(editor->check(m_session->TGL.RPeriodDate1.addDays(1)).size(), 1);
        QCOMPARE(editor->check(m_session->TGL.RPeriodDate1).size(), 0);
        m_session->TDOSTUP.MAN_DATE_CURORMORE = false;
        m_session->UchetOptions.CONTROL_COMMENT = true;
        // With comments required, a comment of spaces only counts as empty and fails on COMMENT.
        doc.setValue(QStringLiteral("COMMENT"), QStringLiteral("   "));
        QCOMPARE(editor->check(m_session->TGL.RPeriodDate1).size(), 1);
        QCOMPARE(editor->check(m_session->TGL.RPeriodDate1).first().focusField, QStringLiteral("COMMENT"));
        doc.setValue(QStringLiteral("COMMENT"), QStringLiteral("подарок"));
        QCOMPARE(editor->check(m_session->TGL.RPeriodDate1).size(), 0);
    }

    void captionFollowsState()
    {
        auto editor = newDocument(Prihod);
        // A new, unchanged document's caption is the kind name, the number sign and the
        // new-document marker.
        QVERIFY(editor->caption().endsWith(QStringLiteral(" [новый]")));
        QVERIFY(editor->caption().startsWith(editor->kindName() + QStringLiteral(" № ")));
        editor->header().edit();
        editor->header().setValue(QStringLiteral("COMMENT"), QStringLiteral("x"));
        QVERIFY(editor->isModified());
        // Any header change sets the modified flag and appends the change marker after the
        // new-document marker.
        QVERIFY(editor->caption().endsWith(QStringLiteral(" [новый] *")));
        // Closing period 1 makes existing document 1 open as view-only, with an empty open
        // message.
        m_session->db().exec(QStringLiteral("UPDATE RPERIOD SET ACT='#' WHERE ID=1"));
        DocumentEditor closed(*m_session, 1, false, false);
        QVERIFY(closed.open().isEmpty());
        QVERIFY(!closed.isEditable());
        QVERIFY(closed.caption().endsWith(QStringLiteral(" [просмотр]")));
        // A view-only document is never marked changed.
        closed.header().edit();
        closed.header().setValue(QStringLiteral("COMMENT"), QStringLiteral("x"));
        QVERIFY(!closed.isModified());
    }

    // With the edit right for receipts withdrawn, document 1 still opens, but only for viewing,
    // and open returns the refusal text.
    void editRightRefusalMessage()
    {
        m_session->TDOSTUP.KindsEdit.removeAll(Prihod);
        DocumentEditor editor(*m_session, 1, false, false);
        QCOMPARE(editor.open(), QStringLiteral("Нет доступа к редактированию документов данного типа.\nВозможен только просмотр."));
        QVERIFY(!editor.isEditable());
    }

    // ---------------------------------------------------------------- lines and totals

    void discount()
    {
        // 2 units with a base sum of 200.00 and 10 percent off: price 100.00, discount 20.00, sum
        // 180.00, price after discount 90.00.
        auto editor = newDocument(Realiz);
        addLine(*editor, [](DataSet &lines) {
            lines.setValue(QStringLiteral("KOLVO"), QVariant::fromValue(dec("2")));
            lines.setValue(QStringLiteral("SUMMA_REALIZB"), QVariant::fromValue(dec("200.00")));
            lines.setValue(QStringLiteral("SKIDKAPR"), QVariant::fromValue(dec("10")));
        });
        DataSet &lines = editor->lines();
        QCOMPARE(value(lines, "CENA_REALIZB"), dec("100.00"));
        QCOMPARE(value(lines, "SUMMA_SKIDKA"), dec("20.00"));
        QCOMPARE(value(lines, "SUMMA_REALIZ"), dec("180.00"));
        QCOMPARE(value(lines, "CENA_REALIZ"), dec("90.00"));
        lines.edit();
        // Typing a discount amount instead works back to the percentage: 50.00 out of 200.00 is 25
        // percent, leaving 150.00.
        lines.setValue(QStringLiteral("SUMMA_SKIDKA"), QVariant::fromValue(dec("50.00")));
        lines.post();
        QCOMPARE(value(lines, "SKIDKAPR"), dec("25"));
        QCOMPARE(value(lines, "SUMMA_REALIZ"), dec("150.00"));
        // The header takes its discount and its sum from the lines only when totals are
        // recalculated.
        editor->recalcTotals();
        QCOMPARE(value(editor->header(), "SKIDKAPR"), dec("25"));
        QCOMPARE(value(editor->header(), "SUMMA_REALIZ"), dec("150.00"));
    }

    void taxes_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("withTax");
        // Variant 1 treats the rate as included: 120.00 at 20 percent holds 120 × 20 / 120 = 20.00
        // of tax.
        QTest::newRow("included") << 1 << "20" << "120.00" << "20.00" << "120.00";
        // Variant 0 adds tax on top: 20 percent of 120.00 is 24.00, giving 144.00.
        QTest::newRow("on top") << 0 << "20" << "120.00" << "24.00" << "144.00";
        // 12.5 percent of 1.00 is 0.125, which rounds half to even down to 0.12.
        QTest::newRow("half to even down") << 0 << "12.5" << "1.00" << "0.12" << "1.12";
        // 37.5 percent of 1.00 is 0.375, which rounds half to even up to 0.38.
        QTest::newRow("half to even up") << 0 << "37.5" << "1.00" << "0.38" << "1.38";
    }
    void taxes()
    {
        QFETCH(int, variant);
        QFETCH(QString, rate);
        QFETCH(QString, sum);
        QFETCH(QString, tax);
        QFETCH(QString, withTax);
        // The helper is called directly, with the same value passed as both sums.
        const LineTaxes t = ComputeLineTaxes(variant, Decimal::parse(rate), Decimal(), Decimal::parse(sum), Decimal::parse(sum));
        QCOMPARE(t.summaNds, Decimal::parse(tax));
        QCOMPARE(t.summaWNds, Decimal::parse(withTax));

        // The same through a line of a sale with that tax variant.
        auto editor = newDocument(Realiz);
        editor->header().edit();
        // The tax variant is read from the document header, so it has to be posted before the line
        // is added.
        editor->header().setValue(QStringLiteral("NDSVDOC"), variant);
        editor->header().post();
        addLine(*editor, [&](DataSet &lines) {
            lines.setValue(QStringLiteral("STAVKA_NDS"), QVariant::fromValue(Decimal::parse(rate)));
            lines.setValue(QStringLiteral("KOLVO"), QVariant::fromValue(dec("1")));
            lines.setValue(QStringLiteral("SUMMA_REALIZB"), QVariant::fromValue(Decimal::parse(sum)));
        });
        QCOMPARE(value(editor->lines(), "SUMMA_NDS"), Decimal::parse(tax));
        QCOMPARE(value(editor->lines(), "SUMMA_W_NDS"), Decimal::parse(withTax));
        // The header's total with tax follows the single line's.
        QCOMPARE(value(editor->header(), "SUMMA_W_NDS"), Decimal::parse(withTax));
    }

    void secondRateRecomputesTaxes()
    {
        auto editor = newDocument(Realiz);
        editor->header().edit();
        // Tax is added on top and the first rate is 0, so only the second rate produces any tax.
        editor->header().setValue(QStringLiteral("NDSVDOC"), 0);
        addLine(*editor, [](DataSet &lines) {
            lines.setValue(QStringLiteral("KOLVO"), QVariant::fromValue(dec("1")));
            lines.setValue(QStringLiteral("STAVKA_NDS"), QVariant::fromValue(dec("0")));
            lines.setValue(QStringLiteral("SUMMA_REALIZB"), QVariant::fromValue(dec("100.00")));
            lines.setValue(QStringLiteral("STAVKA_NDS2"), QVariant::fromValue(dec("5")));
        });
        // 5 percent of 100.00 gives 5.00 under the second rate, which brings the total to 105.00.
        QCOMPARE(value(editor->lines(), "SUMMA_NDS2"), dec("5.00"));
        QCOMPARE(value(editor->lines(), "SUMMA_W_NDS"), dec("105.00"));
    }

    void quantityAndPrice()
    {
        auto editor = newDocument(Prihod);
        // With a quantity of 0 the price cannot be derived from the sum, so it is left at the
        // default Decimal() value.
        addLine(*editor, [](DataSet &lines) {
            lines.setValue(QStringLiteral("KOLVO"), QVariant::fromValue(dec("0")));
            lines.setValue(QStringLiteral("SUMMA"), QVariant::fromValue(dec("55.00")));
        });
        QCOMPARE(value(editor->lines(), "CENA"), Decimal());
        // A typed price keeps its kopecks with a fractional quantity.
        addLine(*editor, [](DataSet &lines) {
            // The price is typed before the quantity, so the sum is derived from them: 0.33 × 0.5
            // = 0.165, rounded half to even to 0.16, and the typed price stays 0.33.
            lines.setValue(QStringLiteral("CENA"), QVariant::fromValue(dec("0.33")));
            lines.setValue(QStringLiteral("KOLVO"), QVariant::fromValue(dec("0.5")));
        });
        QCOMPARE(value(editor->lines(), "SUMMA"), dec("0.16"));
        QCOMPARE(value(editor->lines(), "CENA"), dec("0.33"));
        // The header sums both lines: 55.00 + 0.16 = 55.16.
        QCOMPARE(value(editor->header(), "SUMMA"), dec("55.16"));
        // A computed field spells out the quantity in words followed by its number.
        QCOMPARE(editor->lines().value(QStringLiteral("KOLVOPROP_CALC")).toString(), QStringLiteral("Ноль / 0,5 /"));
    }

    void wholeMoneyEntry()
    {
        // With whole-money entry on, typed prices round to whole units.
        m_session->UchetOptions.CELYEROUND = true;
        auto editor = newDocument(Prihod);
        addLine(*editor, [](DataSet &lines) {
            lines.setValue(QStringLiteral("KOLVO"), QVariant::fromValue(dec("1")));
            // Both a comma and a point are accepted as the decimal separator. 10.5 rounds down to
            // 10 and 11.5 rounds up to 12, which is half to even.
            lines.field(QStringLiteral("CENA"))->setText(QStringLiteral("10,5"));
            QCOMPARE(lines.field(QStringLiteral("CENA"))->asDecimal(), dec("10"));
            lines.field(QStringLiteral("CENA"))->setText(QStringLiteral("11.5"));
            QCOMPARE(lines.field(QStringLiteral("CENA"))->asDecimal(), dec("12"));
            // Text that is not a number throws ConversionError and leaves the previous value of 12
            // in place.
            QVERIFY_THROWS_EXCEPTION(ConversionError, lines.field(QStringLiteral("CENA"))->setText(QStringLiteral("двенадцать")));
            QCOMPARE(lines.field(QStringLiteral("CENA"))->asDecimal(), dec("12"));
        });
        // With 1 unit at 12 the line sum is 12.
        QCOMPARE(value(editor->lines(), "SUMMA"), dec("12"));
    }

    void emptyDocumentTotals()
    {
        auto editor = newDocument(Realiz);
        // Totals are recalculated over no lines at all.
        editor->recalcTotals();
        for (const char *column : {"SUMMA", "SUMMA_REALIZB", "SKIDKAPR", "SUMMA_SKIDKA", "SUMMA_REALIZ", "SUMMA_NDS", "SUMMA_NDS2", "SUMMA_W_NDS"}) {
            // The NULL check is separate because value() would turn a NULL into Decimal() and hide
            // it.
            QVERIFY2(!editor->header().value(QLatin1String(column)).isNull(), column);
            QCOMPARE(value(editor->header(), column), Decimal());
        }
    }

    void lineCommands()
    {
        auto editor = newDocument(Prihod);
        int next = 1;
        // Three lines at 10 each, whose goods ids come out as 3, 2 and 1 because next counts up.
        for (int i = 0; i < 3; ++i)
            addLine(*editor, [&](DataSet &lines) {
                lines.setValue(QStringLiteral("ELEMENT_ID"), 4 - next++); // goods 3, 2, 1
                lines.setValue(QStringLiteral("KOLVO"), QVariant::fromValue(dec("1")));
                lines.setValue(QStringLiteral("CENA"), QVariant::fromValue(dec("10")));
            });
        DataSet &lines = editor->lines();
        const auto goodsOrder = [&]() {
            QList<int> ids;
            for (int row = 0; row < lines.rowCount(); ++row)
                ids << lines.valueAt(row, lines.field(QStringLiteral("ELEMENT_ID"))).toInt();
            return ids;
        };
        QCOMPARE(goodsOrder(), (QList<int>{3, 2, 1}));
        // The third row is made current; moving it up one place swaps it with the second.
        lines.moveTo(2);
        editor->moveLine(-1);
        QCOMPARE(goodsOrder(), (QList<int>{3, 1, 2}));
        QCOMPARE(lines.value(QStringLiteral("ELEMENT_ID")).toInt(), 1); // the moved line stays current
        // Sorting by NAME orders the rows by goods name, ignoring case.
        editor->sortLines(QStringLiteral("NAME"));
        QStringList names;
        for (int row = 0; row < lines.rowCount(); ++row)
            names << lines.valueAt(row, lines.field(QStringLiteral("ELEMENT_NAME"))).toString();
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QCOMPARE(names, sorted);
        // The first row is removed, leaving two lines at 10 and a header total of 20.00.
        lines.first();
        editor->removeLine();
        QCOMPARE(lines.rowCount(), 2);
        QCOMPARE(value(editor->header(), "SUMMA"), dec("20.00"));
        // Nothing of it is stored before the save; then all of it.
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID=%1").arg(editor->docId())), 0);
        // The save writes both lines and the header total together and clears the modified flag.
        editor->save();
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID=%1").arg(editor->docId())), 2);
        QCOMPARE(dbDecimal(QStringLiteral("SELECT SUMMA FROM DOCS WHERE ID=%1").arg(editor->docId())), dec("20.00"));
        QVERIFY(!editor->isModified());
    }

    void receiptUpdatesGoods()
    {
        // With this option on, saving a receipt updates the goods' book price and current
        // supplier.
        m_session->UchetOptions.ZAPOMPRIHCENA = true;
        auto editor = newDocument(Prihod);
        editor->header().edit();
        // Supplier 2 is the one stored as each goods' current supplier.
        editor->header().setValue(QStringLiteral("POSTAV_ID"), 2);
        addLine(*editor, [](DataSet &lines) {
            lines.setValue(QStringLiteral("ELEMENT_ID"), 1);
            lines.setValue(QStringLiteral("KOLVO"), QVariant::fromValue(dec("1")));
            lines.setValue(QStringLiteral("CENA"), QVariant::fromValue(dec("13.40")));
        });
        addLine(*editor, [](DataSet &lines) { // another unit than the goods' own: no book price from it
            lines.setValue(QStringLiteral("ELEMENT_ID"), 2);
            lines.setValue(QStringLiteral("EDIZM_ID"), 5);
            lines.setValue(QStringLiteral("KOLVO"), QVariant::fromValue(dec("1")));
            lines.setValue(QStringLiteral("CENA"), QVariant::fromValue(dec("70.00")));
        });
        const Decimal oldPrice2 = dbDecimal(QStringLiteral("SELECT CENA_UCH FROM TOVAR WHERE ID=2"));
        editor->save();
        // Goods 1 was received in its own unit, so its book price becomes 13.40.
        QCOMPARE(dbDecimal(QStringLiteral("SELECT CENA_UCH FROM TOVAR WHERE ID=1")), dec("13.40"));
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT CURPOSTAV_ID FROM TOVAR WHERE ID=1")).toInt(), 2);
        // Goods 2 keeps its old book price but still takes supplier 2.
        QCOMPARE(dbDecimal(QStringLiteral("SELECT CENA_UCH FROM TOVAR WHERE ID=2")), oldPrice2);
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT CURPOSTAV_ID FROM TOVAR WHERE ID=2")).toInt(), 2);
    }

    void refusedSaveStoresNothing()
    {
        // Sample document 1 has six lines and a SUMMA of 14600.00.
        DocumentEditor editor(*m_session, 1, false, false);
        editor.open();
        addLine(editor, [](DataSet &lines) {
            lines.setValue(QStringLiteral("KOLVO"), QVariant::fromValue(dec("1")));
            lines.setValue(QStringLiteral("CENA"), QVariant::fromValue(dec("10")));
        });
        // Another workstation changes the header meanwhile.
        QSqlDatabase other = m_session->db().openSecondConnection(QStringLiteral("other"));
        QSqlQuery change(other);
        // The header is changed from another connection after the editor has read it.
        QVERIFY(change.exec(QStringLiteral("UPDATE DOCS SET COMMENT='чужое' WHERE ID=1")));
        // The save throws ApplyError and writes none of the editor's changes.
        QVERIFY_THROWS_EXCEPTION(ApplyError, editor.save());
        // The table keeps its six lines and old total, and the other connection's comment is not
        // overwritten.
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID=1")), 6);
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT COMMENT FROM DOCS WHERE ID=1")).toString(), QStringLiteral("чужое"));
        QCOMPARE(dbDecimal(QStringLiteral("SELECT SUMMA FROM DOCS WHERE ID=1")), dec("14600.00"));
        // The editor still holds all seven rows and stays modified, so the user's edits can be
        // saved again.
        QVERIFY(editor.isModified());
        QCOMPARE(editor.lines().rowCount(), 7);
    }

    void closedPeriodMeanwhileStoresNothing()
    {
        auto editor = newDocument(Prihod);
        addLine(*editor, [](DataSet &lines) { lines.setValue(QStringLiteral("KOLVO"), QVariant::fromValue(dec("1"))); });
        // The period is closed after editing but before the save.
        m_session->db().exec(QStringLiteral("UPDATE RPERIOD SET ACT='#' WHERE ID=1"));
        // The save throws DatabaseError and stores no lines.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, editor->save());
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID=%1").arg(editor->docId())), 0);
        QVERIFY(editor->isModified());
    }

    void discardNewDocument()
    {
        auto editor = newDocument(Prihod);
        const int id = editor->docId();
        // A new document's row exists from the moment it is created.
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE ID=%1").arg(id)), 1);
        // Discarding an unsaved new document deletes that row.
        editor->discard();
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE ID=%1").arg(id)), 0);
    }
};

// Generates main, which runs every private slot above as a test, with init and cleanup around each
// one.
QTEST_MAIN(TestDocumentModel)
#include "tst_documentmodel.moc"
