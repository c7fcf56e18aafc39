#include "WorkChoice.h"

#include "ShellStatements.h"
#include "Session.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"

namespace WorkChoice {

QStringList ChooseSklad(Session &session, int skladId, const QString &name)
{
    TGLState &TGL = session.TGL;
    TDOSTUPState &TDOSTUP = session.TDOSTUP;
    TDM &dm = session.DM();
    QStringList messages;
    TGL.SkladId = skladId;
    TGL.SkladName = name;

    const QVariant realiz = skladId == -1 ? QVariant()
                                          : dm.cdsSkladLU.lookupValue({QStringLiteral("ID")}, {skladId}, QStringLiteral("REALIZ_ID"));
    TGL.SkladRealizId = realiz.isNull() ? -1 : realiz.toInt();
    if (TGL.SkladRealizId == -1) {
        TGL.SkladRealizName = QStringLiteral("<Не выбрано>");
    } else {
        const QVariant kind = dm.cdsKindRealiz.lookupValue({QStringLiteral("ID")}, {TGL.SkladRealizId}, QStringLiteral("NAME"));
        TGL.SkladRealizName = kind.isNull() ? QStringLiteral("-error-") : kind.toString();
    }

    Query rights(ShellStatements::rightsAtWarehouse(), session.database());
    rights.setParam(QStringLiteral("USER_ID"), TGL.UserId);
    rights.setParam(QStringLiteral("SKLAD_ID"), skladId);
    QSqlQuery row = rights.select();
    if (row.next()) {
        TDOSTUP.DostupId = row.value(0).toInt();
        TDOSTUP.DostupName = row.value(1).toString();
    } else {
        messages << QStringLiteral("Ошибка в справочнике пользователей.\nНе найдена запись с правами пользователя для этого склада.");
        TDOSTUP.DostupId = 0;
        TDOSTUP.DostupName = QStringLiteral("-Нет доступа-");
    }
    if (TDOSTUP.DostupId == 0)
        messages << QStringLiteral("У пользователя ") + TGL.UserLogin + QStringLiteral(" нет прав работать с выбранным складом.");
    return messages;
}

void ChoosePeriod(Session &session, int periodId)
{
    TGLState &TGL = session.TGL;
    TGL.RPeriodId = -1;
    TGL.RPeriodDate1 = QDate();
    TGL.RPeriodDate2 = QDate();
    TGL.RPeriodOpen = false;
    if (periodId == -1)
        return;
    Query period(ShellStatements::period(), session.database());
    period.setParam(QStringLiteral("ID"), periodId);
    QSqlQuery row = period.select();
    if (!row.next())
        throw DatabaseError(QStringLiteral("Рабочий период с кодом %1 не найден.").arg(periodId));
    TGL.RPeriodId = periodId;
    TGL.RPeriodDate1 = row.value(1).toDate();
    TGL.RPeriodDate2 = row.value(2).toDate();
    TGL.RPeriodOpen = row.value(3).toString().trimmed() == QLatin1String("*");
}

} // namespace WorkChoice
