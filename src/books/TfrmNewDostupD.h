#pragma once

#include <QDialog>

class DataSet;
class QGroupBox;
class Session;

// "Права на операции с документами": the level of one document kind of a
// user and, at level 2, the operations allowed. "Ok" posts the row,
// anything else cancels it.
class TfrmNewDostupD : public QDialog
{
    Q_OBJECT
public:
    TfrmNewDostupD(Session &session, DataSet &row, QWidget *parent = nullptr);
    void done(int result) override;

private:
    DataSet &m_row;
    QGroupBox *m_operations;
};
