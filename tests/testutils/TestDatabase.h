#pragma once

#include "platform/data/FirebirdConnection.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <optional>

// A fresh database file for one test fixture: a copy of a template that the
// build made from db/, opened through the embedded engine as the shared
// connection. The file goes away with the object.
class TestDatabase
{
public:
    enum class Template { Empty, Sample };

    explicit TestDatabase(Template source = Template::Sample,
                          const QString &connectionName = FirebirdConnection::defaultName());
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    QString path() const { return m_path; }
    ConnectionParams params() const;
    QSqlDatabase db() const;

    // Another attachment to the same file, as a second workstation would have.
    QSqlDatabase openSecondConnection(const QString &connectionName);

    // Runs a statement that must succeed (test set-up); fails the test otherwise.
    void exec(const QString &sql) const;
    // The first column of the first row of a query, or an invalid value.
    QVariant scalar(const QString &sql) const;

    static QString templatePath(Template source);

    // Where the server tests connect: the Firebird server on 127.0.0.1 and
    // the database tools/run-tests.sh gave it. Fails the test when unset.
    static std::optional<ConnectionParams> serverParams();

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_connectionName;
    QStringList m_extraConnections;
};
