#pragma once

#include "platform/data/DataSet.h"

#include <QSqlDatabase>
#include <QString>

class Session;

// The messages users of one database send one another: the list the chat
// window shows, the check of a new message against the column that keeps it,
// and the send. Bodies are plain text, stored through bound parameters.
class ChatMessages
{
public:
    explicit ChatMessages(Session &session);

    DataSet &list() { return m_list; }
    void open();
    void close() { m_list.close(); }
    // The ID of the newest message read; 0 with none.
    int newestId() const;

    // What a typed message becomes when stored.
    struct Check
    {
        enum class Result { Fits, TooLong, Refused };
        Result result = Result::Fits;
        QString fitted;  // the text that fits the column (TooLong: cut to its width)
        QString message; // what to tell the user
    };
    Check check(const QString &body) const;
    // Stores the message under the user's login with the server's time and
    // reads the list again; throws DatabaseError (nothing stored then).
    void send(const QString &body);

    // The newest message's ID in the database (one indexed read); 0 with none.
    static int newestInDatabase(const QSqlDatabase &db);

private:
    int bodyWidth() const;

    Session &m_session;
    DataSet m_list;
};
