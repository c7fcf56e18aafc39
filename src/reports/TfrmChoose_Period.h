#pragma once

#include "PeriodChoice.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// "Выберите период": the working period, a day, a month, a quarter or two
// dates. The panel puts its choice in with setChoice and takes choice() on OK.
class TfrmChoose_Period : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmChoose_Period(QWidget *parent = nullptr);

    // workFrom, workTo: shown in the working period's read-only fields.
    void setChoice(const PeriodChoice &choice, const QDate &workFrom, const QDate &workTo);
    PeriodChoice choice() const;

    QRadioButton *modeButton(int mode) const { return m_modes[mode - 1]; }
    QLineEdit *workFromEdit() const { return m_workFrom; }
    QLineEdit *workToEdit() const { return m_workTo; }
    QDateEdit *dayEdit() const { return m_day; }
    QComboBox *monthBox() const { return m_month; }
    QSpinBox *monthYearBox() const { return m_monthYear; }
    QComboBox *quarterBox() const { return m_quarter; }
    QSpinBox *quarterYearBox() const { return m_quarterYear; }
    QDateEdit *fromEdit() const { return m_from; }
    QDateEdit *toEdit() const { return m_to; }

private:
    void enableChosenInputs();

    QRadioButton *m_modes[5];
    QWidget *m_inputs[5];
    QLineEdit *m_workFrom;
    QLineEdit *m_workTo;
    QDateEdit *m_day;
    QComboBox *m_month;
    QSpinBox *m_monthYear;
    QComboBox *m_quarter;
    QSpinBox *m_quarterYear;
    QDateEdit *m_from;
    QDateEdit *m_to;
};
