#include "Session.h"

#include "ApplicationOptions.h"
#include "Login.h"
#include "ShellStatements.h"
#include "TDM.h"
#include "WorkChoice.h"
#include "common/ActionLog.h"
#include "common/InterfaceFlags.h"
#include "common/Language.h"
#include "common/ListFill.h"
#include "common/Rights.h"
#include "common/TDMMT.h"
#include "common/UchetOptions.h"
#include "common/WorkState.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataRoutines.h"
#include "platform/data/FirebirdConnection.h"

namespace Session {

QString Start(TDM &dm, bool logEnabled, const std::function<void(int, const QString &)> &progress)
{
    const auto step = [&progress](int index, const char *text) {
        if (progress)
            progress(index, QString::fromUtf8(text));
    };
    // No copy of the connection is kept here: Stop() below closes it.
    DMMT().LoadMetadata(FirebirdConnection::database());
    dm.openAll(progress);
    step(12, "Определение рабочего периода...");
    ChooseLastPeriod();
    step(13, "Определение настроек...");
    dm.UpdateVariables();
    step(14, "Очистка протокола...");
    if (UchetOptions.LOGPACKF)
        LogPack(FirebirdConnection::database(), UchetOptions.LOGPACKRECS);
    step(15, "Инициализация протокола...");
    LogInit(FirebirdConnection::database(), TGL.UserLogin, TGL.AppKind, logEnabled);
    LogEvent(24, QStringLiteral("Версия программы: ") + QLatin1String(kProgramBuild));
    step(16, "");

    if (!Rights::Current().mayUseProgram()) {
        Stop(dm, QString());
        return GetText(QStringLiteral("MLMSG_you_do_not_have_permission"),
                       QStringLiteral("У вас нет прав для работы с базой данных в этом приложении!"));
    }
    return QString();
}

void Stop(TDM &dm, const QString &detail)
{
    if (!detail.isEmpty() && LogIsOn()) {
        try {
            LogEvent(25, detail);
        } catch (const DatabaseError &) {
            // A connection that is already gone cannot take the entry; leave anyway.
        }
    }
    LogClose();
    dm.closeAll();
    DMMT().Clear();
    FirebirdConnection::close();
    TGL.clearSession();
    TDOSTUP.clear();
}

void ApplyOptions(TDM &dm)
{
    IF_ShowId = TMyApplicationOptions.IF_ShowId;
    IF_GotoEnter = TMyApplicationOptions.IF_GotoEnter;
    if (TGL.Connected)
        dm.setSorting(TMyApplicationOptions.Postav, TMyApplicationOptions.Pokup, TMyApplicationOptions.Cagent);
}

void ChooseLastPeriod()
{
    const int last = GetSingleInt(FirebirdConnection::database(),
                                  ShellStatements::lastPeriod(), QStringLiteral("MAXID"));
    WorkChoice::ChoosePeriod(last);
}

QString PeriodDatesText(const QDate &first, const QDate &last)
{
    const QString d1 = first.toString(QStringLiteral("dd.MM.yyyy"));
    const QString d2 = last.toString(QStringLiteral("dd.MM.yyyy"));
    if (first.year() == last.year() && first.month() == last.month())
        return d1.left(2) + QLatin1Char('-') + d2;
    if (first.year() == last.year())
        return d1.left(5) + QLatin1Char('-') + d2;
    return d1 + QLatin1Char('-') + d2;
}

QStringList StatusTexts(const QString &message)
{
    if (!TGL.Connected)
        return {QString(), QLatin1Char('<') + GetText(QStringLiteral("MLMSG_no_connection"), QStringLiteral("Соединения нет")) + QLatin1Char('>'),
                QString(), QString()};
    const QString period = GetText(QStringLiteral("MLMSG_wp"), QStringLiteral("РП"));
    QString periodText;
    if (TGL.RPeriodId < 0)
        periodText = period + QStringLiteral(": < ") + GetText(QStringLiteral("MLMSG_not_selected"), QStringLiteral("не выбран")) + QStringLiteral(" >");
    else
        periodText = period + QStringLiteral(": ") + PeriodDatesText(TGL.RPeriodDate1, TGL.RPeriodDate2) + QStringLiteral(" (")
                     + (TGL.RPeriodOpen ? GetText(QStringLiteral("MLMSG_opened"), QStringLiteral("Открыт"))
                                        : GetText(QStringLiteral("MLMSG_closed"), QStringLiteral("Закрыт")))
                     + QLatin1Char(')');
    return {message, GetText(QStringLiteral("MLMSG_user"), QStringLiteral("Польз.")) + QStringLiteral(": ") + TGL.UserLogin,
            GetText(QStringLiteral("MLMSG_perm_"), QStringLiteral("Права")) + QStringLiteral(": ") + TDOSTUP.DostupName, periodText};
}

} // namespace Session
