/*
 * Opens, looks up and closes named Qt QIBASE connections. open() prepares the embedded engine and
 * drops any existing connection of the same name. It then probes a remote host with a timed TCP
 * connect and configures and opens the driver. Every failure path removes the registration before
 * throwing DatabaseError, and a successful open ends with OrderlyShutdown::reclaimSignals().
 */
#include "FirebirdConnection.h"

#include "DatabaseError.h"
#include "EmbeddedEngine.h"
#include "OrderlyShutdown.h"

#include <QSqlError>

#include <cerrno>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The Firebird client waits minutes for a server that does not answer; a
// plain TCP connect with a timeout tells that case apart within seconds.
bool serverAnswers(const QString &host, int port, int timeoutMs)
{
    // Tries each resolved address in turn until one accepts a connection. A name that does not
    // resolve counts as not answering, and the timeout applies per address, so several addresses
    // can take longer in total.
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const QByteArray service = QByteArray::number(port > 0 ? port : 3050);
    if (getaddrinfo(host.toUtf8().constData(), service.constData(), &hints, &found) != 0)
        return false;
    bool answered = false;
    for (addrinfo *address = found; address && !answered; address = address->ai_next) {
        const int fd = socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK, address->ai_protocol);
        if (fd < 0)
            continue;
        if (connect(fd, address->ai_addr, address->ai_addrlen) == 0) {
            answered = true;
        } else if (errno == EINPROGRESS) {
            pollfd waiting{fd, POLLOUT, 0};
            int error = 0;
            socklen_t length = sizeof(error);
            answered = poll(&waiting, 1, timeoutMs) == 1
                       && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
        ::close(fd);
    }
    freeaddrinfo(found);
    return answered;
}

} // namespace

namespace FirebirdConnection {

QString defaultName()
{
    return QStringLiteral("kalmira");
}

QSqlDatabase open(const ConnectionParams &params, const QString &connectionName)
{
    PrepareEmbeddedEngine();
    close(connectionName);
    if (!params.host.isEmpty() && !serverAnswers(params.host, params.port, params.connectTimeoutMs))
        throw DatabaseError(QStringLiteral("Сервер %1 не отвечает.").arg(params.host));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
    if (!db.isValid()) {
        QSqlDatabase::removeDatabase(connectionName);
        throw DatabaseError(QStringLiteral("Драйвер Firebird для Qt (QIBASE) не установлен."));
    }
    db.setHostName(params.host);
    if (params.port > 0)
        db.setPort(params.port);
    db.setDatabaseName(params.database);
    db.setUserName(params.user);
    db.setPassword(params.password);
    QStringList options{QStringLiteral("ISC_DPB_LC_CTYPE=") + params.charset};
    if (!params.role.isEmpty())
        options << QStringLiteral("ISC_DPB_SQL_ROLE_NAME=") + params.role;
    db.setConnectOptions(options.join(QLatin1Char(';')));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        // The error is copied first and the handle is then released, so removeDatabase finds no
        // QSqlDatabase still using the connection.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw DatabaseError::fromSql(QStringLiteral("Не удалось подключиться к базе данных"), error);
    }
    OrderlyShutdown::reclaimSignals();
    return db;
}

QSqlDatabase database(const QString &connectionName)
{
    return QSqlDatabase::database(connectionName, false);
}

void close(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        // Scoped so this handle is destroyed before removeDatabase, which expects no copies of the
        // connection to be in use.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

} // namespace FirebirdConnection
