#pragma once

#include <QSqlDatabase>
#include <QString>

// Where and how to connect. An empty host opens the file through the embedded
// engine in this process; otherwise the server at host[:port] is asked.
struct ConnectionParams
{
    QString database;
    QString host;
    int port = 0;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString role = QStringLiteral("ROLE_OPERATOR");
    QString charset = QStringLiteral("WIN1251");
    // How long a server may take to answer before the connection is given up.
    int connectTimeoutMs = 5000;
};

// The one place that knows how the programs talk to Firebird.
namespace FirebirdConnection {

// The connection every window shares.
QString defaultName();

// Opens (or reopens) the named connection; throws DatabaseError on failure,
// leaving no half-open connection behind.
QSqlDatabase open(const ConnectionParams &params, const QString &connectionName = defaultName());

// The named connection as it stands (may be closed).
QSqlDatabase database(const QString &connectionName = defaultName());

// Closes and forgets the named connection.
void close(const QString &connectionName = defaultName());

} // namespace FirebirdConnection
