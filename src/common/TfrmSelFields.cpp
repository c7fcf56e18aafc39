/*
 * Builds the field chooser: the available list on the left, the chosen list on the right and the
 * move buttons between them. m_all keeps every field in the data's order, and setFields rebuilds
 * both lists from it and a chosen list. Removals go through setFields so the available side keeps
 * that order, while choosing appends to the chosen list's end. After each change, updateButtons
 * enables the buttons from the list counts and the chosen list's current row.
 */
#include "TfrmSelFields.h"

#include "Language.h"
#include "TFrameOkCancel.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSelFields::TfrmSelFields(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelFields"));
    setWindowTitle(QStringLiteral("Выберите поля"));
    m_available = new QListWidget(this);
    m_available->setObjectName(QStringLiteral("lbAvailable"));
    m_chosen = new QListWidget(this);
    m_chosen->setObjectName(QStringLiteral("lbChosen"));

    // updateButtons finds each button later by its object name, so the names here and there must
    // match.
    const auto button = [this](const char *name, const QString &text, const std::function<void()> &run) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, run);
        return b;
    };
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button("btnAdd", QStringLiteral("Выбрать поле"), [this]() { choose(false); }));
    buttons->addWidget(button("btnAddAll", QStringLiteral("Выбрать все поля"), [this]() { choose(true); }));
    buttons->addWidget(button("btnRemove", QStringLiteral("Убрать поле"), [this]() { drop(false); }));
    buttons->addWidget(button("btnRemoveAll", QStringLiteral("Убрать все поля"), [this]() { drop(true); }));
    buttons->addSpacing(12);
    buttons->addWidget(button("btnUp", QStringLiteral("Переместить выбранное поле выше"), [this]() { move(-1); }));
    buttons->addWidget(button("btnDown", QStringLiteral("Переместить выбранное поле ниже"), [this]() { move(1); }));
    buttons->addStretch();

    auto *grid = new QGridLayout;
    auto *availableLabel = new QLabel(QStringLiteral("Доступные поля"), this);
    availableLabel->setObjectName(QStringLiteral("lbAvailableTitle"));
    auto *chosenLabel = new QLabel(QStringLiteral("Выбранные поля"), this);
    chosenLabel->setObjectName(QStringLiteral("lbChosenTitle"));
    grid->addWidget(availableLabel, 0, 0);
    grid->addWidget(chosenLabel, 0, 2);
    grid->addWidget(m_available, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(m_chosen, 1, 2);

    auto *okCancel = new TFrameOkCancel(this);
    connect(okCancel, &TFrameOkCancel::okClicked, this, &QDialog::accept);
    connect(okCancel, &TFrameOkCancel::cancelClicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(okCancel);

    // A double click moves the field across; it acts on the current row, which the click has
    // already set.
    connect(m_available, &QListWidget::itemDoubleClicked, this, [this]() { choose(false); });
    connect(m_chosen, &QListWidget::itemDoubleClicked, this, [this]() { drop(false); });
    // Every change of current row, including those caused by takeItem and setCurrentRow in move,
    // refreshes the buttons.
    connect(m_chosen, &QListWidget::currentRowChanged, this, &TfrmSelFields::updateButtons);
    connect(m_available, &QListWidget::currentRowChanged, this, &TfrmSelFields::updateButtons);
    resize(620, 380);
    TranslateForm(this);
}

void TfrmSelFields::setFields(const QStringList &available, const QStringList &chosen)
{
    m_all = available;
    m_chosen->clear();
    m_chosen->addItems(chosen);
    m_available->clear();
    // Chosen names are left out of the available list, which otherwise keeps the order of
    // available.
    for (const QString &name : available)
        if (!chosen.contains(name))
            m_available->addItem(name);
    // setCurrentRow(0) on an empty list leaves no current row, so the up and down buttons stay
    // disabled.
    m_available->setCurrentRow(0);
    m_chosen->setCurrentRow(0);
    updateButtons();
}

QStringList TfrmSelFields::chosenFields() const
{
    QStringList names;
    for (int i = 0; i < m_chosen->count(); ++i)
        names << m_chosen->item(i)->text();
    return names;
}

void TfrmSelFields::choose(bool all)
{
    if (all) {
        // Every field not yet chosen joins the end, in the data's order.
        while (m_available->count() > 0)
            m_chosen->addItem(m_available->takeItem(0));
    } else if (QListWidgetItem *item = m_available->takeItem(m_available->currentRow())) {
        m_chosen->addItem(item);
        m_chosen->setCurrentItem(item);
    }
    updateButtons();
}

void TfrmSelFields::drop(bool all)
{
    const int row = m_chosen->currentRow();
    if (!all && row < 0)
        return;
    QStringList keep;
    if (!all) {
        keep = chosenFields();
        // Worked: with all fields A, B, C, D and chosen C, A, dropping row 1 keeps C, so the
        // available list becomes A, B, D.
        keep.removeAt(row);
    }
    // The available list keeps the data's order.
    setFields(m_all, keep);
    // The selection stays at the dropped row, or moves to the new last row: dropping the last of
    // three chosen fields selects row 1. After removing all, qMin(row, -1) leaves no current row.
    m_chosen->setCurrentRow(qMin(row, m_chosen->count() - 1));
}

void TfrmSelFields::move(int by)
{
    const int row = m_chosen->currentRow();
    const int to = row + by;
    // Moving the third field up gives row 2 and to 1; moving the first field up or the last one
    // down does nothing.
    if (row < 0 || to < 0 || to >= m_chosen->count())
        return;
    QListWidgetItem *item = m_chosen->takeItem(row);
    m_chosen->insertItem(to, item);
    m_chosen->setCurrentRow(to);
}

void TfrmSelFields::updateButtons()
{
    const auto enable = [this](const char *name, bool on) {
        if (auto *b = findChild<QPushButton *>(QLatin1String(name)))
            b->setEnabled(on);
    };
    enable("btnAdd", m_available->count() > 0);
    enable("btnAddAll", m_available->count() > 0);
    enable("btnRemove", m_chosen->count() > 0);
    enable("btnRemoveAll", m_chosen->count() > 0);
    enable("btnUp", m_chosen->currentRow() > 0);
    enable("btnDown", m_chosen->currentRow() >= 0 && m_chosen->currentRow() < m_chosen->count() - 1);
}
