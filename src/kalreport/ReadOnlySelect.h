#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <stdexcept>

class DataSet;

// A statement that kalreport does not run: not a SELECT, or a parameter
// without a value. The caller's arguments are wrong, the database is fine.
class SelectRefused : public std::runtime_error
{
public:
    explicit SelectRefused(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The parameters (":NAME") of sql that values lacks, upper-cased, in order.
QStringList UnboundParameters(const QString &sql, const QHash<QString, QString> &values);

// Runs one SELECT of the command line in a read-only transaction of db's
// attachment (which is only ever rolled back) and makes its rows the rows of
// data, typed as the data layer types a query's columns. values hold the
// parameters by upper-cased name; the server converts their text. Throws
// SelectRefused for anything but a SELECT (checked by the server's own
// statement type after prepare) and for parameters without a value, and
// DatabaseError when the server refuses.
void RunReadOnlySelect(const QSqlDatabase &db, const QString &sql, const QHash<QString, QString> &values, DataSet &data);
