#pragma once

#include "FirebirdConnection.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

// A stored procedure called with named inputs; an executable one gives named
// outputs, a selectable one gives rows. Inputs not set are passed as NULL.
class StoredProc
{
public:
    StoredProc(const QString &name, const QSqlDatabase &db);

    QString name() const { return m_name; }
    void setParam(const QString &name, const QVariant &value);
    void clearParams() { m_inputs.clear(); }

    // EXECUTE PROCEDURE; the outputs are then read with output().
    void execute();
    QVariant output(const QString &name) const;
    bool hasOutput(const QString &name) const { return m_outputs.contains(name.toUpper()); }

    // SELECT * FROM the procedure, for selectable procedures.
    QSqlQuery select(bool forwardOnly = true) const;

    // The declared input names in order (read once per connection and procedure).
    QStringList inputNames() const;

private:
    QSqlDatabase database() const;
    QString callArguments() const;
    void bindInputs(QSqlQuery &query) const;

    QString m_name;
    QString m_connectionName; // not a copy of the connection: see Query
    QHash<QString, QVariant> m_inputs;
    QHash<QString, QVariant> m_outputs;
};

// The value of the single output of an identifier procedure such as GET_DOCS_ID.
int nextId(const QString &procedureName, const QString &outputName, const QSqlDatabase &db);
