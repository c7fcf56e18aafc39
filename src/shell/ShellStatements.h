#pragma once

#include <QStringList>

// Every SQL text the login, the work choice and the main windows send, in one
// place so that a test prepares each against a fresh database.
namespace ShellStatements {

// The document kinds of a user: seen (condition "DOSTUPD_ID > 0"), created,
// changed, deleted.
QString kindsSeen();
QString kindsCreated();
QString kindsChanged();
QString kindsDeleted();
QString booksOpened();
QString reportsRun();
QString userRights();
QString userName();

QString rightsAtWarehouse();
QString period();
QString periods();
QString lastPeriod();
QString attachments();
QString newestChatMessage();

// All the texts above.
QStringList all();

} // namespace ShellStatements
