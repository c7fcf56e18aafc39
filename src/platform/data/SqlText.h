#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Firebird SQL text as the data layer handles it.
namespace SqlText {

// A statement with its named parameters (":NAME") turned into positional "?"
// marks; names are upper-cased and listed in order of appearance (a name used
// twice appears twice). Quoted strings, quoted identifiers and comments are
// left alone.
struct Positional
{
    QString sql;
    QStringList parameterNames;
};
Positional toPositional(const QString &sql);
// The same, each parameter written as mark(name) gives it (a text with one "?").
Positional toPositional(const QString &sql, const std::function<QString(const QString &name)> &mark);

// Upper-cased parameter names in order of first appearance.
QStringList parameterNames(const QString &sql);

// A name is safe to put into SQL text as an identifier (table or field).
bool isPlainIdentifier(const QString &name);

} // namespace SqlText
