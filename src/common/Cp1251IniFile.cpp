/*
 * Reads a Windows-1251 ini file into memory once and answers every lookup from that copy. load
 * decodes the bytes to Unicode and hands the text to parse, which rebuilds two levels of index.
 * m_byName maps each case-folded section name to its position in m_sections, and each Section's
 * byKey maps a folded key to its position in entries. Lookups are therefore hash hits, while both
 * lists keep file order for sectionNames and sectionValues.
 */
#include "Cp1251IniFile.h"

#include "platform/data/Cp1251.h"

#include <QFile>

namespace {

// Case folding makes "Main", "MAIN" and "main" land on the same hash key.
QString folded(const QString &name)
{
    return name.toCaseFolded();
}

} // namespace

bool Cp1251IniFile::load(const QString &path)
{
    // Cleared before the open, so a file that cannot be read leaves an empty object rather than
    // the previous contents.
    m_sections.clear();
    m_byName.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    parse(Cp1251ToUnicode(file.readAll()));
    return true;
}

void Cp1251IniFile::parse(const QString &text)
{
    m_sections.clear();
    m_byName.clear();
    Section *current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed(); // also drops the CR of CRLF
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            // For "[Main]" close is 5 and mid(1, 4) gives "Main"; without a ']' the rest of the
            // line is taken, and text after ']' is dropped.
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            const auto known = m_byName.constFind(folded(name));
            if (known != m_byName.constEnd()) {
                // A repeated header reopens the first section, so its new keys merge in while keys
                // already present keep their first value.
                current = &m_sections[*known];
            } else {
                m_byName.insert(folded(name), int(m_sections.size()));
                m_sections.append(Section{name, {}, {}});
                // current points into m_sections and is used only until the next append, and every
                // append resets it here.
                current = &m_sections.last();
            }
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // equals <= 0 skips lines with no '=' and lines starting with '=' (an empty key); lines
        // before any header have no current section.
        if (!current || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (key.isEmpty() || current->byKey.contains(folded(key)))
            continue;
        current->byKey.insert(folded(key), int(current->entries.size()));
        // The value is everything after the first '=', so "a=b=c" gives key "a" and value "b=c".
        current->entries.append({key, line.mid(equals + 1).trimmed()});
    }
}

const Cp1251IniFile::Section *Cp1251IniFile::findSection(const QString &name) const
{
    const auto it = m_byName.constFind(folded(name));
    // The pointer stays valid until the next load or parse rebuilds m_sections.
    return it == m_byName.constEnd() ? nullptr : &m_sections[*it];
}

QStringList Cp1251IniFile::sectionNames() const
{
    QStringList names;
    for (const Section &section : m_sections)
        names << section.name;
    return names;
}

bool Cp1251IniFile::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

QList<Cp1251IniFile::Entry> Cp1251IniFile::sectionValues(const QString &section) const
{
    const Section *found = findSection(section);
    return found ? found->entries : QList<Entry>();
}

bool Cp1251IniFile::contains(const QString &section, const QString &key) const
{
    const Section *found = findSection(section);
    return found && found->byKey.contains(folded(key));
}

QString Cp1251IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Section *found = findSection(section);
    if (!found)
        return defaultValue;
    const auto it = found->byKey.constFind(folded(key));
    return it == found->byKey.constEnd() ? defaultValue : found->entries.at(*it).second;
}
