#pragma once

#include "TfrmBookSimple.h"
#include "TreeBookTable.h"

class QActionGroup;
class QDialog;
class QLabel;
class QSplitter;
class TDBTreeViewRs;

// A tree book: the groups in a tree on the left, the records of the chosen
// group (or all of them, in list view) on the right, with the record commands
// of the flat book. Groups are added, renamed, deleted and moved in the tree
// where the book's shape allows it.
class TfrmBookTT : public TfrmBookSimple
{
    Q_OBJECT
public:
    TfrmBookTT(Session &session, const BookDefinition &definition, WindowHost *host, QWidget *parent = nullptr);
    ~TfrmBookTT() override;

    TreeBookTable &treeTable() { return static_cast<TreeBookTable &>(table()); }
    TDBTreeViewRs *tree() const { return m_tree; }
    // The line above the grid (the storage places name the level shown).
    QString titleText() const;

protected:
    // A tree book over rows of its own kind (the goods).
    TfrmBookTT(Session &session, std::unique_ptr<TreeBookTable> table, WindowHost *host, QWidget *parent);

    QString countCaption() const override;
    void updateActions() override;
    void afterStored(bool isNew) override;
    void showEvent(QShowEvent *event) override;
    // The dialog of a group's defaults, on the defaults row; nullptr: the book has none.
    virtual QDialog *makeDefaultsDialog() { return nullptr; }

private:
    void buildTree();
    void prepareGroupDialog();
    void newGroup();
    void deleteGroup();
    void renameGroup();
    void editDefaults();
    void setListView(bool on);
    void groupChosen();

    TDBTreeViewRs *m_tree = nullptr;
    QDialog *m_groupDialog = nullptr;
    QLabel *m_title = nullptr;
    QActionGroup *m_views = nullptr;
};
