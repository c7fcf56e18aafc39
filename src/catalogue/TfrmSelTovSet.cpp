/*
 * Lets the user build a set of goods: a GroupGoodsBrowser shows groups and their goods, and the
 * list mirrors m_set entry by entry, so list row n is set entry n. Adding goes through m_set.add
 * and lists the item only when add succeeds. Removing takes the same index out of both. Ctrl+F
 * moves the browser to goods found by TfrmSearchTovar. Each show reopens the browser and rebuilds
 * the list from m_set through the goods lookup. done() closes the browser whatever the result.
 */
#include "TfrmSelTovSet.h"

#include "ChooseButtons.h"
#include "GroupGoodsBrowser.h"
#include "TfrmSearchTovar.h"
#include "common/Language.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/TDM.h"
#include "shell/Session.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

TfrmSelTovSet::TfrmSelTovSet(Session &session, QWidget *parent, DataSet *goodsLookup)
    : QDialog(parent)
    , m_session(session)
    , m_lookup(goodsLookup ? goodsLookup : &m_session.DM().cdsTovarLU)
{
    setObjectName(QStringLiteral("frmSelTovSet"));
    setWindowTitle(QStringLiteral("Выбор набора товаров"));

    auto *catalogBox = new QGroupBox(QStringLiteral("Справочник товаров"), this);
    catalogBox->setObjectName(QStringLiteral("gbCatalog"));
    m_browser = new GroupGoodsBrowser(m_session, catalogBox);
    auto *add = new QPushButton(QStringLiteral("Добавить в набор"), catalogBox);
    add->setObjectName(QStringLiteral("btnAdd"));
    auto *catalogLayout = new QVBoxLayout(catalogBox);
    catalogLayout->addWidget(m_browser, 1);
    catalogLayout->addWidget(add);

    auto *setBox = new QGroupBox(QStringLiteral("Набор"), this);
    setBox->setObjectName(QStringLiteral("gbSet"));
    m_list = new QListWidget(setBox);
    m_list->setObjectName(QStringLiteral("lbSet"));
    auto *remove = new QPushButton(QStringLiteral("Удалить из набора"), setBox);
    remove->setObjectName(QStringLiteral("btnDelete"));
    auto *setLayout = new QVBoxLayout(setBox);
    setLayout->addWidget(m_list, 1);
    setLayout->addWidget(remove);

    auto *hint = new QLabel(QStringLiteral("<Ctrl-F> - поиск"), this);
    hint->setObjectName(QStringLiteral("lbSearchHint"));
    auto *top = new QHBoxLayout;
    top->addWidget(catalogBox, 3);
    top->addWidget(setBox, 2);
    QHBoxLayout *buttons = NewChooseButtons(this, hint);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(960, 520);

    connect(add, &QPushButton::clicked, this, &TfrmSelTovSet::addCurrent);
    connect(m_browser, &GroupGoodsBrowser::goodsActivated, this, &TfrmSelTovSet::addCurrent);
    connect(remove, &QPushButton::clicked, this, &TfrmSelTovSet::removeSelected);
    auto *find = new QShortcut(QKeySequence(QStringLiteral("Ctrl+F")), this);
    connect(find, &QShortcut::activated, this, &TfrmSelTovSet::search);
    TranslateForm(this);
}

void TfrmSelTovSet::showEvent(QShowEvent *event)
{
    try {
        // A failed open is only reported; the set list below is still rebuilt.
        m_browser->open();
    } catch (const DatabaseError &error) {
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
    }
    // Returns false when the lookup has no NAME for the id; ARTIKUL is fetched only after NAME is
    // found.
    const GoodsSet::Lookup lookup = [this](int id, QString &artikul, QString &name) {
        const QVariant found = m_lookup->lookupValue({QStringLiteral("ID")}, {id}, QStringLiteral("NAME"));
        if (!found.isValid())
            return false;
        name = found.toString();
        artikul = m_lookup->lookupValue({QStringLiteral("ID")}, {id}, QStringLiteral("ARTIKUL")).toString();
        return true;
    };
    // Cleared and refilled in m_set.ids() order, which keeps each list row at the same index as
    // its set entry.
    m_list->clear();
    for (int id : m_set.ids())
        m_list->addItem(GoodsSet::itemText(id, lookup));
    QDialog::showEvent(event);
}

void TfrmSelTovSet::addCurrent()
{
    const int id = m_browser->currentGoodsId();
    // A negative id means no current goods; a false add leaves the list untouched, so rows and set
    // entries stay aligned.
    if (id < 0 || !m_set.add(id))
        return;
    // The text comes from the browser's goods dataset at its current row, the row currentGoodsId
    // was read from.
    const DataSet &goods = m_browser->goods();
    m_list->addItem(GoodsSet::itemText(goods.field(QStringLiteral("ARTIKUL"))->asString(),
                                       goods.field(QStringLiteral("NAME"))->asString()));
}

void TfrmSelTovSet::removeSelected()
{
    const int row = m_list->currentRow();
    // Nothing to remove when the set is empty or no list row is current.
    if (m_set.size() == 0 || row < 0)
        return;
    // Removes the same index from the set as from the list; next is the row to select afterwards,
    // and a negative value leaves no row selected.
    const int next = m_set.removeAt(row);
    // takeItem gives up the item without freeing it, so it is deleted here.
    delete m_list->takeItem(row);
    if (next >= 0)
        m_list->setCurrentRow(next);
}

void TfrmSelTovSet::search()
{
    TfrmSearchTovar searchDialog(m_session, this);
    if (searchDialog.exec() == QDialog::Accepted)
        m_browser->moveTo(searchDialog.GroupID, searchDialog.TovarID);
}

void TfrmSelTovSet::done(int result)
{
    // Runs for OK, Cancel and Escape alike; m_set is untouched, so ids() stays readable after
    // exec().
    m_browser->close();
    QDialog::done(result);
}
