#pragma once

#include "TfrmBookSimple.h"

// The users book: the generic book on the users' fixed configuration, with
// the user dialog and his rights.
class TfrmBookUser : public TfrmBookSimple
{
    Q_OBJECT
public:
    TfrmBookUser(Session &session, WindowHost *host, QWidget *parent = nullptr);

protected:
    TfrmNewItem *makeDialog(bool isNew) override;
    // The password mark changes in the database when a password is set.
    void afterStored(bool) override { table().reload(); }
};
