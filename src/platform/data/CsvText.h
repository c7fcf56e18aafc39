#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class DataSet;
class Field;

// Lines of values separated by one character, as the books export and import
// them. A value holding the separator, a double quote or a line break is
// written in double quotes with its quotes doubled, so that it reads back
// as it was; other values are written as they are, which keeps plain files
// (those of older exports included) readable both ways.
namespace CsvText {

QString joinLine(const QStringList &values, QChar separator);

// One record of a file: its values and the line it starts on (from 1).
struct Record
{
    int line = 0;
    QStringList values;
};

// The records of a text; empty lines are skipped. A quoted value may span
// lines. Throws CsvError for a quote that is never closed.
QList<Record> parse(const QString &text, QChar separator);

// Files are Windows-1251 with CRLF line ends, as the Windows program writes
// them; a file that starts with the UTF-8 byte order mark is read as UTF-8.
QByteArray encodeFile(const QStringList &lines);
QString decodeFile(const QByteArray &bytes);

// One line per row of the dataset, as shown: the fields' values in their entry
// form, joined; step runs after each line.
QStringList linesOf(const DataSet &rows, const QList<const Field *> &fields, QChar separator,
                    const std::function<void()> &step = {});
// Writes the lines as a file (encodeFile), whole or not at all, making its
// folder; the reason it could not, empty when it could.
QString writeFile(const QString &path, const QStringList &lines);

} // namespace CsvText

class CsvError : public std::runtime_error
{
public:
    CsvError(const QString &message, int line)
        : std::runtime_error(message.toStdString()), m_message(message), m_line(line) {}
    QString message() const { return m_message; }
    int line() const { return m_line; }

private:
    QString m_message;
    int m_line;
};
