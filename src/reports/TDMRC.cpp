/*
 * Sets up the report data module's dataset bindings. The constructor and loadTemplate both end in
 * bindDefault, so after either one "MasterDS" reads the shared report query and the other two
 * datasets stay detached until a report binds its own. Text variables are wrapped in single quotes
 * before they are passed, and showReport hands the prepared report to the preview.
 */
#include "TDMRC.h"

#include "ReportFolders.h"

#include "shell/Session.h"
#include "platform/reportui/ReportPreview.h"

const QString TDMRC::MasterDS = QStringLiteral("MasterDS");
const QString TDMRC::MasterDSComp = QStringLiteral("MasterDSComp");
const QString TDMRC::MasterDSCol = QStringLiteral("MasterDSCol");

TDMRC::TDMRC(const Session &session)
    : m_session(session)
{
    setObjectName(QStringLiteral("DMRC"));
    cdsReportComSQL.setObjectName(QStringLiteral("cdsReportComSQL"));
    bindDefault();
}

void TDMRC::loadTemplate(const QString &fileName)
{
    frReport.loadFromFile(ReportFolders::findTemplate(m_session.TGL.ReportsDir, fileName));
    // Clearing after the load drops the value callback and the variables an earlier report set on
    // this module, so none of them carry into the next report.
    frReport.clearValueRequest();
    frReport.clearVariables();
    bindDefault();
}

void TDMRC::bindDefault()
{
    frReport.setDataSet(MasterDS, &cdsReportComSQL);
    frReport.setDataSet(MasterDSComp, nullptr);
    frReport.setDataSet(MasterDSCol, nullptr);
}

void TDMRC::detachAll()
{
    frReport.setDataSet(MasterDS, nullptr);
    frReport.setDataSet(MasterDSComp, nullptr);
    frReport.setDataSet(MasterDSCol, nullptr);
}

void TDMRC::setTextVariable(const QString &name, const QString &text)
{
    frReport.setQuotedVariable(name, QLatin1Char('\'') + text + QLatin1Char('\''));
}

void TDMRC::setCommonVariables()
{
    setTextVariable(QStringLiteral("NameOrg"), m_session.UchetOptions.NAMEORG);
    setTextVariable(QStringLiteral("Dened"), m_session.UchetOptions.DENED);
}

void TDMRC::showReport(const QString &title, QWidget *parent)
{
    ReportPreview::showReport(frReport, title, parent);
}
