#pragma once

#include <QDate>
#include <QString>
#include <functional>

class TDM;

// What follows a successful login and what a disconnect undoes, shared by the
// programs' main windows.
namespace Session {

// Loads the lookups and settings, makes the last working period current,
// packs and starts the action log, and checks that the user may work in this
// program (AppKind of TGL). Returns an empty text when the session is ready;
// otherwise the message to show, and the program is disconnected again.
// progress(step, text) reports the steps as they start.
QString Start(TDM &dm, bool logEnabled, const std::function<void(int, const QString &)> &progress = {});

// Logs the end (detail such as "Отключение от базы данных"), closes the log,
// the lookups and the connection, and clears the work state.
void Stop(TDM &dm, const QString &detail);

// Makes changed workstation settings take effect: list prefixes, Enter
// navigation, and the order of the counterparty lookups while connected.
void ApplyOptions(TDM &dm);

// The last working period (highest ID) becomes current; none when there is none.
void ChooseLastPeriod();

// The period as the status bar shows it: 01-31.01.2011, 01.01-31.03.2011,
// or both dates in full.
QString PeriodDatesText(const QDate &first, const QDate &last);

// The four texts of the status bar: message, user, rights, period.
QStringList StatusTexts(const QString &message = QString());

} // namespace Session
