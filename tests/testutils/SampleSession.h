#pragma once

#include "MessageRecorder.h"
#include "TestDatabase.h"
#include "common/ActionLog.h"
#include "common/UchetOptions.h"
#include "common/WorkState.h"
#include "shell/TDM.h"

#include <memory>

// The sample database with the administrator logged in at the main
// warehouse ("Склад \"Главный\"") in the open first period with full access,
// the accounting settings read, the shared lookups open, the action log on
// and message boxes recorded. For tests of the windows behind the login.
class SampleSession
{
public:
    SampleSession() : m_db(std::make_unique<TestDatabase>(TestDatabase::Template::Sample))
    {
        TGL.clearSession();
        TGL.AppKind = 1;
        TGL.Connected = true;
        TGL.UserId = 1;
        TGL.UserLogin = QStringLiteral("Администратор");
        TGL.SkladId = 1;
        TGL.SkladName = QStringLiteral("Склад \"Главный\"");
        TGL.RPeriodId = 1;
        TGL.RPeriodDate1 = m_db->scalar(QStringLiteral("SELECT DATE_1 FROM RPERIOD WHERE ID=1")).toDate();
        TGL.RPeriodDate2 = m_db->scalar(QStringLiteral("SELECT DATE_2 FROM RPERIOD WHERE ID=1")).toDate();
        TGL.RPeriodOpen = true;
        TDOSTUP.clear();
        TDOSTUP.DostupId = 2;
        UchetOptions = TMyUchetOptions();
        DM().openAll();
        DM().UpdateVariables();
        LogInit(m_db->db(), TGL.UserLogin, 1, true);
    }
    ~SampleSession()
    {
        LogClose();
        DM().closeAll();
        TGL.clearSession();
        TDOSTUP.clear();
    }
    SampleSession(const SampleSession &) = delete;
    SampleSession &operator=(const SampleSession &) = delete;

    TestDatabase &db() { return *m_db; }
    const TestDatabase &db() const { return *m_db; }
    MessageRecorder &messages() { return m_messages; }
    QVariant scalar(const QString &sql) const { return m_db->scalar(sql); }
    int count(const QString &sql) const { return m_db->scalar(sql).toInt(); }

private:
    std::unique_ptr<TestDatabase> m_db;
    MessageRecorder m_messages;
};
