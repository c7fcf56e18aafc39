/*
 * Holds one program run's state together with the data modules and the action log it owns. start
 * brings a freshly logged-in session up in a fixed order, and ends it through stop when the user
 * lacks rights. stop closes the log, the modules and the named connection, then clears the user,
 * period and rights state so that a later login starts empty.
 */
#include "Session.h"

#include "ApplicationOptions.h"
#include "Login.h"
#include "ShellStatements.h"
#include "TDM.h"
#include "WorkChoice.h"
#include "common/ActionLog.h"
#include "common/Language.h"
#include "common/TDMMT.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataRoutines.h"
#include "platform/data/FirebirdConnection.h"

Session::Session(int appKind, const QString &connectionName)
    : m_connectionName(connectionName)
    , m_dm(UchetOptions, connectionName)
    , m_dmNomenk(connectionName)
{
    TGL.AppKind = appKind;
    // Registers the access module's data sets with the main module under loading step 10, so that
    // openAll in start covers them too.
    m_dm.addToLoadingStep(10, m_dmDostup.dataSets());
}

Session::~Session() = default;

QSqlDatabase Session::database() const
{
    return FirebirdConnection::database(m_connectionName);
}

QString Session::start(const std::function<void(int, const QString &)> &progress)
{
    // With no callback the progress steps are skipped silently.
    const auto step = [&progress](int index, const char *text) {
        if (progress)
            progress(index, QString::fromUtf8(text));
    };
    // No copy of the connection is kept here: stop() below closes it.
    m_dmmt.LoadMetadata(database());
    m_dm.openAll(progress);
    step(12, "Определение рабочего периода...");
    chooseLastPeriod();
    step(13, "Определение настроек...");
    m_dm.UpdateVariables();
    step(14, "Очистка протокола...");
    // Packing runs before init below, so it works on the log table before this session writes its
    // first entry.
    if (UchetOptions.LOGPACKF)
        ActionLog::pack(database(), UchetOptions.LOGPACKRECS);
    step(15, "Инициализация протокола...");
    m_log.init(database(), TGL.UserLogin, TGL.AppKind, OptionsNV.LogEnabled);
    m_log.event(24, QStringLiteral("Версия программы: ") + QLatin1String(kProgramBuild));
    step(16, "");

    if (!rights().mayUseProgram()) {
        // The empty detail means no end event is logged when the session is torn down for a
        // missing right.
        stop(QString());
        return GetText(QStringLiteral("MLMSG_you_do_not_have_permission"),
                       QStringLiteral("У вас нет прав для работы с базой данных в этом приложении!"));
    }
    return QString();
}

void Session::stop(const QString &detail)
{
    if (!detail.isEmpty() && m_log.isOn()) {
        // Only database errors are swallowed here; any other exception leaves stop before anything
        // is closed.
        try {
            m_log.event(25, detail);
        } catch (const DatabaseError &) {
            // A connection that is already gone cannot take the entry; leave anyway.
        }
    }
    // The log is closed before the connection it writes through, and every module's data sets are
    // closed before the connection itself.
    m_log.close();
    m_dm.closeAll();
    m_dmDostup.closeAll();
    m_dmNomenk.closeAll();
    m_dmmt.Clear();
    FirebirdConnection::close(m_connectionName);
    TGL.clearSession();
    TDOSTUP.clear();
}

DataSet *Session::lookupDataSet(const QString &name)
{
    // Only the part after the last dot counts, so "DM.cdsEdizmLU" looks up "cdsEdizmLU". A name
    // ending in a dot gives an empty part and nullptr.
    const QString plain = name.section(QLatin1Char('.'), -1).trimmed();
    if (plain.isEmpty())
        return nullptr;
    QList<DataSet *> all = m_dm.dataSets() + m_dmDostup.dataSets();
    all << &m_dmNomenk.cdsTovarGr << &m_dmNomenk.cdsTovarFull << &m_dmNomenk.cdsTovarFullWithBarcode;
    // Names are compared ignoring case, and the first match wins. The search covers the main
    // module, then the access module, then the three goods lists.
    for (DataSet *dataSet : all)
        if (dataSet->objectName().compare(plain, Qt::CaseInsensitive) == 0)
            return dataSet;
    return nullptr;
}

void Session::applyOptions()
{
    if (TGL.Connected)
        m_dm.setSorting(TMyApplicationOptions.Postav, TMyApplicationOptions.Pokup, TMyApplicationOptions.Cagent);
}

void Session::chooseLastPeriod()
{
    const int last = GetSingleInt(database(), ShellStatements::lastPeriod(), QStringLiteral("MAXID"));
    WorkChoice::ChoosePeriod(*this, last);
}

QString Session::periodDatesText(const QDate &first, const QDate &last)
{
    const QString d1 = first.toString(QStringLiteral("dd.MM.yyyy"));
    const QString d2 = last.toString(QStringLiteral("dd.MM.yyyy"));
    // Same month and year give "01-31.01.2011" and the same year only gives "01.01-31.03.2011".
    // Two Januaries of different years fall to the last case.
    if (first.year() == last.year() && first.month() == last.month())
        return d1.left(2) + QLatin1Char('-') + d2;
    if (first.year() == last.year())
        return d1.left(5) + QLatin1Char('-') + d2;
    return d1 + QLatin1Char('-') + d2;
}

QStringList Session::statusTexts(const QString &message) const
{
    // While disconnected only the second of the four texts is filled, and the message argument is
    // not shown.
    if (!TGL.Connected)
        return {QString(), QLatin1Char('<') + GetText(QStringLiteral("MLMSG_no_connection"), QStringLiteral("Соединения нет")) + QLatin1Char('>'),
                QString(), QString()};
    const QString period = GetText(QStringLiteral("MLMSG_wp"), QStringLiteral("РП"));
    QString periodText;
    // A negative period id means no working period has been chosen.
    if (TGL.RPeriodId < 0)
        periodText = period + QStringLiteral(": < ") + GetText(QStringLiteral("MLMSG_not_selected"), QStringLiteral("не выбран")) + QStringLiteral(" >");
    else
        periodText = period + QStringLiteral(": ") + periodDatesText(TGL.RPeriodDate1, TGL.RPeriodDate2) + QStringLiteral(" (")
                     + (TGL.RPeriodOpen ? GetText(QStringLiteral("MLMSG_opened"), QStringLiteral("Открыт"))
                                        : GetText(QStringLiteral("MLMSG_closed"), QStringLiteral("Закрыт")))
                     + QLatin1Char(')');
    return {message, GetText(QStringLiteral("MLMSG_user"), QStringLiteral("Польз.")) + QStringLiteral(": ") + TGL.UserLogin,
            GetText(QStringLiteral("MLMSG_perm_"), QStringLiteral("Права")) + QStringLiteral(": ") + TDOSTUP.DostupName, periodText};
}
