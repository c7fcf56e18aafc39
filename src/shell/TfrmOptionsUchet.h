/*
 * Declares the accounting settings dialog, which edits the single UCHINFO row through the data
 * module's cdsUchInfo. The constructor builds all tabs from the private add helpers; showEvent,
 * accept and reject load, save or discard the values.
 */
#pragma once

#include "platform/data/DataSet.h"

#include <QDialog>

class Session;
class QComboBox;
class QTabWidget;
class TDM;

// The accounting settings: the one UCHINFO row, edited in place.
class TfrmOptionsUchet : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmOptionsUchet(Session &session, QWidget *parent = nullptr);

    // Exposes the tab widget so that callers can reach the pages and the controls on them.
    QTabWidget *pages() const { return m_pages; }

public slots:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *addPage(const QString &title, const char *name);
    void addEdit(QWidget *page, const char *column, const QString &caption, bool readOnly = false);
    void addCheck(QWidget *page, const char *column, const QString &caption);
    void addLookup(QWidget *page, const char *column, const QString &caption, DataSet &list);
    void addChoice(QWidget *page, const char *column, const QString &caption, const QList<std::pair<int, QString>> &items);
    QComboBox *addPlainCombo(QWidget *page, const char *name, const QString &caption, const QStringList &items);

    Session &m_session;
    // A reference taken from the session at construction; the dialog therefore relies on the data
    // module outliving it.
    TDM &m_dm;
    QTabWidget *m_pages = nullptr;
    QComboBox *m_ndsVar = nullptr;
    QComboBox *m_koef1Oper = nullptr;
    QComboBox *m_koef2Oper = nullptr;
    std::vector<std::unique_ptr<DataSet>> m_choiceLists; // fixed lists of the choice combos
};
