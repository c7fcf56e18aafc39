#pragma once

#include "ApplicationOptions.h"
#include "TDM.h"
#include "TDMDostup.h"
#include "TDMNomenk.h"
#include "common/ActionLog.h"
#include "common/Rights.h"
#include "common/TDMMT.h"
#include "common/UchetOptions.h"
#include "common/WorkState.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// One program's run: who works where and when (TGL), what they may do
// (TDOSTUP, rights()), the accounting settings (UchetOptions), the
// workstation settings, the connection, the lookups read through it and the
// action log. The program makes it at start with the workstation part, the
// login fills it and the disconnect empties it again. Windows and plain
// classes get it, or the part they need, through their constructors; nothing
// else holds this state.
class Session
{
public:
    // appKind: 1 manager, 2 seller. Tests and tools may keep a session on a
    // connection of another name.
    explicit Session(int appKind = 1, const QString &connectionName = FirebirdConnection::defaultName());
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    TGLState TGL;
    TDOSTUPState TDOSTUP;
    TMyUchetOptions UchetOptions;
    RegistryPathsState RegistryPaths;
    TMyApplicationOptionsState TMyApplicationOptions;
    OptionsNVState OptionsNV;

    // What the logged-in user may do; nothing before the login.
    Rights rights() const { return TGL.Connected ? Rights(TDOSTUP, TGL.AppKind) : Rights(); }

    const QString &connectionName() const { return m_connectionName; }
    // The session's connection as it stands (closed before login).
    QSqlDatabase database() const;

    // The shared lookups, the metadata and the goods lists, read at login.
    TDM &DM() { return m_dm; }
    TDMMT &DMMT() { return m_dmmt; }
    const TDMMT &DMMT() const { return m_dmmt; }
    TDMNomenk &DMNomenk() { return m_dmNomenk; }
    TDMDostup &DMDostup() { return m_dmDostup; }
    // A lookup of the shared modules by its name ("cdsEdizmLU", "DM.cdsEdizmLU",
    // "DMDostup.cdsUser"); nullptr when there is none.
    DataSet *lookupDataSet(const QString &name);
    ActionLog &log() { return m_log; }
    bool logIsOn() const { return m_log.isOn(); }

    // After the login has opened the connection and named the user: loads
    // the lookups and settings, makes the last working period current, packs
    // and starts the action log (OptionsNV.LogEnabled), and checks that the
    // user may work in this program. Returns an empty text when the session
    // is ready; otherwise the message to show, and the session has ended.
    // progress(step, text) reports the steps as they start.
    QString start(const std::function<void(int, const QString &)> &progress = {});
    // Logs the end (detail such as "Отключение от базы данных"), closes the
    // log, the lookups and the connection, and forgets user, warehouse,
    // period and rights.
    void stop(const QString &detail);
    // Changed workstation settings take effect: the order of the
    // counterparty lookups while connected.
    void applyOptions();
    // The last working period (highest ID) becomes current; none when there is none.
    void chooseLastPeriod();

    // The four texts of the status bar: message, user, rights, period.
    QStringList statusTexts(const QString &message = QString()) const;
    // The period as the status bar shows it: 01-31.01.2011, 01.01-31.03.2011,
    // or both dates in full.
    static QString periodDatesText(const QDate &first, const QDate &last);

private:
    QString m_connectionName;
    TDM m_dm;
    TDMMT m_dmmt;
    TDMNomenk m_dmNomenk;
    TDMDostup m_dmDostup;
    ActionLog m_log;
};
