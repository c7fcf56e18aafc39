#pragma once

#include <QList>
#include <QString>
#include <functional>

class DataSet;

struct RecordSaveResult
{
    bool saved = false;
    int id = -1;   // the record's ID (also when refused)
    QString error; // what was refused, when not saved
};

// Stores the record being edited (or inserted) in dataSet: post, apply to the
// database at once, and put the cursor back on the record's ID.
//
// A refusal (a required field, a check of the dataset, the database) leaves
// no change pending that a later apply would send again, and leaves the
// record in edit (or insert) again with the values that were entered, so the
// user can correct them or cancel.
RecordSaveResult SaveEditedRecord(DataSet &dataSet);

// The same, storing the pending changes of companion datasets with the record
// in one transaction, and then running after inside it: all or nothing. On a
// refusal the companions keep their changes pending for another try.
RecordSaveResult SaveEditedRecord(DataSet &dataSet, const QList<DataSet *> &companions, const std::function<void()> &after);
