#pragma once

#include "platform/data/DataSet.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class Session;

// An exchange refused as a whole; the message names the file and its line.
class DocumentExchangeError : public std::runtime_error
{
public:
    explicit DocumentExchangeError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The documents of the current working period and warehouse to and from two
// text files (CsvText: Windows-1251, CRLF, a value holding the separator in
// quotes), one of headers and one of lines, with the fields chosen in the
// order chosen and the records' own ids.
class DocumentExchange
{
public:
    enum class Part { Headers, Lines };

    explicit DocumentExchange(Session &session);

    // The fields offered, in their order; names looked up in the books are
    // written but not read back.
    static QStringList fields(Part part);
    // The fields an import cannot do without.
    static QStringList requiredFields(Part part);
    // "ДОК_ЗАГОЛОВКИ.csv" and "ДОК_ПОЗИЦИИ.csv" in the user's data folder.
    static QString defaultPath(Part part);

    // The documents an export takes: the current period's at the current
    // warehouse (a transfer at its source; -2 all warehouses), in the kinds
    // the user may see.
    int rowCount(Part part);
    bool hasDocuments();
    // The lines of every row; step() after each.
    QStringList exportLines(Part part, const QStringList &fields, QChar separator, const std::function<void()> &step = {});
    // Writes the lines at once; throws DocumentExchangeError naming the file.
    static void writeFile(const QString &path, const QStringList &lines);

    struct Source
    {
        QString path;
        QStringList fields;
    };
    struct Added
    {
        int headers = 0;
        int lines = 0;
    };
    // Adds the documents of the two files in one transaction, or nothing:
    // a value its field cannot take, a missing required value, a kind the
    // user may not create, a warehouse other than the current one, a period
    // that is closed or does not hold the date, a line of a document not in
    // the headers' file, or an id the database already has stops it with a
    // DocumentExchangeError naming the file's line. After the commit the id
    // generators are moved past the ids imported.
    Added importFiles(const Source &headers, const Source &lines, QChar separator,
                      const std::function<void(int rows)> &started = {}, const std::function<void()> &step = {});

private:
    void openForExport(DataSet &rows, Part part);

    Session &m_session;
    DataSet m_users;
};
