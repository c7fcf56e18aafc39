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
// once), its text objects left to right as columns. CSV is UTF-8 without a
// byte order mark, ';' between fields, '"' around fields that hold ';', '"'
// or a line break, '\n' after each row. XLSX writes a cell whose text is one
// expression with a numeric value as a number, the rest as text.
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
