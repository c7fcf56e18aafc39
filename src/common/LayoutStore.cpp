/*
 * Saves and restores window geometry, panel sizes and grid column settings in a Registry under one
 * forms path. Every key path is built by joinKeys from the forms path, the window's FormKey and,
 * for panels and grids, their objectName and sub-name. Restore methods read only the values
 * present, use the widget's current figures as defaults, and change nothing when none exist. Save
 * methods write every value and then flush once, returning what the flush returns.
 */
#include "LayoutStore.h"

#include "platform/settings/Registry.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSplitter>
#include <QWidget>
#include <algorithm>

namespace {

// Value names under a window's key; a panel reuses Width or Height under its own subkey.
const QString Left = QStringLiteral("Left");
const QString Top = QStringLiteral("Top");
const QString Width = QStringLiteral("Width");
const QString Height = QStringLiteral("Height");
const QString Maximized = QStringLiteral("Maximized");

// Joins key names with backslashes, leaving out empty ones, so that a window
// without a key name does not leave an empty key in the path.
QString joinKeys(const QStringList &parts)
{
    // Example: {"A\Forms", "", "gridDocs"} gives "A\Forms\gridDocs". A window whose name does not
    // start with "frm" has an empty FormKey, so its values sit directly under the forms path.
    QStringList kept;
    for (const QString &part : parts)
        if (!part.isEmpty())
            kept << part;
    return kept.join(QLatin1Char('\\'));
}

// The widget whose size is the window's: an MDI child's frame.
QWidget *sizedWidget(QWidget *window)
{
    // A window shown in an MDI area has the QMdiSubWindow as its parent. The frame's size includes
    // its border and title, so the frame is what gets stored and resized.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        return frame;
    return window;
}

const QWidget *sizedWidget(const QWidget *window)
{
    // Casts away const only to share the lookup; the non-const version changes nothing.
    return sizedWidget(const_cast<QWidget *>(window));
}

QRect normalRect(const QWidget *window)
{
    // normalGeometry is empty for a widget that is not a top-level window, so the current geometry
    // is used then.
    const QRect normal = window->normalGeometry();
    return normal.isValid() ? normal : window->geometry();
}

bool onSomeScreen(const QRect &rect)
{
    // True when the rectangle overlaps, by even one pixel, the available area (without task bars)
    // of any attached screen.
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens)
        if (screen->availableGeometry().intersects(rect))
            return true;
    return false;
}

} // namespace

// The forms path is normalised once here, and every key path is built from it.
LayoutStore::LayoutStore(Registry &registry, const QString &formsPath)
    : m_registry(registry)
    , m_formsPath(Registry::normalizedPath(formsPath))
{
}

QString LayoutStore::FormKey(const QString &objectName)
{
    // "frmMain" gives "Main" plus "Form", which is "MainForm".
    if (!objectName.startsWith(QLatin1String("frm")))
        return QString();
    return objectName.mid(3) + QStringLiteral("Form");
}

QString LayoutStore::windowPath(const QWidget *window) const
{
    return joinKeys({m_formsPath, FormKey(window->objectName())});
}

QString LayoutStore::gridPath(const QWidget *window, const QWidget *grid, const QString &subName) const
{
    return joinKeys({windowPath(window), subName, grid->objectName()});
}

void LayoutStore::LoadColumnSet(const QWidget *window, const QWidget *grid, TMyColumns &columns,
                                const QString &subName) const
{
    // Each key holds one value per column, named by its FieldName. For example, window frmMain,
    // grid gridDocs and no sub-name give F\MainForm\gridDocs\Visible.
    const QString base = gridPath(window, grid, subName);
    const QString visiblePath = base + QStringLiteral("\\Visible");
    const QString widthPath = base + QStringLiteral("\\Width");
    // A column the stored layout does not know (added by a newer version)
    // keeps its default.
    for (TMyColumn &column : columns) {
        // The column's current values are the defaults, so a value that is absent leaves the
        // column unchanged.
        column.Visible = m_registry.readBool(visiblePath, column.FieldName, column.Visible);
        column.Width = m_registry.readInteger(widthPath, column.FieldName, column.Width);
    }
}

bool LayoutStore::SaveColumnSet(const QWidget *window, const QWidget *grid, const TMyColumns &columns,
                                const QString &subName)
{
    const QString base = gridPath(window, grid, subName);
    const QString visiblePath = base + QStringLiteral("\\Visible");
    const QString widthPath = base + QStringLiteral("\\Width");
    for (const TMyColumn &column : columns) {
        // Every column is written before the single flush; only the flush's result is reported.
        m_registry.writeBool(visiblePath, column.FieldName, column.Visible);
        m_registry.writeInteger(widthPath, column.FieldName, column.Width);
    }
    return m_registry.flush();
}

bool LayoutStore::RestoreMainWindow(QWidget *window) const
{
    const QString path = windowPath(window);
    // Any one of the five values counts; short-circuiting stops the queries once one is found.
    bool stored = false;
    for (const QString &name : {Left, Top, Width, Height, Maximized})
        stored = stored || m_registry.valueExists(path, name);
    if (!stored)
        return false;

    const QRect current = normalRect(window);
    // Each missing coordinate falls back to the current normal rectangle, so a partial record
    // changes only what it holds.
    QRect rect(m_registry.readInteger(path, Left, current.x()), m_registry.readInteger(path, Top, current.y()),
               m_registry.readInteger(path, Width, current.width()),
               m_registry.readInteger(path, Height, current.height()));
    // A non-positive width or height restores the whole current size but keeps the stored
    // position.
    if (rect.width() <= 0 || rect.height() <= 0)
        rect.setSize(current.size());
    // A monitor that is gone must not take the window with it.
    if (!onSomeScreen(rect))
        rect.moveTopLeft(current.topLeft());
    // The current maximised state is the default, so a missing value leaves it as it is.
    const bool maximized = m_registry.readBool(path, Maximized, window->isMaximized());

    // The rectangle is the normal state's: set it while not maximised.
    window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
    window->setGeometry(rect);
    // Maximising after setGeometry lets Qt keep the rectangle as the normal geometry, which
    // SaveMainWindow later stores.
    if (maximized)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    return true;
}

bool LayoutStore::SaveMainWindow(const QWidget *window)
{
    const QString path = windowPath(window);
    // The normal rectangle is saved even while the window is maximised, so a later restore
    // un-maximises to it.
    const QRect rect = normalRect(window);
    m_registry.writeInteger(path, Left, rect.x());
    m_registry.writeInteger(path, Top, rect.y());
    m_registry.writeInteger(path, Width, rect.width());
    m_registry.writeInteger(path, Height, rect.height());
    m_registry.writeBool(path, Maximized, window->isMaximized());
    return m_registry.flush();
}

bool LayoutStore::RestoreWindowSize(QWidget *window) const
{
    const QString path = windowPath(window);
    // At least one of the two values must exist. A missing or non-positive one keeps the current
    // dimension.
    if (!m_registry.valueExists(path, Width) && !m_registry.valueExists(path, Height))
        return false;
    QWidget *sized = sizedWidget(window);
    const int width = m_registry.readInteger(path, Width, sized->width());
    const int height = m_registry.readInteger(path, Height, sized->height());
    sized->resize(width > 0 ? width : sized->width(), height > 0 ? height : sized->height());
    return true;
}

bool LayoutStore::SaveWindowSize(const QWidget *window)
{
    const QString path = windowPath(window);
    const QWidget *sized = sizedWidget(window);
    m_registry.writeInteger(path, Width, sized->width());
    m_registry.writeInteger(path, Height, sized->height());
    return m_registry.flush();
}

bool LayoutStore::RestorePanelSize(const QWidget *window, QWidget *panel, PanelSize which) const
{
    // Example: F\MainForm\panelLeft holding a Width or a Height value.
    const QString path = joinKeys({windowPath(window), panel->objectName()});
    const QString name = which == PanelSize::Width ? Width : Height;
    if (!m_registry.valueExists(path, name))
        return false;
    const int current = which == PanelSize::Width ? panel->width() : panel->height();
    const int size = m_registry.readInteger(path, name, current);
    // A non-positive stored size counts as not stored, and the panel is left untouched.
    if (size <= 0)
        return false;

    auto *splitter = qobject_cast<QSplitter *>(panel->parentWidget());
    // A horizontal splitter lays out widths and a vertical one heights. A dimension across the
    // splitter, or a panel outside a splitter, is resized directly.
    const bool alongSplitter = splitter
        && (splitter->orientation() == Qt::Horizontal) == (which == PanelSize::Width);
    if (alongSplitter && splitter->count() > 1) {
        QList<int> sizes = splitter->sizes();
        const int index = splitter->indexOf(panel);
        // The next widget gives up the space, or the previous one for the last panel. Example:
        // sizes [200, 600], panel 0, stored 300 gives a neighbour of 600+200-300 = 500, so [300,
        // 500] keeps the total. The neighbour is clamped at 0.
        const int neighbour = index + 1 < sizes.size() ? index + 1 : index - 1;
        sizes[neighbour] = std::max(0, sizes[neighbour] + sizes[index] - size);
        sizes[index] = size;
        splitter->setSizes(sizes);
    } else if (which == PanelSize::Width) {
        panel->resize(size, panel->height());
    } else {
        panel->resize(panel->width(), size);
    }
    return true;
}

bool LayoutStore::SavePanelSize(const QWidget *window, const QWidget *panel, PanelSize which)
{
    // Only the chosen dimension is written; the other stored value is kept.
    const QString path = joinKeys({windowPath(window), panel->objectName()});
    if (which == PanelSize::Width)
        m_registry.writeInteger(path, Width, panel->width());
    else
        m_registry.writeInteger(path, Height, panel->height());
    return m_registry.flush();
}
