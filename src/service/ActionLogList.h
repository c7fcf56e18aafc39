#pragma once

#include "common/DBKArray.h"
#include "platform/data/DataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Session;

// The entries of the action log in a date range, the whole last day
// included, optionally only one user's or one operation's.
class ActionLogList
{
public:
    explicit ActionLogList(Session &session);

    DataSet &list() { return m_list; }

    void setRange(const QDate &from, const QDate &to);
    QDate from() const { return m_from; }
    QDate to() const { return m_to; }
    // Empty: every user.
    void setUser(const QString &login) { m_user = login.trimmed(); }
    QString user() const { return m_user; }
    // 0: every operation.
    void setOperation(int operation) { m_operation = operation; }
    int operation() const { return m_operation; }
    // "1" normal or "1,2" high: kept for the window; every entry is written at level 1.
    void setLevel(const QString &level) { m_level = level; }
    QString level() const { return m_level; }

    // The statement's lines for the filters in use; values are always bound.
    static QStringList statementLines(bool byUser, bool byOperation);

    void open();
    // Reads again and returns to the entry with the same ID.
    void reload();
    void close() { m_list.close(); }

private:
    Session &m_session;
    DataSet m_list;
    DBKArray m_kinds;
    QDate m_from;
    QDate m_to;
    QString m_user;
    int m_operation = 0;
    QString m_level = QStringLiteral("1");
};
