#pragma once

#include "ColumnSet.h"

#include <QString>

class Registry;
class QWidget;

// Where a workstation keeps its window and grid layout: the Forms key of the
// program (F = base + program key + "\Forms\"). A window's key is F + its
// FormKey; under it sit the window's size (and, for the main window, its
// position and Maximized), one key per resizable panel, and per grid the keys
// [sub-name\]grid\Visible and [sub-name\]grid\Width with one value per column
// named by its field.
//
// Restoring takes only values that exist; anything else keeps what the window
// has. Saving writes to the settings file at once and says whether it could.
class LayoutStore
{
public:
    enum class PanelSize { Width, Height };

    LayoutStore(Registry &registry, const QString &formsPath);

    // "frmMain" -> "MainForm"; a name not starting with "frm" gives "".
    static QString FormKey(const QString &objectName);

    QString formsPath() const { return m_formsPath; }
    // F + the window's key, without a trailing backslash.
    QString windowPath(const QWidget *window) const;

    void LoadColumnSet(const QWidget *window, const QWidget *grid, TMyColumns &columns,
                       const QString &subName = QString()) const;
    bool SaveColumnSet(const QWidget *window, const QWidget *grid, const TMyColumns &columns,
                       const QString &subName = QString());

    // The normal-state rectangle (also while maximised) and Maximized. Restores
    // only when the window's key holds any of them; true then. A rectangle
    // that lies on no screen any more keeps the window's position.
    bool RestoreMainWindow(QWidget *window) const;
    bool SaveMainWindow(const QWidget *window);

    // Width and Height of a child window or dialog. A window inside a
    // QMdiSubWindow sizes its sub-window.
    bool RestoreWindowSize(QWidget *window) const;
    bool SaveWindowSize(const QWidget *window);

    // One dimension of a panel the user resizes; a panel in a QSplitter takes
    // the size from its neighbour.
    bool RestorePanelSize(const QWidget *window, QWidget *panel, PanelSize which) const;
    bool SavePanelSize(const QWidget *window, const QWidget *panel, PanelSize which);

private:
    QString gridPath(const QWidget *window, const QWidget *grid, const QString &subName) const;

    Registry &m_registry;
    QString m_formsPath; // without a trailing backslash
};
