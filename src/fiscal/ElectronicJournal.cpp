#include "ElectronicJournal.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <unistd.h>

namespace {

// A write cut short by a crash leaves a line without its end: the next record
// starts on a line of its own, so only the cut one is lost.
bool endsWithNewline(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return true;
    char last = 0;
    return file.seek(file.size() - 1) && file.getChar(&last) && last == '\n';
}

bool appendSynced(const QString &path, QByteArray bytes)
{
    if (!endsWithNewline(path))
        bytes.prepend('\n');
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush())
        return false;
    return ::fsync(file.handle()) == 0;
}

} // namespace

ElectronicJournal::ElectronicJournal(const QString &folder)
    : m_folder(folder)
{
}

QString ElectronicJournal::journalPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("journal.jsonl"));
}

QString ElectronicJournal::tapePath() const
{
    return QDir(m_folder).filePath(QStringLiteral("tape.txt"));
}

bool ElectronicJournal::append(const QJsonObject &record, const QString &printedCopy)
{
    if (!QDir().mkpath(m_folder))
        return false;
    // The copy first: a record in the journal always has its copy on the tape.
    if (!appendSynced(tapePath(), printedCopy.toUtf8() + "\n"))
        return false;
    return appendSynced(journalPath(), QJsonDocument(record).toJson(QJsonDocument::Compact) + "\n");
}

QList<QJsonObject> ElectronicJournal::records() const
{
    QList<QJsonObject> result;
    QFile file(journalPath());
    if (!file.open(QIODevice::ReadOnly))
        return result;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty())
            continue;
        const QJsonDocument doc = QJsonDocument::fromJson(line);
        if (doc.isObject())
            result.append(doc.object());
    }
    return result;
}
