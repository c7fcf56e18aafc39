/*
 * Keeps an IniDocument read at construction, applies each write to it at once and also records the
 * write in a pending list. flush() takes a lock file, rereads the file from disk, replays the
 * pending list over it and saves atomically. Keys that other processes changed since loading
 * therefore survive, unless this object wrote the same key. Typed values all travel as strings:
 * integers in decimal, booleans as 1/0, dates in ISO form, binary as Base64. Paths are normalized
 * on every read and write.
 */
#include "Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

namespace {
constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions othersMask = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                | QFileDevice::WriteOther | QFileDevice::ExeOther;
} // namespace

Registry::Registry()
    : Registry(defaultFilePath())
{
}

Registry::Registry(const QString &filePath)
    : m_filePath(filePath)
{
    load();
}

Registry::~Registry()
{
    // Destruction tries one flush. Callers that must know whether saving worked call flush()
    // themselves first.
    if (hasPendingChanges())
        flush();
}

QString Registry::configDir()
{
    // An empty variable counts as unset.
    const QString own = qEnvironmentVariable("KALMIRA_CONFIG_DIR");
    if (!own.isEmpty())
        return own;
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty())
        return xdg + QStringLiteral("/Velorin");
    return QDir::homePath() + QStringLiteral("/.config/Velorin");
}

QString Registry::defaultFilePath()
{
    return configDir() + QStringLiteral("/kalmira.ini");
}

QString Registry::normalizedPath(const QString &path)
{
    QString result = path;
    // Only backslashes at the ends are stripped: "\A\B\" becomes "A\B". Inner backslashes and
    // forward slashes stay, so "A/B" is a different section.
    while (result.startsWith(QLatin1Char('\\')))
        result.remove(0, 1);
    while (result.endsWith(QLatin1Char('\\')))
        result.chop(1);
    return result;
}

bool Registry::valueExists(const QString &path, const QString &name) const
{
    return m_document.contains(normalizedPath(path), name);
}

QString Registry::readString(const QString &path, const QString &name, const QString &defaultValue) const
{
    const QString value = m_document.value(normalizedPath(path), name);
    return value.isNull() ? defaultValue : value;
}

int Registry::readInteger(const QString &path, const QString &name, int defaultValue) const
{
    bool ok = false;
    // A missing key gives "", which fails toInt and yields the default. " 42 " gives 42.
    const int value = readString(path, name).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

bool Registry::readBool(const QString &path, const QString &name, bool defaultValue) const
{
    const QString text = readString(path, name).trimmed().toLower();
    if (text == QLatin1String("1") || text == QLatin1String("true") || text == QLatin1String("yes"))
        return true;
    if (text == QLatin1String("0") || text == QLatin1String("false") || text == QLatin1String("no"))
        return false;
    return defaultValue;
}

QDate Registry::readDate(const QString &path, const QString &name, const QDate &defaultValue) const
{
    const QDate value = QDate::fromString(readString(path, name).trimmed(), Qt::ISODate);
    return value.isValid() ? value : defaultValue;
}

QByteArray Registry::readBinary(const QString &path, const QString &name, const QByteArray &defaultValue) const
{
    const QString text = readString(path, name);
    // An absent value gives the default. Text that is not valid Base64 gives it too, because
    // decoding aborts on the first error instead of skipping bad characters.
    if (text.isNull())
        return defaultValue;
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : defaultValue;
}

void Registry::writeString(const QString &path, const QString &name, const QString &value)
{
    // A null string becomes "" so that writeString never deletes. Only deleteValue passes null.
    change(path, name, value.isNull() ? QLatin1String("") : value);
}

void Registry::writeInteger(const QString &path, const QString &name, int value)
{
    change(path, name, QString::number(value));
}

void Registry::writeBool(const QString &path, const QString &name, bool value)
{
    change(path, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void Registry::writeDate(const QString &path, const QString &name, const QDate &value)
{
    change(path, name, value.toString(Qt::ISODate));
}

void Registry::writeBinary(const QString &path, const QString &name, const QByteArray &value)
{
    change(path, name, QString::fromLatin1(value.toBase64()));
}

void Registry::deleteValue(const QString &path, const QString &name)
{
    change(path, name, QString());
}

void Registry::change(const QString &path, const QString &name, const QString &value)
{
    const QString key = normalizedPath(path);
    if (value.isNull())
        m_document.remove(key, name);
    else
        m_document.setValue(key, name, value);
    // Every call is recorded, even repeated writes to one key. flush() replays them in order, so
    // the last write wins.
    m_pending.append(Change{key, name, value});
}

bool Registry::flush()
{
    // With nothing pending, the file is not touched at all.
    if (m_pending.isEmpty())
        return true;
    const QFileInfo info(m_filePath);
    QDir folder = info.absoluteDir();
    if (!folder.exists()) {
        if (!folder.mkpath(QStringLiteral(".")))
            return false;
        // A newly made folder gets owner-only rwx (0700). The rights of an existing folder are
        // left as they are.
        QFile::setPermissions(folder.absolutePath(), ownerOnly | QFileDevice::ExeOwner);
    }

    // Another program of the workstation may be saving at the same moment.
    QLockFile lock(m_filePath + QStringLiteral(".lock"));
    // A lock older than 10 s counts as left behind by a crashed process. tryLock waits up to 5 s;
    // after that flush fails and the changes stay pending.
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(5000))
        return false;

    // Rereading just before writing is what lets another program's saved keys survive the merge.
    IniDocument current = readFile(m_filePath);
    for (const Change &pending : std::as_const(m_pending)) {
        if (pending.value.isNull())
            current.remove(pending.path, pending.name);
        else
            current.setValue(pending.path, pending.name, pending.value);
    }

    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves the old file intact.
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(ownerOnly);
    file.write(current.serialize());
    if (!file.commit())
        return false;
    // commit replaces the file, so the rights are checked again on the final path.
    restrictToOwner(m_filePath);
    // Memory adopts the merged content, so later reads also see keys that other programs saved.
    m_document = current;
    m_pending.clear();
    return true;
}

void Registry::load()
{
    m_document = readFile(m_filePath);
    if (QFileInfo::exists(m_filePath))
        restrictToOwner(m_filePath);
}

IniDocument Registry::readFile(const QString &filePath)
{
    QFile file(filePath);
    // An unreadable or missing file reads as an empty document, so every read returns its default.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return IniDocument::parse(file.readAll());
}

void Registry::restrictToOwner(const QString &filePath)
{
    const QFileInfo info(filePath);
    // Only group and other bits are cleared. The owner's rights are kept.
    if (info.isFile() && (QFile::permissions(filePath) & othersMask))
        QFile::setPermissions(filePath, QFile::permissions(filePath) & ~othersMask);
}
