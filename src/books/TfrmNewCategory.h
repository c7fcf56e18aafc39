#pragma once

#include <QDialog>

class DataSet;
class QLineEdit;

// A category of the goods parameters: only its name changes (the four
// categories are the names of the goods' parameters).
class TfrmNewCategory : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmNewCategory(DataSet &categories, QWidget *parent = nullptr);
    void accept() override;

private:
    DataSet &m_categories;
    QLineEdit *m_name;
};
