/*
 * Edits the current group of a tree book: its name and its parent, both bound to the book's group
 * rows, with the parent picked by full path from the book's group lookup. Each time the dialog
 * shows, the root group, marked by a PARENT_ID of -1, gets both fields locked. Accepting checks
 * the record: a blank name, a group made its own parent, or a move into its own subtree keeps the
 * dialog open behind a warning.
 */
#include "TfrmNewGroup.h"

#include "TreeBookTable.h"

#include "common/Language.h"
#include "common/RequiredFields.h"
#include "platform/dataui/FieldBinding.h"
#include "platform/ui/MessageBoxApp.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmNewGroup::TfrmNewGroup(TreeBookTable &book, QWidget *parent)
    : QDialog(parent)
    , m_book(book)
{
    setObjectName(QStringLiteral("frmNewGroup"));
    setWindowTitle(QStringLiteral("Новая группа"));
    auto *title = new QLabel(QStringLiteral("Группа"), this);
    title->setObjectName(QStringLiteral("lbItem"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edNAME"));
    new LineEditBinding(&book.groups(), QStringLiteral("NAME"), m_name);
    m_parent = new QComboBox(this);
    m_parent->setObjectName(QStringLiteral("cbPARENT_ID"));
    new LookupComboBinding(&book.groups(), QStringLiteral("PARENT_ID"), m_parent, &book.groupLookup(), QStringLiteral("ID"),
                           QStringLiteral("FULLPATH"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Наименование группы"), m_name);
    form->addRow(QStringLiteral("Родительская группа"), m_parent);

    auto *save = new QPushButton(QStringLiteral("Сохранить"), this);
    save->setObjectName(QStringLiteral("btnOk"));
    save->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(save, &QPushButton::clicked, this, &TfrmNewGroup::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Widens the dialog while keeping the height the layout chose.
    resize(420, height());
    TranslateForm(this);
}

// Runs on every show, so the lock follows whichever group row is current at that moment.
void TfrmNewGroup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const DataSet &groups = m_book.groups();
    // A PARENT_ID of -1 marks the root group.
    const bool root = groups.field(QStringLiteral("PARENT_ID"))->asInteger() == -1;
    m_name->setEnabled(!root);
    m_parent->setEnabled(!root);
    if (!root)
        m_name->setFocus();
}

void TfrmNewGroup::accept()
{
    // Emitting editingFinished by hand lets whatever waits on it see the typed name before NAME is
    // read below.
    emit m_name->editingFinished();
    const DataSet &groups = m_book.groups();
    const int id = groups.field(QStringLiteral("ID"))->asInteger();
    const int parent = groups.field(QStringLiteral("PARENT_ID"))->asInteger();
    QString message;
    // A name of only spaces counts as blank.
    if (groups.field(QStringLiteral("NAME"))->asString().trimmed().isEmpty())
        message = FillInFieldsMessage({QStringLiteral("Наименование группы")});
    // Self-parenting adds its line to the blank-name message, opening one with the "fill in"
    // header if there is none yet; e.g. ID 5 with PARENT_ID 5 and name "A" gives the header and
    // the self-parent line. A move into the group's own subtree instead replaces any blank-name
    // message.
    if (parent == id) {
        if (message.isEmpty())
            message = GetText(QStringLiteral("MLMSG_fill_in_the_fields"), QStringLiteral("Заполните поля")) + QStringLiteral(":\n\n");
        message += QStringLiteral("Родительской группой не может быть сама группа.\n Выберите другую родительскую группу.");
    } else if (m_book.wouldCycle(id, parent)) {
        // The branch would hang below itself and leave the tree.
        message = QStringLiteral("Группу нельзя переместить в ее собственную подгруппу.\nВыберите другую родительскую группу.");
    }
    // One warning box shows what was found, and the dialog stays open.
    if (!message.isEmpty()) {
        MessageBoxApp(message, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
        return;
    }
    QDialog::accept();
}
