#pragma once

#include "common/TfrmNewItem.h"

class Session;

// An object goods are issued to: an organisation, an employee, a building or a vehicle, each with the fields of its kind.
class TfrmNewObekt : public TfrmNewItem
{
    Q_OBJECT
public:
    TfrmNewObekt(Session &session, DataSet &dataSet, bool isNew, QWidget *parent = nullptr);

protected:
    bool check() override;

private:
    void showKind(int kind);

    QList<QWidget *> m_kindRows[5];
};
