#pragma once

#include "FirebirdConnection.h"

#include <QList>

#include <functional>

class DataSet;

// Writes the pending inserts, updates and deletes of the datasets to their
// update tables in one transaction, in the order given (deletes of a dataset
// first): all or nothing. A row is found by all its original stored values
// (blobs aside), so a row changed by another workstation since it was read is
// refused. On success every dataset's change log is merged; on failure the
// transaction is rolled back, nothing in memory changes and ApplyError names
// the refused row.
//
// before runs inside the transaction ahead of the writes (it may still change
// the datasets: a lock, and a number drawn under it); after runs once the rows
// are written, so the statements that go with them are stored all or nothing too.
void applyUpdates(const QList<DataSet *> &dataSets, const QSqlDatabase &db,
                  const std::function<void()> &before = {}, const std::function<void()> &after = {});
