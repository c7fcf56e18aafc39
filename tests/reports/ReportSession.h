#pragma once

#include "SampleSession.h"
#include "reports/ReportWindows.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The sample session with the given report rights and the report subsystem
// started. The user's template folder is a fresh temporary one (XDG_DATA_HOME).
class ReportSession : public SampleSession
{
public:
    explicit ReportSession(const QVector<int> &reports = allReports())
    {
        qputenv("XDG_DATA_HOME", m_userData.path().toUtf8());
        ReportWindows::init();
        TGL.ReportsDir.clear(); // the templates beside the test program
        TDOSTUP.ReportsEnabled = reports;
        // Quotes and brackets in the organisation's name are data.
        UchetOptions.NAMEORG = QStringLiteral("ООО \"Ромашка\" 'Юг' [Page]");
        UchetOptions.DENED = QStringLiteral("руб.");
    }

    static QVector<int> allReports()
    {
        QVector<int> all;
        for (int n = 1; n <= 21; ++n)
            all << n;
        return all;
    }

    QString userFolder() const { return m_userData.path() + QStringLiteral("/kalmira/Reports/"); }
    // The action log's entries of this session: "operation|detail", oldest first.
    QStringList logEntries() const
    {
        QStringList entries;
        QSqlQuery q(db().db());
        q.exec(QStringLiteral("SELECT OPER_ID, DETAIL, FNFLAG FROM LOGTAB ORDER BY ID"));
        while (q.next())
            entries << QStringLiteral("%1|%2|%3").arg(q.value(0).toInt()).arg(q.value(1).toString().trimmed(), q.value(2).toString().trimmed());
        return entries;
    }

private:
    QTemporaryDir m_userData;
};
