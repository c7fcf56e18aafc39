#pragma once

#include <QDialog>

class DataSet;
class Session;

// "Права на складе": the access level of one warehouse row of a user.
// "Ok" posts the row, anything else cancels it.
class TfrmNewSDostup : public QDialog
{
    Q_OBJECT
public:
    TfrmNewSDostup(Session &session, DataSet &row, QWidget *parent = nullptr);
    void done(int result) override;

private:
    DataSet &m_row;
};
