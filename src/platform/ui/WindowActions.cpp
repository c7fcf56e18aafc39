/*
 * Creates a window's named actions, each one a child of the window, registered on it, and run
 * through the window's guard.
 */
#include "WindowActions.h"

#include <QAction>
#include <QWidget>

WindowActions::WindowActions(QWidget *window, Guard guard)
    : m_window(window)
    , m_guard(std::move(guard))
{
}

QAction *WindowActions::add(const char *name, const QString &caption, const QKeySequence &shortcut,
                            const std::function<void()> &run)
{
    auto *action = new QAction(caption, m_window);
    action->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // The key is limited to this window and the controls inside it.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    // The guard and the command are copied into the lambda, so a triggered action does not depend
    // on this WindowActions object still existing.
    QObject::connect(action, &QAction::triggered, m_window, [guard = m_guard, run]() { guard(run); });
    // Adding the action to the window is what makes its shortcut work even when no menu shows the
    // action.
    m_window->addAction(action);
    // A repeated name replaces the hash entry. The earlier action stays a child of the window.
    m_actions.insert(QLatin1String(name), action);
    return action;
}
