#pragma once

#include <QString>

class DataSet;
class QComboBox;
class QListWidget;

// One item per row of the dataset in its order, with the row's ID as the
// item's data; the text is textField, prefixed by "[ID] " with showId (the
// workstation setting IF_ShowId).
void FillListBox(QListWidget *list, const DataSet &dataSet, const QString &textField, bool selectFirst, bool showId);
void FillComboBox(QComboBox *combo, const DataSet &dataSet, const QString &textField, bool selectFirst, bool showId);
// The same with check boxes (unchecked); the first item is always selected.
void FillCheckListBox(QListWidget *list, const DataSet &dataSet, const QString &textField, bool showId);
// Rows of one group (groupId 0: all) ordered by NAME, without the ID prefix.
void FillComboByGroup(QComboBox *combo, DataSet &dataSet, int groupId, const QString &textField);

// Items found by the ID kept with them; -1 when there is none.
int ItemIndexOfId(const QListWidget *list, int id);
int ItemIndexOfId(const QComboBox *combo, int id);
int SelectedId(const QListWidget *list);
int SelectedId(const QComboBox *combo);
// Selects the item of id, or nothing when it is absent.
void SelectId(QListWidget *list, int id);
void SelectId(QComboBox *combo, int id);
