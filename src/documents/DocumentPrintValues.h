#pragma once

#include "common/PrintValues.h"

#include <QStringList>
#include <QVector>
#include <optional>

class DocumentEditor;
class Session;

// What the window adds to a document's print values.
struct DocumentPrintContext
{
    QString formName;    // the editor window's object name
    QString raschetName; // settlements: the caption of the chosen sign button
};

// The named texts a printed form of one document reads: filled afresh from
// the editor's header, lines and components, the shared lookups and the
// accounting settings. Money comes from exact decimals; a name set twice keeps
// its first place and takes the new value.
class DocumentPrintValues
{
public:
    void clear() { m_values.clear(); }
    void set(const QString &name, const QString &value);
    // The first record of that exact name; nullopt when absent, so a report
    // can tell an unknown name from an empty value.
    std::optional<QString> value(const QString &name) const;
    QString text(const QString &name) const { return value(name).value_or(QString()); }
    const QVector<TDOCPRNRec> &records() const { return m_values; }

    void fill(Session &session, DocumentEditor &editor, const DocumentPrintContext &context);

    // What the form needs and the document or the settings lack, in words for
    // the user ("ИНН организации", "покупатель"); the form still prints.
    QStringList missingFor(const QString &templateName) const;

private:
    QVector<TDOCPRNRec> m_values;
};
