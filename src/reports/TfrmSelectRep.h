#pragma once

#include "TDMRC.h"

#include <QDialog>

class QListWidget;
class Session;
class QTabWidget;

// "Выберите отчет": the templates of printed forms (tab "Документы") and of
// reports (tab "Отчеты"); "Открыть в дизайнере" or a double click opens the
// chosen one in the designer. A report's template is listed only for a
// user with the right to that report. The user's copy is opened when there is one,
// else the delivered template; the designer saves to the user's folder.
class TfrmSelectRep : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSelectRep(Session &session, QWidget *parent = nullptr);

    // The report object the designer works on.
    TDMRC &reportModule() { return m_rc; }

    // The file of the selected item on the active tab; empty when none.
    QString selectedFile() const;
    // Opens the selected template in the designer (modal); false when it
    // could not be opened (the user was told why) or the user declined.
    bool openSelected();

private:
    Session &m_session;
    TDMRC m_rc;
    QTabWidget *m_tabs = nullptr;
    QListWidget *m_docs = nullptr;
    QListWidget *m_reports = nullptr;
};
