#pragma once

#include "platform/data/DataSet.h"

class QWidget;
class Report;
class Session;

// The printed journal of documents (template "RepJournalDocs.fr3"): the
// journal's rows as shown (filtered and ordered) become "MasterDS", with
// the counterparty of each document in CAGENT_NAME (the buyer when there is
// one, else the supplier); variables NameOrg, Dened, Date_1, Date_2 (the
// current period) and SKLAD_NAME (the current warehouse), all as data.
//
// The rows are copied: the journal's own current row and its handlers are
// left alone while the report is laid out.
class DocumentListPrint
{
public:
    static const QString TemplateFile;

    // For a user who may not see costs the cost sums are neither copied nor
    // printed; the variables come from the session.
    DocumentListPrint(const Session &session, const DataSet &journalRows);

    // Loads the template into report and binds the rows and the variables;
    // throws ReportError naming the template when it is missing or damaged.
    void prepare(Report &report);
    const DataSet &rows() const { return m_rows; }

private:
    const Session &m_session;
    DataSet m_rows;
    bool m_costsShown;
};

// Prints the journal's list: the preview of "RepJournalDocs.fr3" over the
// rows; a missing or damaged template is said with its path. Costs are
// printed only for a user who sees them on screen.
void PrintDocumentList(const Session &session, DataSet &journalRows, QWidget *parent);
