#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// The text of an INI file held in memory: sections of name=value lines.
// Section and key names compare case-insensitively, as Windows ini files and
// registry keys do; the first spelling met is kept. Section names are taken
// verbatim between the brackets, so registry paths with backslashes and
// Cyrillic letters stay readable. Keys and values escape backslash, CR, LF
// (and "=" in keys), so any text round-trips. Lines that are neither a section,
// a key nor a comment are skipped: a damaged file yields what can be read.
class IniDocument
{
public:
    static IniDocument parse(const QByteArray &utf8);
    QByteArray serialize() const;

    bool contains(const QString &section, const QString &key) const;
    // Null QString when absent.
    QString value(const QString &section, const QString &key) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    bool remove(const QString &section, const QString &key);

    QStringList sections() const;
    QStringList keys(const QString &section) const;
    bool isEmpty() const { return m_sections.isEmpty(); }

private:
    struct Entry
    {
        QString key;
        QString value;
    };
    struct Section
    {
        QString name;
        QVector<Entry> entries;
    };

    const Section *findSection(const QString &name) const;
    Section *findSection(const QString &name);
    static QString escape(const QString &text, bool isKey);
    static QString unescape(const QString &text);

    QVector<Section> m_sections;
};
