#include "shell/StartFrame.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kalseller"));
    StartFrame window(QStringLiteral("KALMIRA Продавец"));
    window.show();
    return app.exec();
}
