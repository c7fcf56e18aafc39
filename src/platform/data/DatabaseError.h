#pragma once

#include <QSqlError>
#include <QString>
#include <stdexcept>

// A failure reported by the database or by the data layer on its way there.
// what() carries the text shown to the user (UTF-8).
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString &message, const QString &serverText = QString());
    static DatabaseError fromSql(const QString &context, const QSqlError &error);

    QString message() const { return m_message; }
    // The server's own words (constraint names and the like), for explanations.
    QString serverText() const { return m_serverText; }

private:
    QString m_message;
    QString m_serverText;
};

// A server message the user can act on, in plain Russian (a record locked by
// another workstation, a lost connection, text the column cannot keep), or an
// empty text when the message is none of those.
QString PlainServerMessage(const QString &serverText);
