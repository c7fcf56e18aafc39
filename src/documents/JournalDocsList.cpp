/*
 * Wraps the journal's document dataset. setWorkState only stores period, warehouse and kinds.
 * open() turns them into the query lines, the ordering and the parameters, opening the lookups
 * before the dataset and setting up display and the tab filter after it. A tab or sort change acts
 * at once on an open list; otherwise it is stored for the next open. reload runs open() through
 * ReopenKeepingDocument.
 */
#include "JournalDocsList.h"

#include "platform/data/Query.h"
#include "shell/Session.h"

JournalDocsList::JournalDocsList(Session &session)
    : m_session(session)
    , m_fields(session, m_docs)
{
    m_docs.setObjectName(QStringLiteral("cdsDocs"));
    m_docs.setUpdateTable(QStringLiteral("DOCS"));
    // The base lines give the query text before the first open; open() replaces them with the
    // lines limited to the kinds.
    m_docs.query().lines() = JournalQuery::BaseLines();
}

void JournalDocsList::setWorkState(int periodId, int skladId, const QVector<int> &kinds)
{
    m_periodId = periodId;
    m_skladId = skladId;
    m_kinds = kinds;
}

void JournalDocsList::setCurrentWorkState()
{
    setWorkState(m_session.TGL.RPeriodId, m_session.TGL.SkladId, m_session.rights().visibleKinds());
}

void JournalDocsList::open()
{
    // Closing first lets open() run on a list that is already open, as reload does.
    close();
    Query &query = m_docs.query();
    query.lines() = JournalQuery::LinesForKinds(m_kinds);
    SetOrderBy(query, JournalQuery::OrderFields(m_order));
    query.setParam(QStringLiteral("PER_ID"), m_periodId);
    query.setParam(QStringLiteral("SKLAD_ID"), m_skladId);
    // Lookups open before the documents. close() closes them after the documents, in the reverse
    // order.
    m_fields.openLookups();
    m_docs.open();
    m_fields.setUpDisplay();
    // The filter names stored fields, which exist once the list was read.
    m_docs.setFilter(JournalQuery::TabFilter(m_tab, m_skladId));
    m_docs.setFiltered(true);
}

void JournalDocsList::close()
{
    m_docs.close();
    m_fields.closeLookups();
}

void JournalDocsList::reload()
{
    ReopenKeepingDocument(m_docs, [this]() { open(); });
}

void JournalDocsList::setTab(int tab)
{
    // An out-of-range tab is ignored, and the previous tab stays.
    if (tab < 0 || tab >= JournalQuery::kTabCount)
        return;
    m_tab = tab;
    // While closed, only the tab is stored; open() applies its filter.
    if (!m_docs.isActive())
        return;
    m_docs.setFilter(JournalQuery::TabFilter(m_tab, m_skladId));
    m_docs.setFiltered(true);
}

void JournalDocsList::setSortOrder(JournalQuery::SortOrder order)
{
    m_order = order;
    if (m_docs.isActive())
        reload();
}

int JournalDocsList::count() const
{
    return m_docs.isActive() ? m_docs.rowCount() : 0;
}

int JournalDocsList::currentId() const
{
    if (!m_docs.isActive() || m_docs.isEmpty())
        return -1;
    return m_docs.value(QStringLiteral("ID")).toInt();
}

bool JournalDocsList::selectId(int id)
{
    return m_docs.isActive() && m_docs.locate(QStringLiteral("ID"), id);
}
