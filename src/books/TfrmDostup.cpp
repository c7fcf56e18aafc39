/*
 * Check-list dialog over a dataset's rows. Each row becomes one checkable item, named by one field
 * and checked by a flag field, and two buttons check or clear all items. On OK it writes "T" or
 * "F" into the flag of each row whose state changed, matching items to rows by position.
 */
#include "TfrmDostup.h"

#include "common/Language.h"
#include "common/TFrameOkCancel.h"
#include "platform/data/DataSet.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDostup::TfrmDostup(DataSet &list, const QString &nameField, const QString &flagField, const QString &title, QWidget *parent)
    : QDialog(parent)
    , m_list(list)
    , m_flagField(flagField)
{
    setObjectName(QStringLiteral("frmDostup"));
    setWindowTitle(title);
    m_checks = new QListWidget(this);
    m_checks->setObjectName(QStringLiteral("clbItems"));
    const Field *name = list.field(nameField);
    const Field *flag = list.field(flagField);
    // Items are added in row order, so item i stands for row i; accept relies on this.
    for (int row = 0; row < list.rowCount(); ++row) {
        auto *item = new QListWidgetItem(list.displayTextAt(row, name), m_checks);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(flagIsTrue(list.valueAt(row, flag)) ? Qt::Checked : Qt::Unchecked);
    }
    // Both buttons' slots hold a copy of setAll, which works on this dialog's list.
    const auto setAll = [this](Qt::CheckState state) {
        for (int i = 0; i < m_checks->count(); ++i)
            m_checks->item(i)->setCheckState(state);
    };
    auto *all = new QPushButton(QStringLiteral("Выбрать все"), this);
    all->setObjectName(QStringLiteral("btnAll"));
    connect(all, &QPushButton::clicked, this, [setAll]() { setAll(Qt::Checked); });
    auto *none = new QPushButton(QStringLiteral("Сбросить все"), this);
    none->setObjectName(QStringLiteral("btnNone"));
    connect(none, &QPushButton::clicked, this, [setAll]() { setAll(Qt::Unchecked); });
    auto *choice = new QHBoxLayout;
    choice->addWidget(all);
    choice->addWidget(none);
    choice->addStretch();
    auto *buttons = new TFrameOkCancel(this);
    connect(buttons, &TFrameOkCancel::okClicked, this, &TfrmDostup::accept);
    connect(buttons, &TFrameOkCancel::cancelClicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_checks, 1);
    layout->addLayout(choice);
    layout->addWidget(buttons);
    resize(420, 440);
    TranslateForm(this);
    // The given title is set again after TranslateForm, so it is the one shown.
    setWindowTitle(title);
}

void TfrmDostup::accept()
{
    // Bounded by both counts, so if they differ only the rows with a matching item are written.
    for (int row = 0; row < m_list.rowCount() && row < m_checks->count(); ++row) {
        // field, edit and post act on the current row, so each row is made current first.
        m_list.moveTo(row);
        const QString value = m_checks->item(row)->checkState() == Qt::Checked ? QStringLiteral("T") : QStringLiteral("F");
        // Unchanged rows are skipped without an edit. For example, a row already "T" that is still
        // checked is not posted.
        if (m_list.field(m_flagField)->asString() == value)
            continue;
        m_list.edit();
        m_list.setValue(m_flagField, value);
        m_list.post();
    }
    QDialog::accept();
}
