#pragma once

#include "DefaultsPush.h"

#include <QDialog>

class QCheckBox;
class QFormLayout;
class QTabWidget;
class Session;
class TreeBookTable;

// "Значения по умолчанию для группы": what a new record of the group starts
// with (the book's defaults row, in edit while the dialog is open), and,
// when asked, the same values pushed into the subgroups' defaults and into
// the group's records. The books add their pages and fields.
class GroupDefaultsDialog : public QDialog
{
    Q_OBJECT
public:
    void accept() override;
    void done(int result) override;

protected:
    // recordsCaption: the second push's check box.
    GroupDefaultsDialog(Session &session, TreeBookTable &book, DefaultsPush push, const QString &recordsCaption, QWidget *parent);

    Session &session() const { return m_session; }
    DataSet &defaults() const;
    // A page of fields; the first one also gets the push check boxes.
    QFormLayout *addPage(const char *name, const QString &title);
    QWidget *lineEdit(QWidget *page, const char *field);
    QWidget *lookup(QWidget *page, const char *field, DataSet *list, const QString &listField = QStringLiteral("NAME"));
    // Before the row is stored (the goods pack their parameter flags).
    virtual void settle() {}

private:
    Session &m_session;
    TreeBookTable &m_book;
    DefaultsPush m_push;
    QTabWidget *m_pages;
    QCheckBox *m_intoGroups;
    QCheckBox *m_intoRecords;
};
