/*
 * Builds the new-document dialog from a fixed list of pages and groups of document kinds, turning
 * each kind into a push button whose visibility JournalRules decides. page() lays the visible
 * buttons of each group into a four-column grid and hides a group left empty, and the constructor
 * then hides any tab with no visible button. A click records the kind and the creation mode in
 * choose() and accepts the dialog, so callers read kind() and mode() after exec() returns
 * Accepted. Buttons are kept by kind in m_buttons, hidden ones included; the auto write-off button
 * is kept apart.
 */
#include "TfrmNewDoc.h"

#include "DocumentKinds.h"
#include "common/Language.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Stands for the automatic write-off in the page lists.
constexpr int kAutoWriteOff = 0;

// Ties a kind to the object name and caption that makeButton gives its widget.
struct KindButton
{
    int kind;
    const char *name;
    const char *caption;
};

// Built once, on the first call, as a function-local static and shared by every dialog. A kind
// with no entry here still gets a button, but with no object name or text.
const QList<KindButton> &kindButtons()
{
    static const QList<KindButton> buttons{
        {Prihod, "btnPrihod", "Приход"},
        {PrihodVoz, "btnPrihodVoz", "Возврат поставщику"},
        {Rashod, "btnRashod", "Расход"},
        {RashodVoz, "btnRashodVoz", "Возврат расхода"},
        {Perem, "btnPerem", "Перемещение"},
        {PeremVoz, "btnPeremVoz", "Возврат перемещения"},
        {VvodOstSklad, "btnVvodOstSklad", "Ввод остатков на склад"},
        {SpisOstSklad, "btnSpisOstSklad", "Списание остатков со склада"},
        {Realiz, "btnRealiz", "Реализация"},
        {RealizVoz, "btnRealizVoz", "Возврат реализации"},
        {PrihKassa, "btnPrihKassa", "Приход в кассу"},
        {RashKassa, "btnRashKassa", "Расход из кассы"},
        {Doveren, "btnDoveren", "Доверенность"},
        {Schet, "btnSchet", "Счет"},
        {SchetFact, "btnSchetFact", "Счет-фактура"},
        {Sborka, "btnSborka", "Сборка"},
        {Razborka, "btnRazborka", "Разборка"},
        {VvodOstSoob, "btnVvodOstSoob", "Ввод остатков на объект"},
        {SpisOstSoob, "btnSpisOstSoob", "Списание остатков с объекта"},
        {VvodOstKassa, "btnVvodOstKassa", "Ввод остатков кассы"},
        {SpisOstKassa, "btnSpisOstKassa", "Списание остатков кассы"},
        {CagentOstatok, "btnCagentOstatok", "Ввод остатков на контрагента"},
        {CagentRaschet, "btnCagentRaschet", "Расчет с контрагентом"},
        {ZakPrihod, "btnZakPrihod", "Заказ поставщику"},
        {ZakPerem, "btnZakPerem", "Заказ перемещения"},
        {ZakRashod, "btnZakRashod", "Заказ расхода"},
        {ZakRealiz, "btnZakRealiz", "Заказ покупателя"},
        {ZakSbPrihod, "btnZakSbPrihod", "Сброс заказа поставщику"},
        {ZakSbPerem, "btnZakSbPerem", "Сброс заказа перемещения"},
        {ZakSbRashod, "btnZakSbRashod", "Сброс заказа расхода"},
        {ZakSbRealiz, "btnZakSbRealiz", "Сброс заказа покупателя"},
    };
    return buttons;
}

// Buttons per grid row: with four columns, position 5 goes to row 1, column 1.
constexpr int kColumns = 4;

} // namespace

// The rules are copied into m_rules before any page is built, because makeButton reads them for
// every button.
TfrmNewDoc::TfrmNewDoc(const JournalRules &rules, QWidget *parent)
    : QDialog(parent), m_rules(rules)
{
    setObjectName(QStringLiteral("frmNewDoc"));
    setWindowTitle(QStringLiteral("Создать документ"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pcKinds"));

    // One tab: its object name, its tab caption and its groups in display order.
    struct PageDef
    {
        const char *name;
        const char *caption;
        QList<QPair<const char *, QList<int>>> groups; // group box name|caption, or none
    };
    // Each group is either "objectName|caption", which becomes a group box, or nullptr, which puts
    // the buttons straight on the page. The kAutoWriteOff entry in the Остатки list makes
    // makeButton build the auto write-off button in that spot.
    const QList<PageDef> pages{
        {"tsMain", "Основное",
         {{"gbMain|Основные операции", {Prihod, Rashod, Perem, Realiz, Schet, SchetFact}},
          {"gbReturns|Возвраты", {PrihodVoz, RashodVoz, PeremVoz, RealizVoz}}}},
        {"tsOstatki", "Остатки", {{nullptr, {VvodOstSklad, SpisOstSklad, kAutoWriteOff, VvodOstSoob, SpisOstSoob}}}},
        {"tsZakaz", "Заказы",
         {{"gbZakaz|Заказы", {ZakPrihod, ZakPerem, ZakRashod, ZakRealiz}},
          {"gbZakazSbros|Сброс заказов", {ZakSbPrihod, ZakSbPerem, ZakSbRashod, ZakSbRealiz}}}},
        {"tsKassa", "Касса", {{nullptr, {PrihKassa, RashKassa, VvodOstKassa, SpisOstKassa}}}},
        {"tsRaschet", "Расчеты", {{nullptr, {CagentOstatok, CagentRaschet}}}},
        {"tsSborka", "Сборка", {{nullptr, {Sborka, Razborka}}}},
        {"tsDop", "Дополнительно", {{nullptr, {Doveren}}}},
    };
    for (const PageDef &def : pages) {
        QWidget *w = page(def.name, def.groups);
        const int index = m_pages->addTab(w, QString::fromUtf8(def.caption));
        // A page whose buttons the user may not use is left out.
        bool any = false;
        // findChildren searches recursively, so buttons inside group boxes count too. isHidden is
        // used because it already reflects setVisible(false) before the dialog is shown, while
        // isVisible would be false for every button at that point.
        for (QPushButton *button : w->findChildren<QPushButton *>())
            any = any || !button->isHidden();
        m_pages->setTabVisible(index, any);
    }

    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(bottom);
    TranslateForm(this);
}

// Builds one tab page. The widget is parented to m_pages until addTab takes it over.
QWidget *TfrmNewDoc::page(const char *name, const QList<QPair<const char *, QList<int>>> &groups)
{
    auto *page = new QWidget(m_pages);
    page->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(page);
    for (const auto &[group, kinds] : groups) {
        QWidget *holder = page;
        if (group) {
            // A group such as "gbMain|Основные операции" splits into the object name (part 0) and
            // the caption (part 1). value() returns an empty string instead of failing when there
            // is no '|'.
            const QStringList parts = QString::fromUtf8(group).split(QLatin1Char('|'));
            auto *box = new QGroupBox(parts.value(1), page);
            box->setObjectName(parts.value(0));
            holder = box;
            layout->addWidget(box);
        }
        // A group box takes the grid as its own layout; without a box, the grid is stacked
        // directly in the page's vertical layout.
        auto *grid = new QGridLayout;
        if (group)
            holder->setLayout(grid);
        else
            layout->addLayout(grid);
        int position = 0;
        // Only visible buttons advance position. If the first of six kinds is hidden, the second
        // goes to row 0, column 0.
        for (int kind : kinds) {
            // Hidden buttons are still created so that kindButton can return them.
            QPushButton *button = makeButton(holder, kind);
            if (button->isHidden())
                continue; // the visible ones close up
            grid->addWidget(button, position / kColumns, position % kColumns);
            ++position;
        }
        // A group box whose buttons are all hidden is hidden as a whole, so no empty frame shows;
        // a plain grid needs no such step.
        if (group && position == 0)
            holder->hide();
    }
    // The stretch keeps the groups packed at the top of the page.
    layout->addStretch(1);
    return page;
}

QPushButton *TfrmNewDoc::makeButton(QWidget *parent, int kind)
{
    auto *button = new QPushButton(parent);
    button->setMinimumSize(130, 48);
    // kAutoWriteOff is not a document kind. Its button creates a SpisOstSklad document with
    // CreateMode::FromStock, it has its own visibility rule, and it is not entered in m_buttons.
    if (kind == kAutoWriteOff) {
        button->setObjectName(QStringLiteral("btnAutoSpis"));
        button->setText(QStringLiteral("Авто-списание остатков со склада"));
        button->setVisible(m_rules.autoWriteOffVisible());
        m_autoWriteOff = button;
        connect(button, &QPushButton::clicked, this, [this]() { choose(SpisOstSklad, CreateMode::FromStock); });
        return button;
    }
    for (const KindButton &def : kindButtons()) {
        if (def.kind != kind)
            continue;
        button->setObjectName(QLatin1String(def.name));
        button->setText(QString::fromUtf8(def.caption));
        break;
    }
    // A later kind with the same value would replace the earlier entry in m_buttons.
    button->setVisible(m_rules.newDocButtonVisible(kind));
    m_buttons.insert(kind, button);
    connect(button, &QPushButton::clicked, this, [this, kind]() { choose(kind, CreateMode::Empty); });
    return button;
}

// The choice is stored before accept(), so it is in place when exec() returns in the caller.
void TfrmNewDoc::choose(int kind, CreateMode mode)
{
    m_kind = kind;
    m_mode = mode;
    accept();
}
