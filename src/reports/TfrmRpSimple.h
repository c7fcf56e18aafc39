#pragma once

#include "ReportCatalog.h"
#include "TDMRC.h"

#include "shell/TfrmRM_mdiform.h"

class QEventLoop;
class QLabel;
class QPushButton;
class QVBoxLayout;
class Query;
class Report;

// The common report window. Each report derives from it, puts its
// parameter panels into parameterArea() and says what to run
// (prepareQuery) and what to pass to the template (prepareReport); this
// class does the rest the same way for all: the action log, its own
// report query, the template, the preview, closing the query again.
//
// The manager's variant is a child window of the main window with
// "Получить" (produce, stay open), "Ok" (produce, then close), "Закрыть" and
// help; the seller's is a modal dialog with "Ok" (produce, stay open) and
// "Отмена", made once and shown again (execModal()).
class TfrmRpSimple : public TfrmRM_mdiform
{
    Q_OBJECT
public:
    enum class Variant { Child, Modal };

    TfrmRpSimple(Session &session, const ReportInfo &info, Variant variant = Variant::Child, QWidget *parent = nullptr);
    ~TfrmRpSimple() override;

    const ReportInfo &info() const { return m_info; }
    QString title() const { return m_title; }
    Variant variant() const { return m_variant; }
    // The window's report object and query.
    TDMRC &reportModule() { return m_rc; }
    // Where the report's parameter panels go, under the title.
    QVBoxLayout *parameterArea() const { return m_parameters; }

    // Produces the report (the handler of "Получить"): true when the preview
    // was shown; otherwise the user was told why.
    bool makeReport();
    // A cost column (accounting prices, cost sums, mark-ups, profit) as the
    // statements write it: "IIF(0=:RM, SUM(N.SUMMA), NULL) AS SUMMA". The
    // parameter RM is bound to the user's workplace kind by makeReport(), so
    // a user whose kind is not 0 gets NULL there.
    static QString costColumn(const QString &expression, const QString &alias);

    // The seller's variant: shows the window modally until it is closed.
    void execModal();

protected:
    // Sets the statement and the parameters of the window's report query;
    // returns false after telling the user why the report cannot be made.
    virtual bool prepareQuery(Query &query) = 0;
    // Called after the template is loaded and bound, with NameOrg and Dened
    // set: the report's own variables, groups and hidden objects.
    virtual void prepareReport(Report &report);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void closeWindow();

    TDMRC m_rc;
    ReportInfo m_info;
    Variant m_variant;
    QString m_title;
    QVBoxLayout *m_parameters = nullptr;
    bool m_logShown = false;
    QEventLoop *m_modalLoop = nullptr;
};
