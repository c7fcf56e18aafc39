/*
 * Shows a group box with three exclusive choices (all goods, one goods item, or a group with or
 * without subgroups) and shows only the panel of the checked choice. fill loads the goods box and
 * the group box from two lookup datasets. choice packs the radio state and both box selections
 * into a GoodsChoice. The "..." buttons open modal pickers seeded with the box's current id and
 * write the picked id back into the box when the dialog is accepted.
 */
#include "TFrameNomB.h"

#include "TfrmSelGroup.h"
#include "TfrmSelTovar.h"
#include "common/Language.h"
#include "common/ListFill.h"
#include "platform/data/DataSet.h"
#include "shell/TDM.h"
#include "shell/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// m_session is declared before both lookups, so it is already bound when the fallbacks read the
// shared cdsTovarLU and cdsTovarGrLU from it.
TFrameNomB::TFrameNomB(Session &session, QWidget *parent, DataSet *goods, DataSet *groups)
    : QWidget(parent)
    , m_session(session)
    , m_goodsLookup(goods ? goods : &m_session.DM().cdsTovarLU)
    , m_groupLookup(groups ? groups : &m_session.DM().cdsTovarGrLU)
{
    setObjectName(QStringLiteral("FrameNomB"));
    MarkAsFrame(this);
    auto *box = new QGroupBox(QStringLiteral("Номенклатура"), this);
    box->setObjectName(QStringLiteral("gbNomenk"));
    m_all = new QRadioButton(QStringLiteral("Вся"), box);
    m_all->setObjectName(QStringLiteral("rbAll"));
    m_oneGoods = new QRadioButton(QStringLiteral("Наименование"), box);
    m_oneGoods->setObjectName(QStringLiteral("rbTovar"));
    m_group = new QRadioButton(QStringLiteral("Группа"), box);
    m_group->setObjectName(QStringLiteral("rbGroup"));
    // The toggled connections are made only later, so this check reaches no slot; the
    // showChosenPanel call at the end sets the first visibility instead.
    m_all->setChecked(true);

    m_allPanel = new QWidget(box);
    m_allPanel->setObjectName(QStringLiteral("pnlAll"));
    auto *allLabel = new QLabel(QStringLiteral("<Вся номенклатура>"), m_allPanel);
    allLabel->setObjectName(QStringLiteral("lbAll"));
    (new QHBoxLayout(m_allPanel))->addWidget(allLabel);

    m_goodsPanel = new QWidget(box);
    m_goodsPanel->setObjectName(QStringLiteral("pnlTovar"));
    m_goods = new QComboBox(m_goodsPanel);
    m_goods->setObjectName(QStringLiteral("cbTovar"));
    auto *pickGoodsButton = new QPushButton(QStringLiteral("..."), m_goodsPanel);
    pickGoodsButton->setObjectName(QStringLiteral("btnSelTovar"));
    auto *goodsLayout = new QHBoxLayout(m_goodsPanel);
    goodsLayout->addWidget(m_goods, 1);
    goodsLayout->addWidget(pickGoodsButton);

    m_groupPanel = new QWidget(box);
    m_groupPanel->setObjectName(QStringLiteral("pnlGroup"));
    m_groups = new QComboBox(m_groupPanel);
    m_groups->setObjectName(QStringLiteral("cbGroup"));
    auto *pickGroupButton = new QPushButton(QStringLiteral("..."), m_groupPanel);
    pickGroupButton->setObjectName(QStringLiteral("btnSelGroup"));
    m_subgroups = new QCheckBox(QStringLiteral("Включая подгруппы"), m_groupPanel);
    m_subgroups->setObjectName(QStringLiteral("chbSubgroups"));
    auto *groupLayout = new QHBoxLayout(m_groupPanel);
    groupLayout->addWidget(m_groups, 1);
    groupLayout->addWidget(pickGroupButton);
    groupLayout->addWidget(m_subgroups);

    auto *radios = new QHBoxLayout;
    radios->addWidget(m_all);
    radios->addWidget(m_oneGoods);
    radios->addWidget(m_group);
    radios->addStretch();
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->addLayout(radios);
    boxLayout->addWidget(m_allPanel);
    boxLayout->addWidget(m_goodsPanel);
    boxLayout->addWidget(m_groupPanel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);

    // Radio buttons sharing one parent are exclusive, so a switch fires toggled twice (one off,
    // one on); showChosenPanel reads all three states each time, so both calls leave the same
    // single panel visible.
    for (QRadioButton *radio : {m_all, m_oneGoods, m_group})
        connect(radio, &QRadioButton::toggled, this, &TFrameNomB::showChosenPanel);
    connect(pickGoodsButton, &QPushButton::clicked, this, &TFrameNomB::pickGoods);
    connect(pickGroupButton, &QPushButton::clicked, this, &TFrameNomB::pickGroup);
    showChosenPanel();
    TranslateFrame(this);
}

// Both boxes are cleared first, so a repeated call replaces the items rather than appending to
// them.
void TFrameNomB::fill()
{
    // Lookups not open yet (no login) leave the boxes empty.
    m_goods->clear();
    m_groups->clear();
    if (m_goodsLookup->isActive())
        FillComboBox(m_goods, *m_goodsLookup, QStringLiteral("NAME"), true, m_session.TMyApplicationOptions.IF_ShowId);
    if (m_groupLookup->isActive())
        FillComboBox(m_groups, *m_groupLookup, QStringLiteral("FULLPATH"), true, m_session.TMyApplicationOptions.IF_ShowId);
}

// m_all starts checked and the radios exclude one another, so exactly one panel is visible at any
// time.
void TFrameNomB::showChosenPanel()
{
    m_allPanel->setVisible(m_all->isChecked());
    m_goodsPanel->setVisible(m_oneGoods->isChecked());
    m_groupPanel->setVisible(m_group->isChecked());
}

// Both ids are filled whatever the option is. For example, with "Вся" checked, goodsId still
// carries the goods box's item, so a reader must look at option first. Each id is -1 when its box
// has no current item, as after fill with a closed lookup.
GoodsChoice TFrameNomB::choice() const
{
    GoodsChoice choice;
    choice.option = m_oneGoods->isChecked() ? GoodsChoice::Option::Goods
                    : m_group->isChecked()  ? GoodsChoice::Option::Group
                                            : GoodsChoice::Option::All;
    choice.goodsId = m_goods->currentIndex() >= 0 ? SelectedId(m_goods) : -1;
    choice.groupId = m_groups->currentIndex() >= 0 ? SelectedId(m_groups) : -1;
    choice.withSubgroups = m_subgroups->isChecked();
    return choice;
}

// The picker also gets the group of the current goods item, read from the GR_ID column of the
// lookup row whose ID matches.
void TFrameNomB::pickGoods()
{
    TfrmSelTovar dialog(m_session, this);
    dialog.TovarID = m_goods->currentIndex() >= 0 ? SelectedId(m_goods) : -1;
    dialog.GroupID = m_goodsLookup->lookupValue({QStringLiteral("ID")}, {dialog.TovarID}, QStringLiteral("GR_ID")).toInt();
    // A cancelled dialog, or an accepted one with no goods picked (negative TovarID), leaves the
    // box as it was.
    if (dialog.exec() == QDialog::Accepted && dialog.TovarID >= 0)
        SelectId(m_goods, dialog.TovarID);
}

// The dialog starts on the box's current group, or on -1 when the box has none; on accept the box
// is set to whatever GroupID the dialog returns.
void TFrameNomB::pickGroup()
{
    TfrmSelGroup dialog(m_session, this);
    dialog.GroupID = m_groups->currentIndex() >= 0 ? SelectedId(m_groups) : -1;
    if (dialog.exec() == QDialog::Accepted)
        SelectId(m_groups, dialog.GroupID);
}
