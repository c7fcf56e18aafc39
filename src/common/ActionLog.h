#pragma once

#include "platform/data/DataSet.h"

#include <QSqlDatabase>
#include <QString>

// The action log: one LOGTAB entry per operation, written unfinished when the
// operation starts and marked finished when it ends, with the user's login
// and the program kind. Off until a login switches it on. One per session.
class ActionLog
{
public:
    ActionLog();

    // Starts the log of a login: entries of this login are those above the
    // highest ID present now. enabled is the workstation's LogEnabled setting.
    void init(const QSqlDatabase &db, const QString &userLogin, int appKind, bool enabled);
    // Ends it (at disconnect): the log is off again and holds no connection.
    void close();
    bool isOn() const { return m_on; }

    // A new entry for operation (its code in OPER) with a detail text; its ID,
    // or -1 when the log is off. Database errors propagate to the caller.
    int start(int operation, const QString &detail);
    // Fill a column of an entry of this login; an unknown entry (-1, one of an
    // earlier login, one deleted meanwhile) is ignored.
    void setDocId(int entryId, int docId);
    void setMoveId(int entryId, int moveId);
    void setTovarId(int entryId, int tovarId);
    void setItemId(int entryId, int itemId);
    void finish(int entryId);
    // An operation that starts and ends at once: one finished entry.
    void event(int operation, const QString &detail) { finish(start(operation, detail)); }

    // Deletes the entries more than keepRecords below the highest ID (those
    // with ID >= max - keepRecords stay); a non-positive count keeps everything.
    static void pack(const QSqlDatabase &db, int keepRecords);

private:
    void set(int entryId, const char *column, const QVariant &value);
    bool stillStored(int entryId) const;

    DataSet m_entries;
    QSqlDatabase m_db;
    QString m_login;
    int m_appKind = 1;
    bool m_on = false;
};

// One entry around an operation: started when made, finished when it goes
// out of scope, however the operation ends.
class LogRecord
{
public:
    LogRecord(ActionLog &log, int operation, const QString &detail, int docId = -1)
        : m_log(log)
        , m_id(log.start(operation, detail))
    {
        if (docId >= 0)
            m_log.setDocId(m_id, docId);
    }
    ~LogRecord() { m_log.finish(m_id); }
    LogRecord(const LogRecord &) = delete;
    LogRecord &operator=(const LogRecord &) = delete;
    int id() const { return m_id; }

private:
    ActionLog &m_log;
    int m_id;
};
