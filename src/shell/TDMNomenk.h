#pragma once

#include "platform/data/DataSet.h"

#include <QObject>

// The goods data module: the group tree, the goods of a group (or of all groups),
// the full goods list and the additional barcodes. The three shared lists are a
// snapshot, opened after login and reopened by whoever changes goods or groups.
class TDMNomenk : public QObject
{
    Q_OBJECT
public:
    // The lists open on the named connection.
    explicit TDMNomenk(const QString &connectionName, QObject *parent = nullptr);

    DataSet cdsTovarGr, cdsTovar, cdsTovarFull, cdsTovarFullWithBarcode;

    // Opens cdsTovarGr, cdsTovarFull and cdsTovarFullWithBarcode on the session's connection.
    void openAll();
    void closeAll();
    // Opens (or reopens) the group tree on the session's connection.
    void openGroups();
    // Opens cdsTovar on a group (-1: every group), services listed or not.
    void openTovar(int groupId, bool inclUslugi);

private:
    void openOnSession(DataSet &dataSet);

    QString m_connectionName;
};

