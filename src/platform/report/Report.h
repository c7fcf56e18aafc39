#pragma once

#include "RenderedReport.h"
#include "ReportTemplate.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class DataSet;

// The report object the program works with: load a template, attach the
// datasets by the names the template uses ("MasterDS", "MasterDSComp",
// "MasterDSCol"), set variables or answer value requests, adjust named
// bands and objects, then render() to a page list that the preview paints
// and the exporters (ReportExport) write.
//
//   Report report;
//   report.loadFromFile(dir + "RepPrihod.fr3");
//   report.setDataSet("MasterDS", &cds);
//   report.setQuotedVariable("NameOrg", "'" + nameOrg + "'");
//   RenderedReport pages = report.render();
//   ReportExport::toPdf(pages, "out.pdf");
//
// Every failure throws ReportError with a Russian message.
class Report
{
public:
    // Answers a name the template reads that is not a variable; nullopt when
    // the program does not know it either.
    using ValueRequest = std::function<std::optional<QVariant>(const QString &name)>;

    Report();

    // ---- the template
    // A missing, unreadable, damaged or foreign file throws ReportError naming
    // it; the template loaded before stays as it was.
    void loadFromFile(const QString &path);
    // Writes a new file beside the old one, then replaces it.
    void saveToFile(const QString &path) const;
    QString fileName() const { return m_fileName; }
    ReportTemplate &reportTemplate() { return m_template; }
    const ReportTemplate &reportTemplate() const { return m_template; }
    void setTemplate(const ReportTemplate &report, const QString &fileName = QString());

    // The parts report windows adjust; false when there is no such name.
    bool setObjectVisible(const QString &objectName, bool visible);
    bool setBandVisible(const QString &bandName, bool visible);
    // The condition of a group header, e.g. 'MasterDS."POSTAV_ID"' or "0"
    // (a constant: one group over all rows).
    bool setGroupCondition(const QString &bandName, const QString &condition);

    // ---- data
    // nullptr detaches. The report does not own the dataset; it moves its
    // current row while rendering.
    void setDataSet(const QString &name, DataSet *dataSet);
    DataSet *dataSet(const QString &name) const;
    // The names datasets are attached under, as given, sorted.
    QStringList dataSetNames() const;

    // ---- values
    // A value as data: it is printed as it is, never evaluated.
    void setVariable(const QString &name, const QVariant &value);
    // A text as the report windows pass it, enclosed in single quotes
    // ("'" + text + "'"): the outer quotes are removed and the inside is kept
    // literally, so a quote inside the text prints as a quote.
    void setQuotedVariable(const QString &name, const QString &quotedText);
    QVariant variable(const QString &name) const;
    QStringList variableNames() const;
    void clearVariables();
    void setValueRequest(ValueRequest request) { m_valueRequest = std::move(request); }
    void clearValueRequest() { m_valueRequest = nullptr; }

    // ---- output
    // Lays the report out; throws ReportError naming the object and the
    // expression that failed. A field missing from its dataset does not stop
    // the report: the cell shows the problem and warnings name the field.
    RenderedReport render() const;

private:
    ReportTemplate m_template;
    QString m_fileName;
    QHash<QString, QPointer<DataSet>> m_dataSets;   // upper-case name
    QHash<QString, QString> m_dataSetNames;         // upper-case name -> name as given
    QHash<QString, QPair<QString, QVariant>> m_variables; // upper-case name -> (name, value)
    ValueRequest m_valueRequest;
};
