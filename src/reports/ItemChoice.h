#pragma once

#include <QString>

// What tells the one-item panels apart: their names, captions, list and
// "all" texts.
struct ItemPanelKind
{
    const char *panelName;     // "TFramePanSklad"
    const char *groupCaption;  // "Склад"
    const char *dialogName;    // "TfrmChoose_Sklad"
    const char *dialogCaption; // "Выберите склад"
    const char *lookup;        // the session's list the dialog shows ("DM.cdsSkladLU")
    const char *textField;     // "NAME"
    const char *itemCaption;   // the second radio button, "Склад"
    const char *allText;       // "Все склады"
    bool grouping;             // has the check box "Группировать"

    static const ItemPanelKind Sklad, SkladSet, Postav, Pokup, Obekt, User;
};

// The choice of a one-item panel: all (1) or one item (2) of its list.
struct ItemChoice
{
    explicit ItemChoice(const ItemPanelKind &kind);
    // The warehouse panel's start: the login's warehouse, -2 for all of them.
    static ItemChoice fromLoginWarehouse(int skladId, const QString &skladName);

    const ItemPanelKind *kind;
    int Mode = 1;
    QString ModeCaption = QStringLiteral("Все");
    int SelId = -1;
    QString SelName;
    bool Grouped = false;

    // -2 stands for "all" in the report statements.
    int SelectedId() const { return Mode == 2 ? SelId : -2; }
    bool IsOneSelected() const { return Mode == 2; }
    QString ReportText() const;
    QString DisplayText() const;
};
