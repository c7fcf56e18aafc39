#pragma once

#include "IniDocument.h"

#include <QByteArray>
#include <QDate>
#include <QString>

// The workstation's settings tree (what the Windows programs keep under
// HKEY_LOCAL_MACHINE): one INI file whose sections are the registry paths
// ("Software\Velorin\KALMIRA Складской учет\Options\Database") and whose keys
// are the values under them.
//
// The file is read when the object is made; a missing, unreadable or damaged
// file reads as empty, so every value takes its default. Reads never write.
// Writes collect in the object and reach the file on flush() (or when the
// object goes), merged into the file as it is then, so two programs that save
// different keys do not undo each other. The file holds passwords (scrambled):
// it is created owner-only (0600) and wider rights found on it are narrowed.
class Registry
{
public:
    // The file in configDir().
    Registry();
    explicit Registry(const QString &filePath);
    ~Registry();
    Registry(const Registry &) = delete;
    Registry &operator=(const Registry &) = delete;

    // $KALMIRA_CONFIG_DIR, else $XDG_CONFIG_HOME/Velorin, else ~/.config/Velorin.
    static QString configDir();
    static QString defaultFilePath();

    QString filePath() const { return m_filePath; }

    // Paths may end (or start) with a backslash: "A\B\" and "A\B" are one key.
    bool valueExists(const QString &path, const QString &name) const;
    QString readString(const QString &path, const QString &name, const QString &defaultValue = QString()) const;
    int readInteger(const QString &path, const QString &name, int defaultValue) const;
    bool readBool(const QString &path, const QString &name, bool defaultValue) const;
    QDate readDate(const QString &path, const QString &name, const QDate &defaultValue) const;
    QByteArray readBinary(const QString &path, const QString &name, const QByteArray &defaultValue = {}) const;

    void writeString(const QString &path, const QString &name, const QString &value);
    void writeInteger(const QString &path, const QString &name, int value);
    void writeBool(const QString &path, const QString &name, bool value);
    void writeDate(const QString &path, const QString &name, const QDate &value);
    void writeBinary(const QString &path, const QString &name, const QByteArray &value);
    void deleteValue(const QString &path, const QString &name);

    // Writes the pending changes; false (changes kept pending) when the file
    // cannot be written.
    bool flush();
    bool hasPendingChanges() const { return !m_pending.isEmpty(); }

    static QString normalizedPath(const QString &path);

private:
    struct Change
    {
        QString path;
        QString name;
        QString value; // null: delete
    };

    void load();
    void change(const QString &path, const QString &name, const QString &value);
    static IniDocument readFile(const QString &filePath);
    static void restrictToOwner(const QString &filePath);

    QString m_filePath;
    IniDocument m_document;
    QVector<Change> m_pending;
};
