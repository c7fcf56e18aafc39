/*
 * Edits a tree book's defaults row for one group in tabbed pages, which derived dialogs fill with
 * addPage, lineEdit and lookup; each control is bound to a field of that row. The constructor puts
 * the row in edit. accept stores the row after settle, then runs the push dialog for each checked
 * box with the DefaultsPush it was given. done cancels any edit still open, so cancelling or
 * closing leaves the row as it was.
 */
#include "GroupDefaultsDialog.h"

#include "TfrmChangeDefaults.h"
#include "TreeBookTable.h"

#include "common/DialogButtons.h"
#include "platform/data/DataRoutines.h"
#include "platform/dataui/FieldBinding.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

GroupDefaultsDialog::GroupDefaultsDialog(Session &session, TreeBookTable &book, DefaultsPush push, const QString &recordsCaption,
                                         QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_book(book)
    , m_push(std::move(push))
{
    setWindowTitle(QStringLiteral("Редактирование"));
    // The row stays in edit for the dialog's whole life; every binding writes into it, and accept
    // or done ends the edit.
    book.defaults().edit();
    auto *title = new QLabel(QStringLiteral("Значения по умолчанию для группы"), this);
    title->setObjectName(QStringLiteral("lbItem"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));

    auto *more = new QGroupBox(QStringLiteral("Дополнительные действия"), this);
    auto *moreLayout = new QVBoxLayout(more);
    m_intoGroups = new QCheckBox(QStringLiteral("Изменить значения по умолч. для групп, входящих в данную группу"), more);
    m_intoGroups->setObjectName(QStringLiteral("chbChangeGroups"));
    m_intoRecords = new QCheckBox(recordsCaption, more);
    m_intoRecords->setObjectName(QStringLiteral("chbChangeItems"));
    moreLayout->addWidget(m_intoGroups);
    moreLayout->addWidget(m_intoRecords);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_pages, 1);
    layout->addWidget(more);
    layout->addLayout(AcceptCancelButtons(this, QStringLiteral("Сохранить")));
}

DataSet &GroupDefaultsDialog::defaults() const
{
    return m_book.defaults();
}

QFormLayout *GroupDefaultsDialog::addPage(const char *name, const QString &title)
{
    auto *page = new QWidget;
    // addTab below gives the parentless page to the tab widget, which then owns it.
    page->setObjectName(QLatin1String(name));
    auto *form = new QFormLayout(page);
    m_pages->addTab(page, title);
    return form;
}

QWidget *GroupDefaultsDialog::lineEdit(QWidget *page, const char *field)
{
    auto *edit = new QLineEdit(page);
    // Names follow the field: field NAME gives edNAME here and cbNAME in lookup.
    edit->setObjectName(QStringLiteral("ed") + QLatin1String(field));
    new LineEditBinding(&defaults(), QLatin1String(field), edit);
    return edit;
}

QWidget *GroupDefaultsDialog::lookup(QWidget *page, const char *field, DataSet *list, const QString &listField)
{
    auto *box = new QComboBox(page);
    box->setObjectName(QStringLiteral("cb") + QLatin1String(field));
    // The combo shows listField of the list row whose ID equals the field's value.
    new LookupComboBinding(&defaults(), QLatin1String(field), box, list, QStringLiteral("ID"), listField);
    return box;
}

void GroupDefaultsDialog::accept()
{
    // Text still typed in the focused editor is committed to the row first, or it would be missing
    // from the post.
    CommitTypedText(this);
    DataSet &row = defaults();
    // The group is read before posting; after the post the current row is found again by this
    // GR_ID.
    const int group = row.field(QStringLiteral("GR_ID"))->asInteger();
    try {
        settle();
        if (row.isEditing())
            row.post(); // stored at once
    } catch (const DatabaseError &error) {
        // On a database error the row goes back into edit and the dialog stays open for another
        // try; no push is run.
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
        if (!row.isEditing())
            row.edit();
        return;
    }
    row.locate(QStringLiteral("GR_ID"), group);
    const QString name = m_book.groups().lookupValue({QStringLiteral("ID")}, {group}, QStringLiteral("NAME")).toString();
    if (m_intoGroups->isChecked()) {
        // The push dialogs get the stored row, so they push exactly what was just saved.
        TfrmChangeGroupDef dialog(m_push, row, group, name, this);
        // Pushing into subgroups changed other rows of the defaults table, so it is reread,
        // keeping GR_ID.
        if (dialog.exec() == QDialog::Accepted)
            ReopenKeepField(row, QStringLiteral("GR_ID"));
    }
    if (m_intoRecords->isChecked()) {
        TfrmChangeItems dialog(m_push, row, group, name, this);
        // The group's records changed in the database, so the book's rows are read again.
        if (dialog.exec() == QDialog::Accepted)
            m_book.reload();
    }
    // QDialog::accept leads to done, where the row is already posted and nothing is cancelled.
    QDialog::accept();
}

void GroupDefaultsDialog::done(int result)
{
    // Both "Отмена" and closing end here; an edit not yet posted is dropped.
    if (defaults().isEditing())
        defaults().cancel();
    QDialog::done(result);
}
