#include "shell/StartFrame.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kalmanager"));
    StartFrame window(QStringLiteral("KALMIRA Менеджер"));
    window.show();
    return app.exec();
}
