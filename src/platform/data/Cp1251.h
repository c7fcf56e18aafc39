#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1251, the code page of the files the Windows program reads and writes
// (language files, exchange files) and the character set the database keeps
// its text in. Our own table, so the result never depends on which codecs the
// Qt build carries.

// The one undefined byte (0x98) becomes U+FFFD.
QString Cp1251ToUnicode(QByteArrayView bytes);
// A character the code page lacks becomes '?'; *lossless tells whether that happened.
QByteArray UnicodeToCp1251(QStringView text, bool *lossless = nullptr);

// The distinct characters of text the code page lacks, in order of appearance
// (empty when it can all be stored).
QString CharactersOutsideCp1251(QStringView text);
