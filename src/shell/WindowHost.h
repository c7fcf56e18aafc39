#pragma once

#include <QString>
#include <functional>

class QWidget;

// What a program's main window offers the subsystems' windows: a place for
// child windows, its actions to attach openers to, its status line. Both
// programs' main windows implement it; documents/ and reports/ know only this.
class WindowHost
{
public:
    // A child window opened once under key: a second call brings the first
    // forward. create returns nullptr when the window cannot open; so does this.
    virtual QWidget *openChild(const QString &key, const std::function<QWidget *()> &create) = 0;
    // What the action of this name opens once its rights check has passed. A
    // host without the action ignores it.
    virtual void setOpener(const QString &actionName, std::function<void()> opener) = 0;
    // A message in the status line.
    virtual void showStatus(const QString &message) = 0;
    // The parent of the dialogs opened on the host's behalf.
    virtual QWidget *dialogParent() = 0;

protected:
    ~WindowHost() = default;
};
