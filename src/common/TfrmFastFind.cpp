/*
 * Builds the quick search dialog with three label and edit rows, of which setTitles shows only as
 * many as there are titles. text and setText reach an edit by row and ignore rows outside 0 to 2.
 * Each show focuses and selects the first edit, so typing replaces the last search.
 */
#include "TfrmFastFind.h"

#include "DialogButtons.h"
#include "Language.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmFastFind::TfrmFastFind(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFastFind"));
    setWindowTitle(QStringLiteral("Быстрый поиск"));
    auto *form = new QFormLayout;
    for (int i = 0; i < 3; ++i) {
        m_labels[i] = new QLabel(this);
        m_labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        m_edits[i] = new QLineEdit(this);
        m_edits[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        form->addRow(m_labels[i], m_edits[i]);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(AcceptCancelButtons(this, QStringLiteral("Поиск")));
    layout->setSizeConstraint(QLayout::SetFixedSize); // the height fits the rows shown
    setTitles({QString()});
    TranslateForm(this);
}

void TfrmFastFind::setTitles(const QStringList &titles)
{
    // One to three rows: an empty list still shows one untitled edit, and five titles show three;
    // value gives an empty caption past the list's end.
    m_rows = qBound(1, int(titles.size()), 3);
    for (int i = 0; i < 3; ++i) {
        const bool shown = i < m_rows;
        m_labels[i]->setText(titles.value(i));
        m_labels[i]->setVisible(shown);
        m_edits[i]->setVisible(shown);
    }
}

QString TfrmFastFind::text(int row) const
{
    return row >= 0 && row < 3 ? m_edits[row]->text() : QString();
}

void TfrmFastFind::setText(int row, const QString &text)
{
    if (row >= 0 && row < 3)
        m_edits[row]->setText(text);
}

void TfrmFastFind::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_edits[0]->setFocus();
    m_edits[0]->selectAll();
}
