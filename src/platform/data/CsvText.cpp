/*
 * Reads and writes CSV text. On the writing side, joinLine quotes values and encodeFile turns the
 * lines into Windows-1251 bytes with CRLF endings, which writeFile stores. On the reading side,
 * decodeFile picks UTF-8 after a byte order mark and Windows-1251 otherwise, and parse splits the
 * text into records that keep their starting line numbers. linesOf turns a dataset's rows into
 * lines that writeFile can store.
 */
#include "CsvText.h"

#include "Cp1251.h"
#include "DataSet.h"
#include "Field.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace CsvText {

QString joinLine(const QStringList &values, QChar separator)
{
    QStringList parts;
    parts.reserve(values.size());
    for (const QString &value : values) {
        // A value is quoted only when it holds the separator, a quote or a line break; with ';' as
        // separator, a"b is written as "a""b".
        const bool quote = value.contains(separator) || value.contains(QLatin1Char('"')) || value.contains(QLatin1Char('\n'))
                           || value.contains(QLatin1Char('\r'));
        if (quote)
            parts << QLatin1Char('"') + QString(value).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        else
            parts << value;
    }
    return parts.join(separator);
}

// A state machine over characters. A doubled quote inside quotes stands for one quote, and a line
// that holds nothing, not even a separator, makes no record.
QList<Record> parse(const QString &text, QChar separator)
{
    QList<Record> records;
    Record record;
    QString value;
    int line = 1;
    bool quoted = false;    // inside a quoted value
    bool wasQuoted = false; // the value began with a quote
    bool lineHasText = false;
    int quoteLine = 0;

    const auto endValue = [&]() {
        record.values << value;
        value.clear();
        wasQuoted = false;
    };
    const auto endRecord = [&]() {
        if (lineHasText) {
            endValue();
            records << record;
        }
        record = Record();
        value.clear();
        wasQuoted = false;
        lineHasText = false;
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote is one literal quote; a single one closes the value.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    value += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                // A CRLF inside a value reads back as the line break it was written from.
                if (!(c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')))
                    value += c;
            }
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRecord();
            ++line;
            continue;
        }
        if (!lineHasText) {
            lineHasText = true;
            // A record's line is where its text starts, even when a quoted value carries it over
            // several lines.
            record.line = line;
        }
        if (c == separator) {
            endValue();
        } else if (c == QLatin1Char('"') && value.isEmpty() && !wasQuoted) {
            quoted = true;
            wasQuoted = true;
            quoteLine = line;
        } else {
            value += c;
        }
    }
    if (quoted)
        throw CsvError(QStringLiteral("В строке %1 не закрыта кавычка.").arg(quoteLine), quoteLine);
    // Ends a last line that has no line break.
    endRecord();
    return records;
}

QByteArray encodeFile(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        QString text = line;
        // Line breaks inside values are written as the file's own.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        // Characters outside the code page become '?'.
        bytes += UnicodeToCp1251(text);
        bytes += "\r\n";
    }
    return bytes;
}

QString decodeFile(const QByteArray &bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    // A UTF-8 byte order mark chooses UTF-8; any other file is read as Windows-1251.
    if (bytes.startsWith(bom))
        return QString::fromUtf8(bytes.mid(bom.size()));
    return Cp1251ToUnicode(bytes);
}

QStringList linesOf(const DataSet &rows, const QList<const Field *> &fields, QChar separator, const std::function<void()> &step)
{
    QStringList lines;
    for (int row = 0; row < rows.rowCount(); ++row) {
        QStringList values;
        for (const Field *field : fields)
            values << field->editTextOf(rows.valueAt(row, field));
        lines << joinLine(values, separator);
        // Called once after each row, for callers that count progress.
        if (step)
            step();
    }
    return lines;
}

QString writeFile(const QString &path, const QStringList &lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit. An empty string
    // means success; otherwise the error text is returned.
    if (!file.open(QIODevice::WriteOnly) || file.write(encodeFile(lines)) < 0 || !file.commit())
        return file.errorString();
    return QString();
}

} // namespace CsvText
