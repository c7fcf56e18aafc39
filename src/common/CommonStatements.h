#pragma once

#include <QStringList>

// Every SQL text the common services send (the action log, the metadata, the
// ID-name lists), in one place so that a test prepares each against a fresh
// database. Parameters are named.
namespace CommonStatements {

// The action log: this login's entries (above :MAXID), the highest ID, one
// entry still there (:ID), packing below :LOWEST.
QString logEntries();
QString highestLogId();
QString logEntryCount();
QString packLog();

// The metadata tables, active rows in their order; the columns of one book (:BOOKID).
QString metadataBooks();
QString bookColumns();
QString metadataDocTypes();
QString metadataJournals();
QString metadataReports();

// The ID and name of every row of a table (a plain identifier, checked by the caller).
QString namesOf(const QString &table);

QStringList all();

} // namespace CommonStatements
