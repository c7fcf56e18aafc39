/*
 * Defines the six one-item panel kinds as constant tables, plus the logic for a choice made on one
 * of those panels. A choice refers to its kind by pointer, and ReportText compares that pointer
 * with &ItemPanelKind::Sklad, so kinds must be these statics and not copies. Mode 1 means all
 * items and mode 2 means one item. The texts for report headers and the panel are built from the
 * mode, SelName and the kind's allText.
 */
#include "ItemChoice.h"

// The plain warehouse kind is the only one without grouping. SkladSet shares its list and texts
// but has grouping.
const ItemPanelKind ItemPanelKind::Sklad = {"TFramePanSklad", "Склад", "TfrmChoose_Sklad", "Выберите склад",
                                            "DM.cdsSkladLU", "NAME", "Склад", "Все склады", false};
const ItemPanelKind ItemPanelKind::SkladSet = {"TFramePanSkladSet", "Склад", "TfrmChoose_SkladSet", "Выберите склад",
                                               "DM.cdsSkladLU", "NAME", "Склад", "Все склады", true};
const ItemPanelKind ItemPanelKind::Postav = {"TFramePanPostav", "Поставщик", "TfrmChoose_Postav", "Выберите поставщика",
                                             "DM.cdsPostavLU", "NAME", "Поставщик", "Все поставщики", true};
const ItemPanelKind ItemPanelKind::Pokup = {"TFramePanPokup", "Покупатель", "TfrmChoose_Pokup", "Выберите покупателя",
                                            "DM.cdsPokupLU", "NAME", "Покупатель", "Все покупатели", true};
const ItemPanelKind ItemPanelKind::Obekt = {"TFramePanObekt", "Объект", "TfrmChoose_Obekt", "Выберите объект",
                                            "DM.cdsObektLU", "NAME", "Объект", "Все объекты", true};
// Users are listed by FIO from another data module, while every other kind uses NAME.
const ItemPanelKind ItemPanelKind::User = {"TFramePanUser", "Пользователь", "TfrmChoose_User", "Выберите пользователя",
                                           "DMDostup.cdsUser", "FIO", "Пользователь", "Все пользователи", true};

ItemChoice::ItemChoice(const ItemPanelKind &kind)
    : kind(&kind)
{
}

ItemChoice ItemChoice::fromLoginWarehouse(int skladId, const QString &skladName)
{
    ItemChoice choice(ItemPanelKind::Sklad);
    // -2 means all warehouses. The choice then stays in mode 1, with SelId -2 and "Все склады" as
    // its name. Any other id, including -1, is taken as a single warehouse in mode 2.
    if (skladId == -2) {
        choice.SelId = -2;
        choice.SelName = QString::fromUtf8(ItemPanelKind::Sklad.allText);
    } else {
        choice.Mode = 2;
        choice.ModeCaption = QString::fromUtf8(ItemPanelKind::Sklad.itemCaption);
        choice.SelId = skladId;
        choice.SelName = skladName;
    }
    return choice;
}

QString ItemChoice::ReportText() const
{
    const QString all = QString::fromUtf8(kind->allText);
    // Modes other than 1 and 2 fall through to the return below.
    switch (Mode) {
    case 1: return all;
    case 2: return SelName;
    }
    // The warehouse panel never prints a bare dash in the header.
    return kind == &ItemPanelKind::Sklad ? all : QStringLiteral("-");
}

QString ItemChoice::DisplayText() const
{
    QString text;
    if (Mode == 1)
        text = QString::fromUtf8(kind->allText);
    else if (Mode == 2)
        text = SelName;
    // The grouping note is added whatever the mode. For example, mode 2 with "Склад 1" and
    // grouping on gives "Склад 1 (с группировкой)". A mode outside 1 and 2 gives the note alone.
    if (Grouped)
        text += QStringLiteral(" (с группировкой)");
    return text;
}
