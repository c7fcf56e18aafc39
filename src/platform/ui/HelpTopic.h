#pragma once

#include <QString>

class QWidget;

// Opens a help topic ("_db_connect.htm") in the program's help window. The
// topics are HTML files in the help folder beside the program.
void ShowHelpTopic(const QString &topic, QWidget *parent = nullptr);

// The help window announces itself once made (BuiltWindows, Kind::Help).

// Where the topics are looked for (tests point it elsewhere).
QString helpFolder();
void setHelpFolder(const QString &folder);
