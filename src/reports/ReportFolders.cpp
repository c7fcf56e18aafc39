/*
 * Builds template paths from two folders, the user's writable data folder and the installed one,
 * each returned with a trailing '/' so a file name can be appended directly.
 */
#include "ReportFolders.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace ReportFolders {

QString userFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/kalmira/Reports/");
}

QString installedFolder(const QString &reportsDir)
{
    // An empty reportsDir means the Reports folder beside the executable; a given one gets a '/'
    // added only when it lacks one.
    if (!reportsDir.isEmpty())
        return reportsDir.endsWith(QLatin1Char('/')) ? reportsDir : reportsDir + QLatin1Char('/');
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/");
}

QString findTemplate(const QString &reportsDir, const QString &fileName)
{
    const QString own = userTemplate(fileName);
    // Only an existing regular file counts as the user's copy; anything else falls back to the
    // installed path, checked or not.
    if (QFileInfo(own).isFile())
        return own;
    return installedFolder(reportsDir) + fileName;
}

QString userTemplate(const QString &fileName)
{
    return userFolder() + fileName;
}

} // namespace ReportFolders
