/*
 * Builds each fixed SQL text as a string literal, one function per statement, with named
 * parameters (:MAXID, :ID, :LOWEST, :BOOKID) left for the caller to bind. all() gathers the ten
 * statements into one list, filling the ID-name query with KINDDOC as its table.
 */
#include "CommonStatements.h"

namespace CommonStatements {

QString logEntries()
{
    // Only entries with an ID strictly above :MAXID come back, so binding the last ID already read
    // fetches just the newer rows.
    return QStringLiteral("SELECT ID, KINDAPPL_ID, OPER_ID, DETAIL, DT, USER_LOGIN, DOC_ID, MOVE_ID, TOVAR_ID, ITEM_ID, STFLAG, FNFLAG, "
                          "\"LEVEL\" FROM LOGTAB\nWHERE ID>:MAXID");
}

QString highestLogId()
{
    return QStringLiteral("SELECT MAX(ID) AS MAXID FROM LOGTAB");
}

QString logEntryCount()
{
    return QStringLiteral("SELECT COUNT(*) AS N FROM LOGTAB WHERE ID = :ID");
}

QString packLog()
{
    // The comparison is strict, so the row whose ID equals :LOWEST is kept.
    return QStringLiteral("DELETE FROM LOGTAB WHERE ID < :LOWEST");
}

QString metadataBooks()
{
    return QStringLiteral("SELECT * FROM MTBOOK\nWHERE ACTIVEFLAG='T'\nORDER BY ORDERNUM");
}

QString bookColumns()
{
    return QStringLiteral("SELECT * FROM MTCOLUMN\nWHERE ACTIVEFLAG='T' AND TYP='B' AND BOOK_ID=:BOOKID\nORDER BY ORDERNUM");
}

QString metadataDocTypes()
{
    return QStringLiteral("SELECT * FROM MTDOCTYPE\nWHERE ACTIVEFLAG='T'\nORDER BY ORDERNUM");
}

QString metadataJournals()
{
    return QStringLiteral("SELECT * FROM MTJOURNAL\nWHERE ACTIVEFLAG='T'\nORDER BY ORDERNUM");
}

QString metadataReports()
{
    return QStringLiteral("SELECT * FROM MTREPORT\nWHERE ACTIVEFLAG='T'\nORDER BY ORDERNUM");
}

QString namesOf(const QString &table)
{
    // The table name is joined into the text as given; DBKArray::Load checks that it is a plain
    // identifier before calling this.
    return QStringLiteral("SELECT id, name FROM ") + table + QStringLiteral("\nORDER BY id");
}

QStringList all()
{
    // The order here is only the order of the list; no statement depends on another.
    return {logEntries(),       highestLogId(),     logEntryCount(),    packLog(),
            metadataBooks(),    bookColumns(),      metadataDocTypes(), metadataJournals(),
            metadataReports(),  namesOf(QStringLiteral("KINDDOC"))};
}

} // namespace CommonStatements
