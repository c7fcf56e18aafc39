#pragma once

#include "platform/data/FirebirdConnection.h"

#include <QString>

class Session;
struct TDOSTUPState;

// The programs' version; a database is admitted only when its version number
// (major.minor.release) is the same.
inline constexpr const char *kProgramVersion = "1.9.22";
inline constexpr const char *kProgramBuild = "1.9.22.2";

// major*10000 + minor*100 + release; a missing part counts as 0, a fourth part
// is ignored. Throws DatabaseError when a part is not a whole number.
int VersionNumber(const QString &version);

// Connects, checks the database version and has the database check the user's
// password (P_LOGIN), which makes the attachment that user's: the database's own
// checks of rights know him from then on, on the session's connection. On
// success fills the user fields of the session's TGL and the rights of TDOSTUP.
// Anything but success leaves no connection open and no user state behind.
class Login
{
public:
    enum class Outcome { Connected, ConnectFailed, DatabaseOlder, DatabaseNewer, UserNotFound, WrongPassword, Failed };

    struct Result
    {
        Outcome outcome = Outcome::Failed;
        QString message; // what the user is told; empty on success
        // Connected, but the user must choose a new password before working
        // (the administrator of a new database at his first login).
        bool mustChangePassword = false;
    };

    // databaseText is what the user knows the database as (file, or server:file).
    static Result run(Session &session, const ConnectionParams &params, const QString &databaseText,
                      const QString &userName, const QString &password);

    // Reads the rights of a user (kinds, books, reports, USERTAB flags).
    static void LoadRights(const QSqlDatabase &db, int userId, TDOSTUPState &rights);

    // The logged-in user's new password, stored by the database as a salted
    // hash; ends a required change. Throws DatabaseError.
    static void ChangePassword(Session &session, const QString &newPassword);

    // Undoes a login: no user state and no connection stay behind.
    static void Abandon(Session &session);
};
