/*
 * Builds and reads the seller's document list. Lines assembles the statement for the kinds the
 * user may see. open binds it to the session's connection, period, warehouse, user and right to
 * others' documents, then opens the lookups, the rows and the display setup in that order. close
 * undoes this in reverse. reload reopens through open, and count, currentId and selectId give 0,
 * -1 and false while the data set is closed.
 */
#include "SellerDocsList.h"

#include "documents/JournalQuery.h"
#include "platform/data/Query.h"
#include "shell/Session.h"

SellerDocsList::SellerDocsList(Session &session)
    : m_session(session)
    , m_fields(session, m_docs)
{
    // TfrmMain passes this object name to TranslateColumnSet, so the grid's column captions are
    // looked up under it.
    m_docs.setObjectName(QStringLiteral("cdsDocsAll"));
    m_docs.setUpdateTable(QStringLiteral("DOCS"));
}

QStringList SellerDocsList::Lines(const QVector<int> &visibleKinds)
{
    // The line "WHERE KINDDOC_ID IN (...)" is only a placeholder that SetWhere below replaces with
    // the user's visible kinds. The fixed "KINDDOC_ID IN (9,10,14,15)" still limits the rows to
    // those four kinds whatever is visible. With OTHDOCS 'F', only rows with CREATOR_ID equal to
    // USER_ID pass. With 'T', the second test is true for every row.
    QStringList lines{
        QStringLiteral("/* Документы продавца: реализации, возвраты реализации, счета и счета-фактуры */"),
        QStringLiteral("/* текущего рабочего периода и склада (-2: всех складов), */"),
        QStringLiteral("/* свои, а с правом на чужие документы - всех пользователей */"),
        QStringLiteral("SELECT ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SUMMA_REALIZB, SKIDKAPR, SUMMA_SKIDKA, "
                       "SUMMA_REALIZ, SKLAD_ID, SKLADKOR_ID, POSTAV_ID, SOTRUD_ID, OBEKT_ID, POKUP_ID, OSNOVANIE, DOPINF, "
                       "COMMENT, CREATOR_ID, MODIFIER_ID, SOPRDOC, PLATDOC, CHECK_PRINTED, SUMMA_NDS, SUMMA_NDS2, "
                       "SUMMA_W_NDS, NDSVDOC, FIRMA_ID, SPOSOPL, DOSTFAKT, DOSTDATE"),
        QStringLiteral("FROM DOCS"),
        QStringLiteral("WHERE KINDDOC_ID IN (...)"),
        QStringLiteral("    RPERIOD_ID = :PER_ID AND"),
        QStringLiteral("    (SKLAD_ID = :SKLAD_ID OR SKLADKOR_ID = :SKLAD_ID OR :SKLAD_ID = -2) AND"),
        QStringLiteral("    KINDDOC_ID IN (9,10,14,15) AND"),
        QStringLiteral("    (CREATOR_ID=:USER_ID OR 'T'=:OTHDOCS)"),
        QStringLiteral("ORDER BY DATEDOC, NUMBERDOC, ID"),
    };
    // The kinds' condition ends in "AND", which the next line continues.
    SetWhere(lines, JournalQuery::KindsCondition(visibleKinds));
    return lines;
}

void SellerDocsList::open()
{
    // Closing first lets open run again on a list that is already open, as reload and a warehouse
    // change do.
    close();
    Query &query = m_docs.query();
    // The list outlives logins: it reads through the session's connection of the day.
    query.setDatabase(m_session.database());
    // The statement is rebuilt on each open, so the kinds follow the rights current at that
    // moment.
    query.lines() = Lines(m_session.rights().visibleKinds());
    query.setParam(QStringLiteral("PER_ID"), m_session.TGL.RPeriodId);
    query.setParam(QStringLiteral("SKLAD_ID"), m_session.TGL.SkladId);
    query.setParam(QStringLiteral("USER_ID"), m_session.TGL.UserId);
    // The flag goes in as the text 'T' or 'F' to match the statement's 'T'=:OTHDOCS test.
    query.setParam(QStringLiteral("OTHDOCS"), m_session.TDOSTUP.PROD_EN_OTHDOCS ? QStringLiteral("T") : QStringLiteral("F"));
    m_fields.openLookups();
    m_docs.open();
    // These labels are set after setUpDisplay, so any label it gives these three fields is
    // replaced.
    m_fields.setUpDisplay();
    // The seller's list names three totals in its own short way.
    const QList<QPair<const char *, const char *>> labels{
        {"SUMMA_REALIZ", "Сумма/реал."}, {"SUMMA_NDS2", "Сумма н2"}, {"SUMMA_W_NDS", "Сумма/р с НДС"}};
    for (const auto &[name, label] : labels)
        m_docs.field(QLatin1String(name))->setDisplayLabel(QString::fromUtf8(label));
}

void SellerDocsList::close()
{
    // The rows are closed before the lookups, the reverse of open.
    m_docs.close();
    m_fields.closeLookups();
}

void SellerDocsList::reload(int id)
{
    // The reopen step is open itself, so a reload also rebinds the period, warehouse, user and
    // rights of that moment.
    ReopenKeepingDocument(m_docs, [this]() { open(); }, id);
}

int SellerDocsList::count() const
{
    // A closed list counts as 0 rows, which TfrmMain then treats as an empty list.
    return m_docs.isActive() ? m_docs.rowCount() : 0;
}

int SellerDocsList::currentId() const
{
    if (!m_docs.isActive() || m_docs.isEmpty())
        return -1;
    // The -1 for "none" above is what callers test with id >= 0.
    return m_docs.value(QStringLiteral("ID")).toInt();
}

bool SellerDocsList::selectId(int id)
{
    // On a closed list this gives false without trying to locate.
    return m_docs.isActive() && m_docs.locate(QStringLiteral("ID"), id);
}
