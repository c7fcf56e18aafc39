#include "DatabaseError.h"

DatabaseError::DatabaseError(const QString &message, const QString &serverText)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_serverText(serverText.isEmpty() ? message : serverText)
{
}

DatabaseError DatabaseError::fromSql(const QString &context, const QSqlError &error)
{
    QString server = error.databaseText().trimmed();
    if (server.isEmpty())
        server = error.text().trimmed();
    const QString message = context.isEmpty() ? server : context + QStringLiteral(":\n") + server;
    return DatabaseError(message, server);
}
