/*
 * Checks picture files and turns stored picture bytes into an image. load refuses a file by its
 * size before reading it, takes the type from the leading bytes and then test-decodes the data
 * through decode, which picks its reader from the same signature. stored fetches the bytes of a
 * single goods item straight from TOVAR.
 */
#include "GoodsPicture.h"

#include "platform/data/Query.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSqlQuery>

namespace GoodsPicture {

QString typeOf(const QByteArray &data)
{
    // A JPEG begins with the bytes FF D8 FF and a BMP with "BM"; a BMP must also be longer than 26
    // bytes to be accepted.
    if (data.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("JPG");
    if (data.startsWith("BM") && data.size() > 26)
        return QStringLiteral("BMP");
    return QString();
}

Loaded load(const QString &path)
{
    Loaded result;
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Не удалось открыть файл %1: %2").arg(name, file.errorString());
        return result;
    }
    // The size is checked before readAll, so an oversized file is never read into memory. Example:
    // a 5,000,000-byte file reports (5000000 + 1023) / 1024 = 4883 KB against the limit of 4096
    // KB.
    if (file.size() > MaxBytes) {
        result.error = QStringLiteral("Файл %1 слишком велик (%2 КБ): изображение товара должно занимать не более %3 КБ.")
                           .arg(name)
                           .arg((file.size() + 1023) / 1024)
                           .arg(MaxBytes / 1024);
        return result;
    }
    const QByteArray data = file.readAll();
    const QString type = typeOf(data);
    if (type.isEmpty()) {
        result.error = QStringLiteral("Файл %1 не является изображением в формате JPEG или BMP.").arg(name);
        return result;
    }
    // A file with the right signature but a body that does not decode is refused here, not later
    // when the card shows it.
    if (decode(data).isNull()) {
        result.error = QStringLiteral("Изображение в файле %1 повреждено и не может быть показано.").arg(name);
        return result;
    }
    result.data = data;
    result.type = type;
    return result;
}

QImage decode(const QByteArray &data)
{
    const QString type = typeOf(data);
    if (type.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // The reader is given the format found from the signature instead of guessing it.
    QImageReader reader(&buffer, type == QLatin1String("JPG") ? "jpeg" : "bmp");
    reader.setAllocationLimit(256); // megabytes: a forged header cannot exhaust memory
    return reader.read();
}

QByteArray stored(const QSqlDatabase &db, int goodsId)
{
    Query query(QStringLiteral("SELECT IMAGE FROM TOVAR WHERE ID=:ID"), db);
    query.setParam(QStringLiteral("ID"), goodsId);
    QSqlQuery row = query.select();
    // No row (no such goods) and an empty IMAGE both give an empty array.
    return row.next() ? row.value(0).toByteArray() : QByteArray();
}

} // namespace GoodsPicture
