#pragma once

#include "platform/data/DataSet.h"
#include "platform/report/Report.h"

#include <QObject>

class QWidget;
class Session;

// The report data module: the report object a report window or printed
// form loads its template into, the names of its three datasets, and the
// report query the common reports run. Each report window has its own.
class TDMRC : public QObject
{
    Q_OBJECT
public:
    static const QString MasterDS;     // main data of every template
    static const QString MasterDSComp; // components of assembly documents
    static const QString MasterDSCol;  // columns of the cross-table stock report

    explicit TDMRC(const Session &session);

    Report frReport;
    // The report query: the report sets its statement and
    // parameters, opens it, shows the report and closes it again.
    DataSet cdsReportComSQL;

    // Loads fileName ("RepPrihod.fr3") from the user's templates, else the
    // delivered ones; throws ReportError naming the file when it is missing
    // or damaged (the template loaded before stays). Then starts clean: no
    // value callback, no variables, "MasterDS" bound to cdsReportComSQL and
    // the other two datasets detached.
    void loadTemplate(const QString &fileName);

    // "MasterDS" on cdsReportComSQL again; the other two detached.
    void bindDefault();
    void detachAll();

    // A text passed as the report windows pass it, enclosed in single quotes:
    // data, so a quote in it prints as a quote.
    void setTextVariable(const QString &name, const QString &text);
    // NameOrg and Dened from the accounting settings.
    void setCommonVariables();

    // Lays the report out and opens its preview (modal); throws ReportError
    // when the layout fails: no empty preview opens.
    void showReport(const QString &title, QWidget *parent);

private:
    const Session &m_session;
};
