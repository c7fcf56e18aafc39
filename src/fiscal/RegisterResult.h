#pragma once

#include <QString>

// The answer of every register call: the register's result code (0: done) and
// its description, shown to the user as "(code) description".
struct RegisterResult
{
    int code = 0;
    QString description;

    bool ok() const { return code == 0; }
    QString text() const { return QStringLiteral("(%1) %2").arg(code).arg(description); }

    static RegisterResult success();
};
