/*
 * Finds the local database file and makes a new sample database by running the creation script
 * beside the program. createSample checks its preconditions in order (no existing file, script
 * present, folder made) before it starts the script, and reports each failure as a DatabaseError.
 */
#include "LocalDatabase.h"

#include "platform/data/DatabaseError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace LocalDatabase {

QString defaultPath()
{
    return QDir::home().filePath(QStringLiteral("KALMIRA_DATA/SKLADBASE.FDB"));
}

QString creatorScript()
{
    const QString script = QCoreApplication::applicationDirPath() + QStringLiteral("/db/create-database.sh");
    return QFileInfo::exists(script) ? script : QString();
}

void createSample(const QString &path)
{
    // Refused before the script runs, so the script is never asked to write over an existing file.
    if (QFileInfo::exists(path))
        throw DatabaseError(QStringLiteral("Файл %1 уже существует.").arg(path));
    const QString script = creatorScript();
    if (script.isEmpty())
        throw DatabaseError(QStringLiteral("Не найдены сценарии создания базы данных (папка db рядом с программой)."));
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw DatabaseError(QStringLiteral("Не удалось создать папку %1.").arg(QFileInfo(path).absolutePath()));

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The script gets the target path and --sample; its output and error streams are merged so the
    // failure message shows everything it printed.
    process.start(script, {path, QStringLiteral("--sample")});
    // Waits up to three minutes; a script still running then is killed and reported the same way
    // as a crash or a non-zero exit code.
    const bool finished = process.waitForFinished(180000);
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        throw DatabaseError(QStringLiteral("Не удалось создать базу данных %1.\n%2").arg(path, output));
    }
}

} // namespace LocalDatabase
