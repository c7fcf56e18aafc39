#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

// The register's electronic journal: one record per closed receipt, cancelled
// receipt and report, appended to a file of JSON lines and never rewritten,
// beside a tape file with the printed copy of each. A record is on disk
// (flushed and synced) before append() returns, so a receipt the register
// reported closed is in the journal even when the program dies right after.
class ElectronicJournal
{
public:
    explicit ElectronicJournal(const QString &folder);

    QString journalPath() const;
    QString tapePath() const;

    // False when the files cannot be written; then nothing counts as journalled.
    bool append(const QJsonObject &record, const QString &printedCopy);

    // Every record, oldest first. A line that is not a whole record (a write
    // cut short by a crash) is skipped.
    QList<QJsonObject> records() const;

private:
    QString m_folder;
};
