#include "StartFrame.h"
#include "reports/ReportWindows.h"
#include "shell/Program.h"

int main(int argc, char *argv[])
{
    KalApplication app(argc, argv, QStringLiteral("kalseller"));
    ReportWindows::init();
    StartFrame window(app.session());
    window.show();
    return app.exec();
}
