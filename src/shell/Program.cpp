#include "Program.h"

#include "ApplicationOptions.h"
#include "StartFrame.h"
#include "TDM.h"
#include "Workstation.h"
#include "common/Language.h"
#include "common/WorkState.h"

#include <QApplication>

int RunProgram(int argc, char *argv[], const QString &programKey)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(programKey);
    InitWorkstation(programKey);
    SetInterfaceLanguage(TMyApplicationOptions.LG_LanguageId);
    LoadMessages();
    QApplication::setApplicationDisplayName(TGL.AppTitle);

    TDM dm;
    StartFrame window(dm);
    window.show();
    return app.exec();
}
