#pragma once

#include "MessageRecorder.h"
#include "TestDatabase.h"
#include "shell/Session.h"

#include <memory>

// The sample database with the administrator logged in at the main
// warehouse ("Склад \"Главный\"") in the open first period with full access,
// the accounting settings read, the shared lookups open, the action log on
// and message boxes recorded: the session of the windows behind the login.
class SampleSession : public Session
{
public:
    SampleSession() : m_db(std::make_unique<TestDatabase>(TestDatabase::Template::Sample))
    {
        TGL.Connected = true;
        TGL.UserId = 1;
        TGL.UserLogin = QStringLiteral("Администратор");
        TGL.SkladId = 1;
        TGL.SkladName = QStringLiteral("Склад \"Главный\"");
        TGL.RPeriodId = 1;
        TGL.RPeriodDate1 = m_db->scalar(QStringLiteral("SELECT DATE_1 FROM RPERIOD WHERE ID=1")).toDate();
        TGL.RPeriodDate2 = m_db->scalar(QStringLiteral("SELECT DATE_2 FROM RPERIOD WHERE ID=1")).toDate();
        TGL.RPeriodOpen = true;
        TDOSTUP.DostupId = 2;
        DM().openAll();
        DM().UpdateVariables();
        log().init(m_db->db(), TGL.UserLogin, 1, true);
    }
    ~SampleSession()
    {
        log().close();
        DM().closeAll();
        DMNomenk().closeAll();
    }

    TestDatabase &db() { return *m_db; }
    const TestDatabase &db() const { return *m_db; }
    MessageRecorder &messages() { return m_messages; }
    QVariant scalar(const QString &sql) const { return m_db->scalar(sql); }
    int count(const QString &sql) const { return m_db->scalar(sql).toInt(); }

private:
    std::unique_ptr<TestDatabase> m_db;
    MessageRecorder m_messages;
};
