#pragma once

#include "MessageRecorder.h"
#include "TestDatabase.h"
#include "common/ActionLog.h"
#include "common/UchetOptions.h"
#include "common/WorkState.h"
#include "reports/ReportWindows.h"
#include "shell/TDM.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The sample database with the administrator logged in at the main
// warehouse in the first period, with the given report rights, the shared
// lookups open, the action log on and message boxes recorded. The user's
// template folder is a fresh temporary one (XDG_DATA_HOME).
class ReportSession
{
public:
    explicit ReportSession(const QVector<int> &reports = allReports())
        : m_db(std::make_unique<TestDatabase>(TestDatabase::Template::Sample))
    {
        qputenv("XDG_DATA_HOME", m_userData.path().toUtf8());
        ReportWindows::init();
        TGL.clearSession();
        TGL.AppKind = 1;
        TGL.ReportsDir.clear(); // the templates beside the test program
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
        TDOSTUP.ReportsEnabled = reports;
        UchetOptions = TMyUchetOptions();
        DM().openAll();
        DM().UpdateVariables();
        // Quotes and brackets in the organisation's name are data.
        UchetOptions.NAMEORG = QStringLiteral("ООО \"Ромашка\" 'Юг' [Page]");
        UchetOptions.DENED = QStringLiteral("руб.");
        LogInit(m_db->db(), TGL.UserLogin, 1, true);
    }
    ~ReportSession()
    {
        LogClose();
        DM().closeAll();
        TGL.clearSession();
        TDOSTUP.clear();
    }

    static QVector<int> allReports()
    {
        QVector<int> all;
        for (int n = 1; n <= 21; ++n)
            all << n;
        return all;
    }

    TestDatabase &db() { return *m_db; }
    MessageRecorder &messages() { return m_messages; }
    QString userFolder() const { return m_userData.path() + QStringLiteral("/kalmira/Reports/"); }
    // The action log's entries of this session: "operation|detail", oldest first.
    QStringList log() const
    {
        QStringList entries;
        QSqlQuery q(m_db->db());
        q.exec(QStringLiteral("SELECT OPER_ID, DETAIL, FNFLAG FROM LOGTAB ORDER BY ID"));
        while (q.next())
            entries << QStringLiteral("%1|%2|%3").arg(q.value(0).toInt()).arg(q.value(1).toString().trimmed(), q.value(2).toString().trimmed());
        return entries;
    }

private:
    QTemporaryDir m_userData;
    std::unique_ptr<TestDatabase> m_db;
    MessageRecorder m_messages;
};
