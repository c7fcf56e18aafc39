#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// What the clearing of the database deletes and creates again.
struct ClearChoice
{
    bool docs = true;          // documents only (the periods stay)
    bool periods = true;       // periods and their documents
    bool createPeriod = true;  // a first period for the current month
    bool goods = true;
    bool units = true;
    bool places = true;
    bool createWarehouse = true;
    bool counterparties = true;
    bool employees = true;
    bool objects = true;
    bool users = true;
    bool createUser = true;    // the administrator, with the password given
    QDate periodFirst;
    QDate periodLast;
    QString adminPassword;

    // The boxes that depend on another follow it: deleting the periods takes
    // the documents, a period, warehouse or user is created only when its
    // table was emptied.
    void applyDependencies();
    // Why the choice cannot run; empty when it can.
    QString refusal() const;
};

// One statement of the clearing with its bound values.
struct ClearStatement
{
    QString sql;
    QVariantList values;
};

namespace DatabaseClearing {

// The statements of the chosen boxes, in the order they run.
QList<ClearStatement> statements(const ClearChoice &choice);
// The generators and the values they get once the deletions are committed.
QList<QPair<QString, qint64>> generators(const ClearChoice &choice);
// Runs the statements in one transaction (all or nothing), then sets the
// generators. Throws DatabaseError when a statement fails: nothing is cleared
// then. Returns what went wrong with the generators once the data was gone
// (empty when nothing did).
QString run(const QSqlDatabase &db, const ClearChoice &choice);

} // namespace DatabaseClearing
