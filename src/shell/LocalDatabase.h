#pragma once

#include <QString>

// The database file of the local (embedded) kind, and how a missing one is made.
namespace LocalDatabase {

// ~/KALMIRA_DATA/SKLADBASE.FDB
QString defaultPath();

// db/create-database.sh beside the program, or empty when it is not there.
QString creatorScript();

// Makes a new database with the sample company at path; throws DatabaseError
// with the script's output when it fails. Never overwrites an existing file.
void createSample(const QString &path);

} // namespace LocalDatabase
