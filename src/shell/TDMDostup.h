#pragma once

#include "platform/data/DataSet.h"

#include <QObject>

// The users' data module: the access levels at a warehouse and for document
// kinds, and the list of users other windows look names up in. Opened at
// login (the step that loads the users), closed at disconnect.
class TDMDostup : public QObject
{
    Q_OBJECT
public:
    explicit TDMDostup(QObject *parent = nullptr);

    DataSet cdsDostupLU, cdsDostupDLU, cdsUser;

    QList<DataSet *> dataSets() { return {&cdsDostupLU, &cdsDostupDLU, &cdsUser}; }
    void closeAll();
};
