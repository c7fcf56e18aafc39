#pragma once

#include <QString>

// The Caps Lock and Num Lock states, read from the keyboard LEDs the kernel
// shows under /sys/class/leds (input*::capslock, input*::numlock).
struct KeyboardLocks
{
    bool caps = false;
    bool num = false;

    static KeyboardLocks read(const QString &ledsFolder = QStringLiteral("/sys/class/leds"));
};
