/*
 * Builds a tree book: the groups' tree sits beside the grid of records, and a bar of group
 * commands and view switches sits above the flat book's toolbar. Choosing a node, and finishing an
 * add, delete or rename, ends in groupChosen: the table follows the current group, then the title
 * line and the status are refreshed. The group dialog is made on the first add or rename and
 * handed to the tree as its edit form. The definition's shape decides which group commands exist
 * and whether the tree may be edited.
 */
#include "TfrmBookTT.h"

#include "TfrmNewCategory.h"

#include "catalogue/TDBTreeViewRs.h"
#include "catalogue/TfrmNewGroup.h"
#include "common/Language.h"
#include "platform/data/DataRoutines.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Session.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QLayout>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

TfrmBookTT::TfrmBookTT(Session &session, const BookDefinition &definition, WindowHost *host, QWidget *parent)
    : TfrmBookTT(session, std::make_unique<TreeBookTable>(session, definition), host, parent)
{
}

TfrmBookTT::TfrmBookTT(Session &session, std::unique_ptr<TreeBookTable> table, WindowHost *host, QWidget *parent)
    : TfrmBookSimple(session, std::move(table), host, parent)
{
    // buildTree comes first because it swaps the grid for the splitter in the base layout. The
    // cast below assumes that layout is a QVBoxLayout; the group bar goes in at index 0, the top
    // of it.
    buildTree();
    const BookDefinition &definition = this->table().definition();
    const BookDefinition::Shape shape = definition.shape;
    // The groups' commands and the views have a bar of their own above the records' one.
    auto *groupBar = new QToolBar(this);
    groupBar->setObjectName(QStringLiteral("GroupBar"));
    groupBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, groupBar);
    // Each command is registered in the window's actions, so it can be found by name and runs
    // through runGuarded. It is then put on the group bar.
    const auto groupAction = [&](const char *name, const QString &caption, const std::function<void()> &run) {
        QAction *action = actions().add(name, caption, {}, run);
        groupBar->addAction(action);
        return action;
    };
    // Groups gets new, delete, rename and defaults. A shape other than Groups and SelfTree, such
    // as Categories, gets only rename. SelfTree gets no group command and no separator.
    if (shape == BookDefinition::Shape::Groups) {
        groupAction("acTreeNew", QStringLiteral("Добавить группу"), [this]() { newGroup(); });
        groupAction("acTreeDelete", QStringLiteral("Удалить группу"), [this]() { deleteGroup(); });
    }
    if (shape != BookDefinition::Shape::SelfTree)
        groupAction("acTreeRename", QStringLiteral("Редактировать группу"), [this]() { renameGroup(); });
    if (shape == BookDefinition::Shape::Groups)
        groupAction("acTreeDefault", QStringLiteral("Значения по умолчанию"), [this]() { editDefaults(); });
    if (shape != BookDefinition::Shape::SelfTree)
        groupBar->addSeparator();

    // The QActionGroup makes the two checkable views exclusive, so checking one unchecks the
    // other. Group view is the one checked at the start.
    m_views = new QActionGroup(this);
    QAction *byGroups = actions().add("acViewTree", QStringLiteral("Просмотр по группам"), {}, [this]() { setListView(false); });
    QAction *asList = actions().add("acViewPlain", QStringLiteral("Просмотр списком"), {}, [this]() { setListView(true); });
    for (QAction *view : {byGroups, asList}) {
        view->setCheckable(true);
        m_views->addAction(view);
        groupBar->addAction(view);
    }
    byGroups->setChecked(true);
    // The tree and the record commands need room beside each other.
    setDefaultSize(QSize(980, 560));
    resize(defaultSize());
    // The definition's caption is set after TranslateForm, so it is the title that stays shown.
    TranslateForm(this);
    setWindowTitle(definition.caption);
}

TfrmBookTT::~TfrmBookTT() = default;

void TfrmBookTT::buildTree()
{
    TreeBookTable &book = treeTable();
    m_tree = new TDBTreeViewRs(this);
    m_tree->setObjectName(QStringLiteral("TreeView"));
    m_tree->setIDField(QStringLiteral("ID"));
    m_tree->setParentIDField(QStringLiteral("PARENT_ID"));
    m_tree->setDisplayField(QStringLiteral("NAME"));
    // Nodes are linked from PARENT_ID to ID and labelled by NAME; -1 is passed as the root's ID.
    m_tree->setRootID(-1);
    m_tree->setDataSource(&book.groups());
    const BookDefinition::Shape shape = book.definition().shape;
    // In a SelfTree book the tree cannot be edited, matching the absence of group commands there.
    m_tree->setReadOnly(shape == BookDefinition::Shape::SelfTree);
    // groupChosen runs guarded, so a refusal or error while following a node is shown rather than
    // thrown out of the slot.
    connect(m_tree, &TDBTreeViewRs::nodeChanged, this, [this]() { runGuarded([this]() { groupChosen(); }); });

    // The grid moves to the right of the tree, under the title line.
    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(right);
    m_title->setObjectName(QStringLiteral("lbTitle"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setVisible(shape == BookDefinition::Shape::SelfTree);
    auto *splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("Splitter"));
    // The splitter takes the grid's place in the base layout before the grid is moved into the
    // right panel under the title.
    layout()->replaceWidget(grid(), splitter);
    rightLayout->addWidget(m_title);
    rightLayout->addWidget(grid(), 1);
    splitter->addWidget(m_tree);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    // The tree starts 220 pixels wide and the records 540. Stretch factor 1 on the right panel
    // sends any extra width to the records.
    splitter->setSizes({220, 540});
}

void TfrmBookTT::showEvent(QShowEvent *event)
{
    TfrmBookSimple::showEvent(event);
    // The tree and title are set after the base show, so the first level of nodes is opened and
    // the title names the group the tree stands on.
    m_tree->expandToDepth(0);
    m_title->setText(titleText());
}

QString TfrmBookTT::titleText() const
{
    // const_cast is needed only because treeTable() has no const form.
    auto &book = const_cast<TfrmBookTT *>(this)->treeTable();
    if (book.listView())
        return QStringLiteral("Места хранения");
    // With the groups closed or empty there is no current group to name, so the title is empty.
    if (!book.groups().isActive() || book.groups().isEmpty())
        return QString();
    const QString name = book.groups().field(QStringLiteral("NAME"))->asString();
    // The caption follows the current group's LEVELI. For example, a node named X at level 2 gives
    // "X - Полки", while level 0 gives the fixed warehouses heading. Any level outside 0 to 3
    // gives an empty title.
    switch (book.groups().field(QStringLiteral("LEVELI"))->asInteger()) {
    case 0:
        return QStringLiteral("Места хранения - Склады");
    case 1:
        return name + QStringLiteral(" - Стеллажи");
    case 2:
        return name + QStringLiteral(" - Полки");
    case 3:
        return name + QStringLiteral(" - Ячейки");
    default:
        return QString();
    }
}

QString TfrmBookTT::countCaption() const
{
    if (const_cast<TfrmBookTT *>(this)->treeTable().listView())
        return TfrmBookSimple::countCaption();
    // The text comes through GetText by its key; the Russian string is the fallback.
    return GetText(QStringLiteral("MLMSG_records_in_selected_group"), QStringLiteral("Записей в выбранной группе"));
}

void TfrmBookTT::updateActions()
{
    TfrmBookSimple::updateActions();
    const bool mayChange = session().rights().mayOpenBook(table().definition().number);
    // hasGroup is also true when the groups are not open, so only an open tree with no current
    // group disables the commands for lack of a group.
    const bool hasGroup = treeTable().currentGroupId() >= 0 || !treeTable().groups().isActive();
    for (const char *name : {"acTreeNew", "acTreeDelete", "acTreeRename", "acTreeDefault"})
        if (QAction *group = action(QLatin1String(name)))
            group->setEnabled(mayChange && hasGroup && !treeTable().listView());
}

void TfrmBookTT::groupChosen()
{
    // The table must follow the group first, so that the title and the count below read the new
    // group's rows.
    treeTable().followGroup();
    m_title->setText(titleText());
    updateStatus();
}

void TfrmBookTT::setListView(bool on)
{
    // The tree is disabled in list view, so moving its node cannot filter the list.
    m_tree->setEnabled(!on);
    treeTable().setListView(on);
    m_title->setText(titleText());
    updateStatus();
}

void TfrmBookTT::afterStored(bool isNew)
{
    // A new place is a node of the tree too; an edited record may have changed its group.
    if (!isNew || table().definition().shape == BookDefinition::Shape::SelfTree)
        treeTable().reload();
}

void TfrmBookTT::prepareGroupDialog()
{
    // Made once the groups are open: its controls bind to their fields.
    if (m_groupDialog)
        return;
    TreeBookTable &book = treeTable();
    // Only Groups and Categories get a dialog. For other shapes nothing is made, and setEditForm
    // receives nullptr on every call.
    if (book.definition().shape == BookDefinition::Shape::Groups)
        m_groupDialog = new TfrmNewGroup(book.groups(), book.groupLookup(), this);
    else if (book.definition().shape == BookDefinition::Shape::Categories)
        m_groupDialog = new TfrmNewCategory(book.groups(), this);
    m_tree->setEditForm(m_groupDialog);
}

void TfrmBookTT::newGroup()
{
    // The right is checked before the dialog is made, so a refused user changes nothing.
    table().requireRight();
    prepareGroupDialog();
    TreeBookTable &book = treeTable();
    // The new node goes under the current one with an ID from the table. An invalid index ends the
    // command with nothing to refresh.
    const QModelIndex node = m_tree->InsertGroupNode(m_tree->currentIndex(), book.newGroupId());
    if (!node.isValid())
        return;
    book.groupsChanged();
    groupChosen();
}

void TfrmBookTT::deleteGroup()
{
    table().requireRight();
    TreeBookTable &book = treeTable();
    const int id = m_tree->selectedId();
    if (id < 0)
        return;
    const QString refusal = book.groupDeleteRefusal(id);
    // BookRefusal is meant to be caught and shown by runGuarded, which wraps this command.
    if (!refusal.isEmpty())
        throw BookRefusal(refusal);
    const QString name = book.groups().lookupValue({QStringLiteral("ID")}, {id}, QStringLiteral("NAME")).toString();
    // The question defaults to No, and any answer but Yes leaves the group in place.
    if (MessageBoxApp(QStringLiteral("Удалить группу ") + name + QStringLiteral(" ?"), QMessageBox::Yes | QMessageBox::No,
                      QMessageBox::Question, QMessageBox::No, this)
        != QMessageBox::Yes)
        return;
    // The node is deleted by ID through findNode, then the table is told the groups changed before
    // it follows the new current node.
    m_tree->DeleteGroupNode(m_tree->findNode(id));
    book.groupsChanged();
    groupChosen();
}

void TfrmBookTT::renameGroup()
{
    table().requireRight();
    prepareGroupDialog();
    if (!m_tree->EditGroupNode())
        return;
    // A moved group comes back with its new level; the lookups follow, and
    // groupChosen below reads the records once.
    ReopenKeepId(treeTable().groups());
    treeTable().groupsChanged();
    // The parameter names of the goods are the categories' names.
    if (table().definition().shape == BookDefinition::Shape::Categories)
        session().DM().UpdateVariables();
    groupChosen();
}

void TfrmBookTT::editDefaults()
{
    table().requireRight();
    TreeBookTable &book = treeTable();
    // locate also moves the defaults set onto the current group's row, which is the row the dialog
    // edits. With no such row, nothing opens.
    if (!book.defaults().isActive() || !book.defaults().locate(QStringLiteral("GR_ID"), book.currentGroupId()))
        return;
    // The unique_ptr deletes the dialog when the method returns, even though it has this window as
    // parent.
    std::unique_ptr<QDialog> dialog(makeDefaultsDialog());
    if (!dialog)
        return;
    // Lookups are refreshed only when the dialog is accepted.
    if (dialog->exec() == QDialog::Accepted)
        book.refreshLookups();
}
