#pragma once

#include "DatabaseClearing.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

// "Очистить базу данных": what to delete and create again, and the new
// administrator's password. "Очистить" asks once more, naming the database.
class TfrmClearDB : public QDialog
{
    Q_OBJECT
public:
    // databaseName: the database as the user knows it, for the question.
    TfrmClearDB(const QString &databaseName, const QDate &today, QWidget *parent = nullptr);

    ClearChoice choice() const;

    void accept() override;

private:
    QCheckBox *box(const char *name, const QString &caption);
    void follow(QCheckBox *master, QCheckBox *dependent, bool dependentEnabledWhenChecked);
    void updateDependencies();

    QString m_databaseName;
    QDate m_first;
    QDate m_last;
    QCheckBox *m_docs, *m_periods, *m_createPeriod, *m_goods, *m_units, *m_places, *m_createWarehouse,
        *m_counterparties, *m_employees, *m_objects, *m_users, *m_createUser;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_password2 = nullptr;
};
