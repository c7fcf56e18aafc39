/*
 * Sets the session's current warehouse and working period. ChooseSklad records the warehouse's id
 * and name, looks up its sale kind through cdsSkladLU and that kind's name through cdsKindRealiz,
 * then queries the user's access level at that warehouse and collects the messages to show.
 * ChoosePeriod clears the period fields first and then loads them from the database, throwing when
 * the period is not found.
 */
#include "WorkChoice.h"

#include "ShellStatements.h"
#include "Session.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"

namespace WorkChoice {

QStringList ChooseSklad(Session &session, int skladId, const QString &name)
{
    TDM &dm = session.DM();
    QStringList messages;
    session.TGL.SkladId = skladId;
    session.TGL.SkladName = name;

    // -1 means no warehouse: the lookup is skipped, the null value gives a sale kind of -1 and the
    // name "<Не выбрано>".
    const QVariant realiz = skladId == -1 ? QVariant()
                                          : dm.cdsSkladLU.lookupValue({QStringLiteral("ID")}, {skladId}, QStringLiteral("REALIZ_ID"));
    session.TGL.SkladRealizId = realiz.isNull() ? -1 : realiz.toInt();
    if (session.TGL.SkladRealizId == -1) {
        session.TGL.SkladRealizName = QStringLiteral("<Не выбрано>");
    } else {
        const QVariant kind =
            dm.cdsKindRealiz.lookupValue({QStringLiteral("ID")}, {session.TGL.SkladRealizId}, QStringLiteral("NAME"));
        // A sale kind id that cdsKindRealiz does not contain shows as "-error-" while the id
        // itself is kept.
        session.TGL.SkladRealizName = kind.isNull() ? QStringLiteral("-error-") : kind.toString();
    }

    Query rights(ShellStatements::rightsAtWarehouse(), session.database());
    rights.setParam(QStringLiteral("USER_ID"), session.TGL.UserId);
    rights.setParam(QStringLiteral("SKLAD_ID"), skladId);
    QSqlQuery row = rights.select();
    // Only the first row of the query result is read.
    if (row.next()) {
        session.TDOSTUP.DostupId = row.value(0).toInt();
        session.TDOSTUP.DostupName = row.value(1).toString();
    } else {
        messages << QStringLiteral("Ошибка в справочнике пользователей.\nНе найдена запись с правами пользователя для этого склада.");
        session.TDOSTUP.DostupId = 0;
        session.TDOSTUP.DostupName = QStringLiteral("-Нет доступа-");
    }
    // Both checks can add a message: with no row at all the user gets two messages, the missing
    // record and then no rights; a row with access level 0 gives only the second.
    if (session.TDOSTUP.DostupId == 0)
        messages << QStringLiteral("У пользователя ") + session.TGL.UserLogin + QStringLiteral(" нет прав работать с выбранным складом.");
    return messages;
}

void ChoosePeriod(Session &session, int periodId)
{
    // Everything is cleared before anything else, so both -1 and a thrown error leave the session
    // without a period.
    session.TGL.RPeriodId = -1;
    session.TGL.RPeriodDate1 = QDate();
    session.TGL.RPeriodDate2 = QDate();
    session.TGL.RPeriodOpen = false;
    if (periodId == -1)
        return;
    Query period(ShellStatements::period(), session.database());
    period.setParam(QStringLiteral("ID"), periodId);
    QSqlQuery row = period.select();
    if (!row.next())
        throw DatabaseError(QStringLiteral("Рабочий период с кодом %1 не найден.").arg(periodId));
    session.TGL.RPeriodId = periodId;
    session.TGL.RPeriodDate1 = row.value(1).toDate();
    session.TGL.RPeriodDate2 = row.value(2).toDate();
    // The period counts as open only when the fourth column, trimmed, is exactly "*".
    session.TGL.RPeriodOpen = row.value(3).toString().trimmed() == QLatin1String("*");
}

} // namespace WorkChoice
