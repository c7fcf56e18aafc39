#pragma once

#include "DocumentPrintForms.h"
#include "DocumentPrintValues.h"

class DocumentEditor;
class QWidget;
class Report;
class Session;

// Prints one open document on a form: fills its print values, loads the
// form's template "<name>.fr3" from the reports folder, binds the lines
// ("MasterDS") and, for assemblies, the components ("MasterDSComp"), and
// answers the template's value requests from the print values.
class DocumentPrint
{
public:
    DocumentPrint(Session &session, DocumentEditor &editor);

    // Throws ReportError naming the template when it is missing or damaged.
    void prepare(Report &report, const PrintForm &form, const DocumentPrintContext &context);
    const DocumentPrintValues &values() const { return m_values; }

    // One line naming what the form lacks ("Не заполнено: ..."); empty when
    // nothing is missing. The form prints anyway with those places blank.
    QString warning(const PrintForm &form) const;

    static QString templateFile(const PrintForm &form) { return form.templateName + QStringLiteral(".fr3"); }

private:
    Session &m_session;
    DocumentEditor &m_editor;
    DocumentPrintValues m_values;
};

// Prints the document on the form into the preview; a missing template is
// said with its path, missing requisites in one warning line before it.
void PrintDocumentForm(Session &session, DocumentEditor &editor, const PrintForm &form,
                       const DocumentPrintContext &context, QWidget *parent);
