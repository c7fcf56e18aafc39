#pragma once

#include <QIcon>

// The programs' own icon: a warehouse box on a blue tile, drawn at the sizes
// window frames, the window panel and task bars ask for. Every window, the
// MDI child windows included, shows it instead of the toolkit's generic one.
QIcon ProgramIcon();

// A tool bar icon: a tile of the tool group's colour with the initials of
// the action's caption (its first two words of three letters or more after
// a leading "Справочник"/"Отчет"), so that it follows the interface language.
QIcon ToolIcon(const QColor &tile, const QString &caption);
// The initials ToolIcon draws.
QString ToolInitials(const QString &caption);
