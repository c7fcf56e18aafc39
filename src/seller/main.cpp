#include "reports/ReportWindows.h"
#include "shell/Program.h"
#include "shell/StartFrame.h"
#include "shell/TDM.h"

int main(int argc, char *argv[])
{
    KalApplication app(argc, argv, QStringLiteral("kalseller"));
    TDM dm;
    ReportWindows::init();
    StartFrame window(dm);
    window.show();
    return app.exec();
}
