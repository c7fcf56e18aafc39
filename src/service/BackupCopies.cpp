/*
 * Names, recognises, makes and prunes dated copies of a database file. datedCopyPath and copyDate
 * mirror each other: the first puts _yyyyMMdd_HHmmss between the base name and the extension, and
 * the second accepts exactly that shape for the same base name and extension. makeCopy writes one
 * copy under the dated name. deleteOld lists files that share the base name and removes only those
 * that copyDate accepts and that are older than the limit.
 */
#include "BackupCopies.h"

#include "shell/LocalDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace BackupCopies {

QString defaultFolder()
{
    // The folder is placed beside the default local database file, whatever database is in use.
    return QFileInfo(LocalDatabase::defaultPath()).absolutePath() + QStringLiteral("/Backups");
}

QString datedCopyPath(const QString &databasePath, const QDateTime &when)
{
    const QFileInfo info(databasePath);
    // completeBaseName keeps everything but the last suffix. For "shop.v2.fdb" the copy is
    // "shop.v2_<stamp>.fdb" in the same folder. A file without a suffix gets no trailing dot.
    QString name = info.completeBaseName() + when.toString(QStringLiteral("_yyyyMMdd_HHmmss"));
    if (!info.suffix().isEmpty())
        name += QLatin1Char('.') + info.suffix();
    return info.absoluteDir().filePath(name);
}

std::optional<QDate> copyDate(const QString &fileName, const QString &databasePath)
{
    const QFileInfo info(databasePath);
    // The base name and suffix are escaped so that dots in them match literally. The anchors
    // reject names with anything before or after, and case is ignored.
    QString pattern = QStringLiteral("^") + QRegularExpression::escape(info.completeBaseName())
                      + QStringLiteral("_(\\d{4})(\\d{2})(\\d{2})_(\\d{2})(\\d{2})(\\d{2})");
    if (!info.suffix().isEmpty())
        pattern += QStringLiteral("\\.") + QRegularExpression::escape(info.suffix());
    pattern += QLatin1Char('$');
    const QRegularExpression expression(pattern, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = expression.match(QFileInfo(fileName).fileName());
    if (!match.hasMatch())
        return std::nullopt;
    // Digits alone can form an impossible value such as month 13 or hour 25. QDate or QTime is
    // invalid then, and the name is not taken as a copy.
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return date;
}

QString makeCopy(const QString &databasePath, const QDateTime &when)
{
    const QString target = datedCopyPath(databasePath, when);
    if (!QFileInfo::exists(databasePath))
        return QStringLiteral("Не найден файл базы данных ") + databasePath;
    // An existing file with the dated name, such as a copy made earlier in the same second, is
    // reported rather than replaced.
    if (QFileInfo::exists(target))
        return QStringLiteral("Файл ") + target + QStringLiteral(" уже существует.");
    QFile source(databasePath);
    if (!source.copy(target)) {
        QFile::remove(target); // no half-written copy under the dated name
        return QStringLiteral("Не удалось скопировать ") + databasePath + QStringLiteral(" в ") + target
               + QStringLiteral(":\n") + source.errorString();
    }
    return QString();
}

CleanUp deleteOld(const QString &databasePath, const QDate &today, int days)
{
    CleanUp result;
    const QFileInfo info(databasePath);
    const QDir folder = info.absoluteDir();
    // The mask only narrows the listing; copyDate decides. A file like "shop_old.fdb" matches the
    // mask for "shop" but is skipped.
    const QString mask = info.completeBaseName() + QStringLiteral("_*");
    for (const QFileInfo &file : folder.entryInfoList({mask}, QDir::Files)) {
        const std::optional<QDate> date = copyDate(file.fileName(), databasePath);
        // daysTo counts from the copy's date to today, and the time in the name is ignored. With
        // days = 7 a copy 7 days old stays and one 8 days old goes. A copy dated in the future
        // gives a negative count and stays.
        if (!date || date->daysTo(today) <= days)
            continue;
        if (QFile::remove(file.absoluteFilePath()))
            result.deleted << file.absoluteFilePath();
        else
            result.failed << file.absoluteFilePath();
    }
    return result;
}

} // namespace BackupCopies
