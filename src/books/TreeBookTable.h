#pragma once

#include "BookTable.h"

// The rows of a tree book: the groups of the tree (a group table, fixed
// categories, or the record table itself), the group list the dialogs choose
// from, the defaults of new records per group, and the records of the group
// chosen (or of all, in list view).
class TreeBookTable : public BookTable
{
public:
    TreeBookTable(Session &session, BookDefinition definition);
    TreeBookTable(Session &session, BookDefinition definition, DataSet &rows);

    DataSet &groups() { return m_groups; }
    DataSet &groupLookup() { return m_groupLookup; }
    DataSet &defaults() { return m_defaults; }

    void open() override;
    void close() override;
    // The groups keep the current one; the records follow it.
    void reload() override;

    // List view shows every record; tree view those of the current group.
    bool listView() const { return m_listView; }
    void setListView(bool on);
    // The group the tree stands on; -1 for none.
    int currentGroupId() const;
    // Shows the records of the group the tree stands on (tree view).
    void followGroup();

    // Why a group may not be deleted ("" when it may): the root, or a group with
    // subgroups or records in the database (not only those shown).
    QString groupDeleteRefusal(int groupId) const;
    // A new group's ID.
    int newGroupId() const;
    // The group lookup and the refresh list read again after a group changed.
    void groupsChanged();

    void fillDefaults(DataSet &rows, bool withId) const override;
    void checkRemovable() const override;

private:
    void setUp();
    void loadRecords();
    int rowCountBelow(int groupId) const;

    DataSet m_groups;
    DataSet m_groupLookup;
    DataSet m_defaults;
    bool m_listView = false;
};
