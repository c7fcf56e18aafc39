/*
 * Copies a journal's rows into a private dataset shaped for the journal template. The copy gains a
 * counterparty column when the journal has none, and cost fields are left empty for users who may
 * not see costs. prepare loads the template and binds that copy together with the session's
 * values. PrintDocumentList runs the preview and turns a ReportError into an error box. The report
 * keeps a pointer to m_rows, so the object must outlive the report's use of it.
 */
#include "DocumentListPrint.h"

#include "ReportFolders.h"
#include "TDMRC.h"

#include "common/ColumnSet.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/reportui/ReportPreview.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Session.h"

const QString DocumentListPrint::TemplateFile = QStringLiteral("RepJournalDocs.fr3");

namespace {

const QString kCagentName = QStringLiteral("CAGENT_NAME");

// Wraps a value in single quotes so the template reads it as a text literal. For example, Склад 1
// becomes 'Склад 1'.
QString quoted(const QString &text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

} // namespace

DocumentListPrint::DocumentListPrint(const Session &session, const DataSet &journalRows)
    : m_session(session)
    , m_costsShown(session.rights().seesCosts())
{
    m_rows.setObjectName(QStringLiteral("cdsJournalPrint"));
    const QList<Field *> fields = journalRows.fields();
    for (const Field *field : fields)
        m_rows.addField(field->name(), field->type(), field->type() == FieldType::Decimal ? field->scale() : field->size());
    // When the journal already has CAGENT_NAME, it is copied like any other field. Only otherwise
    // is a 100-character column added and filled below.
    const bool hasCagent = journalRows.findField(kCagentName) != nullptr;
    if (!hasCagent)
        m_rows.addField(kCagentName, FieldType::String, 100);
    const Field *pokupId = journalRows.findField(QStringLiteral("POKUP_ID"));
    const Field *pokupName = journalRows.findField(QStringLiteral("POKUP_NAME"));
    const Field *postavName = journalRows.findField(QStringLiteral("POSTAV_NAME"));
    // The field pointers refer to journalRows' own fields and are used to read its values by row.
    m_rows.openEmpty();
    // An inactive journal still leaves the copy open and empty, so the template finds its dataset.
    if (!journalRows.isActive())
        return;
    // Values are read by row index through valueAt, so the journal's current row never moves.
    for (int row = 0; row < journalRows.rowCount(); ++row) {
        m_rows.append();
        for (const Field *field : fields)
            if (m_costsShown || !IsCostField(field->name()))
                m_rows.setValue(field->name(), journalRows.valueAt(row, field));
        if (!hasCagent) {
            const QVariant buyer = pokupId ? journalRows.valueAt(row, pokupId) : QVariant();
            // The buyer is used when POKUP_ID is non-null and positive. A row with POKUP_ID 0 or
            // null takes POSTAV_NAME instead. If the chosen column is absent, CAGENT_NAME stays
            // empty.
            const Field *source = !buyer.isNull() && buyer.toInt() > 0 ? pokupName : postavName;
            if (source)
                m_rows.setValue(kCagentName, journalRows.valueAt(row, source));
        }
        m_rows.post();
    }
    // Leaves the copy on its first row before the report starts.
    m_rows.first();
}

void DocumentListPrint::prepare(Report &report)
{
    report.loadFromFile(ReportFolders::findTemplate(m_session.TGL.ReportsDir, TemplateFile));
    // The report object is reused, so a value callback or variables left by an earlier template
    // (such as the labels' element lookup) are removed first.
    report.clearValueRequest();
    report.clearVariables();
    report.setDataSet(TDMRC::MasterDS, &m_rows);
    // Only the master slot is used here; the other two slots are bound to nothing.
    report.setDataSet(TDMRC::MasterDSComp, nullptr);
    report.setDataSet(TDMRC::MasterDSCol, nullptr);
    const QString dateFormat = QStringLiteral("dd.MM.yyyy");
    report.setQuotedVariable(QStringLiteral("NameOrg"), quoted(m_session.UchetOptions.NAMEORG));
    report.setQuotedVariable(QStringLiteral("Dened"), quoted(m_session.UchetOptions.DENED));
    report.setQuotedVariable(QStringLiteral("Date_1"), quoted(m_session.TGL.RPeriodDate1.toString(dateFormat)));
    report.setQuotedVariable(QStringLiteral("Date_2"), quoted(m_session.TGL.RPeriodDate2.toString(dateFormat)));
    report.setQuotedVariable(QStringLiteral("SKLAD_NAME"), quoted(m_session.TGL.SkladName));
    // The cost objects follow the same right as the copying above, so a user without it sees
    // neither the values nor their captions.
    for (const char *costObject : {"HeadSumma", "MemoSumma", "MemoTotalSumma"})
        report.setObjectVisible(QLatin1String(costObject), m_costsShown);
}

void PrintDocumentList(const Session &session, DataSet &journalRows, QWidget *parent)
{
    // print is declared before rc, so it is destroyed after rc and m_rows outlives the report that
    // points to it.
    DocumentListPrint print(session, journalRows);
    TDMRC rc(session);
    try {
        print.prepare(rc.frReport);
        rc.showReport(QStringLiteral("Журнал документов"), parent);
    } catch (const ReportError &e) {
        MessageBoxApp(e.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, parent);
    }
}
