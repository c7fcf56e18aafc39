/*
 * Turns a password into a prefixed base64 text of its UTF-8 bytes after a position-dependent XOR,
 * and turns that text back.
 */
#include "PasswordScrambler.h"

#include <QByteArray>

namespace {
const QLatin1String prefix("~k1~");

QByteArray mix(QByteArray data)
{
    static const unsigned char key[] = {0x5A, 0xC3, 0x17, 0x9E, 0x2B, 0xF0, 0x64, 0x81,
                                        0x3D, 0xB6, 0x0E, 0xD9, 0x72, 0x48, 0xE5, 0x1C};
    // Each byte is XORed with the key byte for its position and with the low bits of i*7. Doing
    // the same XOR twice restores the input, so mix serves both directions.
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(data.at(i) ^ key[i % sizeof(key)] ^ char(i * 7));
    return data;
}
} // namespace

namespace PasswordScrambler {

QString scramble(const QString &password)
{
    return prefix + QString::fromLatin1(mix(password.toUtf8()).toBase64());
}

QString unscramble(const QString &stored)
{
    if (!stored.startsWith(prefix))
        return stored;
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(prefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return stored;
    return QString::fromUtf8(mix(*decoded));
}

} // namespace PasswordScrambler
