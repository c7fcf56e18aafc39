#pragma once

#include "platform/data/DataSet.h"

#include <QDate>
#include <QString>

class Session;

// The working periods as their manager lists and changes them: the list, what
// may be done to which period, and the operations, each in the action log.
// The balances are the database's: closing and reopening are one procedure
// call each. A change to the login's current period updates its work state.
class WorkingPeriods
{
public:
    explicit WorkingPeriods(Session &session);

    DataSet &list() { return m_list; }
    void open();
    // Reads the list again and returns to the row of the same ID.
    void reload();
    void close() { m_list.close(); }
    // The ID of the selected period, -1 with none.
    int currentId() const;

    // The period after one that ends on lastDay: from the next day to the end
    // of that day's month, so that periods neither overlap nor leave a gap.
    struct Dates
    {
        QDate first;
        QDate last;
    };
    static Dates PeriodAfter(const QDate &lastDay);
    // Why these dates cannot make a period; empty when they can.
    static QString DatesRefusal(const QDate &first, const QDate &last);

    // A new period with a freshly drawn ID; the first period of a database
    // starts with zero balances, later ones with balances not yet determined.
    // Returns the new ID.
    int create(const Dates &dates);

    // Closing the selected period: what the manager does first.
    enum class CloseStart { NotOpen, EarlierOpen, Proceed };
    CloseStart closeStart() const;
    // The period after the selected one, when there is one.
    bool hasSuccessor() const;
    Dates successorDates() const;
    Dates selectedDates() const;
    int selectedDocuments() const;

    // Each returns true when the login's current period changed state or went
    // away (its journal and status line are due).
    bool closePeriod(int id, const QDate &newLast);
    // Why the selected period cannot be reopened; empty when it can.
    QString reopenRefusal() const;
    bool reopen(int id);
    // Why the selected period cannot be deleted; empty when it can.
    QString deleteRefusal() const;
    bool remove(int id);

private:
    bool isOpenAt(int row) const;

    Session &m_session;
    DataSet m_list;
};
