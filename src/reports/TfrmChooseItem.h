#pragma once

#include "ItemChoice.h"

#include <QDialog>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

// The choice dialog of a one-item panel ("Выберите склад" and the like):
// "Все" or one item of the list, and the grouping where the kind has it.
// The panel puts its choice in with setChoice and takes choice() on OK.
class TfrmChooseItem : public QDialog
{
    Q_OBJECT
public:
    TfrmChooseItem(const ItemPanelKind &kind, QWidget *parent = nullptr);

    // The list's items: the list's text field, each with its record's ID.
    void fill(const DataSet &list, bool showId);
    void setChoice(const ItemChoice &choice);
    ItemChoice choice() const;

    QRadioButton *allButton() const { return m_all; }
    QRadioButton *itemButton() const { return m_item; }
    QComboBox *list() const { return m_list; }
    QCheckBox *groupingBox() const { return m_grouping; }

    void accept() override;

private:
    void showChosenInput();

    const ItemPanelKind &m_kind;
    QRadioButton *m_all;
    QRadioButton *m_item;
    QComboBox *m_list;
    QLabel *m_allLabel;
    QCheckBox *m_grouping = nullptr;
};
