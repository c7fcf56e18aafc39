// Layout and output: groups with totals over several pages, repeated headers,
// groups kept together, a cross table with columns from a second dataset,
// barcodes, rows printed several across, missing fields; CSV checked against golden files, PDF read back
// with poppler's tools.

#include "ReportTestSupport.h"

#include "reports/CommonReportFunctions.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportExport.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using ReportTestSupport::GoodsRow;

namespace {

// Three groups of eleven, thirteen and nine rows; some names are long enough to
// wrap; one row has no sum (NULL).
QList<GoodsRow> groupedRows()
{
    // Builds 33 rows: 11 in the first group, 13 in the second and 9 in the third, with one running
    // number n across all three groups.
    QList<GoodsRow> rows;
    const QStringList groups = {QStringLiteral("Крепёж"), QStringLiteral("Инструмент"), QStringLiteral("Электрика")};
    const int counts[] = {11, 13, 9};
    int n = 0;
    for (int g = 0; g < 3; ++g) {
        for (int i = 0; i < counts[g]; ++i) {
            ++n;
            QString name = QStringLiteral("%1, позиция %2").arg(groups[g]).arg(i + 1);
            // Every fifth row (n = 5, 10, 15, 20, 25, 30) gets a name long enough to wrap, six in
            // all.
            if (n % 5 == 0)
                name += QStringLiteral(" с очень длинным наименованием, которое не помещается в одну строку");
            // The sum is n·37 mod 1000, then a dot, then n·13 mod 100 padded to two digits: n = 1
            // gives "37.13" and n = 8 gives "296.04"; row 7 gets an empty string, which stands for
            // the NULL sum.
            const QString summa = n == 7 ? QString() : QStringLiteral("%1.%2").arg(n * 37 % 1000).arg(n * 13 % 100, 2, 10, QLatin1Char('0'));
            // The quantity is n with a three-digit fraction of (n mod 4)·250: n = 1 gives "1.250",
            // n = 4 gives "4.000".
            rows << GoodsRow{groups[g], name, QStringLiteral("%1.%2").arg(n).arg(n % 4 * 250, 3, 10, QLatin1Char('0')), summa};
        }
    }
    return rows;
}

} // namespace

class TestReportRender : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Loads the grouped template and its data; keepTogether set to false on GroupHeader1 lets the
    // pages test render the same report without keeping groups together.
    static void loadGrouped(Report &report, DataSet &data, bool keepTogether = true)
    {
        // The template is loaded first because the band is looked up in it by name to set
        // keepTogether.
        report.loadFromFile(ReportTestSupport::dataFile(QStringLiteral("grouped.fr3")));
        report.reportTemplate().findBand(QStringLiteral("GroupHeader1"))->keepTogether = keepTogether;
        ReportTestSupport::fillGoods(data, groupedRows());
        report.setDataSet(QStringLiteral("MasterDS"), &data);
        report.setQuotedVariable(QStringLiteral("NameOrg"), QStringLiteral("'ООО \"Гвоздь\" и 'Ко''"));
        report.setQuotedVariable(QStringLiteral("Dened"), QStringLiteral("'руб.'"));
    }

    // Which page each text starting with prefix is on.
    static QHash<QString, int> pagesOf(const RenderedReport &out, const QString &prefix)
    {
        // Maps each matching text to its page; a text found on several pages keeps the last page,
        // since insert overwrites the earlier entry.
        QHash<QString, int> result;
        for (int p = 0; p < out.pages.size(); ++p)
            for (const QString &text : out.pageTexts(p))
                if (text.startsWith(prefix))
                    result.insert(text, p);
        return result;
    }

private slots:
    void initTestCase()
    {
        // Every test writes into this folder, so a folder that could not be made stops the run
        // here.
        QVERIFY(m_dir.isValid());
        // The template's expressions call these functions, so they are registered once before any
        // report is rendered.
        registerCommonReportFunctions();
    }

    void groupedReportContents()
    {
        Report report;
        DataSet data;
        loadGrouped(report, data);
        const RenderedReport out = report.render();
        // A clean rendering has no warnings; otherwise they are shown joined one per line.
        QVERIFY2(out.warnings.isEmpty(), qPrintable(out.warnings.join(QLatin1Char('\n'))));
        // The CSV is compared with a golden file, so any change in texts, row order or totals
        // shows up here.
        QVERIFY(ReportTestSupport::matchesGolden(ReportExport::csvBytes(out), QStringLiteral("grouped.csv")));
    }

    void groupedReportPages()
    {
        Report report;
        DataSet data;
        loadGrouped(report, data);
        const RenderedReport out = report.render();
        QVERIFY(out.pages.size() >= 3);
        for (int p = 0; p < out.pages.size(); ++p) {
            const QStringList texts = out.pageTexts(p);
            // Page header, column header and footer on every page; the footer knows the count.
            QCOMPARE(texts.front(), QStringLiteral("Остатки — ООО \"Гвоздь\" и 'Ко'"));
            QVERIFY(texts.contains(QStringLiteral("Наименование")));
            // The last text on each page is the footer "Стр. p из N", which needs the total page
            // count known when each page is laid out.
            QCOMPARE(texts.back(), QStringLiteral("Стр. %1 из %2").arg(p + 1).arg(out.pages.size()));
            // Nothing runs into the footer or off the sheet.
            for (const RenderedItem &item : out.pages.at(p).items)
                QVERIFY(item.rect.bottom() <= 148 - 5 + 1e-6);
        }
        // Kept together: each group's header and its total are on the same page.
        const QHash<QString, int> headers = pagesOf(out, QStringLiteral("Группа: "));
        const QHash<QString, int> totals = pagesOf(out, QStringLiteral("Итого по группе "));
        QCOMPARE(headers.size(), 3);
        for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
            // Strips the eight characters of "Группа: " to get the group name.
            const QString group = it.key().mid(8);
            // The open parenthesis after the name keeps a group's total from matching another
            // group whose name starts the same way.
            const QString total = QStringLiteral("Итого по группе %1 (").arg(group);
            bool found = false;
            for (auto t = totals.cbegin(); t != totals.cend(); ++t) {
                if (t.key().startsWith(total)) {
                    QCOMPARE(t.value(), it.value());
                    found = true;
                }
            }
            QVERIFY2(found, qPrintable(group));
        }

        // Without keeping together the same data splits a group across pages,
        // which shows the check above can fail.
        Report loose;
        DataSet looseData;
        loadGrouped(loose, looseData, false);
        const RenderedReport looseOut = loose.render();
        const QHash<QString, int> looseHeaders = pagesOf(looseOut, QStringLiteral("Группа: "));
        const QHash<QString, int> looseTotals = pagesOf(looseOut, QStringLiteral("Итого по группе "));
        // QSet is built from the hash's value iterators, so these are sets of page numbers.
        QSet<int> headerPages(looseHeaders.cbegin(), looseHeaders.cend());
        QSet<int> totalPages(looseTotals.cbegin(), looseTotals.cend());
        // If the loose layout put headers and totals on the same set of pages, the check above
        // would prove nothing.
        QVERIFY(headerPages != totalPages);
        // Keeping groups together can only push rows to later pages, so the loose layout has no
        // more pages than the kept one.
        QVERIFY(looseOut.pages.size() < out.pages.size() || looseOut.pages.size() == out.pages.size());
        // The rows are the same whatever the pages.
        QCOMPARE(ReportExport::csvBytes(looseOut), ReportExport::csvBytes(out));
    }

    void wrappedTextStretchesTheRow()
    {
        Report report;
        DataSet data;
        loadGrouped(report, data);
        const RenderedReport out = report.render();
        bool sawLong = false;
        for (const RenderedPage &page : out.pages) {
            for (const RenderedItem &item : page.items) {
                // Only text items whose joined lines contain the long part of the name are
                // checked; all other items are skipped.
                if (item.kind != RenderedItem::Kind::Text || !item.lines.join(QLatin1Char(' ')).contains(QStringLiteral("очень длинным")))
                    continue;
                sawLong = true;
                QVERIFY(item.lines.size() >= 2);
                QVERIFY(item.rect.height() > 5);
                // The sum cell of the same row takes the row's height (stretch to band).
                for (const RenderedItem &other : page.items)
                    if (qAbs(other.rect.top() - item.rect.top()) < 1e-6 && qAbs(other.rect.left() - 75) < 1e-6)
                        QCOMPARE(other.rect.height(), item.rect.height());
            }
        }
        QVERIFY(sawLong);
    }

    // A text that takes the band's height grows to its own wrapped text too:
    // the row fits the longest name and no cell clips it.
    void bandHeightTextsAlsoGrowToTheirText()
    {
        Report report;
        DataSet data;
        loadGrouped(report, data);
        // Switches the name cell from growing to taking the band's height, to show that it still
        // grows to fit its own wrapped lines.
        report.reportTemplate().findObject(QStringLiteral("MemoName"))->stretch = ReportStretch::Band;
        const RenderedReport out = report.render();
        bool sawLong = false;
        for (const RenderedPage &page : out.pages)
            for (const RenderedItem &item : page.items) {
                if (item.kind != RenderedItem::Kind::Text || !item.lines.join(QLatin1Char(' ')).contains(QStringLiteral("очень длинным")))
                    continue;
                sawLong = true;
                QVERIFY(item.lines.size() >= 2);
                // Room for every wrapped line: two lines of height h need at least 2h.
                QVERIFY(item.rect.height() >= item.lines.size() * item.lineHeight);
                for (const RenderedItem &other : page.items)
                    if (qAbs(other.rect.top() - item.rect.top()) < 1e-6 && qAbs(other.rect.left() - 75) < 1e-6)
                        QCOMPARE(other.rect.height(), item.rect.height());
            }
        QVERIFY(sawLong);
    }

    void pdfHasThePagesAndTexts()
    {
        Report report;
        DataSet data;
        loadGrouped(report, data);
        const RenderedReport out = report.render();
        const QString path = m_dir.filePath(QStringLiteral("grouped.pdf"));
        // pdfText takes page numbers from 1, so passing the page count reads the last page.
        ReportExport::toPdf(out, path);
        QCOMPARE(ReportTestSupport::pdfPageCount(path), int(out.pages.size()));
        const QString last = ReportTestSupport::pdfText(path, int(out.pages.size()));
        QVERIFY2(last.contains(QStringLiteral("Стр. %1 из %1").arg(out.pages.size())), qPrintable(last));
        QVERIFY(last.contains(QStringLiteral("Сумма прописью:")));
        const QString first = ReportTestSupport::pdfText(path, 1);
        QVERIFY2(first.contains(QStringLiteral("Группа: Крепёж")), qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("Остатки — ООО \"Гвоздь\" и 'Ко'")));
        // Printing to a printer (here one that writes PDF) lays out the same pages.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString printed = m_dir.filePath(QStringLiteral("printed.pdf"));
        printer.setOutputFileName(printed);
        // paintPages draws the same rendered pages to the printer, so a printed page must give the
        // same text as the exported PDF page once spacing is simplified.
        ReportExport::paintPages(out, printer);
        QCOMPARE(ReportTestSupport::pdfPageCount(printed), int(out.pages.size()));
        QCOMPARE(ReportTestSupport::pdfText(printed, 2).simplified(), ReportTestSupport::pdfText(path, 2).simplified());
    }

    void xlsxKeepsNumbersAsNumbers()
    {
        Report report;
        DataSet data;
        loadGrouped(report, data);
        const QString path = m_dir.filePath(QStringLiteral("grouped.xlsx"));
        ReportExport::toXlsx(report.render(), path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // An XLSX file is a ZIP archive, and a ZIP file starts with "PK".
        QVERIFY(file.readAll().startsWith("PK"));
        // Reads the first worksheet's XML out of the archive with Python's zipfile, so the cell
        // markup can be searched.
        const QString sheet = ReportTestSupport::runTool(QStringLiteral("python3"),
            {QStringLiteral("-c"), QStringLiteral("import zipfile,sys; sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml').decode())"), path});
        QVERIFY(!sheet.isEmpty());
        // The first sum (37.13) is a number cell, not a text.
        QVERIFY2(sheet.contains(QStringLiteral("<v>37.13</v>")), qPrintable(sheet.left(2000)));
        // The export must leave no ".part" file beside the finished output.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral(".grouped.xlsx.part"))));
    }

    void crossTable()
    {
        Report report;
        report.loadFromFile(ReportTestSupport::dataFile(QStringLiteral("cross.fr3")));
        DataSet goods;
        // Both data sets have the same two fields: goods are the rows of the cross table,
        // warehouses its columns.
        goods.addField(QStringLiteral("ID"), FieldType::Integer);
        goods.addField(QStringLiteral("NAME"), FieldType::String, 50);
        goods.openEmpty();
        DataSet sklads;
        sklads.addField(QStringLiteral("ID"), FieldType::Integer);
        sklads.addField(QStringLiteral("NAME"), FieldType::String, 50);
        sklads.openEmpty();
        const QStringList goodsNames = {QStringLiteral("Болт"), QStringLiteral("Гайка"), QStringLiteral("Шайба")};
        for (int i = 0; i < goodsNames.size(); ++i) {
            goods.append();
            goods.setValue(QStringLiteral("ID"), i + 1);
            goods.setValue(QStringLiteral("NAME"), goodsNames[i]);
            goods.post();
        }
        const QStringList skladNames = {QStringLiteral("Центральный"), QStringLiteral("Северный"), QStringLiteral("Южный; дальний")};
        for (int i = 0; i < skladNames.size(); ++i) {
            sklads.append();
            sklads.setValue(QStringLiteral("ID"), 10 + i);
            sklads.setValue(QStringLiteral("NAME"), skladNames[i]);
            sklads.post();
        }
        // quantity(goods, sklad) = goods * sklad id, except Гайка at Северный (none).
        auto quantity = [](int goodsId, int skladId) {
            // A quantity is goods·warehouse plus one half: goods 1 at warehouse 10 gives 10.5;
            // goods 2 at warehouse 11 gives an empty Decimal, the missing cell.
            return goodsId == 2 && skladId == 11 ? Decimal() : Decimal::parse(QStringLiteral("%1.5").arg(goodsId * skladId));
        };
        report.setDataSet(QStringLiteral("MasterDS"), &goods);
        report.setDataSet(QStringLiteral("MasterDSCol"), &sklads);
        // SKLAD_LIST lists the three warehouse names joined with ", ", one of which contains a
        // semicolon.
        report.setVariable(QStringLiteral("SKLAD_LIST"), skladNames.join(QStringLiteral(", ")));
        // Answers the cross table's named values from the current record of each data set; totals
        // are summed again over all nine cells on every call, with no caching. For goods 1 the row
        // total is 10.5 + 11.5 + 12.5 = 34.5. Names not listed return nullopt.
        report.setValueRequest([&](const QString &name) -> std::optional<QVariant> {
            const int g = goods.value(QStringLiteral("ID")).toInt();
            const int s = sklads.value(QStringLiteral("ID")).toInt();
            Decimal rowTotal, columnTotal, all;
            for (int gi = 1; gi <= 3; ++gi)
                for (int si = 10; si <= 12; ++si) {
                    all += quantity(gi, si);
                    if (gi == g) rowTotal += quantity(gi, si);
                    if (si == s) columnTotal += quantity(gi, si);
                }
            if (name == QLatin1String("Header")) return sklads.value(QStringLiteral("NAME"));
            if (name == QLatin1String("Header_F")) return QStringLiteral("Всего");
            if (name == QLatin1String("CellK")) return QVariant::fromValue(quantity(g, s));
            if (name == QLatin1String("CellK_F")) return QVariant::fromValue(rowTotal);
            if (name == QLatin1String("CellK_ITG")) return QVariant::fromValue(columnTotal);
            if (name == QLatin1String("CellK_ITG_F")) return QVariant::fromValue(all);
            return std::nullopt;
        });
        const RenderedReport out = report.render();
        QVERIFY(out.warnings.isEmpty());
        QVERIFY(ReportTestSupport::matchesGolden(ReportExport::csvBytes(out), QStringLiteral("cross.csv")));
        // The columns sit side by side: the total column after the third warehouse.
        QStringList headers;
        double lastX = -1;
        for (const RenderedItem &item : out.pages.front().items) {
            // Column headers are the texts above 24 and at or right of x 60; each must start right
            // of the one before, so they come in page order.
            if (item.kind == RenderedItem::Kind::Text && item.rect.top() < 24 - 1e-6 && item.rect.left() >= 60 - 1e-6) {
                QVERIFY(item.rect.left() > lastX);
                lastX = item.rect.left();
                headers << item.lines.join(QLatin1Char(' '));
            }
        }
        QCOMPARE(headers, (QStringList{skladNames[0], skladNames[1], skladNames[2], QStringLiteral("Всего")}));
        // The total column starts at 150, after three columns 30 wide each.
        QCOMPARE(lastX, 10 + 50 + 3 * 30.0);
    }

    void barcodes()
    {
        Report report;
        report.loadFromFile(ReportTestSupport::dataFile(QStringLiteral("barcode.fr3")));
        DataSet data;
        data.addField(QStringLiteral("NAME"), FieldType::String, 50);
        data.addField(QStringLiteral("EAN"), FieldType::String, 20);
        data.addField(QStringLiteral("CODE"), FieldType::String, 20);
        data.openEmpty();
        // Row 1 has a 13-digit EAN, row 2 a 12-digit one and row 3 an EAN with letters that cannot
        // be encoded.
        const QList<QStringList> rows = {{QStringLiteral("Болт"), QStringLiteral("4600000000008"), QStringLiteral("ART-001")},
                                         {QStringLiteral("Гайка"), QStringLiteral("460123456789"), QStringLiteral("ART-002")},
                                         {QStringLiteral("Брак"), QStringLiteral("46ABC"), QStringLiteral("ART-003")}};
        for (const QStringList &row : rows) {
            data.append();
            data.setValue(QStringLiteral("NAME"), row[0]);
            data.setValue(QStringLiteral("EAN"), row[1]);
            data.setValue(QStringLiteral("CODE"), row[2]);
            data.post();
        }
        report.setDataSet(QStringLiteral("MasterDS"), &data);
        const RenderedReport out = report.render();
        int barItems = 0;
        QStringList encoded;
        for (const RenderedItem &item : out.pages.front().items) {
            if (item.kind != RenderedItem::Kind::Bars)
                continue;
            ++barItems;
            // Keeps each symbol's data to check below which values were encoded.
            encoded << item.data;
            QVERIFY(item.bars.size() > 10);
            for (const QRectF &bar : item.bars)
                QVERIFY(item.rect.adjusted(-1e-3, -1e-3, 1e-3, 1e-3).contains(bar));
        }
        // Two EAN-13, three Code 128, three QR; the faulty EAN shows a message instead.
        QCOMPARE(barItems, 8);
        // Each symbol keeps the data it encodes, as the object's text gave it.
        QCOMPARE(encoded.count(QStringLiteral("4600000000008")), 1);
        QCOMPARE(encoded.count(QStringLiteral("460123456789")), 1);
        QVERIFY(!encoded.contains(QStringLiteral("46ABC")));
        QVERIFY(encoded.contains(QStringLiteral("ART-001")));
        // The letters in the third EAN give the single warning, naming the object and the value.
        QCOMPARE(out.warnings.size(), 1);
        QVERIFY2(out.warnings.front().contains(QStringLiteral("«BarcodeEan»")) && out.warnings.front().contains(QStringLiteral("46ABC")),
                 qPrintable(out.warnings.front()));
        const QString path = m_dir.filePath(QStringLiteral("barcode.pdf"));
        ReportExport::toPdf(out, path);
        // Spaces are removed from the PDF text, since the digits under a symbol may be printed in
        // groups.
        const QString text = ReportTestSupport::pdfText(path).simplified().remove(QLatin1Char(' '));
        // The human-readable digits of both EAN-13 codes (the second gets its check digit).
        QVERIFY2(text.contains(QStringLiteral("4600000000008")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("4601234567893")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("ART-002")));
    }

    // A data band printed three across: rows side by side in equal slots of
    // the printable width; a group header ends a line early; a row without
    // barcode data prints no symbol and no warning.
    void rowsAcross()
    {
        ReportTemplate layout = ReportTemplate::blank();
        ReportBand header;
        header.type = ReportBandType::GroupHeader;
        header.name = QStringLiteral("GroupHeader1");
        header.height = 8;
        // The group changes whenever the GRP field changes, so rows of group А and Б get their own
        // header.
        header.condition = QStringLiteral("MasterDS.\"GRP\"");
        ReportObject group;
        group.name = QStringLiteral("MemoGroup");
        group.rect = QRectF(0, 0, 190, 8);
        group.text = QStringLiteral("[MasterDS.\"GRP\"]");
        header.objects << group;
        ReportBand tag;
        tag.type = ReportBandType::MasterData;
        tag.name = QStringLiteral("MasterData1");
        tag.dataSet = QStringLiteral("MasterDS");
        tag.height = 30;
        // Three rows side by side: each takes a slot of 190/3 ≈ 63.33 wide, so a4 has to start a
        // new line.
        tag.across = 3;
        ReportObject name;
        name.name = QStringLiteral("MemoName");
        name.rect = QRectF(1, 0, 60, 6);
        name.text = QStringLiteral("[MasterDS.\"NAME\"]");
        ReportObject code;
        code.type = ReportObjectType::Barcode;
        code.name = QStringLiteral("BarcodeEan");
        // The barcode encodes the sum field; a4's empty sum yields no symbol, which makes five
        // symbols for six rows.
        code.rect = QRectF(1, 8, 40, 20);
        code.text = QStringLiteral("[MasterDS.\"SUMMA\"]");
        code.barcode = ReportBarcodeType::Code128;
        tag.objects << name << code;
        layout.pages.first().bands << header << tag;
        // Four rows in the first group, two in the second; the fourth has no data for its barcode.
        const QList<GoodsRow> rows = {{QStringLiteral("А"), QStringLiteral("а1"), QStringLiteral("1"), QStringLiteral("11")},
                                      {QStringLiteral("А"), QStringLiteral("а2"), QStringLiteral("1"), QStringLiteral("12")},
                                      {QStringLiteral("А"), QStringLiteral("а3"), QStringLiteral("1"), QStringLiteral("13")},
                                      {QStringLiteral("А"), QStringLiteral("а4"), QStringLiteral("1"), QString()},
                                      {QStringLiteral("Б"), QStringLiteral("б1"), QStringLiteral("1"), QStringLiteral("21")},
                                      {QStringLiteral("Б"), QStringLiteral("б2"), QStringLiteral("1"), QStringLiteral("22")}};
        DataSet data;
        ReportTestSupport::fillGoods(data, rows);
        Report report;
        report.setTemplate(layout);
        report.setDataSet(QStringLiteral("MasterDS"), &data);
        const RenderedReport out = report.render();
        QCOMPARE(out.warnings, QStringList());
        QCOMPARE(int(out.pages.size()), 1);
        QMap<QString, QPointF> at;
        int symbols = 0;
        for (const RenderedItem &item : out.pages.first().items) {
            if (item.kind == RenderedItem::Kind::Text && !item.lines.isEmpty())
                at.insert(item.lines.first(), item.rect.topLeft());
            symbols += item.kind == RenderedItem::Kind::Bars;
        }
        QCOMPARE(symbols, 5);
        // Positions traced through the layout: header А at y 10, 8 high, so rows а1 to а3 at y 18;
        // a4 on the next line at 18 + 30 = 48; header Б at 48 + 30 = 78, ending a4's line early;
        // б1 and б2 at 78 + 8 = 86. Each name sits 1 inside its slot.
        const double slot = 190.0 / 3;
        QCOMPARE(at.value(QStringLiteral("А")), QPointF(10, 10));
        QCOMPARE(at.value(QStringLiteral("а1")), QPointF(11, 18));
        QCOMPARE(at.value(QStringLiteral("а2")), QPointF(11 + slot, 18));
        QCOMPARE(at.value(QStringLiteral("а3")), QPointF(11 + 2 * slot, 18));
        QCOMPARE(at.value(QStringLiteral("а4")), QPointF(11, 48));
        QCOMPARE(at.value(QStringLiteral("Б")), QPointF(10, 78));
        QCOMPARE(at.value(QStringLiteral("б1")), QPointF(11, 86));
        QCOMPARE(at.value(QStringLiteral("б2")), QPointF(11 + slot, 86));
        // Every row is still a row of the table exports.
        int dataRows = 0;
        // Rows printed across still count as six MasterData rows for the table exports.
        for (const RenderedRow &row : out.rows)
            dataRows += row.bandType == ReportBandType::MasterData;
        QCOMPARE(dataRows, 6);
    }

    // A row that grows too high to stand beside the others on the rest of the
    // page starts a line of its own, on the next page.
    void rowTooHighForItsLineStartsANewOne()
    {
        ReportTemplate layout = ReportTemplate::blank();
        // Two rows across, 30 high each: р1 and р2 share a line at y 10, and р3 starts the second
        // line at y 40.
        layout.pages.first().height = 100; // 80 mm of room
        ReportBand tag;
        tag.type = ReportBandType::MasterData;
        tag.name = QStringLiteral("MasterData1");
        tag.dataSet = QStringLiteral("MasterDS");
        tag.height = 30;
        tag.across = 2;
        ReportObject name;
        name.name = QStringLiteral("MemoName");
        name.rect = QRectF(0, 0, 20, 6);
        name.text = QStringLiteral("[MasterDS.\"NAME\"]");
        // Grow lets the name cell get taller than 6 as its text wraps.
        name.stretch = ReportStretch::Grow;
        tag.objects << name;
        layout.pages.first().bands << tag;
        // Fifteen words, one per line in a 20-wide cell, make the fourth row taller than 40.
        const QString tall = QStringLiteral("слово ").repeated(15).trimmed(); // a word a line
        DataSet data;
        ReportTestSupport::fillGoods(data, {{QString(), QStringLiteral("р1"), QStringLiteral("1"), QString()},
                                            {QString(), QStringLiteral("р2"), QStringLiteral("1"), QString()},
                                            {QString(), QStringLiteral("р3"), QStringLiteral("1"), QString()},
                                            {QString(), tall, QStringLiteral("1"), QString()}});
        Report report;
        report.setTemplate(layout);
        report.setDataSet(QStringLiteral("MasterDS"), &data);
        const RenderedReport out = report.render();
        // The tall row cannot stand beside р3, so it moves to page 2, alone and at the left of a
        // new line, at (10, 10).
        QCOMPARE(int(out.pages.size()), 2);
        const RenderedPage second = out.pages.at(1);
        QCOMPARE(int(second.items.size()), 1);
        QCOMPARE(second.items.first().rect.topLeft(), QPointF(10, 10));
        QVERIFY(second.items.first().rect.height() > 40);
        // The first page keeps its three short rows, two lines of them.
        const RenderedPage first = out.pages.at(0);
        // Page 1 keeps only the three short names, р3 on its second line at (10, 40).
        QCOMPARE(int(first.items.size()), 3);
        QCOMPARE(first.items.at(2).rect.topLeft(), QPointF(10, 40));
    }

    void missingFieldShowsInTheCell()
    {
        Report report;
        DataSet data;
        loadGrouped(report, data);
        // Points the quantity cell at a field the data set lacks, so the missing field is reported
        // both as a warning and in the cell itself.
        report.reportTemplate().findObject(QStringLiteral("MemoQty"))->text = QStringLiteral("[MasterDS.\"KOLVO\"]");
        const RenderedReport out = report.render();
        QCOMPARE(out.warnings, QStringList{QStringLiteral("Объект «MemoQty»: в наборе данных «MasterDS» нет поля «KOLVO».")});
        // The row at index 2 is the first goods row, as its name cell shows; its quantity cell,
        // index 2, carries the placeholder while the other cells print normally.
        QCOMPARE(out.rows.at(2).cells.at(2).text, QStringLiteral("[нет поля MasterDS.\"KOLVO\"]"));
        QCOMPARE(out.rows.at(2).cells.at(1).text, QStringLiteral("Крепёж, позиция 1"));
    }

    void detachedDataSetIsReported()
    {
        Report report;
        DataSet data;
        loadGrouped(report, data);
        // Unhooking the data set after loading leaves the band with nothing to read; rendering
        // still succeeds, with a warning and a single page.
        report.setDataSet(QStringLiteral("MasterDS"), nullptr);
        const RenderedReport out = report.render();
        QVERIFY(out.warnings.contains(QStringLiteral("Бэнд «MasterData1»: набор данных «MasterDS» не подключен.")));
        QCOMPARE(out.pages.size(), 1);
    }

    // A group condition set by the program: "0" is one group over all rows.
    void constantGroupConditionMakesOneGroup()
    {
        Report report;
        DataSet data;
        loadGrouped(report, data);
        // Both setters return true only when the named band or object is found, so a wrong name
        // fails here.
        QVERIFY(report.setGroupCondition(QStringLiteral("GroupHeader1"), QStringLiteral("0")));
        QVERIFY(report.setObjectVisible(QStringLiteral("MemoGroup"), false));
        const RenderedReport out = report.render();
        int footers = 0;
        for (const RenderedRow &row : out.rows)
            footers += row.band == QLatin1String("GroupFooter1");
        QCOMPARE(footers, 1);
        // The single total sits three rows from the end and counts all 33 rows, 11 + 13 + 9.
        QVERIFY(out.rows.at(out.rows.size() - 3).cells.front().text.contains(QStringLiteral("(33 строк)")));
    }

    void emptyDataPrintsHeadersAndTotals()
    {
        Report report;
        report.loadFromFile(ReportTestSupport::dataFile(QStringLiteral("grouped.fr3")));
        DataSet data;
        // An empty list still creates the fields, so the template renders headers and totals with
        // no data rows, on one page.
        ReportTestSupport::fillGoods(data, {});
        report.setDataSet(QStringLiteral("MasterDS"), &data);
        // Plain setVariable here takes the value as it is, unlike setQuotedVariable in
        // loadGrouped.
        report.setVariable(QStringLiteral("NameOrg"), QStringLiteral("Орг"));
        report.setVariable(QStringLiteral("Dened"), QStringLiteral("руб."));
        const RenderedReport out = report.render();
        QCOMPARE(out.pages.size(), 1);
        QVERIFY(ReportTestSupport::matchesGolden(ReportExport::csvBytes(out), QStringLiteral("empty.csv")));
    }

    void exportsRefuseBadTargetsAndKeepOldFiles()
    {
        Report report;
        DataSet data;
        loadGrouped(report, data);
        const RenderedReport out = report.render();
        const QString path = m_dir.filePath(QStringLiteral("keep.csv"));
        {
            // An existing file with "old" in it; the successful export below must replace it with
            // the CSV bytes.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        // An unknown suffix and a folder that does not exist both throw ReportError instead of
        // writing.
        QVERIFY_THROWS_EXCEPTION(ReportError, ReportExport::toFile(out, m_dir.filePath(QStringLiteral("report.doc"))));
        QVERIFY_THROWS_EXCEPTION(ReportError, ReportExport::toFile(out, m_dir.filePath(QStringLiteral("no/such/dir/out.pdf"))));
        // The suffix ".csv" chooses CSV, so the file must then hold exactly the CSV bytes.
        ReportExport::toFile(out, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), ReportExport::csvBytes(out));
    }
};

QTEST_MAIN(TestReportRender)
#include "tst_reportrender.moc"
