/*
 * Copies a template database file into a temporary folder and opens the copy under a named
 * connection. Each extra connection's name is kept so that the destructor closes them all. exec
 * fails the running test on an error, while scalar quietly gives an invalid value. serverParams
 * reads a server target from the environment instead of a file.
 */
#include "TestDatabase.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

QString TestDatabase::templatePath(Template source)
{
    const QString dir = qEnvironmentVariable("KALMIRA_TEST_DB_DIR");
    // qFatal aborts the whole test program, since no template can be found without the folder.
    if (dir.isEmpty())
        qFatal("KALMIRA_TEST_DB_DIR is not set: run the tests through ctest");
    return dir + (source == Template::Empty ? QStringLiteral("/empty.fdb") : QStringLiteral("/sample.fdb"));
}

TestDatabase::TestDatabase(Template source, const QString &connectionName)
    : m_connectionName(connectionName)
{
    if (!m_dir.isValid())
        qFatal("cannot make a temporary folder for the test database");
    m_path = m_dir.filePath(QStringLiteral("test.fdb"));
    const QString from = templatePath(source);
    if (!QFile::copy(from, m_path))
        qFatal("cannot copy the template database %s", qPrintable(from));
    // QFile::copy keeps the template's permissions, so the copy is made readable and writable by
    // its owner.
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    FirebirdConnection::open(params(), m_connectionName);
}

TestDatabase::~TestDatabase()
{
    // Extra connections close before the main one. m_dir is destroyed after this body and removes
    // the file with it.
    for (const QString &name : std::as_const(m_extraConnections))
        FirebirdConnection::close(name);
    FirebirdConnection::close(m_connectionName);
}

ConnectionParams TestDatabase::params() const
{
    ConnectionParams params;
    params.database = m_path;
    return params;
}

QSqlDatabase TestDatabase::db() const
{
    return FirebirdConnection::database(m_connectionName);
}

QSqlDatabase TestDatabase::openSecondConnection(const QString &connectionName)
{
    m_extraConnections << connectionName;
    return FirebirdConnection::open(params(), connectionName);
}

void TestDatabase::exec(const QString &sql) const
{
    QSqlQuery query(db());
    if (!query.exec(sql))
        QFAIL(qPrintable(QStringLiteral("%1\n%2").arg(sql, query.lastError().text())));
}

QVariant TestDatabase::scalar(const QString &sql) const
{
    QSqlQuery query(db());
    // HighPrecision returns exact numeric values as strings instead of doubles.
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // A failed statement and an empty result both give an invalid QVariant, so callers cannot tell
    // them apart.
    if (!query.exec(sql) || !query.next())
        return QVariant();
    return query.value(0);
}

std::optional<ConnectionParams> TestDatabase::serverParams()
{
    ConnectionParams params;
    params.host = QStringLiteral("127.0.0.1");
    params.database = qEnvironmentVariable("KALMIRA_TEST_SERVER_DB");
    params.password = qEnvironmentVariable("KALMIRA_TEST_SERVER_PASSWORD");
    if (params.database.isEmpty() || params.password.isEmpty()) {
        // qFail only records the failure and returns, so callers must check for nullopt and stop
        // themselves.
        QTest::qFail("KALMIRA_TEST_SERVER_DB and KALMIRA_TEST_SERVER_PASSWORD are not set: run tools/run-tests.sh",
                     __FILE__, __LINE__);
        return std::nullopt;
    }
    return params;
}
