/*
 * Builds the SQL texts the shell sends, each returned as a fresh QString with named placeholders
 * (:USER_ID, :ID, :SKLAD_ID) that the caller binds. The four document-kind queries share one
 * prefix from kindsWhere and differ only in their extra condition. all() gathers every text into
 * one list so they can be walked together.
 */
#include "ShellStatements.h"

namespace ShellStatements {

namespace {

// The condition is pasted after "AND " as it stands, so it must be a complete predicate; e.g.
// "DOSTUPD_ID > 0" gives "...WHERE USER_ID=:USER_ID AND DOSTUPD_ID > 0".
QString kindsWhere(const char *condition)
{
    return QStringLiteral("SELECT KINDDOC_ID FROM USERDOCDOST WHERE USER_ID=:USER_ID AND ") + QLatin1String(condition);
}

} // namespace

QString kindsSeen()
{
    return kindsWhere("DOSTUPD_ID > 0");
}

QString kindsCreated()
{
    return kindsWhere("DOSTUPD_ID = 2 AND INSRT_ENABLED='T'");
}

QString kindsChanged()
{
    return kindsWhere("DOSTUPD_ID = 2 AND EDIT_ENABLED='T'");
}

QString kindsDeleted()
{
    return kindsWhere("DOSTUPD_ID = 2 AND DELT_ENABLED='T'");
}

QString booksOpened()
{
    return QStringLiteral("SELECT BOOK_ID FROM DOSTUPBOOKS WHERE USER_ID=:USER_ID AND BENABLED='T'");
}

QString reportsRun()
{
    return QStringLiteral("SELECT REPORT_ID FROM DOSTUPREPORTS WHERE USER_ID=:USER_ID AND RENABLED='T'");
}

QString userRights()
{
    return QStringLiteral("SELECT * FROM USERTAB WHERE ID=:USER_ID");
}

QString userName()
{
    return QStringLiteral("SELECT LOGIN, FIO FROM USERTAB WHERE ID=:ID");
}

QString rightsAtWarehouse()
{
    return QStringLiteral("SELECT USERDOST.DOSTUP_ID, SDOSTUP.NAME AS DOSTUP_NAME FROM USERDOST\n"
                          "JOIN SDOSTUP ON SDOSTUP.ID=USERDOST.DOSTUP_ID\n"
                          "WHERE USERDOST.USER_ID=:USER_ID AND USERDOST.SKLAD_ID=:SKLAD_ID");
}

QString period()
{
    return QStringLiteral("SELECT ID, DATE_1, DATE_2, ACT FROM RPERIOD WHERE ID=:ID");
}

QString periods()
{
    return QStringLiteral("SELECT ID, DATE_1, DATE_2, ACT, DOCS_CNT, SUM_OST, SUM_KS, SUM_OSTSOTR, SUM_OST1, SUM_KS1, SUM_OSTSOTR1\n"
                          "FROM RPERIOD\nORDER BY ID");
}

// COALESCE turns the MAX of an empty RPERIOD into -1, so MAXID is never NULL here.
QString lastPeriod()
{
    return QStringLiteral("SELECT COALESCE(MAX(ID), -1) AS MAXID FROM RPERIOD");
}

QString attachments()
{
    return QStringLiteral("SELECT COUNT(*) AS ATTCNT FROM MON$ATTACHMENTS");
}

// There is no COALESCE here, so an empty CHATMES yields a NULL MAXID.
QString newestChatMessage()
{
    return QStringLiteral("SELECT MAX(ID) AS MAXID FROM CHATMES");
}

// A statement added above is included here only when it is also listed in this initializer.
QStringList all()
{
    return {kindsSeen(), kindsCreated(), kindsChanged(), kindsDeleted(), booksOpened(), reportsRun(), userRights(), userName(),
            rightsAtWarehouse(), period(), periods(), lastPeriod(), attachments(), newestChatMessage()};
}

} // namespace ShellStatements
