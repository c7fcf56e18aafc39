/*
 * Loads and saves two settings records: the application options and the OptionsNV set. Each record
 * has one table of keys, and each key maps a registry section and name to a member pointer, so
 * loading and saving walk the same list. readKeys and writeKeys choose the Registry call by the
 * member's type. They also scramble passwords and narrow sort fields to two names. LoadOptions
 * then clamps the receipt name-line count and derives the connect string, login and
 * ConnectionParams from DB_ConnectKind. The Session overloads read the paths that SetRegistryPaths
 * stores.
 */
#include "ApplicationOptions.h"

#include "LocalDatabase.h"
#include "PasswordScrambler.h"
#include "Session.h"
#include "platform/settings/Registry.h"

#include <variant>

// The local database name and the LAN filename both start at LocalDatabase::defaultPath();
// readKeys keeps these when the registry holds no value.
TMyApplicationOptionsState::TMyApplicationOptionsState()
    : DB_LocalDBName(LocalDatabase::defaultPath())
    , DB_RemoteLANFilename(LocalDatabase::defaultPath())
{
}

namespace {

// One stored value: where it lives and which field holds it. Load and save
// walk the same list, so they cannot drift apart.
template<typename Record>
struct Key
{
    // Kind only matters for QString fields: Password is scrambled on write and unscrambled on
    // read, and SortField is normalised on read only.
    enum class Kind { Plain, Password, SortField };
    const char *section;
    const char *name;
    // The alternative held in the variant decides which of the four read and write calls readKeys
    // and writeKeys use for the key.
    std::variant<int Record::*, bool Record::*, QString Record::*, QDate Record::*> field;
    Kind kind = Kind::Plain;
};

using OptionKey = Key<TMyApplicationOptionsState>;
using O = TMyApplicationOptionsState;

const std::vector<OptionKey> &optionKeys()
{
    // Built once, on the first call; the order of entries is the order in which values are
    // written.
    static const std::vector<OptionKey> keys = {
        {"Database", "DB_ConnectKind", &O::DB_ConnectKind},
        {"Database", "DB_LocalDBName", &O::DB_LocalDBName},
        {"Database", "DB_RemoteLANServer", &O::DB_RemoteLANServer},
        {"Database", "DB_RemoteLANFilename", &O::DB_RemoteLANFilename},
        {"Database", "DB_RemoteLANLogin", &O::DB_RemoteLANLogin},
        {"Database", "DB_RemoteLANPassword", &O::DB_RemoteLANPassword, OptionKey::Kind::Password},
        {"Database", "DB_RemoteIntServer", &O::DB_RemoteIntServer},
        {"Database", "DB_RemoteIntFilename", &O::DB_RemoteIntFilename},
        {"Database", "DB_RemoteIntLogin", &O::DB_RemoteIntLogin},
        {"Database", "DB_RemoteIntPassword", &O::DB_RemoteIntPassword, OptionKey::Kind::Password},
        {"Database", "DB_LocalPassword", &O::DB_LocalPassword, OptionKey::Kind::Password},
        {"Database", "DB_DefaultUserName", &O::DB_DefaultUserName},
        {"Database", "DB_DefaultPassword", &O::DB_DefaultPassword, OptionKey::Kind::Password},
        {"Database", "AutoConnect", &O::AutoConnect},
        {"Database", "AutoBackup", &O::AutoBackup},
        {"Database", "DeleteOldBackups", &O::DeleteOldBackups},
        {"Database", "DeleteOldBackupsDays", &O::DeleteOldBackupsDays},
        {"FR", "FR_Type", &O::FR_Type},
        {"FR", "FR_MenuVisible", &O::FR_MenuVisible},
        {"FR", "FR_AfterPrintCheck_SaveNClose", &O::FR_AfterPrintCheck_SaveNClose},
        {"FR", "FR_ProhibRepCheck", &O::FR_ProhibRepCheck},
        {"FR", "FR_PaperWidth", &O::FR_PaperWidth},
        {"FR", "FR_TovarNameStrCount", &O::FR_TovarNameStrCount},
        {"LG", "LG_LanguageId", &O::LG_LanguageId},
        {"Sorting", "Postav", &O::Postav, OptionKey::Kind::SortField},
        {"Sorting", "Pokup", &O::Pokup, OptionKey::Kind::SortField},
        {"Sorting", "Cagent", &O::Cagent, OptionKey::Kind::SortField},
        {"Interface", "IF_GotoEnter", &O::IF_GotoEnter},
        {"Interface", "IF_ShowId", &O::IF_ShowId},
        {"Interface", "IF_ShowPicture", &O::IF_ShowPicture},
        {"Interface", "IF_SelectTovarFieldNumber", &O::IF_SelectTovarFieldNumber},
    };
    return keys;
}

using NVKey = Key<OptionsNVState>;
using N = OptionsNVState;

const std::vector<NVKey> &optionNVKeys()
{
    static const std::vector<NVKey> keys = {
        {"Assistant", "CurDate", &N::CurDate},
        {"Assistant", "MesIndex", &N::MesIndex},
        {"Assistant", "ShowOnRun", &N::ShowOnRun},
        {"Misc", "LastChatMesId", &N::LastChatMesId},
        {"Debug", "ShowHiddenColumns", &N::ShowHiddenColumns},
        {"Debug", "ShowIndicator", &N::ShowIndicator},
        {"Debug", "LogEnabled", &N::LogEnabled},
        {"ENVIR", "DocPokupZapom", &N::DocPokupZapom},
        {"ENVIR", "DocPokupId", &N::DocPokupId},
        {"ENVIR", "DocFirmaZapom", &N::DocFirmaZapom},
        {"ENVIR", "DocFirmaId", &N::DocFirmaId},
    };
    return keys;
}

// The sort field goes into the lookups' ORDER BY: only the two known names pass.
QString sortField(const QString &text)
{
    // Only a case-insensitive NAME, spaces ignored, gives NAME: " name " becomes NAME, while "Id"
    // or any other text becomes ID.
    return text.trimmed().compare(QLatin1String("NAME"), Qt::CaseInsensitive) == 0 ? QStringLiteral("NAME")
                                                                                   : QStringLiteral("ID");
}

template<typename Record>
void readKeys(const Registry &registry, const QString &base, const std::vector<Key<Record>> &keys, Record &record)
{
    // The record holds the defaults: an absent or unreadable value keeps them.
    for (const Key<Record> &key : keys) {
        const QString path = base + QLatin1String(key.section);
        const QString name = QLatin1String(key.name);
        if (auto field = std::get_if<int Record::*>(&key.field)) {
            // The current member value is passed as the default, so an absent value leaves the
            // record's default in place.
            record.*(*field) = registry.readInteger(path, name, record.*(*field));
        } else if (auto field = std::get_if<bool Record::*>(&key.field)) {
            record.*(*field) = registry.readBool(path, name, record.*(*field));
        } else if (auto field = std::get_if<QDate Record::*>(&key.field)) {
            record.*(*field) = registry.readDate(path, name, record.*(*field));
        } else if (auto field = std::get_if<QString Record::*>(&key.field)) {
            QString &value = record.*(*field);
            // An absent string is skipped rather than read, so a default such as the local
            // database path survives, and unscrambling or sortField never touches a default.
            if (!registry.valueExists(path, name))
                continue;
            value = registry.readString(path, name);
            if (key.kind == Key<Record>::Kind::Password)
                value = PasswordScrambler::unscramble(value);
            else if (key.kind == Key<Record>::Kind::SortField)
                value = sortField(value);
        }
    }
}

template<typename Record>
void writeKeys(Registry &registry, const QString &base, const std::vector<Key<Record>> &keys, const Record &record,
               const char *skipSection = nullptr)
{
    for (const Key<Record> &key : keys) {
        // Sections are compared by content; a skipped section is not written at all, so its stored
        // values stay as they were.
        if (skipSection && qstrcmp(key.section, skipSection) == 0)
            continue;
        const QString path = base + QLatin1String(key.section);
        const QString name = QLatin1String(key.name);
        if (auto field = std::get_if<int Record::*>(&key.field)) {
            registry.writeInteger(path, name, record.*(*field));
        } else if (auto field = std::get_if<bool Record::*>(&key.field)) {
            registry.writeBool(path, name, record.*(*field));
        } else if (auto field = std::get_if<QDate Record::*>(&key.field)) {
            registry.writeDate(path, name, record.*(*field));
        } else if (auto field = std::get_if<QString Record::*>(&key.field)) {
            const QString &value = record.*(*field);
            registry.writeString(path, name,
                                 key.kind == Key<Record>::Kind::Password ? PasswordScrambler::scramble(value) : value);
        }
    }
}

// "server/port" is Firebird's way of naming a port; the host goes to the
// client library without it.
void splitServer(const QString &server, ConnectionParams &params)
{
    const QString text = server.trimmed();
    // lastIndexOf takes the last slash: "srv/4000" gives host srv and port 4000; "/4000" has its
    // slash at 0 and stays whole with port 0; "srv/abc" and "srv/0" fail the port check and also
    // stay whole with port 0.
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    bool isPort = false;
    const int port = slash > 0 ? text.mid(slash + 1).toInt(&isPort) : 0;
    if (isPort && port > 0) {
        params.host = text.left(slash);
        params.port = port;
    } else {
        params.host = text;
        params.port = 0;
    }
}

} // namespace

RegistryPathsState RegistryPathsFor(const QString &shift, const QString &programKey)
{
    RegistryPathsState paths;
    paths.Base = QStringLiteral("Software\\Velorin\\KALMIRA Складской учет");
    // An empty shift leaves the base as it is; any other shift adds " - " and the shift, so each
    // shift gets a separate settings tree.
    if (!shift.isEmpty())
        paths.Base += QStringLiteral(" - ") + shift;
    paths.Base += QLatin1Char('\\');
    paths.Options = paths.Base + QStringLiteral("Options\\");
    paths.OptionsNV = paths.Base + QStringLiteral("OptionsNV\\");
    // Forms are kept apart per programKey, while Options and OptionsNV are shared by every program
    // under the same base.
    paths.Forms = paths.Base + programKey + QStringLiteral("\\Forms\\");
    return paths;
}

void SetRegistryPaths(Session &session, const QString &shift, const QString &programKey)
{
    session.RegistryPaths = RegistryPathsFor(shift, programKey);
}

void LoadOptions(Session &session)
{
    LoadOptions(Registry(), session.RegistryPaths, session.TMyApplicationOptions);
}

void LoadOptions(const Registry &registry, const RegistryPathsState &paths, TMyApplicationOptionsState &options)
{
    // Absent values take the defaults, not what the record held before; the
    // derived values stay for a kind that derives nothing.
    TMyApplicationOptionsState loaded;
    // A fresh record means absent values get defaults, but the Connect values are carried over
    // because BuildConnectParams leaves them alone for an unknown kind.
    loaded.ConnectDatabase = options.ConnectDatabase;
    loaded.ConnectUserName = options.ConnectUserName;
    loaded.ConnectPassword = options.ConnectPassword;
    loaded.ConnectParams = options.ConnectParams;
    readKeys(registry, paths.Options, optionKeys(), loaded);
    // A receipt line list holds at most six pieces of a goods name.
    loaded.FR_TovarNameStrCount = qBound(1, loaded.FR_TovarNameStrCount, 6);
    // Runs after reading and clamping, so the connect values come from the kind and fields just
    // loaded.
    BuildConnectParams(loaded);
    options = loaded;
}

bool SaveOptions(const Session &session)
{
    Registry registry;
    return SaveOptions(registry, session.RegistryPaths, session.TMyApplicationOptions);
}

bool SaveOptions(Registry &registry, const RegistryPathsState &paths, const TMyApplicationOptionsState &options)
{
    writeKeys(registry, paths.Options, optionKeys(), options);
    // The result is the flush's, so false means the values did not reach storage.
    return registry.flush();
}

void BuildConnectParams(TMyApplicationOptionsState &options)
{
    ConnectionParams &params = options.ConnectParams;
    // Kind 1 uses the DB_Local fields, 2 the DB_RemoteLAN fields and 3 the DB_RemoteInt fields;
    // any other value returns before user and password, keeping all the earlier connect values.
    switch (options.DB_ConnectKind) {
    case 1:
        options.ConnectDatabase = options.DB_LocalDBName;
        // The local connection always logs in as SYSDBA, with DB_LocalPassword.
        options.ConnectUserName = QStringLiteral("SYSDBA");
        options.ConnectPassword = options.DB_LocalPassword;
        params.host.clear();
        params.port = 0;
        params.database = options.DB_LocalDBName;
        break;
    case 2:
        // ConnectDatabase keeps the server text whole, so "srv/4000" and file f give "srv/4000:f",
        // while params get the split host and port.
        options.ConnectDatabase = options.DB_RemoteLANServer + QLatin1Char(':') + options.DB_RemoteLANFilename;
        options.ConnectUserName = options.DB_RemoteLANLogin;
        options.ConnectPassword = options.DB_RemoteLANPassword;
        splitServer(options.DB_RemoteLANServer, params);
        params.database = options.DB_RemoteLANFilename;
        break;
    case 3:
        options.ConnectDatabase = options.DB_RemoteIntServer + QLatin1Char(':') + options.DB_RemoteIntFilename;
        options.ConnectUserName = options.DB_RemoteIntLogin;
        options.ConnectPassword = options.DB_RemoteIntPassword;
        splitServer(options.DB_RemoteIntServer, params);
        params.database = options.DB_RemoteIntFilename;
        break;
    default:
        return;
    }
    // Shared by all three kinds: params take the login chosen in the switch.
    params.user = options.ConnectUserName;
    params.password = options.ConnectPassword;
}

void LoadOptionsNV(Session &session)
{
    LoadOptionsNV(Registry(), session.RegistryPaths, session.OptionsNV);
}

void LoadOptionsNV(const Registry &registry, const RegistryPathsState &paths, OptionsNVState &options)
{
    // Absent values take the record's defaults, not what options held before.
    OptionsNVState loaded;
    readKeys(registry, paths.OptionsNV, optionNVKeys(), loaded);
    options = loaded;
}

bool SaveOptionsNV(const Session &session, bool withDebug)
{
    Registry registry;
    return SaveOptionsNV(registry, session.RegistryPaths, session.OptionsNV, withDebug);
}

bool SaveOptionsNV(Registry &registry, const RegistryPathsState &paths, const OptionsNVState &options, bool withDebug)
{
    // Without withDebug the Debug section is skipped, so its values in storage keep what was
    // there.
    writeKeys(registry, paths.OptionsNV, optionNVKeys(), options, withDebug ? nullptr : "Debug");
    return registry.flush();
}
