#pragma once

#include <QDialog>

class DataSet;
class QTableView;

// The goods a search found ("Найдено"): the chosen row is the dataset's current row.
class TfrmSelOneTovar : public QDialog
{
    Q_OBJECT
public:
    TfrmSelOneTovar(DataSet *found, QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }

private:
    QTableView *m_grid;
};
