#pragma once

#include <QString>

// Runs one of the programs ("kalmanager" or "kalseller") from its main():
// workstation settings, interface language, the data module and the first
// window; returns the exit code.
int RunProgram(int argc, char *argv[], const QString &programKey);
