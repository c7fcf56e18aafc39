/*
 * Sets up, reads and rereads the action log list. The constructor adds a calculated kind-name
 * column and an operator-name lookup, and sets the range to the current month. open() loads the
 * kind names, builds the statement from the filters in use, binds every value and hides the ID
 * columns. reload() closes, reopens and tries to return to the same row. The setters only store
 * values, so they take effect on the next open() or reload().
 */
#include "ActionLogList.h"

#include "shell/Session.h"

ActionLogList::ActionLogList(Session &session)
    : m_session(session)
{
    m_list.setObjectName(QStringLiteral("cdsProtocol"));
    m_list.addCalculatedField(QStringLiteral("KINDAPPL_NAME"), FieldType::String, 30);
    m_list.addLookupField(QStringLiteral("OPER_NAME"), FieldType::String, 50, &session.DM().cdsOper,
                          QStringLiteral("OPER_ID"), QStringLiteral("ID"), QStringLiteral("NAME"));
    // The kind name is filled in for each row from m_kinds, which open() loads. A null KINDAPPL_ID
    // gives an empty name rather than a lookup.
    m_list.onCalcFields = [this](DataSet &ds) {
        const Field *kind = ds.field(QStringLiteral("KINDAPPL_ID"));
        ds.field(QStringLiteral("KINDAPPL_NAME"))->setValue(kind->isNull() ? QString() : m_kinds.NameOf(kind->asInteger()));
    };
    // The default range is the whole current month: in a 31-day month it runs from day 1 to day
    // 31.
    const QDate today = QDate::currentDate();
    m_from = QDate(today.year(), today.month(), 1);
    m_to = QDate(today.year(), today.month(), today.daysInMonth());
}

void ActionLogList::setRange(const QDate &from, const QDate &to)
{
    m_from = from;
    m_to = to;
}

QStringList ActionLogList::statementLines(bool byUser, bool byOperation)
{
    QStringList lines{QStringLiteral("SELECT *"), QStringLiteral("FROM LOGTAB"), QStringLiteral("WHERE DT>=:DATE_1"),
                      QStringLiteral("AND DT<DATEADD(1 DAY TO CAST(:DATE_2 AS DATE))")};
    if (byUser)
        lines << QStringLiteral("AND USER_LOGIN=:USER_LOGIN");
    if (byOperation)
        lines << QStringLiteral("AND OPER_ID=:OPER_ID");
    lines << QStringLiteral("ORDER BY ID");
    return lines;
}

void ActionLogList::open()
{
    m_kinds.Load(m_session.database(), QStringLiteral("KINDAPPL"));
    Query &query = m_list.query();
    query.setDatabase(m_session.database());
    // The filter lines and the bound parameters follow the same two tests (a non-empty user, a
    // nonzero operation). Each named parameter is therefore set exactly when its line is in the
    // statement.
    query.setSql(statementLines(!m_user.isEmpty(), m_operation != 0).join(QLatin1Char('\n')));
    query.clearParams();
    query.setParam(QStringLiteral("DATE_1"), m_from);
    query.setParam(QStringLiteral("DATE_2"), m_to);
    if (!m_user.isEmpty())
        query.setParam(QStringLiteral("USER_LOGIN"), m_user);
    if (m_operation != 0)
        query.setParam(QStringLiteral("OPER_ID"), m_operation);
    m_list.open();
    // findField guards each name, so a column the statement did not return is skipped instead of
    // failing.
    for (const char *hidden : {"KINDAPPL_ID", "OPER_ID", "LEVEL"})
        if (Field *field = m_list.findField(QLatin1String(hidden)))
            field->setVisible(false);
}

void ActionLogList::reload()
{
    // The ID is read only from an open, non-empty list. After reopening, a row that is no longer
    // there sends the cursor to the last entry. With no saved ID the cursor is left where open()
    // put it.
    const QVariant id = m_list.isActive() && !m_list.isEmpty() ? m_list.value(QStringLiteral("ID")) : QVariant();
    m_list.close();
    open();
    if (id.isValid() && !m_list.locate(QStringLiteral("ID"), id))
        m_list.last();
}
