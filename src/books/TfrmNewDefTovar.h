#pragma once

#include "GroupDefaultsDialog.h"

#include <QList>

class QCheckBox;

// The defaults of a goods group: names, barcode, service, unit, prices and
// the parameters a new goods of the group uses.
class TfrmNewDefTovar : public GroupDefaultsDialog
{
    Q_OBJECT
public:
    TfrmNewDefTovar(Session &session, TreeBookTable &book, QWidget *parent = nullptr);

protected:
    void settle() override;

private:
    QList<QCheckBox *> m_params;
};
