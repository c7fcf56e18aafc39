/*
 * Lets the user tick which grid columns are visible. Execute points the dialog at a column set for
 * one modal run and drops the pointer afterwards. showEvent lists the set's captions as checkable
 * items, and Ok writes the ticks back by position before accepting. Cancel rejects and leaves the
 * set untouched.
 */
#include "TfrmVisColumns.h"

#include "Language.h"
#include "TFrameOkCancel.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmVisColumns::TfrmVisColumns(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVisColumns"));
    setWindowTitle(QStringLiteral("Видимые колонки"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("clbColumns"));
    m_buttons = new TFrameOkCancel(this);
    m_buttons->btnHelp()->setVisible(false); // no help topic for this dialog

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_buttons);
    resize(320, 400);

    connect(m_buttons, &TFrameOkCancel::okClicked, this, &TfrmVisColumns::writeBack);
    connect(m_buttons, &TFrameOkCancel::cancelClicked, this, &QDialog::reject);
    TranslateForm(this);
}

void TfrmVisColumns::setColumns(TMyColumns *columns)
{
    // The set is not owned; it must outlive the dialog's next showing and its Ok.
    m_columns = columns;
}

bool TfrmVisColumns::Execute(TMyColumns &columns)
{
    setColumns(&columns);
    const bool accepted = exec() == QDialog::Accepted;
    // Cleared, so a later show without setColumns lists nothing instead of the old set.
    m_columns = nullptr;
    return accepted;
}

void TfrmVisColumns::showEvent(QShowEvent *event)
{
    fill();
    QDialog::showEvent(event);
}

void TfrmVisColumns::fill()
{
    m_list->clear();
    if (!m_columns)
        return;
    for (const TMyColumn &column : std::as_const(*m_columns)) {
        auto *item = new QListWidgetItem(column.Caption, m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(column.Visible ? Qt::Checked : Qt::Unchecked);
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void TfrmVisColumns::writeBack()
{
    // The list was made from this set; a set changed meanwhile is left alone.
    if (m_columns && m_columns->size() == m_list->count()) {
        for (int i = 0; i < m_list->count(); ++i)
            (*m_columns)[i].Visible = m_list->item(i)->checkState() == Qt::Checked;
    }
    accept();
}
