#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class BookTable;
class DataSet;

// An import refused as a whole; the message names the file's line.
class BookImportError : public std::runtime_error
{
public:
    explicit BookImportError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A book's rows to and from a text file of separated values (CsvText): the
// fields chosen, in the order chosen, one record per line, no header.
class BookExchange
{
public:
    explicit BookExchange(BookTable &table);

    // The statement's columns, in its order; a password column is never exported.
    QStringList exportFields();
    QStringList importFields();

    // The lines of every record, in the book's current order; step() after each.
    QStringList exportLines(const QStringList &fields, QChar separator, const std::function<void()> &step = {});
    // Writes the lines to the file at once; throws BookImportError naming the file on failure.
    static void writeFile(const QString &path, const QStringList &lines);

    bool bookIsEmpty();
    // Adds every record of the file to the book in one transaction, or none:
    // a line with another number of values than fields, a value its field
    // cannot take, or a row the database refuses stops it with a
    // BookImportError naming the line. When IDs come from the file, the book's
    // generator is moved past them. Returns the number of records added.
    int importFile(const QString &path, const QStringList &fields, QChar separator,
                   const std::function<void(int records)> &started = {}, const std::function<void()> &step = {});

private:
    void openAll(DataSet &rows);
    void moveGenerator(int largestId);

    BookTable &m_table;
};
