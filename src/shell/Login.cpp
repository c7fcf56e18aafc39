/*
 * Logs a user into a Firebird database on the session's named connection. run opens the
 * connection, and checkDatabaseAndUser compares version numbers, has stored procedures check the
 * password, and loads the user's name and rights into TGL and TDOSTUP. A DatabaseError during the
 * checks becomes a Failed result, and two known server texts are reworded. Every outcome other
 * than Connected is undone by Abandon, which clears the user state and closes the connection.
 * ChangePassword stores a new hash for the user who is logged in.
 */
#include "Login.h"

#include "common/PasswordHash.h"
#include "Session.h"
#include "platform/data/DataRoutines.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "ShellStatements.h"

#include <QSqlRecord>

namespace {

// Every login failure message begins with the same first line, followed by the specific reason.
QString loginError(const QString &reason)
{
    return QStringLiteral("Ошибка при подключении к базе данных.\n") + reason;
}

// databaseOlder chooses between asking for a database of the matching version and asking for a
// newer program; both texts list the database version, the program version and the build.
QString versionMessage(const QString &databaseVersion, bool databaseOlder)
{
    const QString versions = QStringLiteral("\n\nВерсия базы данных: ") + databaseVersion
                             + QStringLiteral("\nВерсия программы: ") + QLatin1String(kProgramVersion)
                             + QStringLiteral(" (") + QLatin1String(kProgramBuild) + QStringLiteral(")\n\n");
    if (databaseOlder)
        return loginError(QStringLiteral("Версия базы данных ниже версии программы.") + versions
                          + QStringLiteral("Эта версия программы не преобразует базы данных прежних версий.\n"
                                           "Откройте ее программой той версии, которой она создана, или создайте новую базу данных "
                                           "сценарием db/create-database.sh из папки программы."));
    return loginError(QStringLiteral("Версия программы ниже версии базы данных.") + versions
                      + QStringLiteral("Необходимо обновить программу.\nВоспользуйтесь инсталлятором программы нужной версии.\n"));
}

// Runs one rights query bound to USER_ID and returns the ids from column; when text is given, it
// also receives the list's text form from LoadIdList.
QVector<int> idsOf(const QSqlDatabase &db, const QString &sql, const QString &column, int userId, QString *text = nullptr)
{
    Query query(sql, db);
    query.setParam(QStringLiteral("USER_ID"), userId);
    const IdList list = LoadIdList(query, column);
    if (text)
        *text = list.text;
    return list.ids;
}

} // namespace

// Example: "1.9.22" gives 1*10000 + 9*100 + 22 = 10922 and "2.0" gives 20000; a part such as "9a"
// throws.
int VersionNumber(const QString &version)
{
    const QStringList parts = version.trimmed().split(QLatin1Char('.'));
    int number = 0;
    const int weights[] = {10000, 100, 1};
    for (int i = 0; i < 3; ++i) {
        // A missing minor or release part stops the loop and adds nothing.
        if (i >= parts.size())
            break;
        bool ok = false;
        const int part = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            throw DatabaseError(QStringLiteral("Неверный номер версии базы данных: «%1».").arg(version));
        number += part * weights[i];
    }
    return number;
}

void Login::LoadRights(const QSqlDatabase &db, int userId, TDOSTUPState &rights)
{
    // Cleared first, so rights from a previous user cannot survive, even when a query below
    // throws.
    rights.clear();
    const QString kind = QStringLiteral("KINDDOC_ID");
    // Only the visible kinds also keep their text form, in KindsText.
    rights.KindsAny = idsOf(db, ShellStatements::kindsSeen(), kind, userId, &rights.KindsText);
    rights.KindsInsert = idsOf(db, ShellStatements::kindsCreated(), kind, userId);
    rights.KindsEdit = idsOf(db, ShellStatements::kindsChanged(), kind, userId);
    rights.KindsDelete = idsOf(db, ShellStatements::kindsDeleted(), kind, userId);
    rights.BooksEnabled = idsOf(db, ShellStatements::booksOpened(), QStringLiteral("BOOK_ID"), userId);
    rights.ReportsEnabled = idsOf(db, ShellStatements::reportsRun(), QStringLiteral("REPORT_ID"), userId);

    Query user(ShellStatements::userRights(), db);
    user.setParam(QStringLiteral("USER_ID"), userId);
    QSqlQuery row = user.select();
    // A user id that the rights query does not return is an error, not a user without rights.
    if (!row.next())
        throw DatabaseError(QStringLiteral("Пользователь с кодом %1 не найден.").arg(userId));
    // Each flag column goes through flagIsTrue; only RM is read as a plain integer.
    const auto flag = [&row](const char *column) { return flagIsTrue(row.value(QLatin1String(column))); };
    rights.MAN_DATE_CUR = flag("MAN_DATE_CUR");
    rights.MAN_DATE_CURORMORE = flag("MAN_DATE_CURORMORE");
    rights.COM_SEL_REALCENA_EN = flag("COM_SEL_REALCENA_EN");
    rights.APP_MANAG = flag("APP_MANAG");
    rights.CHOOSE_RPERIOD = flag("CHOOSE_RPERIOD");
    rights.WORK_RPERIOD = flag("WORK_RPERIOD");
    rights.WORK_DB = flag("WORK_DB");
    rights.RM = row.value(QStringLiteral("RM")).toInt();
    rights.APP_PROD = flag("APP_PROD");
    rights.PROD_EN_CHCENA = flag("PROD_EN_CHCENA");
    rights.PROD_EN_OTHDOCS = flag("PROD_EN_OTHDOCS");
}

namespace {

QString userNotFound(const QString &userName)
{
    return loginError(QStringLiteral("\nПользователь \"") + userName + QStringLiteral("\" не найден. Введите другое имя."));
}

// Everything that needs the open connection; the caller closes it afterwards
// when the outcome is not a login (no query or handle may outlive this).
Login::Result checkDatabaseAndUser(Session &session, const QString &userName, const QString &password)
{
    using Outcome = Login::Outcome;
    Login::Result result;
    const QSqlDatabase db = session.database();

    // The version is checked before any login procedure is called, so users are never looked up in
    // a database of another version.
    StoredProc version(QStringLiteral("P_VERSION"), db);
    version.execute();
    const QString versionName = version.output(QStringLiteral("VER_NAME")).toString().trimmed();
    const int databaseNumber = VersionNumber(versionName);
    const int programNumber = VersionNumber(QLatin1String(kProgramVersion));
    // A difference in either direction is refused; for example, database 1.9.21 (10921) against
    // program 1.9.22 (10922) gives DatabaseOlder.
    if (databaseNumber != programNumber) {
        result.outcome = databaseNumber < programNumber ? Outcome::DatabaseOlder : Outcome::DatabaseNewer;
        result.message = versionMessage(versionName, databaseNumber < programNumber);
        return result;
    }

    // The database checks the password: it gives the settings of the user's hash
    // (never the hash), the hash of the typed password goes back, and the
    // attachment becomes the user's when they agree. The typed name is only ever
    // a bound value: quotes in it are just characters.
    StoredProc salt(QStringLiteral("P_LOGIN_SALT"), db);
    salt.setParam(QStringLiteral("LOGIN"), userName);
    salt.execute();
    const QString settings = salt.output(QStringLiteral("SETTINGS")).toString();
    StoredProc check(QStringLiteral("P_LOGIN"), db);
    check.setParam(QStringLiteral("LOGIN"), userName);
    // When the settings are empty, no hash is derived and a null HASH is passed, and P_LOGIN
    // decides the outcome.
    check.setParam(QStringLiteral("HASH"), settings.isEmpty() ? QVariant() : QVariant(PasswordHash::derive(password, settings)));
    check.execute();
    // RESULT 0 is success and 1 is an unknown user; any other value is treated as a wrong
    // password.
    const int checked = check.output(QStringLiteral("RESULT")).toInt();
    if (checked == 1) {
        result.outcome = Outcome::UserNotFound;
        result.message = userNotFound(userName);
        return result;
    }
    if (checked != 0) {
        result.outcome = Outcome::WrongPassword;
        result.message = loginError(QStringLiteral("\nНеверный пароль. Проверьте раскладку клавиатуры и попробуйте ввести пароль еще раз."));
        return result;
    }
    // USER_ID and MUST_CHANGE are read only after RESULT was 0.
    const int userId = check.output(QStringLiteral("USER_ID")).toInt();
    result.mustChangePassword = flagIsTrue(check.output(QStringLiteral("MUST_CHANGE")));
    QString login, fio;
    {
        Query user(ShellStatements::userName(), db);
        user.setParam(QStringLiteral("ID"), userId);
        QSqlQuery row = user.select();
        // When the name query returns no row, login and fio stay empty and the login still
        // succeeds.
        if (row.next()) {
            login = row.value(0).toString();
            fio = row.value(1).toString();
        }
    }
    // Rights are loaded before any TGL field is set; if loading throws, run turns that into Failed
    // and Abandon clears the partly filled rights.
    Login::LoadRights(db, userId, session.TDOSTUP);
    session.TGL.UserId = userId;
    session.TGL.UserLogin = login;
    session.TGL.UserFio = fio;
    // Connected is set last, so it becomes true only after every step above has succeeded.
    session.TGL.Connected = true;
    result.outcome = Outcome::Connected;
    return result;
}

// New documents whose workstation stopped before their first save (see
// P_DROP_ABANDONED_DRAFTS). Not being able to tidy up is no reason to refuse a login.
void dropAbandonedDrafts(const Session &session)
{
    // Only DatabaseError is caught, and it is logged; the login outcome stays Connected.
    try {
        StoredProc drop(QStringLiteral("P_DROP_ABANDONED_DRAFTS"), session.database());
        drop.execute();
    } catch (const DatabaseError &error) {
        qWarning("abandoned new documents not removed: %s", error.what());
    }
}

} // namespace

// Requires a logged-in session, because it writes for TGL.UserId; the hash comes from
// PasswordHash::make on the new password alone, whereas the login check uses derive with the
// database's settings.
void Login::ChangePassword(Session &session, const QString &newPassword)
{
    StoredProc change(QStringLiteral("P_SET_PASSWORD"), session.database());
    change.setParam(QStringLiteral("USER_ID"), session.TGL.UserId);
    change.setParam(QStringLiteral("HASH"), PasswordHash::make(newPassword));
    change.execute();
}

void Login::Abandon(Session &session)
{
    // User state is cleared before the connection is closed by name.
    session.TGL.clearSession();
    session.TDOSTUP.clear();
    FirebirdConnection::close(session.connectionName());
}

Login::Result Login::run(Session &session, const ConnectionParams &params, const QString &databaseText,
                         const QString &userName, const QString &password)
{
    // State from any earlier login is cleared before connecting, so a failed attempt never leaves
    // a previous user in place.
    session.TGL.clearSession();
    session.TDOSTUP.clear();
    Result result;
    try {
        FirebirdConnection::open(params, session.connectionName());
    } catch (const DatabaseError &error) {
        // A failed open returns at once, without Abandon, and the message holds databaseText and
        // the error's message.
        result.outcome = Outcome::ConnectFailed;
        result.message = QStringLiteral("При подключении к базе данных ") + databaseText
                         + QStringLiteral(" произошла ошибка.\n\nОшибка: DatabaseError\nСообщение: ") + error.message();
        return result;
    }
    try {
        result = checkDatabaseAndUser(session, userName, password);
    } catch (const DatabaseError &error) {
        result.outcome = Outcome::Failed;
        result.message = error.message();
        // A Firebird database of some other program has no version procedure.
        if (error.serverText().contains(QLatin1String("Procedure unknown"), Qt::CaseInsensitive)
            && error.serverText().contains(QLatin1String("P_VERSION"), Qt::CaseInsensitive))
            result.message = QStringLiteral("База данных %1 не является базой данных KALMIRA: в ней нет сведений о версии.\n\n"
                                            "Выберите файл базы данных KALMIRA.")
                                 .arg(databaseText);
        // A name longer than any stored one names nobody.
        if (error.serverText().contains(QLatin1String("string right truncation"), Qt::CaseInsensitive)) {
            // When this text appears, it decides the outcome and replaces whatever message was set
            // above.
            result.outcome = Outcome::UserNotFound;
            result.message = userNotFound(userName);
        }
    }
    // Drafts are dropped only after a successful login, on the connection that now belongs to the
    // user.
    if (result.outcome == Outcome::Connected)
        dropAbandonedDrafts(session);
    // Every other outcome ends with Abandon, including one that came from a caught exception.
    if (result.outcome != Outcome::Connected) // the next attempt connects afresh
        Abandon(session);
    return result;
}
