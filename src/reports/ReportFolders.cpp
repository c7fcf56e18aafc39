#include "ReportFolders.h"

#include "common/WorkState.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace ReportFolders {

QString userFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/kalmira/Reports/");
}

QString installedFolder()
{
    if (!TGL.ReportsDir.isEmpty())
        return TGL.ReportsDir.endsWith(QLatin1Char('/')) ? TGL.ReportsDir : TGL.ReportsDir + QLatin1Char('/');
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/");
}

QString findTemplate(const QString &fileName)
{
    const QString own = userTemplate(fileName);
    if (QFileInfo(own).isFile())
        return own;
    return installedFolder() + fileName;
}

QString userTemplate(const QString &fileName)
{
    return userFolder() + fileName;
}

} // namespace ReportFolders
