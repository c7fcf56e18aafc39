#pragma once

#include "StocktakeSheet.h"
#include "platform/ui/WindowActions.h"
#include "shell/TfrmRM_mdiform.h"

#include <QHash>
#include <functional>

class DocumentDesk;
class QAction;
class QDateEdit;
class QLabel;
class QTableView;

// "Инвентаризация": the book stock of the current warehouse on a date, the
// counted quantities typed or loaded from a scanner's file, the differences,
// and on confirmation the documents that bring the book to the count.
class TfrmStocktake : public TfrmRM_mdiform
{
    Q_OBJECT
public:
    TfrmStocktake(DocumentDesk &desk, QWidget *parent = nullptr);

    StocktakeSheet &sheet() { return m_sheet; }
    QTableView *grid() const { return m_grid; }
    QDateEdit *dateEdit() const { return m_date; }
    QAction *action(const QString &name) const { return m_actions.value(name); }
    QString summaryText() const;

    // Reads the book stock on the date in the box.
    void loadStock();
    // Counts from a scanner's file; faults are shown and nothing is taken.
    bool loadCountsFile(const QString &path);
    // Asks, then creates the documents; true when created.
    bool post();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void chooseCountsFile();
    void showSummary();
    void runGuarded(const std::function<void()> &command);

    DocumentDesk &m_desk;
    StocktakeSheet m_sheet;
    WindowActions m_actions{this, [this](const std::function<void()> &command) { runGuarded(command); }};
    QDateEdit *m_date = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_summary = nullptr;
    bool m_opened = false;
};
