#pragma once

#include <QDate>
#include <QString>
#include <QVector>

// The program's work state: what program this is, who is logged in, where
// (warehouse) and when (working period) they work. Held by the session.
struct TGLState
{
    int AppKind = 1; // 1 manager, 2 seller
    QString AppTitle;
    bool DebugFlag = false;
    QString RegistryKeyShift;
    QString HelpFile;
    QString ChangesFile;
    QString ReportsDir;

    bool Connected = false;
    int UserId = -1;
    QString UserLogin;
    QString UserFio;

    int SkladId = -1; // -1 none, -2 all warehouses
    QString SkladName;
    int SkladRealizId = -1; // the warehouse's sale price kind; -1 none
    QString SkladRealizName;

    int RPeriodId = -1; // -1 none
    QDate RPeriodDate1;
    QDate RPeriodDate2;
    bool RPeriodOpen = false;

    // Forgets the user, warehouse and period (at disconnect).
    void clearSession();
};

// The logged-in user's rights. Arrays grant by membership; an empty one grants nothing.
struct TDOSTUPState
{
    int DostupId = 0; // access level at the current warehouse; 0 none
    QString DostupName;
    QString KindsText; // "1,3,9"; empty when the user sees no kind
    QVector<int> KindsAny;
    QVector<int> KindsInsert;
    QVector<int> KindsEdit;
    QVector<int> KindsDelete;
    QVector<int> BooksEnabled;
    QVector<int> ReportsEnabled;
    bool MAN_DATE_CUR = false;
    bool MAN_DATE_CURORMORE = false;
    bool COM_SEL_REALCENA_EN = false;
    bool APP_MANAG = false;
    bool CHOOSE_RPERIOD = false;
    bool WORK_RPERIOD = false;
    bool WORK_DB = false;
    int RM = 0; // 0 full view; otherwise cost prices, sums and mark-ups stay hidden
    bool APP_PROD = false;
    bool PROD_EN_CHCENA = false;
    bool PROD_EN_OTHDOCS = false;

    void clear() { *this = TDOSTUPState(); }
};
