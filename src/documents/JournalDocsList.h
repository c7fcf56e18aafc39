#pragma once

#include "DocumentListFields.h"
#include "JournalQuery.h"
#include "platform/data/DataSet.h"

#include <QVector>

class Session;

// The documents of the journal: the period's documents of the warehouse in
// the kinds the user may see, with their names looked up, one group tab as
// the filter and one of the orderings. Keeps the selected document across
// reloads.
class JournalDocsList
{
public:
    explicit JournalDocsList(Session &session);

    DataSet &docs() { return m_docs; }
    const DataSet &docs() const { return m_docs; }

    // Where the list comes from: the period, the warehouse (-2 all) and the
    // kinds the user may see. Takes effect at the next open or reload.
    void setWorkState(int periodId, int skladId, const QVector<int> &kinds);
    // The same from the logged-in user's work state.
    void setCurrentWorkState();
    int skladId() const { return m_skladId; }

    // Reads the list; throws DatabaseError.
    void open();
    void close();
    bool isOpen() const { return m_docs.isActive(); }
    // Reads again and selects the document selected before; when it is gone,
    // the row that took its place.
    void reload();

    void setTab(int tab);
    int tab() const { return m_tab; }

    // Replaces the ordering line and reloads when open.
    void setSortOrder(JournalQuery::SortOrder order);
    JournalQuery::SortOrder sortOrder() const { return m_order; }

    // Documents in the list as shown (the tab's filter applied).
    int count() const;
    // The selected document; -1 when the list is empty.
    int currentId() const;
    bool selectId(int id);

private:
    Session &m_session;
    DataSet m_docs;
    DocumentListFields m_fields;
    int m_periodId = -1;
    int m_skladId = -1;
    QVector<int> m_kinds;
    int m_tab = JournalQuery::kTabAll;
    JournalQuery::SortOrder m_order = JournalQuery::SortOrder::DateNumber;
};
