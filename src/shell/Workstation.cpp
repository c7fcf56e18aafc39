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
    TGLState &TGL = session.TGL;
    const IniFile ini(iniPath);
    TGL.DebugFlag = ini.debugFlag();
    TGL.RegistryKeyShift = ini.registryKeyShift();

    const bool seller = programKey == QLatin1String("kalseller");
    TGL.AppKind = seller ? 2 : 1;
    TGL.AppTitle = seller ? QStringLiteral("KALMIRA Продавец") : QStringLiteral("KALMIRA Менеджер");
    const QString programDir = QCoreApplication::applicationDirPath();
    TGL.HelpFile = helpFolder();
    TGL.ChangesFile = programDir + QStringLiteral("/changes.txt");
    TGL.ReportsDir = programDir + QStringLiteral("/Reports/");

    SetRegistryPaths(session, TGL.RegistryKeyShift, programKey);
    LoadOptionsNV(session);
    LoadOptions(session);
}
