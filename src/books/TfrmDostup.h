#pragma once

#include <QDialog>

class DataSet;
class QListWidget;

// A check list over the rows of a rights list ("Доступ к справочникам",
// "Доступ к отчетам"): "Ok" writes each line's tick into its row's flag.
class TfrmDostup : public QDialog
{
    Q_OBJECT
public:
    TfrmDostup(DataSet &list, const QString &nameField, const QString &flagField, const QString &title, QWidget *parent = nullptr);
    void accept() override;

private:
    DataSet &m_list;
    QString m_flagField;
    QListWidget *m_checks;
};
