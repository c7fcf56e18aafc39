#pragma once

#include <QSqlDatabase>
#include <QString>

// The action log: one LOGTAB entry per operation, written unfinished when the
// operation starts and marked finished when it ends, with the user's login
// and the program kind. Off until a login switches it on.

// Starts the log of a login: entries of this login are those above the
// highest ID present now. enabled is the workstation's LogEnabled setting.
void LogInit(const QSqlDatabase &db, const QString &userLogin, int appKind, bool enabled);
// Ends it (at disconnect): the log is off again.
void LogClose();
bool LogIsOn();

// A new entry for operation (its code in OPER) with a detail text; its ID, or
// -1 when the log is off. Database errors propagate to the caller.
int LogStart(int operation, const QString &detail);
// Fill a column of an entry of this login; an unknown entry (-1, one of an
// earlier login, one deleted meanwhile) is ignored.
void LogSetDocId(int entryId, int docId);
void LogSetMoveId(int entryId, int moveId);
void LogSetTovarId(int entryId, int tovarId);
void LogSetItemId(int entryId, int itemId);
void LogFinish(int entryId);
// An operation that starts and ends at once: one finished entry.
inline void LogEvent(int operation, const QString &detail)
{
    LogFinish(LogStart(operation, detail));
}

// One entry around an operation: started when made, finished when it goes
// out of scope, however the operation ends.
class LogRecord
{
public:
    LogRecord(int operation, const QString &detail, int docId = -1) : m_id(LogStart(operation, detail))
    {
        if (docId >= 0)
            LogSetDocId(m_id, docId);
    }
    ~LogRecord() { LogFinish(m_id); }
    LogRecord(const LogRecord &) = delete;
    LogRecord &operator=(const LogRecord &) = delete;
    int id() const { return m_id; }

private:
    int m_id;
};

// Deletes the entries more than keepRecords below the highest ID (those
// with ID >= max - keepRecords stay); a non-positive count keeps everything.
void LogPack(const QSqlDatabase &db, int keepRecords);
