#include "FirebirdConnection.h"

#include "DatabaseError.h"

#include <QSqlError>

namespace FirebirdConnection {

QString defaultName()
{
    return QStringLiteral("kalmira");
}

QSqlDatabase open(const ConnectionParams &params, const QString &connectionName)
{
    close(connectionName);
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
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw DatabaseError::fromSql(QStringLiteral("Не удалось подключиться к базе данных"), error);
    }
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
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

} // namespace FirebirdConnection
