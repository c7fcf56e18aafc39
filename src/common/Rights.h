#pragma once

#include "WorkState.h"

// What the logged-in user may do, asked by name. A plain value made from the
// rights record and the program kind, so that rule objects and their tests
// build it at will.
class Rights
{
public:
    Rights() = default; // nobody logged in: nothing granted, costs hidden
    Rights(const TDOSTUPState &record, int appKind) : m_record(record), m_appKind(appKind), m_loggedIn(true) {}

    bool isSeller() const { return m_appKind == 2; }
    // Cost prices, cost sums and mark-ups; hidden for a restricted view.
    bool seesCosts() const { return m_loggedIn && m_record.RM == 0; }
    // The sale price before discount of a line: the manager always, the
    // seller with the right to.
    bool mayChangeSalePrices() const { return !isSeller() || m_record.PROD_EN_CHCENA; }
    // The kind of sale price of a line.
    bool mayChoosePriceKind() const { return m_record.COM_SEL_REALCENA_EN; }
    bool maySeeKind(int kind) const { return m_record.KindsAny.contains(kind); }
    bool mayCreateKind(int kind) const { return m_record.KindsInsert.contains(kind); }
    bool mayEditKind(int kind) const { return m_record.KindsEdit.contains(kind); }
    bool mayDeleteKind(int kind) const { return m_record.KindsDelete.contains(kind); }
    // The kinds the user sees, for the conditions of the document queries.
    const QVector<int> &visibleKinds() const { return m_record.KindsAny; }
    const QVector<int> &creatableKinds() const { return m_record.KindsInsert; }
    bool mayOpenBook(int book) const { return m_record.BooksEnabled.contains(book); }
    bool mayOpenReport(int report) const { return m_record.ReportsEnabled.contains(report); }
    // The access level at the current warehouse: 0 none, 2 full, 3 view, 4 create without delete.
    int accessLevel() const { return m_record.DostupId; }
    bool mayWorkAtWarehouse() const { return m_record.DostupId != 0; }
    // The journal of documents and the searches in documents.
    bool mayUseJournal() const { return m_record.DostupId >= 2 && m_record.DostupId <= 4; }
    bool mayChoosePeriod() const { return m_record.CHOOSE_RPERIOD; }
    bool mayManagePeriods() const { return m_record.WORK_RPERIOD; }
    bool mayServiceDatabase() const { return m_record.WORK_DB; }
    // A document's date: today only, or today and later.
    bool datesOnlyToday() const { return m_record.MAN_DATE_CUR; }
    bool datesFromToday() const { return m_record.MAN_DATE_CURORMORE; }
    // This program may be used at all.
    bool mayUseProgram() const { return isSeller() ? m_record.APP_PROD : m_record.APP_MANAG; }

private:
    TDOSTUPState m_record;
    int m_appKind = 1;
    bool m_loggedIn = false;
};
