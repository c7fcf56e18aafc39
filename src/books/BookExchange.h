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

// A book's rows to and from text files of separated values (CsvText): the
// fields chosen, in the order chosen, one row per line, no header. A tree
// book has two files, its groups and its records; a flat book only records.
class BookExchange
{
public:
    enum class Part { Groups, Records };

    explicit BookExchange(BookTable &table);

    bool hasGroups() const;
    // The statement's columns in its order; a password column is never exported.
    QStringList exportFields(Part part = Part::Records);
    QStringList importFields(Part part = Part::Records);

    // The lines of every row, in the book's order; step() after each.
    QStringList exportLines(const QStringList &fields, QChar separator, const std::function<void()> &step = {},
                            Part part = Part::Records);
    // Writes the lines to the file at once; throws BookImportError naming the file on failure.
    static void writeFile(const QString &path, const QStringList &lines);

    bool bookIsEmpty();

    // What one file brings.
    struct Source
    {
        QString path;
        QStringList fields;
    };
    // Adds every row of the files (groups first) to the book in one
    // transaction, or none: a line with another number of values than fields,
    // a value its field cannot take, or a row the database refuses stops it
    // with a BookImportError naming the file's line. Where IDs come from the
    // files, the generators are moved past them. Returns the rows added per file.
    QList<int> importFiles(const QList<QPair<Part, Source>> &sources, QChar separator,
                           const std::function<void(int rows)> &started = {}, const std::function<void()> &step = {});
    // The records file alone (a flat book).
    int importFile(const QString &path, const QStringList &fields, QChar separator,
                   const std::function<void(int rows)> &started = {}, const std::function<void()> &step = {});

private:
    struct Side
    {
        QString sql;
        QString table;
        QString idProcedure;
        QString generator;
        QString passwordField;
        bool records = true;
    };
    Side side(Part part) const;
    void open(DataSet &rows, const Side &side);
    void moveGenerator(const Side &side, int largestId);

    BookTable &m_table;
};
