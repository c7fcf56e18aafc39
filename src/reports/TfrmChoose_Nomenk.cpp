/*
 * Lets the user choose which goods a report covers, in one of five modes, each radio button paired
 * with its own row of inputs; only the checked mode's row is visible. fill() loads the article,
 * name and group lists from the session's lookups. setChoice then loads a NomenkChoice into the
 * widgets, and choice() reads it back. The article and name lists are filled in the same order and
 * kept on the same index by two-way signals, so the name list alone carries the goods ID. accept()
 * checks the goods or group choice before closing, and the "..." buttons open pickers that write
 * back into these lists or into the set.
 */
#include "TfrmChoose_Nomenk.h"

#include "catalogue/GoodsChoice.h"
#include "catalogue/TfrmSelGroup.h"
#include "catalogue/TfrmSelTovSet.h"
#include "catalogue/TfrmSelTovar.h"
#include "common/Language.h"
#include "common/ListFill.h"
#include "common/TFrameOkCancel.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A narrow "..." button; the caller connects it to the picker it opens.
QPushButton *pickButton(const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(name);
    button->setFixedWidth(28);
    return button;
}

// Puts the widgets side by side in a panel of their own and reparents them to it, so widgets made
// without a parent get an owner too; zero margins keep the row level with its radio button in the
// grid, and the trailing stretch keeps the widgets to the left.
QWidget *row(QWidget *parent, const QList<QWidget *> &widgets)
{
    auto *panel = new QWidget(parent);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets) {
        widget->setParent(panel);
        layout->addWidget(widget);
    }
    layout->addStretch();
    return panel;
}

} // namespace

TfrmChoose_Nomenk::TfrmChoose_Nomenk(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("TfrmChoose_Nomenk"));
    setWindowTitle(QStringLiteral("Выберите номенклатуру"));
    // The object names follow mode order, so names[mode - 1] belongs to the button of mode number
    // mode, 1 to 5.
    static const char *const names[] = {"rbAll", "rbTovar", "rbGroup", "rbWord", "rbSet"};
    for (int mode = 1; mode <= 5; ++mode) {
        m_modes[mode - 1] = new QRadioButton(NomenkChoice::modeCaption(mode), this);
        m_modes[mode - 1]->setObjectName(QString::fromLatin1(names[mode - 1]));
    }
    // One mode is checked from the start, so choice() finds a mode unless a caller unchecks it.
    m_modes[0]->setChecked(true);

    m_artikul = new QComboBox(this);
    m_artikul->setObjectName(QStringLiteral("cbArtikul"));
    m_artikul->setMinimumWidth(100);
    m_name = new QComboBox(this);
    m_name->setObjectName(QStringLiteral("cbName"));
    m_name->setMinimumWidth(240);
    auto *pickGoodsButton = pickButton(QStringLiteral("btnSelTovar"), this);
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("cbGroup"));
    m_group->setMinimumWidth(240);
    auto *pickGroupButton = pickButton(QStringLiteral("btnSelGroup"), this);
    m_subgroups = new QCheckBox(QStringLiteral("Включая подгруппы"), this);
    m_subgroups->setObjectName(QStringLiteral("chbSubgroups"));
    m_word = new QLineEdit(this);
    m_word->setObjectName(QStringLiteral("edWord"));
    m_case = new QCheckBox(QStringLiteral("С учетом регистра"), this);
    m_case->setObjectName(QStringLiteral("chbCase"));
    m_setLabel = new QLabel(this);
    m_setLabel->setObjectName(QStringLiteral("lbSet"));
    auto *pickSetButton = pickButton(QStringLiteral("btnSelSet"), this);
    pickSetButton->setToolTip(QStringLiteral("Выбрать набор"));
    // Made without a parent; row() below gives it the panel as parent.
    auto *allLabel = new QLabel(QStringLiteral("<Вся номенклатура>"));
    allLabel->setObjectName(QStringLiteral("lbAll"));

    // m_inputs[i] is the row of m_modes[i]; showChosenInput relies on this pairing by index.
    m_inputs[0] = row(this, {allLabel});
    m_inputs[1] = row(this, {m_artikul, m_name, pickGoodsButton});
    m_inputs[2] = row(this, {m_group, pickGroupButton, m_subgroups});
    m_inputs[3] = row(this, {m_word, m_case});
    m_inputs[4] = row(this, {m_setLabel, pickSetButton});

    auto *grid = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(m_modes[i], i, 0);
        grid->addWidget(m_inputs[i], i, 1);
        // A switch toggles two buttons, one off and one on, so the slot runs twice; each run sets
        // all five rows from the buttons' state, so the order of the two calls does not matter.
        connect(m_modes[i], &QRadioButton::toggled, this, &TfrmChoose_Nomenk::showChosenInput);
    }
    auto *buttons = new TFrameOkCancel(this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    connect(buttons, &TFrameOkCancel::okClicked, this, &TfrmChoose_Nomenk::accept);
    connect(buttons, &TFrameOkCancel::cancelClicked, this, &QDialog::reject);
    // The article and the name lists stand on the same goods item.
    connect(m_artikul, &QComboBox::currentIndexChanged, m_name, &QComboBox::setCurrentIndex);
    // Qt emits currentIndexChanged only when the index really changes, so the echo from the other
    // list stops after one step instead of looping.
    connect(m_name, &QComboBox::currentIndexChanged, m_artikul, &QComboBox::setCurrentIndex);
    connect(pickGoodsButton, &QPushButton::clicked, this, &TfrmChoose_Nomenk::pickGoods);
    connect(pickGroupButton, &QPushButton::clicked, this, &TfrmChoose_Nomenk::pickGroup);
    connect(pickSetButton, &QPushButton::clicked, this, &TfrmChoose_Nomenk::pickSet);
    // Hides the rows of the unchecked modes before the dialog is first shown.
    showChosenInput();
    // Shows the count of the still empty set, 0.
    showSetSize();
    TranslateForm(this);
}

QVector<TfrmChoose_Nomenk::GoodsItem> TfrmChoose_Nomenk::goodsByName(const DataSet &goods)
{
    QVector<GoodsItem> items;
    // An inactive lookup gives an empty list, and fill() then leaves the article and name lists
    // empty.
    if (!goods.isActive())
        return items;
    const Field *id = goods.field(QStringLiteral("ID"));
    const Field *artikul = goods.field(QStringLiteral("ARTIKUL"));
    const Field *name = goods.field(QStringLiteral("NAME"));
    // Field handles are looked up once and used for every row.
    for (int r = 0; r < goods.rowCount(); ++r)
        items.append({goods.valueAt(r, id).toInt(), goods.valueAt(r, artikul).toString(), goods.valueAt(r, name).toString()});
    // The lookup may be kept in the order of ID.
    std::stable_sort(items.begin(), items.end(), [](const GoodsItem &a, const GoodsItem &b) { return a.name < b.name; });
    // The sort is stable, so goods with equal names keep the order they had in the lookup.
    return items;
}

void TfrmChoose_Nomenk::fill()
{
    // All three lists are cleared first, so a second fill() replaces the items instead of
    // appending to them.
    m_artikul->clear();
    m_name->clear();
    m_group->clear();
    // Both lists get the items in the same order with the same ID as item data, so index i in
    // either list means the same goods item.
    for (const GoodsItem &item : goodsByName(m_session.DM().cdsTovarLU)) {
        m_artikul->addItem(item.artikul, item.id);
        m_name->addItem(item.name, item.id);
    }
    // The group list is filled only when its lookup is open; otherwise it stays empty and choice()
    // gives groupId -1.
    if (m_session.DM().cdsTovarGrLU.isActive())
        FillComboBox(m_group, m_session.DM().cdsTovarGrLU, QStringLiteral("FULLPATH"), true, false);
}

void TfrmChoose_Nomenk::setChoice(const NomenkChoice &choice)
{
    // A mode outside 1 to 5 leaves the currently checked button as it is.
    if (choice.Mode >= 1 && choice.Mode <= 5)
        m_modes[choice.Mode - 1]->setChecked(true);
    // Only the name list is set; the index signal moves the article list to the same item.
    SelectId(m_name, choice.goodsId);
    SelectId(m_group, choice.groupId);
    m_subgroups->setChecked(choice.withSubgroups);
    m_word->setText(choice.word);
    m_case->setChecked(choice.caseSensitive);
    // The set is kept as a list of IDs and is shown only as its count.
    m_set = choice.goodsSet;
    showSetSize();
}

NomenkChoice TfrmChoose_Nomenk::choice() const
{
    NomenkChoice choice;
    // Mode stays -1 with an empty caption when no button is checked.
    choice.Mode = -1;
    choice.ModeCaption.clear();
    for (int i = 0; i < 5; ++i)
        if (m_modes[i]->isChecked()) {
            choice.Mode = i + 1;
            choice.ModeCaption = m_modes[i]->text();
        }
    // With an empty list or no current item the ID is -1 instead of being read from the list.
    choice.goodsId = m_name->currentIndex() >= 0 ? SelectedId(m_name) : -1;
    choice.goodsName = m_name->currentText();
    choice.groupId = m_group->currentIndex() >= 0 ? SelectedId(m_group) : -1;
    choice.groupPath = m_group->currentText();
    choice.withSubgroups = m_subgroups->isChecked();
    choice.word = m_word->text();
    choice.caseSensitive = m_case->isChecked();
    choice.goodsSet = m_set;
    return choice;
}

void TfrmChoose_Nomenk::accept()
{
    // Only the goods and group modes are passed on as such; the other three modes are checked as
    // "all".
    GoodsChoice goods;
    goods.option = m_modes[1]->isChecked() ? GoodsChoice::Option::Goods
                   : m_modes[2]->isChecked() ? GoodsChoice::Option::Group
                                             : GoodsChoice::Option::All;
    goods.goodsId = m_name->currentIndex() >= 0 ? SelectedId(m_name) : -1;
    goods.groupId = m_group->currentIndex() >= 0 ? SelectedId(m_group) : -1;
    // An empty message means the choice is complete; otherwise the user is warned and the dialog
    // stays open.
    const QString missing = goods.missingChoiceMessage();
    if (!missing.isEmpty()) {
        MessageBoxApp(missing, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
        return;
    }
    QDialog::accept();
}

void TfrmChoose_Nomenk::showChosenInput()
{
    // Rows are hidden, not disabled, so the dialog shows only the inputs of the chosen mode.
    for (int i = 0; i < 5; ++i)
        m_inputs[i]->setVisible(m_modes[i]->isChecked());
}

void TfrmChoose_Nomenk::showSetSize()
{
    // For example, a set of 12 IDs shows "<Наименований: 12>".
    m_setLabel->setText(QStringLiteral("<Наименований: %1>").arg(m_set.size()));
}

void TfrmChoose_Nomenk::pickGoods()
{
    TfrmSelTovar dialog(m_session, this);
    // The picker starts on the current item, or on -1 when none is current, with the group read
    // from the goods lookup by that ID.
    dialog.TovarID = m_name->currentIndex() >= 0 ? SelectedId(m_name) : -1;
    dialog.GroupID = m_session.DM().cdsTovarLU.lookupValue({QStringLiteral("ID")}, {dialog.TovarID}, QStringLiteral("GR_ID")).toInt();
    // A cancelled picker, or one returning a negative ID, leaves the lists as they were.
    if (dialog.exec() == QDialog::Accepted && dialog.TovarID >= 0)
        SelectId(m_name, dialog.TovarID);
}

void TfrmChoose_Nomenk::pickGroup()
{
    TfrmSelGroup dialog(m_session, this);
    dialog.GroupID = m_group->currentIndex() >= 0 ? SelectedId(m_group) : -1;
    // The group chosen in the picker is selected whatever ID it returns.
    if (dialog.exec() == QDialog::Accepted)
        SelectId(m_group, dialog.GroupID);
}

void TfrmChoose_Nomenk::pickSet()
{
    TfrmSelTovSet dialog(m_session, this);
    dialog.setIds(m_set);
    // On cancel the old set and its count stay.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_set = dialog.ids();
    showSetSize();
}
