#pragma once

#include "platform/data/FirebirdConnection.h"

#include <QDate>
#include <QString>

class Registry;
class Session;

// Where the workstation keeps its settings in the registry tree (Registry).
// Every path ends with a backslash.
struct RegistryPathsState
{
    QString Base;      // "Software\Velorin\KALMIRA Складской учет[ - shift]\"
    QString Options;   // Base + "Options\"
    QString OptionsNV; // Base + "OptionsNV\"
    QString Forms;     // Base + program key + "\Forms\"
};

// The workstation settings that the settings dialog edits, stored under
// Options\<section>; one field per key, named as the key.
struct TMyApplicationOptionsState
{
    TMyApplicationOptionsState();

    // Database
    int DB_ConnectKind = 1; // 1 local file, 2 server in the local network, 3 internet server
    QString DB_LocalDBName;
    QString DB_RemoteLANServer = QStringLiteral("SERVER1");
    QString DB_RemoteLANFilename;
    QString DB_RemoteLANLogin = QStringLiteral("SYSDBA");
    QString DB_RemoteLANPassword = QStringLiteral("masterkey"); // stored scrambled
    QString DB_RemoteIntServer = QStringLiteral("kalmira.example.net");
    QString DB_RemoteIntFilename = QStringLiteral("SKLADBASE_user");
    QString DB_RemoteIntLogin = QStringLiteral("user");
    QString DB_RemoteIntPassword; // stored scrambled
    // SYSDBA's password for the local file: a setting rather than built in.
    QString DB_LocalPassword = QStringLiteral("pondarite"); // stored scrambled
    QString DB_DefaultUserName = QStringLiteral("Администратор");
    QString DB_DefaultPassword; // stored scrambled; only what the user stores himself
    bool AutoConnect = true;
    bool AutoBackup = true;
    bool DeleteOldBackups = true;
    int DeleteOldBackupsDays = 10;

    // FR
    int FR_Type = 1; // 1 Shtrih-M, 2 ATOL
    bool FR_MenuVisible = false;
    bool FR_AfterPrintCheck_SaveNClose = false;
    bool FR_ProhibRepCheck = false;
    int FR_PaperWidth = 36;
    int FR_TovarNameStrCount = 2; // 1..6

    // LG
    int LG_LanguageId = 1; // 1 Russian, 2 English

    // Sorting: the sort field of the lookups, "ID" or "NAME" and nothing else
    QString Postav = QStringLiteral("ID");
    QString Pokup = QStringLiteral("ID");
    QString Cagent = QStringLiteral("ID");

    // Interface
    bool IF_GotoEnter = false;
    bool IF_ShowId = false;
    bool IF_ShowPicture = true;
    int IF_SelectTovarFieldNumber = 2;

    // Derived by BuildConnectParams, never stored: what the login connects to.
    QString ConnectDatabase; // file, or server + ":" + file
    QString ConnectUserName;
    QString ConnectPassword;
    ConnectionParams ConnectParams;
};

// Settings the program keeps by itself, under OptionsNV\<section>.
struct OptionsNVState
{
    // Assistant
    QDate CurDate = QDate::currentDate();
    int MesIndex = 0;
    bool ShowOnRun = true;
    // Misc
    int LastChatMesId = 0;
    // Debug (written only by SaveOptionsNV(true))
    bool ShowHiddenColumns = false;
    bool ShowIndicator = false;
    bool LogEnabled = true;
    // ENVIR
    bool DocPokupZapom = false;
    int DocPokupId = 0;
    bool DocFirmaZapom = false;
    int DocFirmaId = 0;
};

// The paths for a registry key shift (empty: none) and a program key
// ("kalmanager", "kalseller").
RegistryPathsState RegistryPathsFor(const QString &shift, const QString &programKey);
void SetRegistryPaths(Session &session, const QString &shift, const QString &programKey);

// Reads every Options key (absent ones take their defaults; nothing is written
// back), then BuildConnectParams.
void LoadOptions(Session &session);
void LoadOptions(const Registry &registry, const RegistryPathsState &paths, TMyApplicationOptionsState &options);
// Writes every Options key, passwords scrambled; false when the settings file
// cannot be written.
bool SaveOptions(const Session &session);
bool SaveOptions(Registry &registry, const RegistryPathsState &paths, const TMyApplicationOptionsState &options);

// Fills the derived connection values from the connection kind; any other
// kind leaves them as they were.
void BuildConnectParams(TMyApplicationOptionsState &options);

void LoadOptionsNV(Session &session);
void LoadOptionsNV(const Registry &registry, const RegistryPathsState &paths, OptionsNVState &options);
// The Debug section is written only when withDebug is true.
bool SaveOptionsNV(const Session &session, bool withDebug);
bool SaveOptionsNV(Registry &registry, const RegistryPathsState &paths, const OptionsNVState &options, bool withDebug);
