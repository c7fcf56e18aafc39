/*
 * Makes, checks and recomputes salted PBKDF2-HMAC-SHA256 password hashes in the text form
 * "pbkdf2-sha256$iterations$salt hex$key hex". make draws a 16-byte salt and writes all four
 * parts. verify checks a stored hash's parts and compares a fresh key with the stored one. derive
 * takes the same text without its key and returns it with the computed key appended. All three go
 * through the one-block pbkdf2 helper.
 */
#include "PasswordHash.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace PasswordHash {

namespace {

constexpr int kKeyLength = 32;
constexpr int kSaltLength = 16;
constexpr int kMaxIterations = 1000000; // a stored value never makes a login hang

QByteArray pbkdf2(const QByteArray &password, const QByteArray &salt, int iterations)
{
    // One SHA-256 block is exactly the key length, so one block is enough.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    // The block index 1 as four big-endian bytes, so U1 = HMAC(password, salt || 1), as PBKDF2
    // defines the first block.
    mac.addData(QByteArray::fromHex("00000001"));
    QByteArray u = mac.result();
    QByteArray key = u;
    for (int i = 1; i < iterations; ++i) {
        // reset clears the data but keeps the password as the key; each round hashes the previous
        // U and XORs it into the key.
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int j = 0; j < key.size(); ++j)
            key[j] = char(key[j] ^ u[j]);
    }
    return key.left(kKeyLength);
}

bool equalInConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Every byte pair is XORed and ORed in with no early exit, so the time depends only on the
    // length and not on where a mismatch is.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

QString make(const QString &password, int iterations)
{
    QByteArray salt(kSaltLength, Qt::Uninitialized);
    // Four 32-bit words fill the 16 bytes of salt, which become 32 hex digits in the text.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), kSaltLength / 4);
    const QByteArray key = pbkdf2(password.toUtf8(), salt, iterations);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(key.toHex()));
}

bool verify(const QString &password, const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != QLatin1String("pbkdf2-sha256"))
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    if (!ok || iterations < 1 || iterations > kMaxIterations)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts.at(2).toLatin1());
    const QByteArray key = QByteArray::fromHex(parts.at(3).toLatin1());
    // The key must decode to exactly 32 bytes, that is 64 hex digits; any other length is refused
    // before hashing.
    if (salt.isEmpty() || key.size() != kKeyLength)
        return false;
    return equalInConstantTime(pbkdf2(password.toUtf8(), salt, iterations), key);
}

QString derive(const QString &password, const QString &settings)
{
    const QStringList parts = settings.split(QLatin1Char('$'));
    if (parts.size() != 3 || parts.at(0) != QLatin1String("pbkdf2-sha256"))
        return QString();
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    const QByteArray salt = QByteArray::fromHex(parts.at(2).toLatin1());
    // The salt text must encode back to itself, case aside, so text that fromHex would read
    // loosely is refused.
    if (!ok || iterations < 1 || iterations > kMaxIterations || salt.isEmpty()
        || QString::fromLatin1(salt.toHex()) != parts.at(2).toLower())
        return QString();
    // The settings go back as they came: the database compares the whole text.
    const QByteArray key = pbkdf2(password.toUtf8(), salt, iterations);
    return settings + QLatin1Char('$') + QString::fromLatin1(key.toHex());
}

} // namespace PasswordHash
