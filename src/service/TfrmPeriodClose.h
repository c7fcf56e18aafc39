#pragma once

#include <QDialog>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class Session;
class WorkingPeriods;

// "Закрыть рабочий период": the selected period, the new one that closing
// creates (or the later one that gets the balances), and the button that asks
// once more and closes. The dialog ends with OK after the button whether or
// not the user confirmed; closed() says whether the period was closed.
class TfrmPeriodClose : public QDialog
{
    Q_OBJECT
public:
    TfrmPeriodClose(Session &session, WorkingPeriods &periods, QWidget *parent = nullptr);

    bool closed() const { return m_closed; }
    bool currentPeriodChanged() const { return m_currentChanged; }

private:
    void fill();
    void go();

    Session &m_session;
    WorkingPeriods &m_periods;
    int m_periodId = -1;
    bool m_closed = false;
    bool m_currentChanged = false;
    QLineEdit *m_date1;
    QLineEdit *m_date2;
    QLineEdit *m_docs;
    QGroupBox *m_newGroup;
    QLineEdit *m_newDate1;
    QDateEdit *m_newDate2;
    QLabel *m_info;
};
