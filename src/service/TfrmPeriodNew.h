#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;

// "Новый период": the dates of a database's first working period, from the
// first to the last day of the current month unless changed. Ok refuses an
// end before the start and keeps the dialog open.
class TfrmPeriodNew : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPeriodNew(QWidget *parent = nullptr);

    QDate date1() const;
    QDate date2() const;

public slots:
    void accept() override;

private:
    QDateEdit *m_date1;
    QDateEdit *m_date2;
};
