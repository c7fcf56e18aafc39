#pragma once

#include "NomenkChoice.h"

#include <QDialog>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Session;

// "Выберите номенклатуру": all goods, one goods item (by article or name),
// a group, names holding a word, or a set. The panel puts its choice in with
// setChoice and takes choice() on OK.
class TfrmChoose_Nomenk : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmChoose_Nomenk(Session &session, QWidget *parent = nullptr);

    struct GoodsItem
    {
        int id;
        QString artikul, name;
    };
    // The goods of the lookup in the order of their names.
    static QVector<GoodsItem> goodsByName(const DataSet &goods);

    // Refills the article, name and group lists from the goods lookups.
    void fill();
    void setChoice(const NomenkChoice &choice);
    NomenkChoice choice() const;

    QRadioButton *modeButton(int mode) const { return m_modes[mode - 1]; }
    QComboBox *artikulBox() const { return m_artikul; }
    QComboBox *nameBox() const { return m_name; }
    QComboBox *groupBox() const { return m_group; }
    QCheckBox *subgroupsBox() const { return m_subgroups; }
    QLineEdit *wordEdit() const { return m_word; }
    QCheckBox *caseBox() const { return m_case; }
    QLabel *setLabel() const { return m_setLabel; }

    void accept() override;

private:
    void showChosenInput();
    void showSetSize();
    void pickGoods();
    void pickGroup();
    void pickSet();

    Session &m_session;
    QRadioButton *m_modes[5];
    QWidget *m_inputs[5];
    QComboBox *m_artikul;
    QComboBox *m_name;
    QComboBox *m_group;
    QCheckBox *m_subgroups;
    QLineEdit *m_word;
    QCheckBox *m_case;
    QLabel *m_setLabel;
    QVector<int> m_set;
};
