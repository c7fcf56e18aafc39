#include "common/Language.h"
#include "common/ListFill.h"
#include "common/WorkState.h"
#include "shell/ApplicationOptions.h"
#include "shell/StartFrame.h"
#include "shell/TDM.h"
#include "shell/Workstation.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kalseller"));
    InitWorkstation(QStringLiteral("kalseller"));
    SetInterfaceLanguage(TMyApplicationOptions.LG_LanguageId);
    LoadMessages();
    IF_ShowId = TMyApplicationOptions.IF_ShowId;
    QApplication::setApplicationDisplayName(TGL.AppTitle);

    TDM dm;
    StartFrame window(dm);
    window.show();
    return app.exec();
}
