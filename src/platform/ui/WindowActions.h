#pragma once

#include <QHash>
#include <QKeySequence>
#include <QString>
#include <functional>

class QAction;
class QWidget;

// A window's commands as named actions: the name is the action's objectName
// (translation and tests find it by it), the shortcut acts while the window
// or a control in it has the focus, and every command runs through the
// window's guard, which shows what the command throws.
class WindowActions
{
public:
    using Guard = std::function<void(const std::function<void()> &command)>;

    WindowActions(QWidget *window, Guard guard);

    QAction *add(const char *name, const QString &caption, const QKeySequence &shortcut, const std::function<void()> &run);
    // An action made elsewhere (a menu item), found by its name like the others.
    void insert(const QString &name, QAction *action) { m_actions.insert(name, action); }
    // nullptr for an unknown name.
    QAction *value(const QString &name) const { return m_actions.value(name); }

    auto begin() const { return m_actions.cbegin(); }
    auto end() const { return m_actions.cend(); }

private:
    QWidget *m_window;
    Guard m_guard;
    QHash<QString, QAction *> m_actions;
};
