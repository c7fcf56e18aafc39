#include "StartFrame.h"
#include "reports/ReportWindows.h"
#include "shell/Program.h"
#include "shell/TDM.h"

int main(int argc, char *argv[])
{
    KalApplication app(argc, argv, QStringLiteral("kalseller"));
    TDM &dm = DM(); // the shared module the windows read their lookups from
    ReportWindows::init();
    StartFrame window(dm);
    window.show();
    return app.exec();
}
