#include "ActionLog.h"

#include "platform/data/DataRoutines.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDateTime>

namespace {

struct LogWriter
{
    DataSet entries;
    QSqlDatabase db;
    QString login;
    int appKind = 1;
    bool on = false;

    LogWriter()
    {
        entries.setObjectName(QStringLiteral("cdsLogtab"));
        entries.query().setSql(QStringLiteral(
            "SELECT ID, KINDAPPL_ID, OPER_ID, DETAIL, DT, USER_LOGIN, DOC_ID, MOVE_ID, TOVAR_ID, ITEM_ID, STFLAG, FNFLAG, \"LEVEL\" FROM LOGTAB\n"
            "WHERE ID>:MAXID"));
        entries.query().setDatabase(QSqlDatabase()); // given at each login
        entries.setUpdateTable(QStringLiteral("LOGTAB"));
        entries.setApplyOnPost(true);
    }

    void set(int entryId, const char *column, const QVariant &value)
    {
        if (!on || entryId < 0 || !entries.isActive() || !entries.locate(QStringLiteral("ID"), entryId))
            return;
        entries.edit();
        entries.setValue(QLatin1String(column), value);
        try {
            entries.post();
        } catch (const ApplyError &) {
            // Packing at another workstation's login may have deleted the
            // entry: there is nothing left to mark. The refused change is
            // already undone in the dataset.
            if (stillStored(entryId))
                throw;
        }
    }

    bool stillStored(int entryId) const
    {
        Query row(QStringLiteral("SELECT COUNT(*) AS N FROM LOGTAB WHERE ID = :ID"), db);
        row.setParam(QStringLiteral("ID"), entryId);
        return GetSingleInt(row, QStringLiteral("N")) > 0;
    }
};

LogWriter &writer()
{
    static LogWriter instance;
    return instance;
}

} // namespace

void LogInit(const QSqlDatabase &db, const QString &userLogin, int appKind, bool enabled)
{
    LogWriter &w = writer();
    w.entries.close();
    w.db = db;
    w.login = userLogin;
    w.appKind = appKind;
    w.on = enabled;
    if (!enabled)
        return;
    const int maxId = GetSingleInt(db, QStringLiteral("SELECT MAX(ID) AS MAXID FROM LOGTAB"), QStringLiteral("MAXID"));
    w.entries.query().setDatabase(db);
    w.entries.query().setParam(QStringLiteral("MAXID"), maxId);
    w.entries.open();
}

void LogClose()
{
    LogWriter &w = writer();
    w.entries.close();
    w.entries.query().setDatabase(QSqlDatabase()); // holds no connection after disconnect
    w.on = false;
    w.db = QSqlDatabase();
}

bool LogIsOn()
{
    return writer().on;
}

int LogStart(int operation, const QString &detail)
{
    LogWriter &w = writer();
    if (!w.on)
        return -1;
    const int id = nextId(QStringLiteral("GET_LOGTAB_ID"), QStringLiteral("ID"), w.db);
    DataSet &e = w.entries;
    e.append();
    e.setValue(QStringLiteral("ID"), id);
    e.setValue(QStringLiteral("OPER_ID"), operation);
    // No detail is NULL, as the database keeps it; the row is found again by its values.
    e.setValue(QStringLiteral("DETAIL"), detail.isEmpty() ? QVariant()
                                                          : QVariant(detail.left(e.field(QStringLiteral("DETAIL"))->size())));
    e.setValue(QStringLiteral("DT"), QDateTime::currentDateTime());
    e.setValue(QStringLiteral("USER_LOGIN"), w.login);
    e.setValue(QStringLiteral("STFLAG"), QStringLiteral("T"));
    e.setValue(QStringLiteral("FNFLAG"), QStringLiteral("F"));
    e.setValue(QStringLiteral("LEVEL"), 1);
    e.setValue(QStringLiteral("KINDAPPL_ID"), w.appKind);
    e.post();
    return id;
}

void LogSetDocId(int entryId, int docId)
{
    writer().set(entryId, "DOC_ID", docId);
}

void LogSetMoveId(int entryId, int moveId)
{
    writer().set(entryId, "MOVE_ID", moveId);
}

void LogSetTovarId(int entryId, int tovarId)
{
    writer().set(entryId, "TOVAR_ID", tovarId);
}

void LogSetItemId(int entryId, int itemId)
{
    writer().set(entryId, "ITEM_ID", itemId);
}

void LogFinish(int entryId)
{
    writer().set(entryId, "FNFLAG", QStringLiteral("T"));
}

void LogPack(const QSqlDatabase &db, int keepRecords)
{
    if (keepRecords <= 0)
        return;
    const int maxId = GetSingleInt(db, QStringLiteral("SELECT MAX(ID) AS MAXID FROM LOGTAB"), QStringLiteral("MAXID"));
    // Entries more than keepRecords below the newest go: MAXID - ID > KEEP.
    Query pack(QStringLiteral("DELETE FROM LOGTAB WHERE ID < :LOWEST"), db);
    pack.setParam(QStringLiteral("LOWEST"), qint64(maxId) - keepRecords);
    pack.exec();
}
