#include "Workstation.h"

#include "ApplicationOptions.h"
#include "common/InterfaceFlags.h"
#include "common/ListFill.h"
#include "common/WorkState.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/HelpTopic.h"

#include <QCoreApplication>

void InitWorkstation(const QString &programKey)
{
    InitWorkstation(programKey, IniFile::pathBesideProgram());
}

void InitWorkstation(const QString &programKey, const QString &iniPath)
{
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

    SetRegistryPaths(TGL.RegistryKeyShift, programKey);
    LoadOptionsNV();
    LoadOptions();
    IF_ShowId = TMyApplicationOptions.IF_ShowId;
    IF_GotoEnter = TMyApplicationOptions.IF_GotoEnter;
}
