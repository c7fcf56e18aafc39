#pragma once

#include "ColumnSet.h"

#include <QDialog>

class QListWidget;
class TFrameOkCancel;

// "Видимые колонки": the columns of a grid's set as a check list in set
// order; Ok writes the ticks into the set's Visible flags, Cancel leaves the
// set alone. The caller applies the set to the grid again afterwards.
class TfrmVisColumns : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmVisColumns(QWidget *parent = nullptr);

    // The set the dialog edits; the list is filled from it on show.
    void setColumns(TMyColumns *columns);
    // Shows the dialog modally on the set; true when Ok changed it.
    bool Execute(TMyColumns &columns);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fill();
    void writeBack();

    TMyColumns *m_columns = nullptr;
    QListWidget *m_list = nullptr;
    TFrameOkCancel *m_buttons = nullptr;
};
