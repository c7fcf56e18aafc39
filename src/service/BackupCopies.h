#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// The dated copies of the local database file that the program makes on
// exit, beside the file: "<name>_yyyyMMdd_HHmmss.<extension>".
namespace BackupCopies {

// The backup and restore dialogs' folder: "Backups" in the user's data
// folder (the one of the default local database), not the program's.
QString defaultFolder();

QString datedCopyPath(const QString &databasePath, const QDateTime &when);
// The date in the name of a dated copy of this database; none for any other
// name, a copy of another database or a name whose date is not a real one.
std::optional<QDate> copyDate(const QString &fileName, const QString &databasePath);

// Copies the database file under its dated name, never over an existing
// file. Returns the failure to report; empty when the copy is made.
QString makeCopy(const QString &databasePath, const QDateTime &when);

struct CleanUp
{
    QStringList deleted;
    QStringList failed; // could not be deleted
};
// Deletes the dated copies older than days (a copy exactly that many days
// old stays); names without a valid date are left alone.
CleanUp deleteOld(const QString &databasePath, const QDate &today, int days);

} // namespace BackupCopies
