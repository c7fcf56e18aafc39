#pragma once

#include "PriceRecalculation.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class Session;
class DataSet;

// "Перерасчет цен": one price of all goods, or of a group's, computed anew
// from another price, a coefficient and a value.
class TfrmRecalcCena : public QDialog
{
    Q_OBJECT
public:
    // groups: the goods groups with FULLPATH; currentGroup starts chosen.
    TfrmRecalcCena(Session &session, DataSet &groups, int currentGroup, QWidget *parent = nullptr);

    // What the inputs say now (without checking the numbers).
    PriceRecalculation recalculation() const;
    int recalculated() const { return m_recalculated; }

private:
    void showFormula();
    void recalculate();

    Session &m_session;
    DataSet &m_groups;
    QRadioButton *m_all;
    QRadioButton *m_byGroup;
    QComboBox *m_group;
    QCheckBox *m_subgroups;
    QCheckBox *m_useBase;
    QComboBox *m_base;
    QLineEdit *m_coefficient;
    QCheckBox *m_useValue;
    QLineEdit *m_value;
    QCheckBox *m_round;
    QComboBox *m_target;
    QPlainTextEdit *m_formula;
    int m_recalculated = 0;
};
