/*
 * Turns a clearing choice into SQL and runs it. statements() and generators() each apply
 * applyDependencies to their own copy of the choice, so the two lists agree with each other
 * whatever the caller passed. run() executes every statement with its bound values inside one
 * transaction and commits. Only then does it reset the generators with separate statements,
 * collecting their failures as text instead of throwing.
 */
#include "DatabaseClearing.h"

#include "common/PasswordHash.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/SqlText.h"
#include "platform/data/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>

void ClearChoice::applyDependencies()
{
    // Deleting the periods always deletes the documents as well. Each create box is turned off
    // unless its table is emptied in the same run.
    if (periods)
        docs = true;
    if (!periods)
        createPeriod = false;
    if (!places)
        createWarehouse = false;
    if (!users)
        createUser = false;
}

QString ClearChoice::refusal() const
{
    // The flags are checked as given, without applyDependencies. A createPeriod left on while
    // periods is off still needs valid dates, and an empty password is refused whenever createUser
    // is set.
    if (createPeriod && (!periodFirst.isValid() || !periodLast.isValid() || periodLast < periodFirst))
        return QStringLiteral("Неверные даты нового рабочего периода.");
    if (createUser && adminPassword.isEmpty())
        return QStringLiteral("Введите пароль нового администратора.");
    return QString();
}

namespace DatabaseClearing {

namespace {

ClearStatement plain(const char *sql)
{
    return {QString::fromUtf8(sql), {}};
}

} // namespace

QList<ClearStatement> statements(const ClearChoice &given)
{
    // The function works on a copy, so the caller's choice stays unchanged.
    ClearChoice choice = given;
    choice.applyDependencies();
    QList<ClearStatement> list;
    // Statements run in the order they are appended here. Within each box the deletions come
    // before the inserts that refill the same tables.
    if (choice.periods)
        list << plain("DELETE FROM RPERIOD");
    if (choice.docs)
        list << plain("DELETE FROM DOCS");
    if (choice.createPeriod)
        list << ClearStatement{QStringLiteral("INSERT INTO RPERIOD (ID, DATE_1, DATE_2, ACT, DOCS_CNT, SUM_OST, SUM_OSTSOTR, SUM_KS) "
                                              "VALUES (1, :DATE_1, :DATE_2, '*', 0, 0, 0, 0)"),
                               {choice.periodFirst, choice.periodLast}};
    // SBORKA and TOVAR are emptied before TOVARGR. A group with ID 0, PARENT_ID -1 and LEVELI 0 is
    // then inserted together with its TOVARGD row.
    if (choice.goods)
        list << plain("DELETE FROM SBORKA") << plain("DELETE FROM TOVAR") << plain("DELETE FROM TOVARGR")
             << plain("INSERT INTO TOVARGR (ID, PARENT_ID, NAME, LEVELI) VALUES (0, -1, '<Товары>', 0)")
             << plain("INSERT INTO TOVARGD (GR_ID, PARAM_USEPOS) VALUES (0, 0)");
    if (choice.units)
        list << plain("DELETE FROM EDIZM");
    // Only the SLOCAT rows with SLUG='1' are deleted; other rows stay beside the warehouse
    // inserted with ID 1.
    if (choice.places)
        list << plain("DELETE FROM SLOCAT WHERE SLUG='1'");
    if (choice.createWarehouse)
        list << plain("INSERT INTO SLOCAT (ID, LID, NAME, PARENT_ID, SKLADFLAG) VALUES (1, 1, 'Основной склад', 0, 'T')");
    if (choice.counterparties)
        list << plain("DELETE FROM CAGENT") << plain("DELETE FROM CAGENTGR")
             << plain("INSERT INTO CAGENTGR (ID, PARENT_ID, NAME, LEVELI, KIND_AG) VALUES (0, -1, '<Контрагенты>', 0, 0)")
             << plain("INSERT INTO CAGENTGD (GR_ID) VALUES (0)")
             << plain("INSERT INTO CAGENTGR (ID, PARENT_ID, NAME, LEVELI, KIND_AG) VALUES (1, 0, 'Поставщики', 1, 0)")
             << plain("INSERT INTO CAGENTGR (ID, PARENT_ID, NAME, LEVELI, KIND_AG) VALUES (2, 0, 'Покупатели', 1, 0)")
             << plain("INSERT INTO CAGENT (ID, NAME, KIND_AG, SLUG, GR_ID) VALUES (-1, '<Нет>', 0, 'T', 0)");
    // Employees and objects keep their rows whose SLUG is 'T'.
    if (choice.employees)
        list << plain("DELETE FROM SOTRUD WHERE SLUG<>'T'");
    if (choice.objects)
        list << plain("DELETE FROM OBEKT WHERE SLUG<>'T'");
    if (choice.users)
        list << plain("DELETE FROM USERTAB");
    // The password never appears in the SQL text. PasswordHash::make's result is bound as HASH to
    // P_SET_PASSWORD for user 1, after every USERDOST row is given DOSTUP_ID 2.
    if (choice.createUser)
        list << plain("INSERT INTO USERTAB (ID, LOGIN, COMMENT, WORK_REPORTS, WORK_RPERIOD, WORK_DB, RM_MAN, RM_KAS, RM, FIO, "
                      "APP_MANAG, APP_PROD, PROD_EN_CHCENA, CHOOSE_RPERIOD) "
                      "VALUES (1, 'Администратор', 'Администратор (не удалять)', 'T', 'T', 'T', 'T', 'T', 0, "
                      "'Администратор системы', 'T', 'T', 'T', 'T')")
             << plain("UPDATE USERDOST SET DOSTUP_ID=2")
             << ClearStatement{QStringLiteral("EXECUTE PROCEDURE P_SET_PASSWORD(1, :HASH)"),
                               {PasswordHash::make(choice.adminPassword)}};
    return list;
}

QList<QPair<QString, qint64>> generators(const ClearChoice &given)
{
    ClearChoice choice = given;
    choice.applyDependencies();
    QList<QPair<QString, qint64>> list;
    // Each generator value matches the rows inserted again. RPERIOD goes to 1 when period 1 is
    // created and to 0 otherwise. CAGENTGR goes to 2 after groups 0, 1 and 2 are inserted. USERTAB
    // goes to 1 with the administrator.
    if (choice.periods)
        list << qMakePair(QStringLiteral("GEN_RPERIOD_ID"), qint64(choice.createPeriod ? 1 : 0));
    if (choice.docs)
        list << qMakePair(QStringLiteral("GEN_DOCS_ID"), qint64(0)) << qMakePair(QStringLiteral("GEN_MOVES_ID"), qint64(0));
    if (choice.goods)
        list << qMakePair(QStringLiteral("GEN_TOVAR_ID"), qint64(0)) << qMakePair(QStringLiteral("GEN_TOVARGR_ID"), qint64(0));
    if (choice.counterparties)
        list << qMakePair(QStringLiteral("GEN_CAGENTGR_ID"), qint64(2));
    if (choice.employees)
        list << qMakePair(QStringLiteral("GEN_SOTRUD_ID"), qint64(0));
    if (choice.users)
        list << qMakePair(QStringLiteral("GEN_USERTAB_ID"), qint64(choice.createUser ? 1 : 0));
    return list;
}

QString run(const QSqlDatabase &db, const ClearChoice &choice)
{
    {
        // If any exec throws, commit is never reached, and the exception leaves run() before any
        // generator is touched.
        Transaction transaction(db);
        for (const ClearStatement &statement : statements(choice)) {
            Query query(statement.sql, db);
            const QStringList names = query.paramNames();
            // Values are bound by position to the parameter names in their order, for example
            // periodFirst to DATE_1 and periodLast to DATE_2. Extra names or extra values are
            // ignored.
            for (int i = 0; i < names.size() && i < statement.values.size(); ++i)
                query.setParam(names.at(i), statement.values.at(i));
            query.exec();
        }
        transaction.commit();
    }
    // Generators stand outside transactions: they are set back only once
    // the rows they numbered are gone for good.
    QStringList failed;
    for (const auto &[generator, value] : generators(choice)) {
        QSqlQuery query(db);
        // SET GENERATOR is built as text with no bound values, so each name must pass
        // isPlainIdentifier before it is executed. A rejected name or a failed statement is
        // recorded, and the remaining generators are still set.
        if (!SqlText::isPlainIdentifier(generator)
            || !query.exec(QStringLiteral("SET GENERATOR %1 TO %2").arg(generator).arg(value)))
            failed << generator + QStringLiteral(": ") + query.lastError().text();
    }
    if (failed.isEmpty())
        return QString();
    // A non-empty result means the data was already committed as cleared, but some numbering was
    // not reset.
    return QStringLiteral("Не удалось установить генераторы:\n") + failed.join(QLatin1Char('\n'));
}

} // namespace DatabaseClearing
