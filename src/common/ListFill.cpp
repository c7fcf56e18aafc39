/*
 * Fills list boxes and combo boxes from DataSet rows and keeps each row's ID with its item
 * (Qt::UserRole in a list, the item data in a combo). Items are found or selected again by that
 * ID. The fill functions clear the control first, and the lookups give -1 for no match or no
 * selection.
 */
#include "ListFill.h"

#include "platform/data/DataSet.h"

#include <QComboBox>
#include <QListWidget>

namespace {

template <typename Add>
void forEachRow(const DataSet &dataSet, const QString &textField, bool withId, Add add)
{
    // The fields are looked up once. Each row's ID is read as an int and its text through the
    // display text, so field display handlers apply. With withId, ID 12 and text "Store" give
    // "[12] Store".
    const Field *id = dataSet.field(QStringLiteral("ID"));
    const Field *text = dataSet.field(textField);
    for (int row = 0; row < dataSet.rowCount(); ++row) {
        const int rowId = dataSet.valueAt(row, id).toInt();
        QString shown = dataSet.displayTextAt(row, text);
        if (withId)
            shown = QStringLiteral("[%1] ").arg(rowId) + shown;
        add(shown, rowId);
    }
}

} // namespace

void FillListBox(QListWidget *list, const DataSet &dataSet, const QString &textField, bool selectFirst, bool showId)
{
    list->clear();
    forEachRow(dataSet, textField, showId, [list](const QString &text, int id) {
        auto *item = new QListWidgetItem(text, list);
        item->setData(Qt::UserRole, id);
    });
    if (selectFirst && list->count() > 0)
        list->setCurrentRow(0);
}

void FillComboBox(QComboBox *combo, const DataSet &dataSet, const QString &textField, bool selectFirst, bool showId)
{
    combo->clear();
    forEachRow(dataSet, textField, showId, [combo](const QString &text, int id) { combo->addItem(text, id); });
    // Index -1 leaves nothing selected when selectFirst is off or the dataset is empty.
    combo->setCurrentIndex(selectFirst && combo->count() > 0 ? 0 : -1);
}

void FillCheckListBox(QListWidget *list, const DataSet &dataSet, const QString &textField, bool showId)
{
    list->clear();
    forEachRow(dataSet, textField, showId, [list](const QString &text, int id) {
        auto *item = new QListWidgetItem(text, list);
        item->setData(Qt::UserRole, id);
        // Items start unchecked; the check state is separate from the current row.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    });
    if (list->count() > 0)
        list->setCurrentRow(0);
}

void FillComboByGroup(QComboBox *combo, DataSet &dataSet, int groupId, const QString &textField)
{
    combo->clear();
    // The dataset is ordered by NAME only for the fill and is set back to ID at the end, whatever
    // index it had before.
    dataSet.setIndexFieldNames(QStringLiteral("NAME"));
    const Field *group = dataSet.field(QStringLiteral("GR_ID"));
    const Field *id = dataSet.field(QStringLiteral("ID"));
    const Field *text = dataSet.field(textField);
    for (int row = 0; row < dataSet.rowCount(); ++row)
        if (groupId == 0 || dataSet.valueAt(row, group).toInt() == groupId)
            combo->addItem(dataSet.displayTextAt(row, text), dataSet.valueAt(row, id).toInt());
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    dataSet.setIndexFieldNames(QStringLiteral("ID"));
}

int ItemIndexOfId(const QListWidget *list, int id)
{
    // A linear scan; when IDs repeat, the first matching item wins.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == id)
            return i;
    return -1;
}

int ItemIndexOfId(const QComboBox *combo, int id)
{
    return combo->findData(id);
}

int SelectedId(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

int SelectedId(const QComboBox *combo)
{
    // currentData is read only when an item is current, so an empty combo gives -1 rather than 0.
    return combo->currentIndex() >= 0 ? combo->currentData().toInt() : -1;
}

void SelectId(QListWidget *list, int id)
{
    const int index = ItemIndexOfId(list, id);
    if (index >= 0)
        list->setCurrentRow(index);
    else
        list->setCurrentItem(nullptr);
}

void SelectId(QComboBox *combo, int id)
{
    // findData gives -1 when the id is absent, which clears the combo's selection.
    combo->setCurrentIndex(ItemIndexOfId(combo, id));
}
