#pragma once

#include "UserRightsLists.h"

#include "common/TfrmNewItem.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class Session;

// A user and his rights: the record on its first page, the lists of rights
// per warehouse, document kind, book and report on the others. Saving stores
// the user, his rights and a new password together or not at all. The
// password field is empty: what is typed there becomes the new password
// (stored as a hash by the database); left empty, the password stays.
class TfrmNewUser : public TfrmNewItem
{
    Q_OBJECT
public:
    TfrmNewUser(Session &session, DataSet &dataSet, bool isNew, QWidget *parent = nullptr);
    ~TfrmNewUser() override;

    UserRightsLists &lists() { return m_lists; }

protected:
    bool check() override;
    RecordSaveResult store() override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *mainPage();
    QWidget *warehousesPage();
    QWidget *documentsPage();
    QWidget *accessPage();
    QWidget *generalPage();
    QWidget *applicationsPage();
    QTableView *listGrid(DataSet &list, const char *name, const QStringList &fields);
    void editWarehouse();
    void editDocumentKind();
    void chooseBooks();
    void chooseReports();
    void showCounts();

    Session &m_session;
    UserRightsLists m_lists;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_booksCount = nullptr;
    QLineEdit *m_reportsCount = nullptr;
    QList<QPushButton *> m_rightsButtons;
    QList<QLabel *> m_newUserNotes;
};
