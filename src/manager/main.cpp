#include "shell/Program.h"
#include "shell/TDM.h"
#include "shell/TfrmMain.h"

int main(int argc, char *argv[])
{
    KalApplication app(argc, argv, QStringLiteral("kalmanager"));
    TDM dm;
    TfrmMain window(dm);
    window.show();
    return app.exec();
}
