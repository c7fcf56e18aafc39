#pragma once

#include <QObject>

class QWidget;

// The windows the platform layers build on their own (the help window, the
// report preview and designer) say so here once built, so that a program can
// dress them (the interface language) without these layers knowing it. Any
// number of listeners may connect.
class BuiltWindows : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Help, Report };

    static BuiltWindows &instance();

    void announce(QWidget *window, Kind kind) { emit built(window, kind); }

signals:
    void built(QWidget *window, BuiltWindows::Kind kind);
};
