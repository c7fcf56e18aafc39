#pragma once

#include <QString>

class Session;

// The start-up steps both programs take before any window or data module is
// made: the ini file beside the program into the session's TGL, the registry
// paths, then OptionsNV and the workstation options. programKey is
// "kalmanager" or "kalseller"; it chooses the program kind and the key of the
// window layouts.
void InitWorkstation(Session &session, const QString &programKey);
// The same with the ini file at iniPath.
void InitWorkstation(Session &session, const QString &programKey, const QString &iniPath);
