/*
 * Fills the session's TGL from the ini file and the program's directory, then sets the registry
 * paths and loads the stored options. The one-argument form reads the ini file that sits beside
 * the program.
 */
#include "Workstation.h"

#include "ApplicationOptions.h"
#include "Session.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/HelpTopic.h"

#include <QCoreApplication>

void InitWorkstation(Session &session, const QString &programKey)
{
    InitWorkstation(session, programKey, IniFile::pathBesideProgram());
}

void InitWorkstation(Session &session, const QString &programKey, const QString &iniPath)
{
    const IniFile ini(iniPath);
    session.TGL.DebugFlag = ini.debugFlag();
    session.TGL.RegistryKeyShift = ini.registryKeyShift();

    // Any key other than "kalseller" gets program kind 1 and the manager title.
    const bool seller = programKey == QLatin1String("kalseller");
    session.TGL.AppKind = seller ? 2 : 1;
    session.TGL.AppTitle = seller ? QStringLiteral("KALMIRA Продавец") : QStringLiteral("KALMIRA Менеджер");
    const QString programDir = QCoreApplication::applicationDirPath();
    session.TGL.HelpFile = helpFolder();
    session.TGL.ChangesFile = programDir + QStringLiteral("/changes.txt");
    session.TGL.ReportsDir = programDir + QStringLiteral("/Reports/");

    // Relies on RegistryKeyShift, which is read from the ini file above; both option loads come
    // after the paths are set.
    SetRegistryPaths(session, session.TGL.RegistryKeyShift, programKey);
    LoadOptionsNV(session);
    LoadOptions(session);
}
