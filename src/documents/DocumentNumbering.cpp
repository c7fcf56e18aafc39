/*
 * Draws document numbers. SeriesOf picks the series from session settings, and NextNumberIn asks
 * the stored procedure GET_MAX_DOC_NUMBER for that series' highest number and adds one.
 */
#include "DocumentNumbering.h"
#include "shell/Session.h"

#include "platform/data/StoredProc.h"

NumberSeries SeriesOf(const Session &session, int kind)
{
    NumberSeries series;
    series.periodId = session.TGL.RPeriodId;
    // A SkladId of -2 keeps the default -10, leaving the series unseparated by warehouse even when
    // the setting asks for it.
    if (session.UchetOptions.NUMSEP_SKLAD && session.TGL.SkladId != -2)
        series.skladId = session.TGL.SkladId;
    if (session.UchetOptions.NUMSEP_KINDDOC)
        series.kindId = kind;
    return series;
}

int NextNumberIn(const NumberSeries &series, const QSqlDatabase &db)
{
    StoredProc highest(QStringLiteral("GET_MAX_DOC_NUMBER"), db);
    highest.setParam(QStringLiteral("RP_ID"), series.periodId);
    highest.setParam(QStringLiteral("SKLAD_ID"), series.skladId);
    highest.setParam(QStringLiteral("KINDDOC_ID"), series.kindId);
    highest.execute();
    const QVariant maximum = highest.output(QStringLiteral("MAXNUM"));
    // An empty series gives a null maximum, hence 1; a maximum of 41 gives 42.
    return maximum.isNull() ? 1 : maximum.toInt() + 1;
}

int NextDocNumber(const Session &session, int kind)
{
    return NextNumberIn(SeriesOf(session, kind), session.database());
}
