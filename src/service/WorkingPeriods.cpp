/*
 * Keeps the RPERIOD table in a DataSet that lists periods by ID. A calculated status name comes
 * from ACT, and the balances are shown as money. Appended rows are applied on post. The refusal
 * and state checks read either the loaded rows or the database, and callers use them before the
 * matching operation. Each operation wraps its work in a start/finish pair of the session's action
 * log. It then compares the touched ID with TGL.RPeriodId and updates the session's period state
 * only on a match. open binds the query to the session's database, so it must run before any field
 * is read.
 */
#include "WorkingPeriods.h"

#include "common/NumberFormat.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "shell/Session.h"
#include "shell/TfrmChoosePeriod.h"

namespace {

// ORDER BY ID matters: closeStart, reopenRefusal, hasSuccessor and successorDates treat row order
// as period order, so lower rows are earlier periods.
QString listStatement()
{
    return QStringLiteral("SELECT\n"
                          "    ID, DATE_1, DATE_2, ACT, DOCS_CNT,\n"
                          "    SUM_OST, SUM_KS, SUM_OSTSOTR, SUM_CAGENT,\n"
                          "    SUM_OST1, SUM_KS1, SUM_OSTSOTR1, SUM_CAGENT1\n"
                          "FROM RPERIOD\n"
                          "ORDER BY ID");
}

QString periodDetail(int id)
{
    return QStringLiteral("Период ID=") + QString::number(id);
}

// All eight balance columns get money display in open; create fills only three of them.
const QStringList kSums{QStringLiteral("SUM_OST"),  QStringLiteral("SUM_OSTSOTR"),  QStringLiteral("SUM_CAGENT"),
                        QStringLiteral("SUM_KS"),   QStringLiteral("SUM_OST1"),     QStringLiteral("SUM_OSTSOTR1"),
                        QStringLiteral("SUM_CAGENT1"), QStringLiteral("SUM_KS1")};

} // namespace

WorkingPeriods::WorkingPeriods(Session &session)
    : m_session(session)
{
    m_list.setObjectName(QStringLiteral("cdsPeriod"));
    m_list.query().setSql(listStatement());
    m_list.setUpdateTable(QStringLiteral("RPERIOD"));
    m_list.setApplyOnPost(true);
    m_list.addCalculatedField(QStringLiteral("STATUS_NAME"), FieldType::String, 30);
    // STATUS_NAME is not stored: it is worked out from ACT each time a row's calculated fields are
    // filled.
    m_list.onCalcFields = [](DataSet &ds) {
        ds.field(QStringLiteral("STATUS_NAME"))->setValue(PeriodStatusName(ds.field(QStringLiteral("ACT"))->asString()));
    };
}

void WorkingPeriods::open()
{
    // The database is bound on every open, so reload also reads through the session's present
    // connection.
    m_list.query().setDatabase(m_session.database());
    m_list.open();
    const TMyUchetOptions &settings = m_session.UchetOptions;
    for (const QString &name : kSums) {
        Field *sum = m_list.field(name);
        SetMoneyHandlers(sum, settings);
        // A balance not yet determined says so.
        sum->displayHandler = [shown = sum->displayHandler](const Field &field, const QVariant &value) {
            return value.isNull() ? QStringLiteral("<не опр.>") : shown(field, value);
        };
    }
    // ID and ACT stay in the data for locate and isOpenAt but not in the grid; STATUS_NAME shows
    // the state.
    m_list.field(QStringLiteral("ID"))->setVisible(false);
    m_list.field(QStringLiteral("ACT"))->setVisible(false);
}

void WorkingPeriods::reload()
{
    // The ID is taken before close, because the current row is gone afterwards; -1 (inactive or
    // empty list) skips locate.
    const int id = currentId();
    m_list.close();
    open();
    if (id >= 0)
        m_list.locate(QStringLiteral("ID"), id);
}

int WorkingPeriods::currentId() const
{
    return m_list.isActive() && !m_list.isEmpty() ? m_list.field(QStringLiteral("ID"))->asInteger() : -1;
}

WorkingPeriods::Dates WorkingPeriods::PeriodAfter(const QDate &lastDay)
{
    // A lastDay on the 15th of a 30-day month gives the 16th to the 30th; a lastDay at a month's
    // end gives the whole next month.
    const QDate first = lastDay.addDays(1);
    return {first, QDate(first.year(), first.month(), first.daysInMonth())};
}

QString WorkingPeriods::DatesRefusal(const QDate &first, const QDate &last)
{
    // Invalid dates are checked first, so the comparison never sees a null date; first equal to
    // last passes as a one-day period.
    if (!first.isValid() || !last.isValid())
        return QStringLiteral("Укажите начало и конец периода.");
    if (last < first)
        return QStringLiteral("Конец периода не может быть раньше его начала.");
    return QString();
}

int WorkingPeriods::create(const Dates &dates)
{
    // Read before append, since the list is no longer empty once the new row is added.
    const bool first = m_list.isEmpty();
    // The ID is drawn before the log entry starts, so the entry's detail names it.
    const int id = nextId(QStringLiteral("GET_RPERIOD_ID"), QStringLiteral("ID"), m_session.database());
    const int entry = m_session.log().start(30, periodDetail(id));
    m_list.append();
    m_list.setValue(QStringLiteral("ID"), id);
    m_list.setValue(QStringLiteral("DATE_1"), dates.first);
    m_list.setValue(QStringLiteral("DATE_2"), dates.last);
    m_list.setValue(QStringLiteral("ACT"), QStringLiteral("*"));
    m_list.setValue(QStringLiteral("DOCS_CNT"), 0);
    for (const char *name : {"SUM_OST", "SUM_OSTSOTR", "SUM_KS"})
        m_list.setValue(QLatin1String(name), first ? QVariant(0) : QVariant());
    try {
        m_list.post();
    } catch (...) {
        // A failed post leaves the row in insert state; cancel drops it before the exception goes
        // on, and the log entry is not finished.
        if (m_list.isEditing())
            m_list.cancel();
        throw;
    }
    m_session.log().finish(entry);
    return id;
}

bool WorkingPeriods::isOpenAt(int row) const
{
    // ACT is trimmed before the compare, so a padded "*" still counts as open.
    return m_list.valueAt(row, m_list.field(QStringLiteral("ACT"))).toString().trimmed() == QLatin1String("*");
}

WorkingPeriods::CloseStart WorkingPeriods::closeStart() const
{
    const int row = m_list.currentRow();
    // NotOpen covers both no selection and a period that is already closed.
    if (row < 0 || !isOpenAt(row))
        return CloseStart::NotOpen;
    // Every earlier period, not only the one just before.
    for (int earlier = 0; earlier < row; ++earlier)
        if (isOpenAt(earlier))
            return CloseStart::EarlierOpen;
    return CloseStart::Proceed;
}

bool WorkingPeriods::hasSuccessor() const
{
    const int row = m_list.currentRow();
    // The successor is simply the next row, which by ID order is the following period.
    return row >= 0 && row + 1 < m_list.rowCount();
}

WorkingPeriods::Dates WorkingPeriods::successorDates() const
{
    // The row after the current one, so the result means something only when hasSuccessor is true.
    const int row = m_list.currentRow() + 1;
    return {m_list.valueAt(row, m_list.field(QStringLiteral("DATE_1"))).toDate(),
            m_list.valueAt(row, m_list.field(QStringLiteral("DATE_2"))).toDate()};
}

WorkingPeriods::Dates WorkingPeriods::selectedDates() const
{
    return {m_list.field(QStringLiteral("DATE_1"))->asDate(), m_list.field(QStringLiteral("DATE_2"))->asDate()};
}

int WorkingPeriods::selectedDocuments() const
{
    return m_list.field(QStringLiteral("DOCS_CNT"))->asInteger();
}

bool WorkingPeriods::closePeriod(int id, const QDate &newLast)
{
    const int entry = m_session.log().start(28, periodDetail(id));
    StoredProc close(QStringLiteral("P_PERIOD_CLOSE"), m_session.database());
    close.setParam(QStringLiteral("RP_ID"), id);
    close.setParam(QStringLiteral("DATE_2"), newLast);
    close.execute();
    m_session.log().finish(entry);
    // The session's state changes only when the closed period is its current one; otherwise false
    // tells the caller nothing else is due.
    if (id != m_session.TGL.RPeriodId)
        return false;
    m_session.TGL.RPeriodOpen = false;
    return true;
}

QString WorkingPeriods::reopenRefusal() const
{
    const int row = m_list.currentRow();
    if (row < 0)
        return QStringLiteral("Выберите рабочий период.");
    if (isOpenAt(row))
        return QStringLiteral("Рабочий период уже открыт.");
    // Every later period must be open, so closed periods are reopened from the newest back.
    for (int later = row + 1; later < m_list.rowCount(); ++later)
        if (!isOpenAt(later))
            return QStringLiteral("После этого периода есть закрытые периоды. Сначала откройте их.");
    return QString();
}

bool WorkingPeriods::reopen(int id)
{
    const int entry = m_session.log().start(29, periodDetail(id));
    StoredProc open(QStringLiteral("P_PERIOD_OPEN"), m_session.database());
    open.setParam(QStringLiteral("RP_ID"), id);
    open.execute();
    m_session.log().finish(entry);
    if (id != m_session.TGL.RPeriodId)
        return false;
    m_session.TGL.RPeriodOpen = true;
    return true;
}

QString WorkingPeriods::deleteRefusal() const
{
    const int id = currentId();
    if (id < 0)
        return QStringLiteral("Выберите рабочий период.");
    // Read anew: another workstation may have added a period meanwhile.
    Query later(QStringLiteral("SELECT COUNT(*) FROM RPERIOD WHERE ID > :ID"), m_session.database());
    later.setParam(QStringLiteral("ID"), id);
    QSqlQuery rows = later.select();
    // No result row or a count of 0 means this is the last period, so the delete is allowed.
    if (rows.next() && rows.value(0).toInt() > 0)
        return QStringLiteral("Удалить можно только последний рабочий период: иначе между периодами останется разрыв.");
    return QString();
}

bool WorkingPeriods::remove(int id)
{
    const int entry = m_session.log().start(31, periodDetail(id));
    // remove acts on the current row, so the cursor is moved to the given ID first.
    m_list.locate(QStringLiteral("ID"), id);
    m_list.remove();
    m_session.log().finish(entry);
    if (id != m_session.TGL.RPeriodId)
        return false;
    // The current period is gone, so the session is left with no period: ID -1 and not open.
    m_session.TGL.RPeriodId = -1;
    m_session.TGL.RPeriodOpen = false;
    return true;
}
