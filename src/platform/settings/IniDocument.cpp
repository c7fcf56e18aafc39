/*
 * Parses UTF-8 INI text into an ordered list of sections and entries, answers lookups against it,
 * and writes it back out. Sections and keys are found by a linear, case-insensitive scan, so a
 * repeated name, whether met in a file or passed to setValue, updates the first spelling instead
 * of adding a second one. Keys and values go through unescape when parsed and escape when
 * serialized, so the two must stay in step. A section left without entries stays in memory, but it
 * is neither serialized nor listed by sections().
 */
#include "IniDocument.h"

#include <QStringList>

namespace {
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A section name must stay on one line and inside its brackets.
QString cleanSectionName(const QString &name)
{
    QString clean = name;
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return clean;
}
} // namespace

IniDocument IniDocument::parse(const QByteArray &utf8)
{
    IniDocument document;
    QString text = QString::fromUtf8(utf8);
    // Without dropping the byte order mark, the first header line would not start with "[" and all
    // of its keys would be lost.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    Section *current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // A CRLF file leaves a CR at each line end. Values are not trimmed, so without this every
        // value would end in a CR.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (trimmed.startsWith(QLatin1Char('['))) {
            // The last "]" closes the name, so "[a]b]" gives "a]b", and text after it is dropped:
            // "[Opt] x" gives "Opt". close is -1 when there is no "]".
            const qsizetype close = trimmed.lastIndexOf(QLatin1Char(']'));
            if (close < 1) {
                current = nullptr; // a broken header: its keys belong nowhere
                continue;
            }
            const QString name = trimmed.mid(1, close - 1);
            // A repeated header, in any case, reopens the existing section, so its keys merge into
            // the first one.
            current = document.findSection(name);
            if (!current) {
                document.m_sections.append(Section{name, {}});
                // The pointer is taken after append because appending can move the vector's
                // elements. It is replaced before the next append.
                current = &document.m_sections.last();
            }
            continue;
        }
        // Keys before any header, or after a broken one, are dropped.
        if (!current)
            continue;
        // The key ends at the first "=" that is not escaped.
        qsizetype equals = -1;
        // A backslash skips the character after it. So "a\=b=c" splits at index 4, giving the key
        // "a=b" and the value "c".
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line.at(i) == QLatin1Char('\\')) {
                ++i;
            } else if (line.at(i) == QLatin1Char('=')) {
                equals = i;
                break;
            }
        }
        if (equals < 0)
            continue;
        const QString key = unescape(line.left(equals).trimmed());
        // The key is trimmed but the value is not: "Name = x" stores " x" under "Name".
        if (key.isEmpty())
            continue;
        const QString value = unescape(line.mid(equals + 1));
        // A later duplicate key in the same section overwrites the value and keeps the first key's
        // spelling.
        bool replaced = false;
        for (Entry &entry : current->entries) {
            if (sameName(entry.key, key)) {
                entry.value = value;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            current->entries.append(Entry{key, value});
    }
    return document;
}

QByteArray IniDocument::serialize() const
{
    QString text;
    for (const Section &section : m_sections) {
        // Sections emptied by remove(), or read from an empty header, are not written, so the
        // output matches sections().
        if (section.entries.isEmpty())
            continue;
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QLatin1Char('[') + section.name + QLatin1String("]\n");
        for (const Entry &entry : section.entries)
            text += escape(entry.key, true) + QLatin1Char('=') + escape(entry.value, false) + QLatin1Char('\n');
    }
    return text.toUtf8();
}

bool IniDocument::contains(const QString &section, const QString &key) const
{
    // value() turns a stored null into "", so a key holding an empty string still counts as
    // present.
    return !value(section, key).isNull();
}

QString IniDocument::value(const QString &section, const QString &key) const
{
    if (const Section *found = findSection(section)) {
        for (const Entry &entry : found->entries) {
            if (sameName(entry.key, key))
                return entry.value.isNull() ? QLatin1String("") : entry.value;
        }
    }
    return QString();
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    // Only CR and LF are replaced. A "]" inside the name still parses back, because parse looks
    // for the last bracket.
    const QString name = cleanSectionName(section);
    Section *target = findSection(name);
    if (!target) {
        m_sections.append(Section{name, {}});
        target = &m_sections.last();
    }
    // Storing "" instead of null keeps a present but empty value apart from an absent one.
    const QString stored = value.isNull() ? QLatin1String("") : value;
    for (Entry &entry : target->entries) {
        if (sameName(entry.key, key)) {
            entry.value = stored;
            return;
        }
    }
    target->entries.append(Entry{key, stored});
}

// Only the first matching key is removed. The section stays even when it becomes empty.
bool IniDocument::remove(const QString &section, const QString &key)
{
    Section *found = findSection(section);
    if (!found)
        return false;
    for (qsizetype i = 0; i < found->entries.size(); ++i) {
        if (sameName(found->entries.at(i).key, key)) {
            found->entries.remove(i);
            return true;
        }
    }
    return false;
}

QStringList IniDocument::sections() const
{
    QStringList names;
    for (const Section &section : m_sections) {
        if (!section.entries.isEmpty())
            names << section.name;
    }
    return names;
}

QStringList IniDocument::keys(const QString &section) const
{
    QStringList names;
    if (const Section *found = findSection(section)) {
        for (const Entry &entry : found->entries)
            names << entry.key;
    }
    return names;
}

const IniDocument::Section *IniDocument::findSection(const QString &name) const
{
    for (const Section &section : m_sections) {
        if (sameName(section.name, name))
            return &section;
    }
    return nullptr;
}

IniDocument::Section *IniDocument::findSection(const QString &name)
{
    for (Section &section : m_sections) {
        if (sameName(section.name, name))
            return &section;
    }
    return nullptr;
}

QString IniDocument::escape(const QString &text, bool isKey)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            result += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            result += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            result += QLatin1String("\\r");
        else if (isKey && c == QLatin1Char('='))
            result += QLatin1String("\\=");
        else
            result += c;
    }
    return result;
}

QString IniDocument::unescape(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash that is the last character has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            result += c;
            continue;
        }
        const QChar next = text.at(++i);
        if (next == QLatin1Char('n'))
            result += QLatin1Char('\n');
        else if (next == QLatin1Char('r'))
            result += QLatin1Char('\r');
        else if (next == QLatin1Char('\\') || next == QLatin1Char('='))
            result += next;
        else
            result += QString(c) + next; // hand-written backslashes stay as typed
    }
    return result;
}
