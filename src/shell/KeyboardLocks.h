#pragma once

#include <QString>

class QLabel;

// The Caps Lock and Num Lock states, read from the keyboard LEDs the kernel
// shows under /sys/class/leds (input*::capslock, input*::numlock).
struct KeyboardLocks
{
    bool caps = false;
    bool num = false;

    static KeyboardLocks read(const QString &ledsFolder = QStringLiteral("/sys/class/leds"));
};

// Keeps two status panels showing "CAPS" and "NUM" while those locks are on.
void FollowKeyboardLocks(QLabel *caps, QLabel *num);
