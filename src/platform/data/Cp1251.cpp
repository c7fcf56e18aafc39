/*
 * Converts between Windows-1251 bytes and Unicode one character at a time, with a fixed table for
 * the 64 bytes from 0x80 to 0xBF. decodeByte and encodeChar are mirror lookups shared by both
 * conversions and by the search for characters the code page lacks.
 */
#include "Cp1251.h"

#include <array>

namespace {

// 0x80..0xBF; 0xC0..0xFF are А..я in a row (U+0410..U+044F).
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char16_t decodeByte(unsigned char byte)
{
    // Bytes below 0x80 pass unchanged, and the top 64 map by arithmetic (0xC5 gives U+0415); only
    // the rest use the table.
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return char16_t(0x0410 + (byte - 0xC0));
    return kHigh[byte - 0x80];
}

int encodeChar(char16_t c)
{
    if (c < 0x80)
        return c;
    if (c >= 0x0410 && c <= 0x044F)
        return 0xC0 + (c - 0x0410);
    // The replacement character stands for the undefined byte, so it is refused rather than
    // encoded back to it.
    if (c == 0xFFFD)
        return -1;
    // A linear search of the 64 entries; the position found gives the byte.
    for (size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c)
            return int(0x80 + i);
    }
    return -1;
}

} // namespace

QString Cp1251ToUnicode(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text += QChar(decodeByte(static_cast<unsigned char>(byte)));
    return text;
}

QByteArray UnicodeToCp1251(QStringView text, bool *lossless)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    bool complete = true;
    for (const QChar c : text) {
        const int code = encodeChar(c.unicode());
        if (code < 0) {
            // Each unencodable UTF-16 unit becomes one '?', so a surrogate pair yields two.
            complete = false;
            bytes += '?';
        } else {
            bytes += char(code);
        }
    }
    if (lossless)
        *lossless = complete;
    return bytes;
}

QString CharactersOutsideCp1251(QStringView text)
{
    QString outside;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (encodeChar(c.unicode()) >= 0)
            continue;
        // A character beyond the basic plane comes as a surrogate pair: name it whole.
        const QString character = c.isHighSurrogate() && i + 1 < text.size() ? text.mid(i++, 2).toString() : QString(c);
        if (!outside.contains(character))
            outside += character;
    }
    return outside;
}
