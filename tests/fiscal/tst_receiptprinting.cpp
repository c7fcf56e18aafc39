/*
 * Prints document receipts through ReceiptPrinting against the emulator on a FiscalSession
 * database. Effects are checked in three places: the ReceiptOutcome returned, the journal and tape
 * files in the register folder, and CHECK_PRINTED in both the database and the editor's header.
 * Each test gets a new session in init, may change rows with SQL, opens an editor and calls print.
 * print builds a new ReceiptPrinting on every call, so anything carried between calls lives only
 * in the register folder and the database. Later sections cover refusals before the register,
 * register failures, and recovery from receipts left open or printed but unmarked.
 */
#include "FiscalSession.h"
#include "documents/DocumentKinds.h"
#include "fiscal/ReceiptPrinting.h"
#include "fiscal/RegisterEmulator.h"
#include "fiscal/UnmarkedReceipts.h"
#include "platform/data/DataRoutines.h"

#include <QFile>
#include <QSqlQuery>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

// A document's receipt through the register emulator on a real database:
// what reaches the register and its journal, what is refused before it, the
// mark CHECK_PRINTED, and the recoveries after a program that stopped halfway.
class TestReceiptPrinting : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    std::unique_ptr<FiscalSession> m_session;

    ReceiptOutcome print(DocumentEditor &editor)
    {
        ReceiptPrinting printing(*m_session, m_session->registerFolder());
        return printing.print(editor);
    }
    RegisterEmulator emulator() { return RegisterEmulator(m_session->registerFolder(), 36); }
    // Builds the reference the program writes into a receipt for this database and a document, so
    // journal records can be matched and fake receipts can belong to this database.
    QString reference(int docId) const
    {
        return ReceiptPrinting::reference(UnmarkedReceipts::databaseKey(m_session->db().db()), docId);
    }
    QStringList tape() const
    {
        // The tape file is split into printed lines; a missing file gives an empty list, so any
        // contains check on it fails.
        QFile file(m_session->journal().tapePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')) : QStringList();
    }

private slots:
    void initTestCase() { qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8()); }
    void init() { m_session = std::make_unique<FiscalSession>(); }
    void cleanup() { m_session.reset(); }

    void saleOfThreeLines_data()
    {
        QTest::addColumn<int>("method");
        QTest::newRow("cash") << 1;
        QTest::newRow("electronic") << 2;
        QTest::newRow("card") << 3;
    }
    void saleOfThreeLines()
    {
        QFETCH(int, method);
        // SPOSOPL is set before the editor opens, and the row's value must come back as the
        // payment method in the journal.
        m_session->db().exec(QStringLiteral("UPDATE DOCS SET SPOSOPL=%1 WHERE ID=4").arg(method));
        auto editor = m_session->openEditor(4);
        QVERIFY(editor->isEditable());
        const ReceiptOutcome outcome = print(*editor);
        QVERIFY2(outcome.status == ReceiptOutcome::Status::Printed, qPrintable(outcome.message));
        QCOMPARE(outcome.receiptNumber, 1);
        QVERIFY(outcome.message.isEmpty());
        QVERIFY(!outcome.closeEditor);

        const QList<QJsonObject> receipts = m_session->records("receipt");
        QCOMPARE(receipts.size(), 1);
        const QJsonObject r = receipts.first();
        QCOMPARE(r.value(QLatin1String("kind")).toString(), QStringLiteral("sale"));
        QCOMPARE(r.value(QLatin1String("reference")).toString(), reference(4));
        // The total is the sum of the line sums, 2145.00 + 438.00 + 1647.00 = 4230.00, and the
        // single payment carries the same amount.
        QCOMPARE(r.value(QLatin1String("total")).toString(), QStringLiteral("4230.00"));
        const QJsonArray lines = r.value(QLatin1String("lines")).toArray();
        QCOMPARE(lines.size(), 3);
        const QStringList names{QStringLiteral("Бумага офисная А4, 500 листов"), QStringLiteral("Степлер №24/6, до 20 листов"),
                                QStringLiteral("Стиральный порошок автомат 3 кг")};
        const QStringList sums{QStringLiteral("2145.00"), QStringLiteral("438.00"), QStringLiteral("1647.00")};
        const QStringList quantities{QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("3")};
        for (int i = 0; i < 3; ++i) {
            const QJsonObject line = lines.at(i).toObject();
            QCOMPARE(line.value(QLatin1String("name")).toString(), names.at(i));
            // Short names print on a text line of their own, the sale line empty (two lines per name).
            QCOMPARE(line.value(QLatin1String("text")).toString(), QString());
            QCOMPARE(line.value(QLatin1String("sum")).toString(), sums.at(i));
            // Quantities are compared as parsed decimals, so a journal value written with decimals
            // still equals the plain count.
            QCOMPARE(Decimal::parse(line.value(QLatin1String("quantity")).toString()), Decimal::parse(quantities.at(i)));
        }
        const QJsonArray payments = r.value(QLatin1String("payments")).toArray();
        QCOMPARE(payments.size(), 1);
        QCOMPARE(payments.first().toObject().value(QLatin1String("method")).toInt(), method);
        QCOMPARE(payments.first().toObject().value(QLatin1String("sum")).toString(), QStringLiteral("4230.00"));
        QVERIFY(tape().contains(names.first()));

        // Marked at once, in the database and in the editor, with nothing left to save.
        QCOMPARE(m_session->checkPrinted(4), QStringLiteral("T"));
        // The editor's header holds T as well, without becoming modified.
        QCOMPARE(editor->header().value(QStringLiteral("CHECK_PRINTED")).toString(), QStringLiteral("T"));
        QVERIFY(!editor->isModified());
        QVERIFY(!editor->header().hasPendingChanges());
    }

    void saleReturnPrintsAReturnReceipt()
    {
        // Document 4 is switched to kind 10 before the editor opens, and the receipt that follows
        // is journaled with kind return.
        m_session->db().exec(QStringLiteral("UPDATE DOCS SET KINDDOC_ID=10 WHERE ID=4"));
        auto editor = m_session->openEditor(4);
        QCOMPARE(print(*editor).status, ReceiptOutcome::Status::Printed);
        QCOMPARE(m_session->records("receipt").first().value(QLatin1String("kind")).toString(), QStringLiteral("return"));
        // The tape line is compared after right-justifying the heading to 25 characters.
        QVERIFY(tape().contains(QStringLiteral("ВОЗВРАТ ПРИХОДА").rightJustified(10 + 15, QLatin1Char(' '))));
    }

    void longNamesOnTheTape_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("nameLines");
        QTest::addColumn<QStringList>("textLines");
        QTest::addColumn<QString>("saleText");
        // A name of 100 characters: "0123456789" ten times over.
        const QString name = QStringLiteral("0123456789").repeated(10);
        // These rows trace how the 100-character name is split. At width 36 with two lines, text
        // lines take characters 0–35 and 36–71, and the last 28 go on the sale line. At width 48
        // with two lines, 48 and 48 leave 4 for the sale line. With four lines at width 48, those
        // 4 become a third text line and the sale line is empty.
        QTest::newRow("36, 2") << 36 << 2 << QStringList{name.mid(0, 36), name.mid(36, 36)} << name.mid(72);
        QTest::newRow("48, 2") << 48 << 2 << QStringList{name.mid(0, 48), name.mid(48, 48)} << name.mid(96);
        QTest::newRow("48, 4") << 48 << 4 << QStringList{name.mid(0, 48), name.mid(48, 48), name.mid(96)} << QString();
        QTest::newRow("36, 1") << 36 << 1 << QStringList{name.mid(0, 36), name.mid(36, 36)} << name.mid(72);
    }
    void longNamesOnTheTape()
    {
        QFETCH(int, width);
        QFETCH(int, nameLines);
        QFETCH(QStringList, textLines);
        QFETCH(QString, saleText);
        // Goods 3 gets the long name, and the lookup dataset is reopened so the editor reads it;
        // the first receipt line must then carry that name.
        m_session->db().exec(QStringLiteral("UPDATE TOVAR SET NAME='%1' WHERE ID=3").arg(QStringLiteral("0123456789").repeated(10)));
        Reopen(m_session->DM().cdsTovarLU);
        m_session->TMyApplicationOptions.FR_PaperWidth = width;
        m_session->TMyApplicationOptions.FR_TovarNameStrCount = nameLines;
        auto editor = m_session->openEditor(4);
        QCOMPARE(print(*editor).status, ReceiptOutcome::Status::Printed);
        const QJsonObject first = m_session->records("receipt").first().value(QLatin1String("lines")).toArray().first().toObject();
        QCOMPARE(first.value(QLatin1String("text")).toString(), saleText);
        QCOMPARE(first.value(QLatin1String("name")).toString(), QStringLiteral("0123456789").repeated(10));
        // On the tape the pieces follow each other, the sale line's text before its sum.
        const QStringList printed = tape();
        const qsizetype at = printed.indexOf(textLines.first());
        QVERIFY(at >= 0);
        for (int i = 0; i < textLines.size(); ++i)
            QCOMPARE(printed.at(at + i), textLines.at(i));
        if (!saleText.isEmpty())
            QCOMPARE(printed.at(at + textLines.size()), saleText);
        // After the name pieces comes the quantity line: 5 x 429.00 is the first line's 2145.00
        // over its quantity of 5.
        QVERIFY(printed.at(at + textLines.size() + (saleText.isEmpty() ? 0 : 1)).startsWith(QStringLiteral("  5 x 429.00")));
        // No tape line may be wider than the paper width set for the row.
        for (const QString &line : printed)
            QVERIFY2(line.size() <= width, qPrintable(line));
    }

    // ---------------------------------------------------------------- refused before the register

    void refusedBeforeTheRegister_data()
    {
        QTest::addColumn<int>("docId");
        QTest::addColumn<QStringList>("setUp");
        QTest::addColumn<bool>("prohibit");
        QTest::addColumn<QString>("message");
        // Each row gives the document, the SQL run before the editor opens, the repeat setting and
        // the start of the refusal message. MOVES rows 15 and 16 are named in the messages as
        // positions 1 and 2 of document 4.
        QTest::newRow("zero quantity") << 4 << QStringList{QStringLiteral("UPDATE MOVES SET KOLVO=0 WHERE ID=16")} << false
                                       << QStringLiteral("Позиция 2 «Степлер №24/6, до 20 листов»: количество должно быть больше нуля.");
        QTest::newRow("negative price") << 4 << QStringList{QStringLiteral("UPDATE MOVES SET CENA_W_NDS=-429 WHERE ID=15")} << false
                                        << QStringLiteral("Позиция 1 «Бумага офисная А4, 500 листов»: цена не может быть отрицательной.");
        QTest::newRow("zero total") << 4
                                    << QStringList{QStringLiteral("UPDATE MOVES SET CENA_W_NDS=0, SUMMA_W_NDS=0 WHERE DOC_ID=4"),
                                                   QStringLiteral("UPDATE DOCS SET SUMMA_W_NDS=0 WHERE ID=4")}
                                    << false << QStringLiteral("Сумма чека равна нулю: чек не печатается.");
        // Only the header total drops to 4000, so it disagrees with the 4230.00 of the lines and
        // printing is refused.
        QTest::newRow("header total differs") << 4 << QStringList{QStringLiteral("UPDATE DOCS SET SUMMA_W_NDS=4000 WHERE ID=4")}
                                              << false << QStringLiteral("Сумма документа с НДС (4000.00) не равна сумме его позиций (4230.00).");
        QTest::newRow("no goods") << 4 << QStringList{QStringLiteral("DELETE FROM MOVES WHERE DOC_ID=4")} << false
                                  << QStringLiteral("В документе нет товаров: чек не печатается.");
        QTest::newRow("not a sale") << 1 << QStringList() << false
                                    << QStringLiteral("Чек печатается только для реализации и возврата реализации.");
        QTest::newRow("printed once, repeat forbidden") << 4 << QStringList{QStringLiteral("UPDATE DOCS SET CHECK_PRINTED='T' WHERE ID=4")}
                                                        << true << QStringLiteral("Чек по этому документу уже распечатан.");
        // Changing the period's ACT makes the editor read-only, which is refused with its own
        // message.
        QTest::newRow("closed period") << 4 << QStringList{QStringLiteral("UPDATE RPERIOD SET ACT='#' WHERE ID=1")} << false
                                       << QStringLiteral("Документ открыт только для просмотра: чек не печатается.");
    }
    void refusedBeforeTheRegister()
    {
        QFETCH(int, docId);
        QFETCH(QStringList, setUp);
        QFETCH(bool, prohibit);
        QFETCH(QString, message);
        for (const QString &sql : setUp)
            m_session->db().exec(sql);
        m_session->TMyApplicationOptions.FR_ProhibRepCheck = prohibit;
        // The mark is read before the attempt, so both the row that starts with T and the rows
        // with F are checked to stay unchanged.
        const QString before = m_session->checkPrinted(docId);
        auto editor = m_session->openEditor(docId);
        const ReceiptOutcome outcome = print(*editor);
        QCOMPARE(outcome.status, ReceiptOutcome::Status::Refused);
        QVERIFY2(outcome.message.startsWith(message), qPrintable(outcome.message));
        // The register was not touched: no state, no journal.
        QVERIFY(!QFile::exists(emulator().statePath()));
        QVERIFY(!QFile::exists(m_session->journal().journalPath()));
        QCOMPARE(m_session->checkPrinted(docId), before);
    }

    // FiscalSession allows repeats, so the second print gets receipt number 2. Turning
    // FR_ProhibRepCheck on afterwards refuses the third, showing that the option is read at each
    // print.
    void repeatAllowedPrintsAgain()
    {
        auto editor = m_session->openEditor(4);
        QCOMPARE(print(*editor).status, ReceiptOutcome::Status::Printed);
        const ReceiptOutcome second = print(*editor);
        QCOMPARE(second.status, ReceiptOutcome::Status::Printed);
        QCOMPARE(second.receiptNumber, 2);
        QCOMPARE(m_session->records("receipt").size(), 2);
        m_session->TMyApplicationOptions.FR_ProhibRepCheck = true;
        QCOMPARE(print(*editor).status, ReceiptOutcome::Status::Refused);
        QCOMPARE(m_session->records("receipt").size(), 2);
    }

    // With save-and-close on, the modified header is written before printing. The outcome then
    // asks the caller to close the editor, and the editor is left unmodified.
    void documentIsSavedBeforeItsReceipt()
    {
        m_session->TMyApplicationOptions.FR_AfterPrintCheck_SaveNClose = true;
        auto editor = m_session->openEditor(4);
        editor->header().edit();
        editor->header().setValue(QStringLiteral("COMMENT"), QStringLiteral("Продано в кассе"));
        editor->header().post();
        QVERIFY(editor->isModified());
        const ReceiptOutcome outcome = print(*editor);
        QCOMPARE(outcome.status, ReceiptOutcome::Status::Printed);
        QVERIFY(outcome.closeEditor);
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT COMMENT FROM DOCS WHERE ID=4")).toString(), QStringLiteral("Продано в кассе"));
        QCOMPARE(m_session->checkPrinted(4), QStringLiteral("T"));
        QVERIFY(!editor->isModified());
    }

    void markLandsWhateverAnotherWorkstationChanged()
    {
        auto editor = m_session->openEditor(4);
        // A second connection changes another column of document 4 after the editor has loaded it.
        // Printing must still set the mark, keep that change and leave the editor with no pending
        // changes.
        QSqlDatabase other = m_session->db().openSecondConnection(QStringLiteral("other workstation"));
        QSqlQuery change(other);
        QVERIFY(change.exec(QStringLiteral("UPDATE DOCS SET DOPINF='курьер' WHERE ID=4")));
        const ReceiptOutcome outcome = print(*editor);
        QVERIFY2(outcome.status == ReceiptOutcome::Status::Printed, qPrintable(outcome.message));
        QCOMPARE(m_session->checkPrinted(4), QStringLiteral("T"));
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT DOPINF FROM DOCS WHERE ID=4")).toString(), QStringLiteral("курьер"));
        QVERIFY(!editor->header().hasPendingChanges());
    }

    // ---------------------------------------------------------------- register failures

    void registerFailureLeavesTheDocumentPrintable_data()
    {
        QTest::addColumn<bool>("paperOut");
        QTest::addColumn<QString>("result");
        QTest::newRow("paper out") << true << QStringLiteral("(2) Нет бумаги");
        QTest::newRow("not connected") << false << QStringLiteral("(1) Нет связи с фискальным регистратором");
    }
    void registerFailureLeavesTheDocumentPrintable()
    {
        QFETCH(bool, paperOut);
        QFETCH(QString, result);
        {
            RegisterEmulator reg = emulator();
            // Either switch makes the register fail, and the scope ends the handle before
            // printing.
            QVERIFY(paperOut ? reg.setPaperOut(true) : reg.setOffline(true));
        }
        auto editor = m_session->openEditor(4);
        const ReceiptOutcome failed = print(*editor);
        QCOMPARE(failed.status, ReceiptOutcome::Status::RegisterFailed);
        // The message is a fixed heading followed by the register's result text, which the outcome
        // also carries on its own.
        QCOMPARE(failed.message, QStringLiteral("Чек не напечатан.\n") + result);
        QCOMPARE(failed.result.text(), result);
        QCOMPARE(m_session->checkPrinted(4), QStringLiteral("F"));
        QCOMPARE(editor->header().value(QStringLiteral("CHECK_PRINTED")).toString(), QStringLiteral("F"));
        QVERIFY(m_session->records("receipt").isEmpty());
        // The failed attempt must leave no receipt open on the register, so the repaired register
        // starts clean for the next print.
        QVERIFY(!emulator().state().receiptOpen);

        // Mended, the same editor prints.
        {
            RegisterEmulator reg = emulator();
            QVERIFY(reg.setPaperOut(false) && reg.setOffline(false));
        }
        QCOMPARE(print(*editor).status, ReceiptOutcome::Status::Printed);
        QCOMPARE(m_session->checkPrinted(4), QStringLiteral("T"));
    }

    // ---------------------------------------------------------------- recoveries

    void receiptLeftOpenIsCancelledFirst()
    {
        {
            // An earlier run stopped with a receipt open on the register.
            RegisterEmulator reg = emulator();
            // The receipt is opened for document 6 of this database and given one line, but it is
            // never paid or closed.
            QVERIFY(reg.connect().ok());
            QVERIFY(reg.openReceipt(ReceiptKind::Sale, reference(6)).ok());
            QVERIFY(reg.registerSale({QStringLiteral("x"), QStringLiteral("x"), Decimal(1), Decimal(1), Decimal(1)}).ok());
        }
        auto editor = m_session->openEditor(4);
        const ReceiptOutcome outcome = print(*editor);
        QVERIFY2(outcome.status == ReceiptOutcome::Status::Printed, qPrintable(outcome.message));
        const QList<QJsonObject> records = m_session->journal().records();
        // The journal then holds exactly two records: first the cancellation of the old receipt,
        // then the new receipt for document 4.
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(0).value(QLatin1String("type")).toString(), QStringLiteral("cancelled"));
        QCOMPARE(records.at(0).value(QLatin1String("reference")).toString(), reference(6));
        QCOMPARE(records.at(1).value(QLatin1String("type")).toString(), QStringLiteral("receipt"));
        QCOMPARE(records.at(1).value(QLatin1String("reference")).toString(), reference(4));
        QVERIFY(tape().contains(QStringLiteral("ЧЕК АННУЛИРОВАН").rightJustified(10 + 15, QLatin1Char(' '))));
        // A cancelled receipt is nobody's printed receipt.
        QCOMPARE(m_session->checkPrinted(6), QStringLiteral("F"));
        QVERIFY(UnmarkedReceipts::find(m_session->journal(), m_session->db().db()).isEmpty());
    }

    void closedButNotMarkedIsFoundAndMarked()
    {
        // The database refuses the mark after the register closed the receipt.
        m_session->db().exec(QStringLiteral("CREATE EXCEPTION E_TEST_NO_MARK 'no mark'"));
        // The trigger raises the exception on any DOCS update that sets CHECK_PRINTED to T, so the
        // register closes the receipt but the mark cannot be saved.
        m_session->db().exec(QStringLiteral("CREATE TRIGGER T_TEST_NO_MARK FOR DOCS BEFORE UPDATE AS BEGIN "
                                            "IF (NEW.CHECK_PRINTED = 'T') THEN EXCEPTION E_TEST_NO_MARK; END"));
        auto editor = m_session->openEditor(4);
        const ReceiptOutcome outcome = print(*editor);
        QCOMPARE(outcome.status, ReceiptOutcome::Status::PrintedNotMarked);
        QVERIFY2(outcome.message.startsWith(QStringLiteral("Чек № 1 напечатан, но отметка «Чек распечатан» не сохранена")),
                 qPrintable(outcome.message));
        QCOMPARE(m_session->checkPrinted(4), QStringLiteral("F"));
        // The editor's header goes back to F with no pending changes, matching the database.
        QCOMPARE(editor->header().value(QStringLiteral("CHECK_PRINTED")).toString(), QStringLiteral("F"));
        QVERIFY(!editor->header().hasPendingChanges());

        // Found from the journal, as the next start finds it.
        const QList<UnmarkedReceipt> unmarked = UnmarkedReceipts::find(m_session->journal(), m_session->db().db());
        QCOMPARE(unmarked.size(), 1);
        QCOMPARE(unmarked.first().receipt.docId, 4);
        QCOMPARE(unmarked.first().receipt.number, 1);
        QCOMPARE(unmarked.first().kind, int(Realiz));
        // describe starts with the given kind name and the document number and ends with the
        // receipt number and total.
        QVERIFY(UnmarkedReceipts::describe(unmarked.first(), QStringLiteral("Реализация"))
                    .startsWith(QStringLiteral("Реализация № 4 от ")));
        QVERIFY(UnmarkedReceipts::describe(unmarked.first(), QStringLiteral("Реализация"))
                    .endsWith(QStringLiteral(": чек № 1 на сумму 4230.00")));

        // Printing again while the mark is still refused prints nothing more.
        QCOMPARE(print(*editor).status, ReceiptOutcome::Status::PrintedNotMarked);
        // The journal still has one receipt: the earlier receipt for this document is recognised
        // instead of a second one being printed.
        QCOMPARE(m_session->records("receipt").size(), 1);

        // Once the database takes the mark, printing only marks.
        m_session->db().exec(QStringLiteral("DROP TRIGGER T_TEST_NO_MARK"));
        // With the trigger gone, printing finds the earlier receipt and only writes the mark, and
        // its message names that receipt's number.
        const ReceiptOutcome again = print(*editor);
        QCOMPARE(again.status, ReceiptOutcome::Status::Printed);
        QVERIFY2(again.message.startsWith(QStringLiteral("Чек № 1 по этому документу уже был напечатан")), qPrintable(again.message));
        QCOMPARE(m_session->records("receipt").size(), 1);
        QCOMPARE(m_session->checkPrinted(4), QStringLiteral("T"));
        QVERIFY(UnmarkedReceipts::find(m_session->journal(), m_session->db().db()).isEmpty());
    }

    // Two receipts are closed on the register, one whose reference names another database file and
    // one for document 6 of this database; find must return only the second.
    void unmarkedOfOtherDatabasesAreNotOffered()
    {
        {
            RegisterEmulator reg = emulator();
            QVERIFY(reg.connect().ok());
            QVERIFY(reg.openReceipt(ReceiptKind::Sale, ReceiptPrinting::reference(QStringLiteral("/elsewhere.fdb"), 4)).ok());
            QVERIFY(reg.registerSale({QStringLiteral("x"), QStringLiteral("x"), Decimal(1), Decimal(1), Decimal(1)}).ok());
            QVERIFY(reg.pay(PaymentMethod::Cash, Decimal(1)).ok());
            QVERIFY(reg.closeReceipt().ok());
            QVERIFY(reg.openReceipt(ReceiptKind::Sale, reference(6)).ok());
            QVERIFY(reg.registerSale({QStringLiteral("x"), QStringLiteral("x"), Decimal(1), Decimal(1), Decimal(1)}).ok());
            QVERIFY(reg.pay(PaymentMethod::Cash, Decimal(1)).ok());
            QVERIFY(reg.closeReceipt().ok());
        }
        const QList<UnmarkedReceipt> unmarked = UnmarkedReceipts::find(m_session->journal(), m_session->db().db());
        QCOMPARE(unmarked.size(), 1);
        QCOMPARE(unmarked.first().receipt.docId, 6);
        // mark takes document ids and sets their CHECK_PRINTED, after which find returns nothing.
        UnmarkedReceipts::mark(m_session->db().db(), {6});
        QCOMPARE(m_session->checkPrinted(6), QStringLiteral("T"));
        QVERIFY(UnmarkedReceipts::find(m_session->journal(), m_session->db().db()).isEmpty());
    }
};

// Creates the application object for the run.
QTEST_MAIN(TestReceiptPrinting)
#include "tst_receiptprinting.moc"
