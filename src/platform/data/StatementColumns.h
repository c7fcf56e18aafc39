#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// A column of a SELECT as the server describes the prepared statement.
struct StatementColumn
{
    QString name;  // its alias
    QString table; // the table it is read from, or empty
    int scale = 0; // decimals of an exact number
    // A 64-bit exact number with decimals (NUMERIC(10..18, n), sums of them):
    // the Firebird driver hands these over through a double.
    bool scaledInt64 = false;
};

// The columns of a statement (positional "?" parameters) from the server,
// without running it: the driver describes a statement only once it has run.
// Nothing when the connection is not Firebird's or the server refuses the text.
std::optional<QList<StatementColumn>> DescribeColumns(const QSqlDatabase &db, const QString &positionalSql);
