#pragma once

#include <QString>

// The program's own ini file beside it ("kalmanager.ini"), read once at start
// and never written. Section "CONFIG": DebugFlag and RegistryKeyShift. A
// missing file, section or key leaves the defaults.
class IniFile
{
public:
    // The folder of the running program + its file name + ".ini".
    static QString pathBesideProgram();

    // Reads the file at once.
    explicit IniFile(const QString &filePath = pathBesideProgram());

    QString filePath() const { return m_filePath; }
    bool exists() const { return m_exists; }

    bool debugFlag() const { return m_debugFlag; }
    QString registryKeyShift() const { return m_registryKeyShift; }

private:
    QString m_filePath;
    bool m_exists = false;
    bool m_debugFlag = false;
    QString m_registryKeyShift;
};
