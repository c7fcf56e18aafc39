#pragma once

#include "RenderedReport.h"

#include <QByteArray>
#include <QString>

class QPagedPaintDevice;

// Writing a rendered report to files. Every writer first writes a new file
// beside the target and then replaces it, so a failure leaves the old file
// as it was; failures throw ReportError naming the file.
//
// PDF: the pages as laid out (ReportPainter).
// CSV and XLSX: the report's rows (RenderedReport::rows): one row per printed
// band instance other than the page header and footer (the column header
// once). Every row has the same columns: they start where the data rows' text
// objects start, and each object goes into the column it starts in (a total
// under its figures). A cell whose text is one expression with a numeric value
// is a number: in CSV written plainly with a dot ("14600.00", no grouping),
// in XLSX as a number; the rest is text. CSV is UTF-8 without a byte order
// mark, ';' between fields, '"' around fields that hold ';', '"' or a line
// break, '\n' after each row.
namespace ReportExport {

void toPdf(const RenderedReport &report, const QString &path);
void toCsv(const RenderedReport &report, const QString &path);
void toXlsx(const RenderedReport &report, const QString &path);
// By the file's suffix: .pdf, .csv or .xlsx.
void toFile(const RenderedReport &report, const QString &path);

QByteArray csvBytes(const RenderedReport &report);
// Paints every page onto a paged device already set up (a QPdfWriter or a
// QPrinter): each page gets its own size before it is painted.
void paintPages(const RenderedReport &report, QPagedPaintDevice &device);

} // namespace ReportExport
