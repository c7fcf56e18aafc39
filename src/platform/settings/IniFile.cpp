/*
 * Reads an ini file once, at construction, and keeps two settings from its CONFIG section.
 * pathBesideProgram gives the default location, next to the executable.
 */
#include "IniFile.h"

#include "IniDocument.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

QString IniFile::pathBesideProgram()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // completeBaseName drops only the last suffix: "app.bin.exe" gives "app.bin.ini". A name
    // without a suffix is kept whole: "app" gives "app.ini".
    const QString name = program.suffix().isEmpty() ? program.fileName() : program.completeBaseName();
    return program.absolutePath() + QLatin1Char('/') + name + QStringLiteral(".ini");
}

IniFile::IniFile(const QString &filePath)
    : m_filePath(filePath)
{
    QFile file(filePath);
    // An unreadable file leaves exists() false and every default in place.
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_exists = true;
    const IniDocument document = IniDocument::parse(file.readAll());
    const QString section = QStringLiteral("CONFIG");

    // Windows ini booleans are numbers (0 false, anything else true); words are
    // accepted too, since people edit this file by hand.
    const QString debug = document.value(section, QStringLiteral("DebugFlag")).trimmed().toLower();
    bool isNumber = false;
    // A missing key reads as "", which fails toInt and matches no word, so the default false
    // stays. "2" gives true; "no" leaves false.
    const int number = debug.toInt(&isNumber);
    if (isNumber)
        m_debugFlag = number != 0;
    else if (debug == QLatin1String("true") || debug == QLatin1String("yes"))
        m_debugFlag = true;

    m_registryKeyShift = document.value(section, QStringLiteral("RegistryKeyShift")).trimmed();
}
