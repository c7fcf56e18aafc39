#pragma once

#include "platform/data/FirebirdConnection.h"

#include <QString>

// The programs' version; a database is admitted only when its version number
// (major.minor.release) is the same.
inline constexpr const char *kProgramVersion = "1.9.22";
inline constexpr const char *kProgramBuild = "1.9.22.2";

// major*10000 + minor*100 + release; a missing part counts as 0, a fourth part
// is ignored. Throws DatabaseError when a part is not a whole number.
int VersionNumber(const QString &version);

// Connects, checks the database version, finds the user and checks the
// password; on success fills the user fields of TGL and the rights of TDOSTUP.
// Anything but success leaves no connection open and no user state behind.
class Login
{
public:
    enum class Outcome { Connected, ConnectFailed, DatabaseOlder, DatabaseNewer, UserNotFound, WrongPassword, Failed };

    struct Result
    {
        Outcome outcome = Outcome::Failed;
        QString message; // what the user is told; empty on success
    };

    // databaseText is what the user knows the database as (file, or server:file).
    static Result run(const ConnectionParams &params, const QString &databaseText, const QString &userName,
                      const QString &password, const QString &connectionName = FirebirdConnection::defaultName());

    // Reads the rights of a user into TDOSTUP (kinds, books, reports, USERTAB flags).
    static void LoadRights(const QSqlDatabase &db, int userId);
};
