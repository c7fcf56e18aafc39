#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QSqlDatabase;

// The goods picture (TOVAR.IMAGE with its type IMGTYPE): what a file may
// become and how the stored bytes are shown. The type is read from the
// bytes, never from the file name.
namespace GoodsPicture {

// Larger files are refused (the card shows a picture of about 150x150 pixels).
constexpr qint64 MaxBytes = 4 * 1024 * 1024;

struct Loaded
{
    QByteArray data;
    QString type;  // "JPG" or "BMP"
    QString error; // why the file was refused; empty when loaded
};

// "JPG" or "BMP" from the bytes' signature; empty for anything else.
QString typeOf(const QByteArray &data);
// Reads a picture file; refuses a file that cannot be read, is too large, is
// not a JPEG or BMP picture, or does not decode.
Loaded load(const QString &path);
// The stored picture; a null image for no picture or damaged bytes.
QImage decode(const QByteArray &data);
// The stored bytes of a goods' picture, read on their own: the goods lookup
// leaves pictures out. Empty for no picture or no such goods.
QByteArray stored(const QSqlDatabase &db, int goodsId);

} // namespace GoodsPicture
