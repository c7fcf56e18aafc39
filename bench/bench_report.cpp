// Speed and memory of the report engine: a grouped report of N rows (50
// groups, page header and footer with "page of pages", group totals and a
// summary) rendered and written to PDF.
//
//   bench_report                 runs 1 000, 10 000 and 100 000 rows, each in a child process
//   bench_report --rows N        one run in this process (what the children do)
//
// Prints pages_per_second (10 000 rows: pages written per second of render +
// PDF), peak_mb_10000 (peak resident memory of that run, VmHWM) and
// peak_ratio (peak at 10 000 rows / peak at 1 000 rows) and peak_mb_100000.

#include "BenchTiming.h"
#include "platform/data/DataSet.h"
#include "platform/report/Report.h"
#include "platform/report/ReportExport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Builds a bordered text cell at offset x with width w and height 5, using a 9-point font, a
// 0.2-wide black frame on every side and Band stretch; format, when given, is passed on as it is.
ReportObject text(const QString &name, double x, double w, const QString &content, bool bold = false,
                  ReportHAlign align = ReportHAlign::Left, const QString &format = QString())
{
    ReportObject o;
    o.name = name;
    o.rect = QRectF(x, 0, w, 5);
    o.text = content;
    o.format = format;
    o.font.size = 9;
    o.font.bold = bold;
    o.hAlign = align;
    o.frame = ReportFrame{true, true, true, true, 0.2, QColor(Qt::black)};
    o.stretch = ReportStretch::Band;
    return o;
}

ReportBand band(ReportBandType type, const QString &name, QList<ReportObject> objects)
{
    ReportBand b;
    b.type = type;
    b.name = name;
    b.objects = std::move(objects);
    return b;
}

// Bands are appended to the blank template's first page from page header to page footer; each row
// of cells spans 0 to 190, e.g. 15 + 85 + 30 + 30 + 30.
ReportTemplate groupedTemplate()
{
    ReportTemplate t = ReportTemplate::blank();
    QList<ReportBand> &bands = t.pages[0].bands;
    bands << band(ReportBandType::PageHeader, QStringLiteral("PageHeader1"),
                  {text(QStringLiteral("Title"), 0, 190, QStringLiteral("Остатки товаров на [Date_1]"), true, ReportHAlign::Center)});
    bands << band(ReportBandType::ColumnHeader, QStringLiteral("ColumnHeader1"),
                  {text(QStringLiteral("H1"), 0, 15, QStringLiteral("№"), true), text(QStringLiteral("H2"), 15, 85, QStringLiteral("Наименование"), true),
                   text(QStringLiteral("H3"), 100, 30, QStringLiteral("Количество"), true), text(QStringLiteral("H4"), 130, 30, QStringLiteral("Цена"), true),
                   text(QStringLiteral("H5"), 160, 30, QStringLiteral("Сумма"), true)});
    ReportBand header = band(ReportBandType::GroupHeader, QStringLiteral("GroupHeader1"),
                             {text(QStringLiteral("G"), 0, 190, QStringLiteral("Группа [MasterDS.\"GRP\"]"), true)});
    // Groups follow GRP; fill() gives consecutive rows the same GRP, so the rows arrive already
    // grouped.
    header.condition = QStringLiteral("MasterDS.\"GRP\"");
    bands << header;
    ReportBand data = band(ReportBandType::MasterData, QStringLiteral("MasterData1"),
                           {text(QStringLiteral("D1"), 0, 15, QStringLiteral("[Line]")),
                            text(QStringLiteral("D2"), 15, 85, QStringLiteral("[MasterDS.\"NAME\"]")),
                            text(QStringLiteral("D3"), 100, 30, QStringLiteral("[MasterDS.\"QTY\"]"), false, ReportHAlign::Right, QStringLiteral("number:3")),
                            text(QStringLiteral("D4"), 130, 30, QStringLiteral("[MasterDS.\"PRICE\"]"), false, ReportHAlign::Right, QStringLiteral("number:2")),
                            text(QStringLiteral("D5"), 160, 30, QStringLiteral("[MasterDS.\"QTY\" * MasterDS.\"PRICE\"]"), false, ReportHAlign::Right, QStringLiteral("number:2"))});
    // Only the name cell D2 may grow; fill() gives every seventh row a long name, so some rows
    // need it.
    data.objects[1].stretch = ReportStretch::Grow;
    data.dataSet = QStringLiteral("MasterDS");
    bands << data;
    ReportBand footer = band(ReportBandType::GroupFooter, QStringLiteral("GroupFooter1"),
                             {text(QStringLiteral("F1"), 0, 160, QStringLiteral("Итого по группе [MasterDS.\"GRP\"]"), true),
                              text(QStringLiteral("F2"), 160, 30, QStringLiteral("[SUM(MasterDS.\"QTY\" * MasterDS.\"PRICE\")]"), true, ReportHAlign::Right, QStringLiteral("number:2"))});
    // Ties the footer to GroupHeader1 by name, so its SUM is taken per group, while the summary's
    // SUM and COUNT() cover the whole report.
    footer.group = QStringLiteral("GroupHeader1");
    bands << footer;
    bands << band(ReportBandType::Summary, QStringLiteral("Summary1"),
                  {text(QStringLiteral("S1"), 0, 160, QStringLiteral("Всего строк: [COUNT()]"), true),
                   text(QStringLiteral("S2"), 160, 30, QStringLiteral("[SUM(MasterDS.\"QTY\" * MasterDS.\"PRICE\")]"), true, ReportHAlign::Right, QStringLiteral("number:2"))});
    bands << band(ReportBandType::PageFooter, QStringLiteral("PageFooter1"),
                  {text(QStringLiteral("P"), 0, 190, QStringLiteral("Страница [Page] из [TotalPages]"), false, ReportHAlign::Right)});
    return t;
}

void fill(DataSet &ds, int rows)
{
    ds.addField(QStringLiteral("GRP"), FieldType::String, 40);
    ds.addField(QStringLiteral("NAME"), FieldType::String, 200);
    ds.addField(QStringLiteral("QTY"), FieldType::Decimal, 3);
    ds.addField(QStringLiteral("PRICE"), FieldType::Decimal, 2);
    ds.openEmpty();
    ds.disableControls();
    // Makes 50 groups with at least one row each: at 10 000 rows perGroup = 200, so row 450 falls
    // in group 3, padded to "003" so that text order matches number order; under 50 rows each row
    // is its own group.
    const int perGroup = qMax(1, rows / 50);
    for (int i = 0; i < rows; ++i) {
        ds.append();
        ds.setValue(QStringLiteral("GRP"), QStringLiteral("Группа товаров %1").arg(i / perGroup + 1, 3, 10, QLatin1Char('0')));
        QString name = QStringLiteral("Товар номер %1").arg(i + 1);
        if (i % 7 == 0)
            name += QStringLiteral(", длинное наименование с характеристиками, которое переносится на вторую строку");
        ds.setValue(QStringLiteral("NAME"), name);
        // Units cycle with i, so every run of a given size gets the same totals: for i = 1000, QTY
        // gets (1000 mod 977) × 250 + 1000 = 6750 units.
        ds.setValue(QStringLiteral("QTY"), QVariant::fromValue(Decimal::fromUnits(qint64(i % 977) * 250 + 1000, 3)));
        ds.setValue(QStringLiteral("PRICE"), QVariant::fromValue(Decimal::fromUnits(qint64(i % 4999) * 17 + 99, 2)));
        ds.post();
    }
    ds.mergeChangeLog();
    ds.enableControls();
}

// Data is filled before the timer starts, so seconds covers rendering, PDF writing and freeing the
// rendered pages at the end of the inner block.
int runOnce(int rows)
{
    DataSet data;
    fill(data, rows);
    Report report;
    report.setTemplate(groupedTemplate());
    report.setDataSet(QStringLiteral("MasterDS"), &data);
    report.setVariable(QStringLiteral("Date_1"), QStringLiteral("01.03.2024"));
    // Holds the PDF and is removed, together with it, when runOnce returns.
    QTemporaryDir dir;
    QElapsedTimer timer;
    timer.start();
    int pages = 0;
    {
        const RenderedReport rendered = report.render();
        pages = int(rendered.pages.size());
        ReportExport::toPdf(rendered, dir.filePath(QStringLiteral("bench.pdf")));
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    const long peakKb = BenchTiming::peakKb();
    std::printf("pages: %d\nseconds: %.3f\npeak_kb: %ld\n", pages, seconds, peakKb);
    std::printf("peak_mb_%d: %.1f\n", rows, peakKb / 1024.0);
    return 0;
}

struct ChildResult { int pages = 0; double seconds = 0; double peakKb = 0; };

// Waits without a time limit and fails when the child does not finish or exits non-zero, relaying
// the child's stderr.
bool runChild(const QString &program, int rows, ChildResult *result)
{
    QProcess child;
    child.start(program, {QStringLiteral("--rows"), QString::number(rows)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "the run of %d rows failed: %s\n", rows, child.readAllStandardError().constData());
        return false;
    }
    // Each "key: value" line splits on the colon, so "seconds: 1.234" gives the key seconds and
    // the value 1.234; lines without exactly one colon are skipped, as are unknown keys.
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(':');
        if (parts.size() != 2)
            continue;
        const QByteArray key = parts[0].trimmed();
        const double value = parts[1].trimmed().toDouble();
        if (key == "pages") result->pages = int(value);
        else if (key == "seconds") result->seconds = value;
        else if (key == "peak_kb") result->peakKb = value;
    }
    // Succeeds only when pages and a positive peak were read, so a child that printed a peak_kb of
    // -1 fails the run.
    return result->pages > 0 && result->peakKb > 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Uses the offscreen platform unless one is set in the environment, so the benchmark runs with
    // no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Index 0 is the program, so --rows N anywhere after it runs one size in this process; --rows
    // without N falls through to the parent's three runs.
    const qsizetype rowsAt = arguments.indexOf(QStringLiteral("--rows"));
    if (rowsAt > 0 && rowsAt + 1 < arguments.size())
        return runOnce(arguments.at(rowsAt + 1).toInt());

    // Each size runs in its own process because VmHWM only rises within a process, so an earlier
    // run's peak would carry into a later one; the first failure stops the rest.
    ChildResult small, large, huge;
    if (!runChild(app.applicationFilePath(), 1000, &small) || !runChild(app.applicationFilePath(), 10000, &large)
        || !runChild(app.applicationFilePath(), 100000, &huge))
        return 1;
    std::printf("pages_1000: %d\nseconds_1000: %.3f\npeak_mb_1000: %.1f\n", small.pages, small.seconds, small.peakKb / 1024);
    std::printf("pages_10000: %d\nseconds_10000: %.3f\n", large.pages, large.seconds);
    // Comes from the 10 000-row run: for example, 400 pages in 2.0 s gives 200.0.
    std::printf("pages_per_second: %.1f\n", large.pages / large.seconds);
    std::printf("peak_mb_10000: %.1f\n", large.peakKb / 1024);
    // Peak at 10 000 rows over peak at 1 000, so 120 000 kB / 80 000 kB gives 1.50.
    std::printf("peak_ratio: %.2f\n", large.peakKb / small.peakKb);
    std::printf("pages_100000: %d\nseconds_100000: %.3f\n", huge.pages, huge.seconds);
    std::printf("peak_mb_100000: %.1f\n", huge.peakKb / 1024);
    return 0;
}
