/*
 * Writes action-log entries to LOGTAB through a dataset that posts each change to the table at
 * once. init fixes the connection, login and program kind, and opens the dataset over the entries
 * above the highest ID existing at that moment. start appends an unfinished entry and returns its
 * ID. The set functions locate an entry by that ID in the dataset, edit one column and post. After
 * close or a disabled init the log is off, and start, the set functions and finish do nothing.
 * pack is static and works on any connection given to it.
 */
#include "ActionLog.h"

#include "CommonStatements.h"
#include "platform/data/DataRoutines.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDateTime>

ActionLog::ActionLog()
{
    m_entries.setObjectName(QStringLiteral("cdsLogtab"));
    m_entries.query().setSql(CommonStatements::logEntries());
    // The dataset has no connection until init gives it one.
    m_entries.query().setDatabase(QSqlDatabase()); // given at each login
    m_entries.setUpdateTable(QStringLiteral("LOGTAB"));
    // With apply-on-post, each post is written to LOGTAB immediately, so entries exist even if the
    // program stops before finish.
    m_entries.setApplyOnPost(true);
}

void ActionLog::init(const QSqlDatabase &db, const QString &userLogin, int appKind, bool enabled)
{
    // The dataset is closed first, so a new login does not keep an earlier login's rows.
    m_entries.close();
    m_db = db;
    m_login = userLogin;
    m_appKind = appKind;
    m_on = enabled;
    // When disabled, the connection, login and kind are still stored, but the dataset stays closed
    // and m_on is false.
    if (!enabled)
        return;
    // MAXID is read before the dataset opens. For example, with 500 as the highest ID now, the
    // dataset starts from the entries above 500.
    const int maxId = GetSingleInt(db, CommonStatements::highestLogId(), QStringLiteral("MAXID"));
    m_entries.query().setDatabase(db);
    m_entries.query().setParam(QStringLiteral("MAXID"), maxId);
    m_entries.open();
}

void ActionLog::close()
{
    m_entries.close();
    m_entries.query().setDatabase(QSqlDatabase()); // holds no connection after disconnect
    m_on = false;
    m_db = QSqlDatabase();
}

int ActionLog::start(int operation, const QString &detail)
{
    if (!m_on)
        return -1;
    // The ID comes from the GET_LOGTAB_ID generator before the row is appended, so it can be
    // returned and used for later lookups.
    const int id = nextId(QStringLiteral("GET_LOGTAB_ID"), QStringLiteral("ID"), m_db);
    DataSet &e = m_entries;
    e.append();
    e.setValue(QStringLiteral("ID"), id);
    e.setValue(QStringLiteral("OPER_ID"), operation);
    // No detail is NULL, as the database keeps it; the row is found again by its values.
    e.setValue(QStringLiteral("DETAIL"), detail.isEmpty() ? QVariant()
                                                          : QVariant(detail.left(e.field(QStringLiteral("DETAIL"))->size())));
    e.setValue(QStringLiteral("DT"), QDateTime::currentDateTime());
    e.setValue(QStringLiteral("USER_LOGIN"), m_login);
    // STFLAG T with FNFLAG F marks an entry as started but not finished. finish later sets FNFLAG
    // to T.
    e.setValue(QStringLiteral("STFLAG"), QStringLiteral("T"));
    e.setValue(QStringLiteral("FNFLAG"), QStringLiteral("F"));
    e.setValue(QStringLiteral("LEVEL"), 1);
    e.setValue(QStringLiteral("KINDAPPL_ID"), m_appKind);
    // The post writes the row at once. A database error propagates to the caller.
    e.post();
    return id;
}

void ActionLog::setDocId(int entryId, int docId)
{
    set(entryId, "DOC_ID", docId);
}

void ActionLog::setMoveId(int entryId, int moveId)
{
    set(entryId, "MOVE_ID", moveId);
}

void ActionLog::setTovarId(int entryId, int tovarId)
{
    set(entryId, "TOVAR_ID", tovarId);
}

void ActionLog::setItemId(int entryId, int itemId)
{
    set(entryId, "ITEM_ID", itemId);
}

// With an ID of -1 this is ignored, so event on a log that is off does nothing.
void ActionLog::finish(int entryId)
{
    set(entryId, "FNFLAG", QStringLiteral("T"));
}

void ActionLog::set(int entryId, const char *column, const QVariant &value)
{
    // This is ignored when the log is off, when the ID is -1 as start returns when off, when the
    // dataset is closed, or when the ID is not among this login's entries.
    if (!m_on || entryId < 0 || !m_entries.isActive() || !m_entries.locate(QStringLiteral("ID"), entryId))
        return;
    m_entries.edit();
    m_entries.setValue(QLatin1String(column), value);
    try {
        m_entries.post();
    } catch (const ApplyError &) {
        // Packing at another workstation's login may have deleted the
        // entry: there is nothing left to mark. The refused change is
        // already undone in the dataset.
        if (stillStored(entryId))
            throw;
    }
}

bool ActionLog::stillStored(int entryId) const
{
    // This counts the rows with this ID in the database itself, not in the dataset.
    Query row(CommonStatements::logEntryCount(), m_db);
    row.setParam(QStringLiteral("ID"), entryId);
    return GetSingleInt(row, QStringLiteral("N")) > 0;
}

void ActionLog::pack(const QSqlDatabase &db, int keepRecords)
{
    // A keepRecords of 0 or less deletes nothing and runs no query.
    if (keepRecords <= 0)
        return;
    const int maxId = GetSingleInt(db, CommonStatements::highestLogId(), QStringLiteral("MAXID"));
    // Entries more than keepRecords below the newest go: MAXID - ID > KEEP.
    Query pack(CommonStatements::packLog(), db);
    // The bound is computed in 64 bits. For example, with MAXID 1000 and keepRecords 300, LOWEST
    // is 700: IDs 700 to 1000 stay and lower IDs are deleted.
    pack.setParam(QStringLiteral("LOWEST"), qint64(maxId) - keepRecords);
    pack.exec();
}
