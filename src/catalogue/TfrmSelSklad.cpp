/*
 * Collects the settings of an automatic write-off: a warehouse from a combo filled from the given
 * warehouse dataset or the session's shared one, a sort order by name or by article, and a goods
 * choice from a TFrameNomB frame. The combo and the frame are refilled on each show, with the
 * incoming SkladID preselected when it is listed. OK checks the warehouse and the goods choice.
 * Only when both pass does it write SkladID, SortVar and Choice and accept.
 */
#include "TfrmSelSklad.h"

#include "TFrameNomB.h"
#include "common/Language.h"
#include "common/ListFill.h"
#include "common/TFrameOkCancel.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/TDM.h"
#include "shell/Session.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmSelSklad::TfrmSelSklad(Session &session, QWidget *parent, DataSet *warehouses)
    : QDialog(parent)
    , m_session(session)
    , m_warehouses(warehouses ? warehouses : &m_session.DM().cdsSkladLU)
{
    setObjectName(QStringLiteral("frmSelSklad"));
    setWindowTitle(QStringLiteral("Формирования документа \"Списание\""));
    m_sklad = new QComboBox(this);
    m_sklad->setObjectName(QStringLiteral("cbSklad"));
    auto *sortBox = new QGroupBox(QStringLiteral("Сортировка"), this);
    sortBox->setObjectName(QStringLiteral("gbSort"));
    m_byName = new QRadioButton(QStringLiteral("По наименованию"), sortBox);
    m_byName->setObjectName(QStringLiteral("rbSortName"));
    m_byArtikul = new QRadioButton(QStringLiteral("По артикулу"), sortBox);
    m_byArtikul->setObjectName(QStringLiteral("rbSortArtikul"));
    m_byName->setChecked(true);
    auto *sortLayout = new QHBoxLayout(sortBox);
    sortLayout->addWidget(m_byName);
    sortLayout->addWidget(m_byArtikul);
    m_nomB = new TFrameNomB(m_session, this);
    auto *buttons = new TFrameOkCancel(this);
    auto *skladLabel = new QLabel(QStringLiteral("Склад"), this);
    skladLabel->setObjectName(QStringLiteral("lbSklad"));
    auto *form = new QFormLayout;
    form->addRow(skladLabel, m_sklad);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(sortBox);
    layout->addWidget(m_nomB);
    layout->addWidget(buttons);
    connect(buttons, &TFrameOkCancel::okClicked, this, &TfrmSelSklad::choose);
    connect(buttons, &TFrameOkCancel::cancelClicked, this, &QDialog::reject);
    TranslateForm(this);
}

void TfrmSelSklad::showEvent(QShowEvent *event)
{
    // Refilled on every show so the combo follows the dataset's current rows; the show-id option
    // comes from the session's application options.
    FillComboBox(m_sklad, *m_warehouses, QStringLiteral("NAME"), true, m_session.TMyApplicationOptions.IF_ShowId);
    // An absent SkladID, such as the initial -1, leaves the combo as FillComboBox set it.
    if (ItemIndexOfId(m_sklad, SkladID) >= 0)
        SelectId(m_sklad, SkladID);
    m_nomB->fill();
    QDialog::showEvent(event);
}

void TfrmSelSklad::choose()
{
    if (m_sklad->currentIndex() < 0) {
        MessageBoxApp(QStringLiteral("Выберите склад."), QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
        return;
    }
    const GoodsChoice choice = m_nomB->choice();
    // A non-empty message means the goods choice is incomplete; the dialog stays open and no
    // output is written.
    const QString missing = choice.missingChoiceMessage();
    if (!missing.isEmpty()) {
        MessageBoxApp(missing, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
        return;
    }
    SkladID = SelectedId(m_sklad);
    // "NAME" unless the article button is ticked; the name button is the constructor's default.
    SortVar = m_byArtikul->isChecked() ? QStringLiteral("ARTIKUL") : QStringLiteral("NAME");
    Choice = choice;
    accept();
}
