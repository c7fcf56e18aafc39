/*
 * Shows Caps Lock and Num Lock in two status labels by polling the kernel's keyboard LED folders.
 * read scans the LED entries once, and FollowKeyboardLocks refreshes both labels from it every
 * half second.
 */
#include "KeyboardLocks.h"

#include <QLabel>
#include <QTimer>

#include <QDir>
#include <QFile>

namespace {
bool anyLit(const QDir &leds, const QString &suffix)
{
    for (const QString &led : leds.entryList({QStringLiteral("*::") + suffix}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile brightness(leds.filePath(led + QStringLiteral("/brightness")));
        // A lock counts as on when any matching LED's brightness reads a number above zero; an
        // unreadable file or a non-number counts as off.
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

void FollowKeyboardLocks(QLabel *caps, QLabel *num)
{
    // The timer is owned by caps and its slot runs in caps's context, so it stops with that label;
    // the slot also writes to num.
    auto *timer = new QTimer(caps);
    timer->setInterval(500);
    QObject::connect(timer, &QTimer::timeout, caps, [caps, num]() {
        const KeyboardLocks state = KeyboardLocks::read();
        caps->setText(state.caps ? QStringLiteral("CAPS") : QString());
        num->setText(state.num ? QStringLiteral("NUM") : QString());
    });
    timer->start();
}
