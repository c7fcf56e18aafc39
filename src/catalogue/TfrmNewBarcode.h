#pragma once

#include <QDialog>

class DataSet;
class QPushButton;
class Session;

// An additional barcode of a goods with the four parameters it stands for:
// bound to the current row of the goods card's barcode list, which the
// caller appends or edits before and posts or cancels after.
class TfrmNewBarcode : public QDialog
{
    Q_OBJECT
public:
    TfrmNewBarcode(Session &session, DataSet &barcodes, QWidget *parent = nullptr);

    QPushButton *btnOk() const { return m_ok; }

private:
    void confirm();

    Session &m_session;
    DataSet &m_barcodes;
    QPushButton *m_ok;
};
