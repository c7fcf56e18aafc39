/*
 * Prints an open document through a report. DocumentPrint::prepare loads the template, fills the
 * print values, binds the line data sets and answers value requests from those values.
 * PrintDocumentForm runs it on a fresh TDMRC, shows any missing-values warning and then the
 * preview, and reports template errors in a message box.
 */
#include "DocumentPrint.h"

#include "DocumentEditor.h"
#include "DocumentKinds.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/ui/MessageBoxApp.h"
#include "reports/ReportFolders.h"
#include "reports/TDMRC.h"
#include "shell/Session.h"

DocumentPrint::DocumentPrint(Session &session, DocumentEditor &editor)
    : m_session(session)
    , m_editor(editor)
{
}

void DocumentPrint::prepare(Report &report, const PrintForm &form, const DocumentPrintContext &context)
{
    report.loadFromFile(ReportFolders::findTemplate(m_session.TGL.ReportsDir, templateFile(form)));
    report.clearVariables();
    m_values.fill(m_session, m_editor, context);
    report.setDataSet(TDMRC::MasterDS, &m_editor.lines());
    const bool assembly = m_editor.kind() == Sborka || m_editor.kind() == Razborka;
    // Components are bound only for Sborka and Razborka; other kinds bind none, and MasterDSCol is
    // always left unbound.
    report.setDataSet(TDMRC::MasterDSComp, assembly ? &m_editor.components() : nullptr);
    report.setDataSet(TDMRC::MasterDSCol, nullptr);
    // The callback keeps a pointer to m_values, so it is valid only while this DocumentPrint
    // lives.
    const DocumentPrintValues *values = &m_values;
    report.setValueRequest([values](const QString &name) -> std::optional<QVariant> {
        const std::optional<QString> v = values->value(name);
        // Names the values do not know answer nullopt rather than an empty string.
        if (!v)
            return std::nullopt;
        return QVariant(*v);
    });
}

QString DocumentPrint::warning(const PrintForm &form) const
{
    const QStringList missing = m_values.missingFor(form.templateName);
    if (missing.isEmpty())
        return QString();
    return QStringLiteral("Не заполнено: %1. Эти места формы остались пустыми.").arg(missing.join(QStringLiteral(", ")));
}

void PrintDocumentForm(Session &session, DocumentEditor &editor, const PrintForm &form,
                       const DocumentPrintContext &context, QWidget *parent)
{
    DocumentPrint print(session, editor);
    TDMRC rc(session);
    DataSet &lines = editor.lines();
    // Saved first; -1 when lines are not active, and then nothing is restored.
    const int row = lines.isActive() ? lines.currentRow() : -1;
    // Both prepare and the preview may throw ReportError; either way the row is restored below.
    try {
        print.prepare(rc.frReport, form, context);
        const QString warning = print.warning(form);
        if (!warning.isEmpty())
            MessageBoxApp(warning, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, parent);
        // The preview's title is the kind's name plus the document's Number print value.
        rc.showReport(editor.kindName() + QStringLiteral(" № ") + print.values().text(QStringLiteral("Number")), parent);
    } catch (const ReportError &e) {
        MessageBoxApp(e.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, parent);
    }
    // Laying the report out walks the lines: the grid keeps its row.
    if (row >= 0 && row < lines.rowCount())
        lines.moveTo(row);
}
