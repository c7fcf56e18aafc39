#pragma once

#include <QDialog>

class DataSet;
class QFormLayout;
class QVBoxLayout;

// A dialog over one row of a user's rights list: the row is in edit while
// the dialog is open; "Ok" posts it, "Отмена" or closing cancels it.
class RightsRowDialog : public QDialog
{
    Q_OBJECT
public:
    RightsRowDialog(DataSet &row, QWidget *parent = nullptr);
    void done(int result) override;

protected:
    DataSet &row() const { return m_row; }
    // The captioned controls, and what goes between them and the buttons.
    QFormLayout *form() const { return m_form; }
    void addBelow(QWidget *widget);

private:
    DataSet &m_row;
    QFormLayout *m_form;
    QVBoxLayout *m_layout;
};
