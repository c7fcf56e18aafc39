/*
 * Holds the template and its file name, the attached datasets, the variables and an optional value
 * callback; render() copies all of this into a ReportRenderer::Input and runs the renderer.
 * Dataset and variable names are keyed by their upper-case form, so "MasterDS" and "masterds" are
 * one entry, while the spelling as given is kept for listing. Datasets are held through QPointer,
 * so a dataset destroyed after attaching is skipped when listing and rendering.
 */
#include "Report.h"

#include "ReportError.h"
#include "ReportRenderer.h"
#include "ReportTemplateFile.h"

#include "platform/data/DataSet.h"

#include <QFileInfo>

Report::Report()
    : m_template(ReportTemplate::blank())
{
}

void Report::loadFromFile(const QString &path)
{
    // Loading into a local first means a throwing load leaves m_template and m_fileName unchanged.
    ReportTemplate loaded = ReportTemplateFile::load(path);
    m_template = std::move(loaded);
    m_fileName = path;
}

void Report::saveToFile(const QString &path) const
{
    ReportTemplateFile::save(m_template, path);
}

void Report::setTemplate(const ReportTemplate &report, const QString &fileName)
{
    m_template = report;
    m_fileName = fileName;
}

bool Report::setObjectVisible(const QString &objectName, bool visible)
{
    // An unknown name gives a null pointer, which becomes the false result without changing
    // anything.
    ReportObject *object = m_template.findObject(objectName);
    if (object)
        object->visible = visible;
    return object;
}

bool Report::setBandVisible(const QString &bandName, bool visible)
{
    ReportBand *band = m_template.findBand(bandName);
    if (band)
        band->visible = visible;
    return band;
}

bool Report::setGroupCondition(const QString &bandName, const QString &condition)
{
    ReportBand *band = m_template.findBand(bandName);
    // Only a group header takes a condition; any other band type, or an unknown name, returns
    // false and changes nothing.
    if (!band || band->type != ReportBandType::GroupHeader)
        return false;
    band->condition = condition;
    return true;
}

void Report::setDataSet(const QString &name, DataSet *dataSet)
{
    if (dataSet) {
        // Both hashes use the upper-case key, so attaching under a name that differs only in case
        // replaces the dataset and its spelling.
        m_dataSets.insert(name.toUpper(), dataSet);
        m_dataSetNames.insert(name.toUpper(), name);
    } else {
        m_dataSets.remove(name.toUpper());
        m_dataSetNames.remove(name.toUpper());
    }
}

QStringList Report::dataSetNames() const
{
    QStringList names;
    // Entries whose QPointer has gone null (the dataset was destroyed) are left out of the list.
    for (auto it = m_dataSets.cbegin(); it != m_dataSets.cend(); ++it)
        if (it.value())
            names << m_dataSetNames.value(it.key());
    names.sort(Qt::CaseInsensitive);
    return names;
}

DataSet *Report::dataSet(const QString &name) const
{
    return m_dataSets.value(name.toUpper());
}

void Report::setVariable(const QString &name, const QVariant &value)
{
    // The key is upper-case and the pair keeps the spelling. Setting "Org" after "ORG" replaces
    // both the value and the listed name.
    m_variables.insert(name.toUpper(), {name, value});
}

void Report::setQuotedVariable(const QString &name, const QString &quotedText)
{
    QString text = quotedText;
    // Only one enclosing pair is removed, and nothing inside is unescaped. Example: "'Acme'"
    // becomes "Acme", "'it''s'" becomes "it''s", and a lone "'" is kept as it is.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')))
        text = text.mid(1, text.size() - 2);
    setVariable(name, text);
}

QVariant Report::variable(const QString &name) const
{
    // An unknown name yields a default pair, so the result is an invalid QVariant.
    return m_variables.value(name.toUpper()).second;
}

QStringList Report::variableNames() const
{
    QStringList names;
    for (const auto &entry : m_variables)
        names << entry.first;
    names.sort(Qt::CaseInsensitive);
    return names;
}

void Report::clearVariables()
{
    m_variables.clear();
}

RenderedReport Report::render() const
{
    ReportRenderer::Input input;
    input.report = &m_template;
    // The folder of the template file is passed on; it is empty when no file name was set.
    input.templateFolder = m_fileName.isEmpty() ? QString() : QFileInfo(m_fileName).absolutePath();
    for (auto it = m_dataSets.cbegin(); it != m_dataSets.cend(); ++it)
        if (it.value())
            input.dataSets.insert(it.key(), it.value().data());
    for (auto it = m_variables.cbegin(); it != m_variables.cend(); ++it)
        input.variables.insert(it.key(), it.value().second);
    input.valueRequest = m_valueRequest;
    ReportRenderer renderer(std::move(input));
    // input.report points at m_template, which stays valid because the renderer runs and finishes
    // inside this call.
    return renderer.run();
}
