#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class Query;

// A piece of a report statement with the values its parameters take: what
// the user chose reaches the statement only through the parameters.
struct SqlFragment
{
    QString text;
    QList<QPair<QString, QVariant>> params;

    bool isEmpty() const { return text.trimmed().isEmpty(); }
    QVariant param(const QString &name) const;
    // Sets the fragment's parameters on the query that holds its text.
    void bindTo(Query &query) const;
};
