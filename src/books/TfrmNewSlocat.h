#pragma once

#include "common/TfrmNewItem.h"

class Session;

// A storage place: its number among its siblings, its name and its parent;
// a warehouse (level 1) also its responsible employee and sale price variant.
class TfrmNewSlocat : public TfrmNewItem
{
    Q_OBJECT
public:
    // parentName: the place the record hangs under.
    TfrmNewSlocat(Session &session, DataSet &places, const QString &parentName, bool isNew, QWidget *parent = nullptr);

    // The label of a level: "Склад", "Стеллаж", "Полка", "Ячейка"; "" deeper.
    static QString levelTitle(int level);

protected:
    bool check() override;
};

// The warehouse's dialog: the place dialog with the warehouse's own fields.
class TfrmNewSklad : public TfrmNewSlocat
{
    Q_OBJECT
public:
    TfrmNewSklad(Session &session, DataSet &places, const QString &parentName, bool isNew, QWidget *parent = nullptr);
};
