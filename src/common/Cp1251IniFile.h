#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// A read-only ini file in Windows-1251 (the language files). Like the Windows
// ini reader it matches section and key names without regard to case and trims
// blanks around names and values; unlike QSettings it keeps every value as
// written: no escapes, quotes or list separators are interpreted. When a key or
// a section comes twice, the first occurrence wins. Lines starting with ';' are
// comments; lines before the first section or without '=' are ignored.
class Cp1251IniFile
{
public:
    using Entry = std::pair<QString, QString>; // key, value

    Cp1251IniFile() = default;
    explicit Cp1251IniFile(const QString &path) { load(path); }

    // Reads the whole file; false (and an empty file) when it cannot be read.
    bool load(const QString &path);
    void parse(const QString &text);

    bool isEmpty() const { return m_sections.isEmpty(); }
    QStringList sectionNames() const;
    bool hasSection(const QString &section) const;
    // The section's entries in file order.
    QList<Entry> sectionValues(const QString &section) const;
    bool contains(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key, const QString &defaultValue = QString()) const;

private:
    struct Section
    {
        QString name;
        QList<Entry> entries;
        QHash<QString, int> byKey; // folded key -> index in entries
    };
    const Section *findSection(const QString &name) const;

    QList<Section> m_sections;
    QHash<QString, int> m_byName; // folded name -> index in m_sections
};
