#pragma once

#include "ReportTemplate.h"

#include <QByteArray>
#include <QString>

// Reads and writes template files (XML, root element <KalmiraReport>; the
// format is described in docs/report-templates.md).
//
// Writing is canonical: the same model always gives the same bytes, and
// loading what was written gives an equal model. Saving goes through a new
// file beside the old one that then replaces it, so a failure never leaves a
// half-written template.
namespace ReportTemplateFile {

// Throws ReportError naming the file when it is missing, unreadable, damaged
// (not well-formed XML, a bad value) or not a report template.
ReportTemplate load(const QString &path);
// The same for bytes already read; fileName is only used in messages.
ReportTemplate parse(const QByteArray &bytes, const QString &fileName);

QByteArray serialize(const ReportTemplate &report);
// Throws ReportError naming the file when it cannot be written; the old file
// is then left as it was.
void save(const ReportTemplate &report, const QString &path);

} // namespace ReportTemplateFile
