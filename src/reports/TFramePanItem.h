#pragma once

#include "GroupingSql.h"
#include "ItemChoice.h"
#include "TFramePanBase.h"

class Session;

// A report parameter panel of one item of a list: a warehouse, a supplier,
// a buyer, an object or a user, or all of them (-2). Each panel keeps its
// own choice; "..." shows it in the kind's dialog and takes it back on OK.
class TFramePanItem : public TFramePanBase
{
    Q_OBJECT
public:
    TFramePanItem(Session &session, const ItemPanelKind &kind, QWidget *parent = nullptr);

    // Starts from "all" (the warehouse panel: from the login's warehouse).
    void InitPanel();
    void ShowState();

    const ItemChoice &state() const { return m_choice; }
    int SelectedId() const { return m_choice.SelectedId(); }
    bool IsOneSelected() const { return m_choice.IsOneSelected(); }
    bool Grouped() const { return m_choice.Grouped; }
    QString ReportText() const { return m_choice.ReportText(); }
    QString DisplayText() const { return m_choice.DisplayText(); }

protected:
    void choose() override;

private:
    Session &m_session;
    const ItemPanelKind &m_kind;
    ItemChoice m_choice;
};

class TFramePanSklad : public TFramePanItem
{
    Q_OBJECT
public:
    explicit TFramePanSklad(Session &session, QWidget *parent = nullptr) : TFramePanItem(session, ItemPanelKind::Sklad, parent) {}
};

class TFramePanSkladSet : public TFramePanItem
{
    Q_OBJECT
public:
    explicit TFramePanSkladSet(Session &session, QWidget *parent = nullptr) : TFramePanItem(session, ItemPanelKind::SkladSet, parent) {}
};

class TFramePanPostav : public TFramePanItem
{
    Q_OBJECT
public:
    explicit TFramePanPostav(Session &session, QWidget *parent = nullptr) : TFramePanItem(session, ItemPanelKind::Postav, parent) {}
};

class TFramePanObekt : public TFramePanItem
{
    Q_OBJECT
public:
    explicit TFramePanObekt(Session &session, QWidget *parent = nullptr) : TFramePanItem(session, ItemPanelKind::Obekt, parent) {}
};

// The user and buyer panels also give the fragments that group a report by
// the documents' creator or buyer.
class TFramePanPokup : public TFramePanItem
{
    Q_OBJECT
public:
    explicit TFramePanPokup(Session &session, QWidget *parent = nullptr) : TFramePanItem(session, ItemPanelKind::Pokup, parent) {}
    GroupingSql::Flat SqlParts() const { return GroupingSql::SqlParts(GroupingSql::Party::Pokup, IsOneSelected(), Grouped()); }
    GroupingSql::Nested SqlPartsNested() const
    {
        return GroupingSql::SqlPartsNested(GroupingSql::Party::Pokup, IsOneSelected(), Grouped());
    }
};

class TFramePanUser : public TFramePanItem
{
    Q_OBJECT
public:
    explicit TFramePanUser(Session &session, QWidget *parent = nullptr) : TFramePanItem(session, ItemPanelKind::User, parent) {}
    GroupingSql::Flat SqlParts() const { return GroupingSql::SqlParts(GroupingSql::Party::User, IsOneSelected(), Grouped()); }
    GroupingSql::Nested SqlPartsNested() const
    {
        return GroupingSql::SqlPartsNested(GroupingSql::Party::User, IsOneSelected(), Grouped());
    }
};
