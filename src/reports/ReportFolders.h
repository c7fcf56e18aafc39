#pragma once

#include <QString>

// Where report templates live. The program's own templates are in the
// "Reports" folder beside it; the designer saves to the user's folder
// (~/.local/share/kalmira/Reports), which is looked in first, so a template
// the user changed wins over the delivered one.
namespace ReportFolders {

// With the trailing separator.
QString userFolder();
QString installedFolder(const QString &reportsDir);

// The path of fileName ("RepPrihod.fr3"): the user's copy when there is one,
// else the delivered one (which need not exist: loading then names it).
QString findTemplate(const QString &reportsDir, const QString &fileName);
// Where the designer writes fileName.
QString userTemplate(const QString &fileName);

} // namespace ReportFolders
