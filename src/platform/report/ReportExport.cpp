/*
 * Writes a RenderedReport as PDF by painting its pages with ReportPainter, or as CSV and XLSX
 * tables built from its rows. The table writers first compute one column grid with columnsOf, then
 * map each row's cells onto it with lineOf, so every row has the same number of fields. PDF and
 * CSV go through QSaveFile and commit only after all output is written. XLSX is written by
 * libxlsxwriter to a dot-prefixed .part file beside the target, which is then renamed over it.
 * Every failure throws ReportError naming the file.
 */
#include "ReportExport.h"

#include "ReportError.h"
#include "ReportPainter.h"
#include "ReportValue.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <set>

namespace {

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// [[noreturn]] lets callers use it in a branch without a following return.
[[noreturn]] void writeFailed(const QString &path, const QString &reason)
{
    throw ReportError(QStringLiteral("Не удалось записать файл «%1»: %2").arg(native(path), reason));
}

// QPageSize gets the short side first, and the orientation comes from the page's own proportions.
// Example: 297×210 becomes size 210×297, Landscape. A square page is portrait.
QPageLayout layoutOf(const RenderedPage &page)
{
    const double shortSide = qMin(page.width, page.height);
    const double longSide = qMax(page.width, page.height);
    return QPageLayout(QPageSize(QSizeF(shortSide, longSide), QPageSize::Millimeter),
                       page.width > page.height ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// A field is quoted only when it holds ';', '"' or a line break, and inner quotes are doubled.
// Example: 5"; x becomes "5""; x".
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Cells closer than this (mm) start the same column.
constexpr double kColumnTolerance = 0.5;

// The rows go out as a table of equal rows: the columns start where the data
// rows' cells start (every row's where there are none), and each cell goes
// into the column it starts in, so a total stands under the figures it adds
// up. The rows are read twice, never held all at once.
QList<double> columnsOf(const RenderedReport &report)
{
    // If any MasterData row exists, only those rows define the columns, so headers and totals
    // cannot add columns of their own.
    const bool hasData = std::any_of(report.rows.begin(), report.rows.end(),
                                     [](const RenderedRow &row) { return row.bandType == ReportBandType::MasterData; });
    // std::set keeps the starts sorted and drops exact duplicates; near ones are merged below.
    std::set<double> starts;
    for (const RenderedRow &row : report.rows)
        if (!hasData || row.bandType == ReportBandType::MasterData)
            for (const RenderedCell &cell : row.cells)
                starts.insert(cell.left);
    QList<double> columns;
    // A start opens a column only when it lies more than the tolerance to the right of the last
    // kept column, not of the previous start. Example: 10.0, 10.3, 10.9, 40 give columns 10.0,
    // 10.9, 40.
    for (double start : starts)
        if (columns.isEmpty() || start - columns.last() > kColumnTolerance)
            columns << start;
    // With no cells at all, a single column at 0 still gives each row one field.
    if (columns.isEmpty())
        columns << 0;
    return columns;
}

QList<RenderedCell> lineOf(const RenderedRow &row, const QList<double> &columns)
{
    QList<RenderedCell> line(columns.size());
    for (const RenderedCell &cell : row.cells) {
        qsizetype column = 0;
        // A cell goes to the last column starting at or before its left edge plus the tolerance;
        // cells left of the first column go into column 0. Example: with columns 10, 40, 80, cells
        // at 39.7 and 60 both go to column 1.
        while (column + 1 < columns.size() && columns.at(column + 1) <= cell.left + kColumnTolerance)
            ++column;
        RenderedCell &target = line[column];
        // The first non-empty cell in a column keeps its value. A later text is appended, and the
        // value is dropped so the field is exported as text.
        if (target.text.isEmpty()) {
            target = cell;
        } else if (!cell.text.isEmpty()) {
            target.text += QLatin1Char(' ') + cell.text; // two texts in one column: text only
            target.value = QVariant();
        }
    }
    return line;
}

void writeCsv(const RenderedReport &report, QIODevice &device)
{
    const QList<double> columns = columnsOf(report);
    for (const RenderedRow &row : report.rows) {
        QStringList fields;
        for (const RenderedCell &cell : lineOf(row, columns))
            fields << csvField(ReportValue::isNumber(cell.value) ? cell.value.value<Decimal>().toString() : cell.text);
        // Each row is encoded to UTF-8 separately and ends with '\n', and no byte order mark is
        // written.
        device.write((fields.join(QLatin1Char(';')) + QLatin1Char('\n')).toUtf8());
    }
}

} // namespace

namespace ReportExport {

void paintPages(const RenderedReport &report, QPagedPaintDevice &device)
{
    // With no pages, nothing is painted and the device is left as it was.
    if (report.pages.isEmpty())
        return;
    // The first page's layout must be set before begin(); later pages get theirs just before
    // newPage().
    device.setPageLayout(layoutOf(report.pages.front()));
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("Не удалось начать печать отчета."));
    // One horizontal DPI serves both axes. Example: 600 dpi gives about 23.6 dots per millimetre.
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    for (int i = 0; i < report.pages.size(); ++i) {
        if (i > 0) {
            device.setPageLayout(layoutOf(report.pages.at(i)));
            device.newPage();
        }
        ReportPainter::paintPage(painter, report, i, dotsPerMm);
    }
    // Ending the painter finishes the device's output.
    painter.end();
}

void toPdf(const RenderedReport &report, const QString &path)
{
    // An empty report is refused, and no file is created.
    if (report.pages.isEmpty())
        throw ReportError(QStringLiteral("В отчете нет ни одной страницы: файл «%1» не записан.").arg(native(path)));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        writeFailed(path, file.errorString());
    {
        // The writer sits in an inner scope so it is destroyed, with its output finished, before
        // the file is committed.
        QPdfWriter writer(&file);
        // Painting is done at 600 dots per inch; paintPages derives its dots per millimetre from
        // the device's DPI.
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("KALMIRA"));
        paintPages(report, writer);
    }
    // commit() replaces the target only now; on any earlier throw the QSaveFile is discarded and
    // the old file stays.
    if (!file.commit())
        writeFailed(path, file.errorString());
}

QByteArray csvBytes(const RenderedReport &report)
{
    // This is the same CSV that toCsv writes, built in memory instead.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeCsv(report, buffer);
    return buffer.data();
}

void toCsv(const RenderedReport &report, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        writeFailed(path, file.errorString());
    writeCsv(report, file);
    if (!file.commit())
        writeFailed(path, file.errorString());
}

void toXlsx(const RenderedReport &report, const QString &path)
{
    // libxlsxwriter writes the file itself: write a new file beside the
    // target, then put it in place.
    const QFileInfo target(path);
    // Example: /data/r.xlsx is written first as /data/.r.xlsx.part. Any leftover file with that
    // name is removed first.
    const QString partial = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".part");
    QFile::remove(partial);
    // Constant memory: each row goes to the file as it is written (rows come in order).
    lxw_workbook_options options = {};
    // In constant-memory mode rows must arrive in increasing order, which holds because r only
    // grows.
    options.constant_memory = LXW_TRUE;
    lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(partial).constData(), &options);
    if (!workbook)
        writeFailed(path, QStringLiteral("не удалось создать книгу"));
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Отчет");
    QHash<int, lxw_format *> numberFormats;
    // One number format is made per scale and cached, because each workbook_add_format call adds a
    // new format to the workbook. Example: scale 2 gives "#,##0.00", scale 0 gives "0".
    auto formatFor = [&](int scale) {
        auto it = numberFormats.find(scale);
        if (it != numberFormats.end())
            return *it;
        lxw_format *format = workbook_add_format(workbook);
        const QByteArray pattern = scale > 0 ? QByteArray("#,##0.") + QByteArray(scale, '0') : QByteArray("0");
        format_set_num_format(format, pattern.constData());
        numberFormats.insert(scale, format);
        return format;
    };
    const QList<double> columns = columnsOf(report);
    lxw_row_t r = 0;
    for (const RenderedRow &row : report.rows) {
        lxw_col_t c = 0;
        for (const RenderedCell &cell : lineOf(row, columns)) {
            if (ReportValue::isNumber(cell.value)) {
                // The scale passed to formatFor is capped at 6, so at most six decimals are shown.
                const Decimal value = cell.value.value<Decimal>();
                // The spreadsheet keeps numbers as doubles; money never comes back from here.
                worksheet_write_number(sheet, r, c, value.toDouble(), formatFor(qMin(value.scale(), 6)));
            } else if (!cell.text.isEmpty()) {
                // An empty text leaves the cell blank, but c still advances, so columns stay
                // aligned.
                worksheet_write_string(sheet, r, c, cell.text.toUtf8().constData(), nullptr);
            }
            ++c;
        }
        ++r;
    }
    // workbook_close writes the file and frees the workbook; on error the partial file is removed.
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR) {
        QFile::remove(partial);
        writeFailed(path, QString::fromUtf8(lxw_strerror(error)));
    }
    // The old target is removed first because QFile::rename does not overwrite an existing file.
    if (QFile::exists(path) && !QFile::remove(path)) {
        QFile::remove(partial);
        writeFailed(path, QStringLiteral("старый файл не удаляется"));
    }
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        writeFailed(path, QStringLiteral("не удалось переименовать временный файл"));
    }
}

void toFile(const RenderedReport &report, const QString &path)
{
    // The suffix is compared in lower case, so "R.PDF" is written as PDF.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        toPdf(report, path);
    else if (suffix == QLatin1String("csv"))
        toCsv(report, path);
    else if (suffix == QLatin1String("xlsx"))
        toXlsx(report, path);
    else
        throw ReportError(QStringLiteral("Неизвестный формат файла «%1»: ожидалось .pdf, .xlsx или .csv.").arg(native(path)));
}

} // namespace ReportExport
