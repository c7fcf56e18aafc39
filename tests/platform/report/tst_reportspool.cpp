// Laid-out pages and rows beyond a few chunks go to a temporary file: they
// must come back exactly (every item kind, exact numbers), in order, and a
// long report must export the same whether read from memory or from the file.

#include "ReportTestSupport.h"

#include "reports/CommonReportFunctions.h"
#include "platform/report/Report.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportValue.h"

#include <QTemporaryDir>
#include <QtTest>

using ReportTestSupport::GoodsRow;

namespace {

// Every field depends on n, so no two pages compare equal by accident. For example, n = 4 gives
// style 1, a text rect whose top is 4, an image filled with red 4 and bar data "4604". One item of
// each of the four kinds is included, with fractional coordinates that must survive exactly.
RenderedPage samplePage(int n)
{
    RenderedPage page;
    page.width = 297;
    page.height = 210;
    page.landscape = true;
    RenderedItem text;
    text.style = n % 3;
    text.rect = QRectF(10.5, n, 80.25, 5);
    text.lines = {QStringLiteral("Страница %1").arg(n), QStringLiteral("вторая строка «%1»").arg(n)};
    text.textTop = 0.75;
    text.lineHeight = 3.5;
    RenderedItem picture;
    picture.kind = RenderedItem::Kind::Image;
    picture.rect = QRectF(0, 0, 20, 20);
    picture.image = QImage(3, 2, QImage::Format_ARGB32);
    picture.image.fill(QColor(n, 20, 30));
    RenderedItem bars;
    bars.kind = RenderedItem::Kind::Bars;
    bars.bars = {QRectF(1, 2, 0.33, 10), QRectF(2, 2, 0.66, 10)};
    bars.data = QStringLiteral("460%1").arg(n);
    RenderedItem line;
    line.kind = RenderedItem::Kind::Line;
    line.rect = QRectF(0, 100, 190, 0);
    page.items = {text, picture, bars, line};
    return page;
}

// Compares field by field and item by item. If a QCOMPARE fails, it returns from this helper, so
// the remaining fields of a bad page are not reported.
void comparePages(const RenderedPage &actual, const RenderedPage &expected)
{
    QCOMPARE(actual.width, expected.width);
    QCOMPARE(actual.height, expected.height);
    QCOMPARE(actual.landscape, expected.landscape);
    // The loop below reads actual.items by the expected index, so it is reached only when this
    // size check passed.
    QCOMPARE(actual.items.size(), expected.items.size());
    for (qsizetype i = 0; i < expected.items.size(); ++i) {
        const RenderedItem &a = actual.items.at(i), &e = expected.items.at(i);
        QCOMPARE(a.kind, e.kind);
        QCOMPARE(a.style, e.style);
        QCOMPARE(a.rect, e.rect);
        QCOMPARE(a.lines, e.lines);
        QCOMPARE(a.textTop, e.textTop);
        QCOMPARE(a.lineHeight, e.lineHeight);
        // The read-back image is converted to the format the expected image was created in, so
        // that the comparison rests on size and pixels.
        QCOMPARE(a.image.convertToFormat(QImage::Format_ARGB32), e.image);
        QCOMPARE(a.bars, e.bars);
        QCOMPARE(a.data, e.data);
    }
}

} // namespace

class TestReportSpool : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls initTestCase once before any other slot, so the functions are registered before
    // the long report below is rendered.
    void initTestCase() { registerCommonReportFunctions(); }

    // Pages read back in any order, from the filled chunk, the cached one
    // and the file, equal what was written, for every kind of item.
    void pagesComeBackExactly()
    {
        // Seven appended pages are read back through both at() and iteration; per the file's note,
        // the list must give back equal pages wherever each one is held.
        SpooledList<RenderedPage> pages(2);
        for (int n = 0; n < 7; ++n)
            pages << samplePage(n);
        QCOMPARE(pages.size(), 7);
        // The order jumps between the ends and repeats page 0 at the end, so consecutive reads hit
        // far-apart positions rather than walking forward.
        for (int n : {6, 0, 5, 1, 3, 2, 4, 0})
            comparePages(pages.at(n), samplePage(n));
        // The range-for walks the list's own iterator; counting n proves it yields exactly the
        // seven pages, each in its written order.
        int n = 0;
        for (const RenderedPage &page : pages)
            comparePages(page, samplePage(n++));
        QCOMPARE(n, 7);
    }

    // Cell values keep their kind; a number keeps every kopeck, also where a
    // double would lose it.
    void rowValuesStayExact()
    {
        // 92233720368547758.07 at scale 2 is 9223372036854775807 units, the largest signed 64-bit
        // value. A double's 53-bit mantissa cannot hold it exactly. The null QVariant checks that
        // an empty cell stays empty rather than becoming some default value.
        const QList<QVariant> values = {
            QVariant::fromValue(Decimal::parse(u"92233720368547758.07", 2)),
            QVariant::fromValue(Decimal::parse(u"-0.125", 3)),
            QVariant(QStringLiteral("текст; с \"кавычками\"")),
            QVariant(QDate(2026, 12, 31)),
            QVariant(),
        };
        // Each row holds a single cell carrying one of the values, so row i must come back with
        // values[i].
        SpooledList<RenderedRow> rows(1);
        for (const QVariant &value : values) {
            RenderedRow row;
            row.band = QStringLiteral("MasterData1");
            row.bandType = ReportBandType::GroupFooter;
            row.cells << RenderedCell{QStringLiteral("печать"), value, 12.5};
            rows << row;
        }
        for (qsizetype i = 0; i < values.size(); ++i) {
            const RenderedRow row = rows.at(i);
            QCOMPARE(row.band, QStringLiteral("MasterData1"));
            QCOMPARE(row.bandType, ReportBandType::GroupFooter);
            const RenderedCell cell = row.cells.front();
            QCOMPARE(cell.left, 12.5);
            // Checking the metaType first proves the kind survived. For the null QVariant, both
            // sides must have the invalid metaType.
            QCOMPARE(cell.value.metaType(), values.at(i).metaType());
            // Numbers are compared by units and scale separately, so -0.125 must return with scale
            // 3 and not as an equal value of another scale.
            if (ReportValue::isNumber(values.at(i))) {
                QCOMPARE(cell.value.value<Decimal>().units(), values.at(i).value<Decimal>().units());
                QCOMPARE(cell.value.value<Decimal>().scale(), values.at(i).value<Decimal>().scale());
            } else {
                QCOMPARE(cell.value, values.at(i));
            }
        }
    }

    // A copy shares the elements; appending to one leaves the other as it was.
    void copiesStayApart()
    {
        SpooledList<RenderedPage> pages(2);
        for (int n = 0; n < 5; ++n)
            pages << samplePage(n);
        // After this copy, appending to copy must not change pages, and pages must still read its
        // own five pages.
        SpooledList<RenderedPage> copy = pages;
        copy << samplePage(5);
        QCOMPARE(pages.size(), 5);
        QCOMPARE(copy.size(), 6);
        comparePages(pages.at(4), samplePage(4));
        comparePages(copy.at(5), samplePage(5));
        comparePages(copy.at(1), samplePage(1));
        // mid(1, 3) takes pages 1, 2 and 3, so index 2 of the slice is page 3.
        const SpooledList<RenderedPage> middle = pages.mid(1, 3);
        QCOMPARE(middle.size(), 3);
        comparePages(middle.at(2), samplePage(3));
    }

    // A report of several thousand rows runs past the chunks kept in memory:
    // its CSV has every row in order with the right total, and its PDF every
    // page with its number.
    void longReportExportsEveryRow()
    {
        QList<GoodsRow> goods;
        Decimal total = Decimal::fromUnits(0, 2);
        const int count = 5000;
        for (int n = 1; n <= count; ++n) {
            // Row n sums n*101 units at scale 2; for example, n = 3 gives 3.03. The grand total is
            // 101 × 5000·5001/2 = 1262752500 units, that is 12627525.00.
            const Decimal summa = Decimal::fromUnits(n * 101, 2);
            total = total + summa;
            // The group is n/1000 in integer division, so rows 1–999 fall in group 0, and rows
            // 5000 alone in group 5, giving six groups.
            goods << GoodsRow{QStringLiteral("Группа %1").arg(n / 1000), QStringLiteral("Товар %1").arg(n),
                              QStringLiteral("1"), summa.toString()};
        }
        Report report;
        report.loadFromFile(ReportTestSupport::dataFile(QStringLiteral("grouped.fr3")));
        DataSet data;
        ReportTestSupport::fillGoods(data, goods);
        report.setDataSet(QStringLiteral("MasterDS"), &data);
        report.setQuotedVariable(QStringLiteral("NameOrg"), QStringLiteral("'Склад'"));
        report.setQuotedVariable(QStringLiteral("Dened"), QStringLiteral("'руб.'"));
        const RenderedReport rendered = report.render();
        // These lower bounds confirm that the render really produced enough pages and rows to go
        // past what the list keeps in memory.
        QVERIFY(rendered.pages.size() > 50);
        QVERIFY(rendered.rows.size() > count);

        const QStringList lines = QString::fromUtf8(ReportExport::csvBytes(rendered)).split(QLatin1Char('\n'));
        int next = 1;
        // next advances only when a line contains the next expected good. Ending at count+1
        // therefore proves every good appears, and in ascending order, because a line met too
        // early never matches.
        for (const QString &line : lines)
            if (line.contains(QStringLiteral(";Товар %1;").arg(next)))
                ++next;
        QCOMPARE(next, count + 1);
        // Exactly one line may carry the summary count. On failure, the last CSV line is printed
        // to show what the summary band produced.
        QVERIFY2(lines.filter(QStringLiteral("Всего (%1 строк").arg(count)).size() == 1, qPrintable(lines.last()));
        QVERIFY(lines.filter(total.toString()).size() >= 1);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
        ReportExport::toPdf(rendered, pdf);
        const int pageCount = int(rendered.pages.size());
        // The PDF must have as many pages as the rendered list, and its last page must carry the
        // same "page N of N" label that the in-memory page text shows.
        QCOMPARE(ReportTestSupport::pdfPageCount(pdf), pageCount);
        QVERIFY(ReportTestSupport::pdfText(pdf, pageCount).contains(QStringLiteral("Стр. %1 из %1").arg(pageCount)));
        // pageTexts takes a zero-based index, so pageCount - 1 is the last page.
        QVERIFY(rendered.pageTexts(pageCount - 1).contains(QStringLiteral("Стр. %1 из %1").arg(pageCount)));
    }
};

// QTEST_MAIN creates the application object and runs the private slots in declaration order.
QTEST_MAIN(TestReportSpool)
#include "tst_reportspool.moc"
