// Barcode labels from the goods book on the sample database: the labels'
// template laid out by the report engine (each goods' barcode drawn as a
// barcode symbol of its EAN13), written to PDF, the goods book's action that
// opens the preview, its log entry, and a missing or damaged template.

#include "SampleSession.h"
#include "WidgetFinder.h"

#include "books/TfrmBookTovar.h"
#include "catalogue/TDBTreeViewRs.h"
#include "platform/report/Report.h"
#include "platform/report/ReportExport.h"
#include "platform/reportui/ReportPreview.h"
#include "reports/GoodsLabelsPrint.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The data of every barcode symbol laid out, page by page, top to bottom.
QStringList barcodeData(const RenderedReport &report)
{
    QStringList data;
    for (const RenderedPage &page : report.pages)
        for (const RenderedItem &item : page.items)
            if (item.kind == RenderedItem::Kind::Bars)
                data << item.data;
    return data;
}

// Joins the texts of every page in page order into one list; the tests only check membership, so
// which page a text landed on does not matter.
QStringList allTexts(const RenderedReport &report)
{
    QStringList texts;
    for (int page = 0; page < report.pages.size(); ++page)
        texts << report.pageTexts(page);
    return texts;
}

} // namespace

// Each test slot gets a fresh SampleSession through init and cleanup, while the two temporary
// folders live as long as the test object and are shared by all slots.
class TestGoodsLabels : public QObject
{
    Q_OBJECT

private:
    // Recreated before every test and dropped after it, so messages, log counts and a changed
    // ReportsDir from one test never reach the next.
    std::unique_ptr<SampleSession> m_session;
    // Pointed to by XDG_DATA_HOME in initTestCase.
    QTemporaryDir m_userData;
    // Holds the PDF written by labelsDrawEachGoodsBarcode until the test object is destroyed.
    QTemporaryDir m_out;

    // "Бумажная продукция": the paper and the exercise book.
    static constexpr int PaperGroup = 4;
    // Expected barcode data in the order the goods list shows this group's two rows; compared
    // exactly, so a change in row order or count fails both label tests.
    const QStringList m_paperCodes = {QStringLiteral("4607001001218"), QStringLiteral("4607001001287")};

    // Shows the book and selects the group's tree node so the goods table holds that group's rows;
    // qFatal stops the whole run, since no test can go on without the group. The caller owns the
    // returned form.
    std::unique_ptr<TfrmBookTovar> openBook(int groupId)
    {
        auto book = std::make_unique<TfrmBookTovar>(*m_session, nullptr);
        book->show();
        const QModelIndex node = book->tree()->findNode(groupId);
        if (!node.isValid())
            qFatal("no goods group %d", groupId);
        book->tree()->setCurrentIndex(node);
        return book;
    }
    int labelLogEntries() const
    {
        // Tests compare this count before and after a print instead of against a fixed number,
        // because the sample database may already hold such rows.
        return m_session->count(QStringLiteral("SELECT COUNT(*) FROM LOGTAB WHERE OPER_ID=27 AND DETAIL='\"Печать штрих-кода\".'"));
    }

private slots:
    void initTestCase()
    {
        // The user's own templates (none) in a folder of the test's.
        qputenv("XDG_DATA_HOME", m_userData.path().toUtf8());
    }
    void init()
    {
        m_session = std::make_unique<SampleSession>();
        m_session->TGL.ReportsDir.clear(); // the templates beside the test program
    }
    void cleanup() { m_session.reset(); }

    void labelsDrawEachGoodsBarcode()
    {
        auto book = openBook(PaperGroup);
        DataSet &goods = book->goodsTable().goods().goods;
        QCOMPARE(goods.rowCount(), 2);
        // Moves the cursor to the second goods so the end of the test can prove that printing,
        // which still labels both rows, leaves the book's current row alone.
        goods.moveTo(1);

        GoodsLabelsPrint print(*m_session, goods);
        Report report;
        print.prepare(report);
        const RenderedReport out = report.render();
        QCOMPARE(out.warnings, QStringList());
        // One symbol per goods, in the list's order, encoding the goods' EAN13.
        QCOMPARE(barcodeData(out), m_paperCodes);
        // More than 20 bars is a loose check that each symbol was really drawn from its data and
        // not left empty.
        for (const RenderedPage &page : out.pages)
            for (const RenderedItem &item : page.items)
                if (item.kind == RenderedItem::Kind::Bars)
                    QVERIFY(item.bars.size() > 20);
        const QStringList texts = allTexts(out);
        QVERIFY2(texts.contains(QStringLiteral("Бумага офисная А4, 500 листов")), qPrintable(texts.join('|')));
        QVERIFY(texts.contains(QStringLiteral("Тетрадь в клетку 48 листов")));
        QVERIFY(texts.contains(QStringLiteral("Артикул: 000003")));
        QVERIFY(texts.contains(QStringLiteral("Артикул: 000004")));

        const QString pdf = m_out.filePath(QStringLiteral("labels.pdf"));
        ReportExport::toPdf(out, pdf);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Only the first five bytes are checked: a file starting with the PDF header shows the
        // export ran, not what it drew.
        QVERIFY(file.read(5) == "%PDF-");

        // The book's own current row stayed where it was.
        QCOMPARE(goods.currentRow(), 1);
        // The second row's article matches the "Артикул: 000004" label text checked above.
        QCOMPARE(goods.value(QStringLiteral("ARTIKUL")).toString(), QStringLiteral("000004"));
    }

    void valuesOfTheCurrentGoods()
    {
        // An in-memory table, independent of the database, so elementValue is tested on exact
        // values including a short code and an image.
        DataSet goods;
        goods.addField(QStringLiteral("NAME"), FieldType::String, 200);
        goods.addField(QStringLiteral("ARTIKUL"), FieldType::String, 40);
        goods.addField(QStringLiteral("EAN13"), FieldType::String, 40);
        goods.addField(QStringLiteral("IMAGE"), FieldType::Blob);
        goods.openEmpty();
        const QByteArray picture("\x89PNG\r\n\x1a\n-bytes", 15);
        // The first row has a 5-digit code and no image, the second a 13-digit code and a picture;
        // IMAGE is set only for a non-empty array, so the first row's stays unset.
        for (const auto &[name, ean, image] : {std::tuple{"Короткий", "12345", QByteArray()},
                                               std::tuple{"Длинный", "4607001001218", picture}}) {
            goods.append();
            goods.setValue(QStringLiteral("NAME"), QString::fromUtf8(name));
            goods.setValue(QStringLiteral("ARTIKUL"), QStringLiteral("A-") + QString::fromLatin1(ean));
            goods.setValue(QStringLiteral("EAN13"), QString::fromLatin1(ean));
            if (!image.isEmpty())
                goods.setValue(QStringLiteral("IMAGE"), image);
            goods.post();
        }
        // elementValue returns an optional, read from whichever row is current, so first() and
        // next() choose the row under test.
        const auto value = [&goods](const char *name) { return GoodsLabelsPrint::elementValue(goods, QLatin1String(name)); };
        goods.first();
        QCOMPARE(value("ELEMENT_NAME")->toString(), QStringLiteral("Короткий"));
        QCOMPARE(value("ELEMENT_ARTIKUL")->toString(), QStringLiteral("A-12345"));
        QCOMPARE(value("ELEMENT_EAN13")->toString(), QStringLiteral("12345"));
        QCOMPARE(value("ELEMENT_EAN8")->toString(), QStringLiteral("12345")); // shorter than 8: the whole barcode
        QVERIFY(value("ELEMENT_IMAGE")->toByteArray().isEmpty());
        goods.next();
        // A 13-digit code gives its first eight characters: "4607001001218" becomes "46070010".
        QCOMPARE(value("ELEMENT_EAN8")->toString(), QStringLiteral("46070010"));
        // The lower-case name still resolves, so element names are matched without regard to case.
        QCOMPARE(value("element_ean13")->toString(), QStringLiteral("4607001001218"));
        QCOMPARE(value("ELEMENT_IMAGE")->toByteArray(), picture);
        // An unknown element gives an empty optional, not a null value.
        QVERIFY(!value("ELEMENT_PRICE").has_value());
    }

    void actionOpensThePreview()
    {
        auto book = openBook(PaperGroup);
        QAction *print = book->action(QStringLiteral("acPrintBarcode"));
        QVERIFY(print);
        QCOMPARE(print->text(), QStringLiteral("Печатать штрих-код"));
        QVERIFY(print->isEnabled());
        const int logged = labelLogEntries();

        QStringList encoded;
        bool previewShown = false;
        // The handler runs when the modal preview opens, copies the barcode data it rendered and
        // closes it so trigger() can return.
        TestUi::whenModalShown([&](QWidget *modal) {
            auto *preview = qobject_cast<ReportPreview *>(modal);
            previewShown = preview != nullptr;
            if (preview)
                encoded = barcodeData(preview->rendered());
            modal->close();
        });
        print->trigger();
        QVERIFY2(previewShown, qPrintable(m_session->messages().lastText()));
        QCOMPARE(encoded, m_paperCodes);
        // A successful print reports no message, and exactly one log row is added.
        QCOMPARE(m_session->messages().count(), 0);
        QCOMPARE(labelLogEntries(), logged + 1);
    }

    void notOnAnEmptyList()
    {
        const int empty = m_session->count(QStringLiteral(
            "SELECT FIRST 1 G.ID FROM TOVARGR G WHERE NOT EXISTS (SELECT 1 FROM TOVAR T WHERE T.GR_ID=G.ID) ORDER BY G.ID"));
        auto book = openBook(empty);
        QCOMPARE(book->goodsTable().goods().goods.rowCount(), 0);
        QVERIFY(!book->action(QStringLiteral("acPrintBarcode"))->isEnabled());
        book->tree()->setCurrentIndex(book->tree()->findNode(PaperGroup));
        // The action's enabled state follows the current group's row count, turning back on once
        // the paper group is selected.
        QVERIFY(book->action(QStringLiteral("acPrintBarcode"))->isEnabled());
    }

    void missingOrDamagedTemplateIsNamed()
    {
        QTemporaryDir folder;
        // The trailing slash makes the template path folder plus file name, the same path the
        // message must contain.
        m_session->TGL.ReportsDir = folder.path() + QLatin1Char('/');
        const QString path = folder.path() + QStringLiteral("/RepBarcode.fr3");
        auto book = openBook(PaperGroup);
        QAction *print = book->action(QStringLiteral("acPrintBarcode"));

        // In Optional mode the test passes when no window appears, while any window that does open
        // fails it.
        TestUi::whenModalShown([](QWidget *modal) { QFAIL(qPrintable(QStringLiteral("a window: ") + modal->objectName())); },
                               2000, TestUi::Modal::Optional);
        print->trigger();
        QCOMPARE(m_session->messages().count(), 1);
        QVERIFY2(m_session->messages().lastText().contains(path), qPrintable(m_session->messages().lastText()));

        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // A cut-off document, so the second print fails while reading the template rather than on
        // a missing file.
        damaged.write("<KalmiraReport version=\"1\"><Page");
        damaged.close();
        print->trigger();
        // Each failed print adds its own message naming the template path.
        QCOMPARE(m_session->messages().count(), 2);
        QVERIFY2(m_session->messages().lastText().contains(path), qPrintable(m_session->messages().lastText()));
        // The book goes on working.
        QVERIFY(book->isVisible());
        QVERIFY(print->isEnabled());
        QCOMPARE(book->goodsTable().goods().goods.rowCount(), 2);
    }
};

// QTEST_MAIN runs the private slots in order; the moc include is needed because the Q_OBJECT class
// is defined in this .cpp.
QTEST_MAIN(TestGoodsLabels)
#include "tst_goodslabels.moc"
