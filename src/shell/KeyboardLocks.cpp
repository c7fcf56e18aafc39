#include "KeyboardLocks.h"

#include <QDir>
#include <QFile>

namespace {
bool anyLit(const QDir &leds, const QString &suffix)
{
    for (const QString &led : leds.entryList({QStringLiteral("*::") + suffix}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile brightness(leds.filePath(led + QStringLiteral("/brightness")));
        if (brightness.open(QIODevice::ReadOnly) && brightness.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}
} // namespace

KeyboardLocks KeyboardLocks::read(const QString &ledsFolder)
{
    const QDir leds(ledsFolder);
    return {anyLit(leds, QStringLiteral("capslock")), anyLit(leds, QStringLiteral("numlock"))};
}
