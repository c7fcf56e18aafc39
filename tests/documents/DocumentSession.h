#pragma once

#include "MessageRecorder.h"
#include "TestDatabase.h"
#include "common/ActionLog.h"
#include "common/UchetOptions.h"
#include "common/WorkState.h"
#include "documents/DocumentFactory.h"
#include "shell/TDM.h"

#include <QTest>
#include <memory>

// The sample database with the administrator logged in at the main
// warehouse in the open period, every kind allowed, the shared lookups open
// and message boxes recorded.
class DocumentSession
{
public:
    DocumentSession() : m_db(std::make_unique<TestDatabase>(TestDatabase::Template::Sample))
    {
        TGL.clearSession();
        TGL.AppKind = 1;
        TGL.Connected = true;
        TGL.UserId = 1;
        TGL.UserLogin = QStringLiteral("Администратор");
        TGL.SkladId = 1;
        TGL.RPeriodId = 1;
        TGL.RPeriodDate1 = m_db->scalar(QStringLiteral("SELECT DATE_1 FROM RPERIOD WHERE ID=1")).toDate();
        TGL.RPeriodDate2 = m_db->scalar(QStringLiteral("SELECT DATE_2 FROM RPERIOD WHERE ID=1")).toDate();
        TGL.RPeriodOpen = true;
        TDOSTUP.clear();
        TDOSTUP.DostupId = 2;
        for (int kind = 1; kind <= 31; ++kind)
            TDOSTUP.KindsAny << kind;
        TDOSTUP.KindsInsert = TDOSTUP.KindsEdit = TDOSTUP.KindsDelete = TDOSTUP.KindsAny;
        UchetOptions = TMyUchetOptions();
        DM().openAll();
        DM().UpdateVariables();
        LogInit(m_db->db(), TGL.UserLogin, 1, true);
        DocumentWindows() = DocumentHooks();
    }
    ~DocumentSession()
    {
        DocumentWindows() = DocumentHooks();
        LogClose();
        DM().closeAll();
        TGL.clearSession();
        TDOSTUP.clear();
    }

    TestDatabase &db() { return *m_db; }
    MessageRecorder &messages() { return m_messages; }
    QVariant scalar(const QString &sql) const { return m_db->scalar(sql); }
    int count(const QString &sql) const { return m_db->scalar(sql).toInt(); }

private:
    std::unique_ptr<TestDatabase> m_db;
    MessageRecorder m_messages;
};
