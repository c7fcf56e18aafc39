/*
 * Tests BarcodeEntry, which puts scanned codes into an open sale's DocumentEditor, and the barcode
 * field of the TfrmDocument window. initTestCase points KALMIRA_CONFIG_DIR at a temporary
 * directory once, before any session exists. init then gives each test a fresh DocumentSession.
 * Each test creates an empty sale of kind Realiz through CreateDocument, opens an editor on it and
 * wraps it in a BarcodeEntry. Outcomes are checked through their result and message, and the
 * effects through the editor's lines, its header sum, its modified flag and, after save, the
 * database.
 */
#include "DocumentSession.h"
#include "WidgetFinder.h"
#include "documents/BarcodeEntry.h"
#include "documents/DocumentKinds.h"
#include "documents/TfrmDocument.h"
#include "platform/data/Decimal.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

// Goods scanned into a sale: a new line with one of it, one more on its line
// when scanned again, unknown codes and refusals leave the lines alone; in
// the window the field keeps the focus from one scan to the next.
class TestBarcodeEntry : public QObject
{
    Q_OBJECT

private:
    // Lives for the whole test case, since the environment variable pointing into it is set once
    // in initTestCase.
    QTemporaryDir m_config;
    std::unique_ptr<DocumentSession> m_session;

    static constexpr const char *kPen = "4607001001072";       // goods 1, main barcode
    static constexpr const char *kPenExtra = "4607001009993";  // goods 1, additional barcode
    static constexpr const char *kNotebook = "4607001001287";  // goods 4
    // Used with stock control on to draw a refusal.
    static constexpr const char *kGiftSet = "4607001001843";   // goods 12, nothing in stock

    // Returns the id of a new, empty sale stored in the session's database.
    int newSale() { return CreateDocument(*m_session, Realiz, CreateMode::Empty); }

    std::unique_ptr<DocumentEditor> openEditor(int id)
    {
        auto editor = std::make_unique<DocumentEditor>(*m_session, id, false, false);
        // Opened before it is returned, so BarcodeEntry always gets an editor that is already
        // loaded.
        editor->open();
        return editor;
    }

    // Goods id -> quantity of its lines, and the lines' count.
    static QMap<int, Decimal> quantities(DataSet &lines)
    {
        // Sums KOLVO per ELEMENT_ID over every row, so two lines of one goods would appear as one
        // entry here; scansBuildTheLinesAndTheTotal checks rowCount separately.
        QMap<int, Decimal> result;
        for (int row = 0; row < lines.rowCount(); ++row)
            result[lines.valueAt(row, lines.field(QStringLiteral("ELEMENT_ID"))).toInt()] +=
                lines.valueAt(row, lines.field(QStringLiteral("KOLVO"))).value<Decimal>();
        return result;
    }

    Decimal salesPrice(int goodsId) const
    {
        // The price column follows the sale-kind option: with KINDREALIZ_ID 1 it reads PROD_CENA1.
        // That is why the scan test first requires the option to be between 1 and 8.
        const int kind = m_session->UchetOptions.KINDREALIZ_ID;
        return Decimal::parse(
            m_session->scalar(QStringLiteral("SELECT PROD_CENA%1 FROM TOVAR WHERE ID=%2").arg(kind).arg(goodsId)).toString(), 2);
    }

private slots:
    void initTestCase() { qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8()); }
    void init() { m_session = std::make_unique<DocumentSession>(); }
    void cleanup() { m_session.reset(); }

    void scansBuildTheLinesAndTheTotal()
    {
        QVERIFY2(m_session->UchetOptions.KINDREALIZ_ID >= 1 && m_session->UchetOptions.KINDREALIZ_ID <= 8,
                 "the sample sells at a goods' price");
        auto editor = openEditor(newSale());
        BarcodeEntry entry(*editor);
        // Pen, notebook, padded pen, then pen by its extra code. The first scan of a goods adds a
        // line with one piece and each later scan adds one more, so goods 1 ends at 3 and goods 4
        // at 1, on 2 lines. The padded scan shows that surrounding spaces do not stop a match.
        QCOMPARE(int(entry.enter(QString::fromLatin1(kPen)).result), int(BarcodeEntry::Result::Added));
        QCOMPARE(int(entry.enter(QString::fromLatin1(kNotebook)).result), int(BarcodeEntry::Result::Added));
        // The same goods again, by its main and by its additional barcode (no parameters).
        QCOMPARE(int(entry.enter(QStringLiteral(" %1 ").arg(QLatin1String(kPen))).result), int(BarcodeEntry::Result::Increased));
        QCOMPARE(int(entry.enter(QString::fromLatin1(kPenExtra)).result), int(BarcodeEntry::Result::Increased));

        DataSet &lines = editor->lines();
        QCOMPARE(lines.rowCount(), 2);
        const QMap<int, Decimal> expected{{1, Decimal(3)}, {4, Decimal(1)}};
        QCOMPARE(quantities(lines), expected);
        // With sale prices p1 and p4 the header sum must be 3·p1 + p4.
        const Decimal total = salesPrice(1) * Decimal(3) + salesPrice(4);
        QCOMPARE(editor->header().field(QStringLiteral("SUMMA_REALIZ"))->asDecimal(), total);
        // The scans alone mark the document as changed before anything is saved.
        QVERIFY(editor->isModified());

        // Saved, the lines are the database's.
        editor->save();
        // After save, the MOVES rows of goods 1 must total 3 and the stored SUMMA_REALIZ must
        // equal the total computed before saving.
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT SUM(KOLVO) FROM MOVES WHERE DOC_ID=%1 AND ELEMENT_ID=1")
                                       .arg(editor->docId()))
                     .toInt(),
                 3);
        QCOMPARE(Decimal::parse(m_session->scalar(QStringLiteral("SELECT SUMMA_REALIZ FROM DOCS WHERE ID=%1").arg(editor->docId()))
                                    .toString(),
                                2),
                 total);
    }

    void unknownAndRefusedCodesChangeNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("stockControl");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        // A code of zeros matches no goods; the message quotes the code exactly as entered.
        QTest::newRow("unknown") << QStringLiteral("0000000000000") << false << false << int(BarcodeEntry::Result::Unknown)
                                 << QStringLiteral("Товар со штрих-кодом \"0000000000000\" не найден.");
        // An empty expected message means the text is not fixed and only has to be non-empty.
        QTest::newRow("not in stock") << QString::fromLatin1(kGiftSet) << true << false << int(BarcodeEntry::Result::Refused)
                                      << QString();
        // The pen is a known code, so only the access level causes this refusal.
        QTest::newRow("view only") << QString::fromLatin1(kPen) << false << true << int(BarcodeEntry::Result::Refused)
                                   << QStringLiteral("Документ открыт только для просмотра.");
    }
    void unknownAndRefusedCodesChangeNothing()
    {
        QFETCH(QString, code);
        QFETCH(bool, stockControl);
        QFETCH(bool, readOnly);
        QFETCH(int, result);
        QFETCH(QString, message);
        m_session->UchetOptions.SPISCONTROL = stockControl;
        const int id = newSale();
        // Lowered only after the sale has been created, so CreateDocument still ran with
        // DocumentSession's full rights.
        if (readOnly)
            m_session->TDOSTUP.DostupId = 3; // view only at this warehouse
        auto editor = openEditor(id);
        BarcodeEntry entry(*editor);
        const BarcodeEntry::Outcome outcome = entry.enter(code);
        QCOMPARE(int(outcome.result), result);
        if (message.isEmpty())
            QVERIFY(!outcome.message.isEmpty());
        else
            QCOMPARE(outcome.message, message);
        // Whatever the reason for the refusal, no line is added and the editor stays unmodified.
        QCOMPARE(editor->lines().rowCount(), 0);
        QVERIFY(!editor->isModified());
    }

    // A refused repeat keeps the quantity the line had.
    void refusedRepeatKeepsTheLine()
    {
        m_session->UchetOptions.SPISCONTROL = true;
        // Goods 4 has 100 at the main warehouse; its line asks for all of it.
        auto editor = openEditor(newSale());
        BarcodeEntry entry(*editor);
        QCOMPARE(int(entry.enter(QString::fromLatin1(kNotebook)).result), int(BarcodeEntry::Result::Added));
        DataSet &lines = editor->lines();
        // The line's quantity is raised by hand to the whole stock of 100 through
        // moveTo/edit/setValue/post, so one more piece would exceed it.
        lines.moveTo(0);
        lines.edit();
        lines.setValue(QStringLiteral("KOLVO"), QVariant::fromValue(Decimal(100)));
        lines.post();
        const BarcodeEntry::Outcome outcome = entry.enter(QString::fromLatin1(kNotebook));
        QCOMPARE(int(outcome.result), int(BarcodeEntry::Result::Refused));
        // The quantity stays at 100 and does not become 101.
        QCOMPARE(quantities(lines).value(4), Decimal(100));
    }

    // The window: the field shows where a scanner is used, Enter adds, and the
    // focus stays for the next code; an unknown code says so in place.
    void scanningInTheWindow_data()
    {
        QTest::addColumn<int>("appKind");
        QTest::addColumn<bool>("scannerOn");
        QTest::addColumn<bool>("shown");
        // From the rows: AppKind 2 shows the field whatever USESHTRIH says, while AppKind 1 shows
        // it only with USESHTRIH on.
        QTest::newRow("seller") << 2 << false << true;
        QTest::newRow("manager with a scanner") << 1 << true << true;
        QTest::newRow("manager without") << 1 << false << false;
    }
    void scanningInTheWindow()
    {
        QFETCH(int, appKind);
        QFETCH(bool, scannerOn);
        QFETCH(bool, shown);
        m_session->TGL.AppKind = appKind;
        m_session->UchetOptions.USESHTRIH = scannerOn;
        TfrmDocument window(*m_session, newSale(), true, false);
        // The window lives on the stack, so Qt must not delete it when it closes.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(window.load());
        window.show();
        // The focus checks below need the window to be active first.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *field = FIND_CHILD(QLineEdit, &window, "edBarcode");
        QCOMPARE(field->isVisible(), shown);
        if (!shown)
            return;
        QCOMPARE(QApplication::focusWidget(), field);
        // A scan is typed into the field as keystrokes ending in Return.
        const auto scan = [field](const QString &code) {
            QTest::keyClicks(field, code);
            QTest::keyClick(field, Qt::Key_Return);
        };
        scan(QString::fromLatin1(kPen));
        scan(QString::fromLatin1(kNotebook));
        scan(QString::fromLatin1(kPen));
        // Three scans of two goods give two lines, shown in lblCount. The field is cleared after
        // each scan and keeps the focus.
        QCOMPARE(FIND_CHILD(QLabel, &window, "lblCount")->text(), QStringLiteral("2"));
        QCOMPARE(QApplication::focusWidget(), field);
        QVERIFY(field->text().isEmpty());

        // An unknown code is reported in lblBarcodeResult and not through the session's messages,
        // which stay empty; the lines are unchanged.
        scan(QStringLiteral("123"));
        QCOMPARE(FIND_CHILD(QLabel, &window, "lblBarcodeResult")->text(),
                 QStringLiteral("Товар со штрих-кодом \"123\" не найден."));
        QCOMPARE(m_session->messages().texts(), QStringList());
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(window.editor().lines().rowCount(), 2);
        // The next good scan clears the label and brings the notebook to 2.
        scan(QString::fromLatin1(kNotebook));
        QVERIFY(FIND_CHILD(QLabel, &window, "lblBarcodeResult")->text().isEmpty());
        QCOMPARE(quantities(window.editor().lines()).value(4), Decimal(2));
        // The sale's unsaved changes are discarded before the window goes out of scope.
        window.editor().discard();
    }
};

QTEST_MAIN(TestBarcodeEntry)
#include "tst_barcodeentry.moc"
