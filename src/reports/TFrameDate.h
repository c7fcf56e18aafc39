#pragma once

#include <QDate>
#include <QGroupBox>

class QDateEdit;

// "На дату": the date a report is made on.
class TFrameDate : public QGroupBox
{
    Q_OBJECT
public:
    explicit TFrameDate(QWidget *parent = nullptr);

    // Today, now.
    void InitPanel();
    QDate SelectedDate() const;
    QDateEdit *datePicker() const { return m_date; }

private:
    QDateEdit *m_date;
};
