/*
 * Holds the chat messages, read in ID order, and the rules for a new one. open() binds the data
 * set to the session's database and reads it again. check() measures a text against the BODY
 * column's size, with a fixed width when the list has not been read, and lets the column refuse
 * text it cannot store. send() inserts with bound parameters and then reopens. newestInDatabase
 * reads only the highest ID, which can be compared with newestId.
 */
#include "ChatMessages.h"

#include "platform/data/DataRoutines.h"
#include "platform/data/Query.h"
#include "shell/Session.h"
#include "shell/ShellStatements.h"

namespace {

// The column's width when the list has not been read.
constexpr int kBodyWidth = 1000;

} // namespace

ChatMessages::ChatMessages(Session &session)
    : m_session(session)
{
    m_list.setObjectName(QStringLiteral("cdsChatmes"));
    // The order of sending: IDs grow with every message.
    m_list.query().setSql(QStringLiteral("SELECT * FROM CHATMES\nORDER BY ID"));
}

void ChatMessages::open()
{
    m_list.query().setDatabase(m_session.database());
    // Closing first makes open() read again even when the list is already active.
    m_list.close();
    m_list.open();
}

int ChatMessages::newestId() const
{
    if (!m_list.isActive() || m_list.isEmpty())
        return 0;
    // The rows are ordered by ID, so the last row holds the newest one.
    return m_list.valueAt(m_list.rowCount() - 1, m_list.field(QStringLiteral("ID"))).toInt();
}

int ChatMessages::bodyWidth() const
{
    const Field *body = m_list.findField(QStringLiteral("BODY"));
    // A missing column or a size of 0 or less falls back to 1000 characters.
    return body && body->size() > 0 ? body->size() : kBodyWidth;
}

ChatMessages::Check ChatMessages::check(const QString &body) const
{
    Check result;
    const int width = bodyWidth();
    // The text is cut before checkStorable, so the column judges only what would be sent. A
    // refusal wins over TooLong. For example, 1200 characters against width 1000 give the first
    // 1000 as fitted, TooLong, and a message naming 1200 and 1000.
    result.fitted = body.left(width);
    if (const Field *field = m_list.findField(QStringLiteral("BODY"))) {
        try {
            field->checkStorable(result.fitted);
        } catch (const std::exception &error) {
            result.result = Check::Result::Refused;
            result.message = QString::fromUtf8(error.what());
            return result;
        }
    }
    if (body.size() > width) {
        result.result = Check::Result::TooLong;
        result.message = QStringLiteral("В сообщении %1 знаков, а сохранить можно не более %2.\n"
                                        "Отправить первые %2 знаков?")
                             .arg(body.size())
                             .arg(width);
    }
    return result;
}

void ChatMessages::send(const QString &body)
{
    Query insert(QStringLiteral("INSERT INTO CHATMES (ID, TM, AUTHOR, BODY)\n"
                                "VALUES (0, CURRENT_TIMESTAMP, :AUTHOR, :BODY)"),
                 m_session.database());
    // The author is the session's login and the time is the server's CURRENT_TIMESTAMP, not the
    // workstation clock.
    insert.setParam(QStringLiteral("AUTHOR"), m_session.TGL.UserLogin);
    insert.setParam(QStringLiteral("BODY"), body);
    insert.exec();
    // Reopening reads the stored row back with its server-set values.
    open();
}

int ChatMessages::newestInDatabase(const QSqlDatabase &db)
{
    return GetSingleInt(db, ShellStatements::newestChatMessage(), QStringLiteral("MAXID"));
}
