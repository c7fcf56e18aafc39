/*
 * Builds the parameter windows of the stock, movement, card, stock-by-warehouse, turnover,
 * goods-card and goods-on-objects reports, and registers a factory for each under its catalogue
 * report number. Every window lays out its panels in the constructor, then `input()` copies the
 * panels' and the session's current values into the matching plain input struct. `prepareQuery`
 * binds the statement built from that input, and `prepareReport` passes the report variables and
 * template options built from the same input. The input is rebuilt in every call instead of being
 * kept, so the statement and the printed texts follow whatever the panels hold at that moment. The
 * session is shared by reference and must outlive both the registry and the windows.
 */
#include "StockReportWindows.h"

#include "ReportCatalog.h"
#include "ReportWindowParts.h"
#include "ReportWindows.h"
#include "SqlFragment.h"
#include "TFrameDate.h"
#include "TFramePanItem.h"
#include "TFramePanNomenk.h"
#include "TFramePanPeriod.h"
#include "catalogue/TFrameSelectTovar.h"
#include "common/ListFill.h"
#include "common/NumberFormat.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Session.h"
#include "shell/TDM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace ReportWindowParts;

void RegisterStockReports(ReportWindows &windows, Session &session)
{
    // Each number is the report's catalogue number, and the window's constructor looks up the same
    // number in ReportCatalog. The stock window here gets the variant its constructor gives by
    // default.
    windows.registerWindow(10, [&session]() -> QWidget * { return new TfrmRpNalich(session); });
    // The three movement reports share one window class, told apart by kind. These numbers must
    // agree with reportNumber below, or a window would find another report's catalogue entry.
    const QList<QPair<int, MovementReport>> movements{
        {1, MovementReport::Receipts}, {2, MovementReport::Issues}, {9, MovementReport::Transfers}};
    for (const auto &movement : movements)
        windows.registerWindow(movement.first, [&session, report = movement.second]() -> QWidget * {
            return new TfrmRpMovements(session, report);
        });
    windows.registerWindow(18, [&session]() -> QWidget * { return new TfrmRpObSalVed(session); });
    windows.registerWindow(17, [&session]() -> QWidget * { return new TfrmRpKartaTovar(session); });
    windows.registerWindow(3, [&session]() -> QWidget * { return new TfrmRpNalObekt(session); });
    // Both cards use one class, and 4 and 5 must match the choice in TfrmRpKarta's constructor.
    windows.registerWindow(4, [&session]() -> QWidget * { return new TfrmRpKarta(session, CardReport::Object); });
    windows.registerWindow(5, [&session]() -> QWidget * { return new TfrmRpKarta(session, CardReport::CostCentre); });
    windows.registerWindow(11, [&session]() -> QWidget * { return new TfrmRpNalichSk(session); });
}

// ---------------------------------------------------------------- stock

TfrmRpNalich::TfrmRpNalich(Session &session, Variant variant, QWidget *parent)
    : TfrmRpSimple(session, *ReportCatalog::find(10), variant, parent)
{
    m_date = new TFrameDate(this);
    m_date->setObjectName(QStringLiteral("frameDate"));
    m_goods = new TFramePanNomenk(session, this);
    m_goods->setObjectName(QStringLiteral("FramePanNomenk"));
    m_dopKol = checkBox("chbDopKol", QStringLiteral("Показывать количество в доп. единицах измерения"), false, this);
    QVBoxLayout *area = parameterArea();
    area->addWidget(m_date);
    area->addWidget(m_goods);
    // Only the Child variant gets a warehouse panel and a price choice. Otherwise `m_sklad` stays
    // unset, and `input()` and `prepareReport` use that to tell the seller's variant apart.
    if (variant == Variant::Child) {
        m_sklad = new TFramePanSklad(session, this);
        m_sklad->setObjectName(QStringLiteral("FramePanSklad"));
        m_price = new QComboBox(this);
        m_price->setObjectName(QStringLiteral("cbCena"));
        // Combo index 0 is price item 1, so `input()` adds one.
        m_price->addItems(stockPriceItems());
        auto *priceRow = new QHBoxLayout;
        priceRow->addWidget(new QLabel(QStringLiteral("Вывод цены"), this));
        priceRow->addWidget(m_price, 1);
        area->addWidget(m_sklad);
        area->addLayout(priceRow);
        m_sklad->InitPanel();
    }
    area->addWidget(m_dopKol);

    m_date->InitPanel();
    m_goods->InitPanel();
    // The height is taken from `sizeHint` only after every panel is in the layout, so the window
    // fits the panels of its own variant.
    setDefaultSize(QSize(kWindowWidth, sizeHint().height()));
    resize(defaultSize());
}

StockReportInput TfrmRpNalich::input() const
{
    const TMyUchetOptions &settings = session().UchetOptions;
    StockReportInput in;
    in.date = m_date->SelectedDate();
    if (m_sklad) {
        in.skladId = m_sklad->SelectedId();
        // Price items are 1-based. For example, index 0 gives 1 (average cost) and index 2 gives 3
        // (sales price 1).
        in.priceItem = m_price->currentIndex() + 1;
        in.rm = session().TDOSTUP.RM;
    } else {
        // The seller's variant has no warehouse panel. The warehouse and its sale kind come from
        // the session, and `rm` stays 0 because `saleKind` already keeps costs out of the price.
        in.skladId = session().TGL.SkladId;
        in.saleKind = session().TGL.SkladRealizId;
    }
    in.koef1Oper = settings.KOEF1_OPER;
    in.koef2Oper = settings.KOEF2_OPER;
    in.useSlocat = settings.USE_SLOCAT;
    in.goods = goodsConditionOf(m_goods);
    return in;
}

bool TfrmRpNalich::prepareQuery(Query &query)
{
    // `stockReportStatement` throws `std::invalid_argument` for a price item out of range or a
    // goods parameter that clashes with its own. Nothing here catches it, so it reaches the
    // caller.
    setStatement(query, stockReportStatement(input()));
    return true;
}

void TfrmRpNalich::prepareReport(Report &report)
{
    const TMyUchetOptions &settings = session().UchetOptions;
    const StockReportInput in = input();
    StockReportTexts texts;
    texts.nameOrg = settings.NAMEORG;
    texts.dened = settings.DENED;
    // The seller's variant prints the session's warehouse name, because it has no panel to ask.
    texts.skladName = m_sklad ? m_sklad->ReportText() : session().TGL.SkladName;
    texts.saleKindName = session().TGL.SkladRealizName;
    texts.nomenkText = m_goods->ReportText();
    texts.edizm1Title = settings.KOEF1_EDIZM_TITLE;
    texts.edizm2Title = settings.KOEF2_EDIZM_TITLE;
    texts.showDopKol = m_dopKol->isChecked();
    setReportVariables(report, stockReportVariables(in, texts));
    // The additional-units choice reaches both the variables (through `texts`) and the template
    // options, which show or hide the "ChildDopKol" rows.
    applyStockOptions(report, in, m_dopKol->isChecked());
}

// ---------------------------------------------------------------- movements

namespace {

// Maps a movement kind to its catalogue number. Transfers leaves the switch so that every path
// still ends in a return, giving 9.
int reportNumber(MovementReport report)
{
    switch (report) {
    case MovementReport::Receipts:
        return 1;
    case MovementReport::Issues:
        return 2;
    case MovementReport::Transfers:
        break;
    }
    return 9;
}

// The filter panel differs by kind: receipts get a supplier panel, issues an object panel, and
// transfers a destination-warehouse panel. All three are used through the TFramePanItem interface.
TFramePanItem *filterPanel(Session &session, MovementReport report, QWidget *parent)
{
    switch (report) {
    case MovementReport::Receipts: {
        auto *supplier = new TFramePanPostav(session, parent);
        supplier->setObjectName(QStringLiteral("FramePanPostav"));
        return supplier;
    }
    case MovementReport::Issues: {
        auto *object = new TFramePanObekt(session, parent);
        object->setObjectName(QStringLiteral("FramePanObekt"));
        return object;
    }
    case MovementReport::Transfers:
        break;
    }
    auto *destination = new TFramePanSkladSet(session, parent);
    destination->setObjectName(QStringLiteral("FramePanSkladSetKor"));
    destination->setTitle(QStringLiteral("Склад-назначение"));
    return destination;
}

} // namespace

TfrmRpMovements::TfrmRpMovements(Session &session, MovementReport report, QWidget *parent)
    : TfrmRpSimple(session, *ReportCatalog::find(reportNumber(report)), Variant::Child, parent)
    , m_report(report)
{
    m_period = new TFramePanPeriod(session, this);
    m_period->setObjectName(QStringLiteral("FramePanPeriod"));
    m_goods = new TFramePanNomenk(session, this);
    m_goods->setObjectName(QStringLiteral("FramePanNomenk"));
    m_sklad = new TFramePanSklad(session, this);
    m_sklad->setObjectName(QStringLiteral("FramePanSklad"));
    // In transfers the main warehouse panel is the source, and the filter panel holds the
    // destination.
    if (report == MovementReport::Transfers)
        m_sklad->setTitle(QStringLiteral("Склад-источник"));
    m_filter = filterPanel(session, report, this);
    m_withReturns = checkBox("chbVozvrat", QStringLiteral("с учетом возвратов"), true, this);

    QVBoxLayout *area = parameterArea();
    area->addWidget(m_period);
    area->addWidget(m_goods);
    area->addWidget(m_sklad);
    area->addWidget(m_filter);
    area->addWidget(m_withReturns);

    m_period->InitPanel();
    m_goods->InitPanel();
    m_sklad->InitPanel();
    m_filter->InitPanel();
    setDefaultSize(QSize(kWindowWidth, sizeHint().height()));
    resize(defaultSize());
}

MovementReportInput TfrmRpMovements::input() const
{
    MovementReportInput in;
    in.report = m_report;
    in.date1 = m_period->Date1();
    in.date2 = m_period->Date2();
    in.skladId = m_sklad->SelectedId();
    in.withReturns = m_withReturns->isChecked();
    // A filter id is set only when exactly one entry is chosen. An empty optional means the
    // statement is not restricted by supplier, object or destination.
    if (m_filter->IsOneSelected())
        in.filterId = m_filter->SelectedId();
    // Grouping is read whether or not one entry is chosen, so it can group by a filter that is not
    // applied.
    in.grouped = m_filter->Grouped();
    in.rm = session().TDOSTUP.RM;
    in.goods = goodsConditionOf(m_goods);
    return in;
}

bool TfrmRpMovements::prepareQuery(Query &query)
{
    setStatement(query, movementReportStatement(input()));
    return true;
}

void TfrmRpMovements::prepareReport(Report &report)
{
    const TMyUchetOptions &settings = session().UchetOptions;
    const MovementReportInput in = input();
    MovementReportTexts texts;
    texts.nameOrg = settings.NAMEORG;
    texts.dened = settings.DENED;
    texts.skladName = m_sklad->ReportText();
    texts.nomenkText = m_goods->ReportText();
    texts.filterText = m_filter->ReportText();
    setReportVariables(report, movementReportVariables(in, texts));
    applyMovementOptions(report, in);
}

// ---------------------------------------------------------------- object and cost-centre cards

TfrmRpKarta::TfrmRpKarta(Session &session, CardReport report, QWidget *parent)
    : TfrmRpSimple(session, *ReportCatalog::find(report == CardReport::Object ? 4 : 5), Variant::Child, parent)
    , m_report(report)
{
    const bool object = report == CardReport::Object;
    m_item = new QComboBox(this);
    m_item->setObjectName(object ? QStringLiteral("cbObekt") : QStringLiteral("cbCentrzat"));
    m_period = new TFramePanPeriod(session, this);
    m_period->setObjectName(QStringLiteral("FramePanPeriod"));
    m_sort = new QComboBox(this);
    m_sort->setObjectName(QStringLiteral("cbSort"));
    m_sort->addItems(sortItems());
    // Index 1 of `sortItems()` is by name, so cards sort by name unless the user changes it.
    m_sort->setCurrentIndex(1);

    auto *itemRow = new QHBoxLayout;
    itemRow->addWidget(new QLabel(object ? QStringLiteral("Объект") : QStringLiteral("Центр затрат"), this));
    itemRow->addWidget(m_item, 1);
    auto *sortRow = new QHBoxLayout;
    sortRow->addWidget(new QLabel(QStringLiteral("сортировать номенклатуру по"), this));
    sortRow->addWidget(m_sort, 1);
    QVBoxLayout *area = parameterArea();
    area->addLayout(itemRow);
    area->addWidget(m_period);
    area->addLayout(sortRow);

    // The object card lists objects and the cost-centre card lists cost centres. When the lookup
    // dataset is not active, the combo stays empty.
    const DataSet &items = object ? session.DM().cdsObektLU : session.DM().cdsCentrzatLU;
    if (items.isActive())
        FillComboBox(m_item, items, QStringLiteral("NAME"), true, session.TMyApplicationOptions.IF_ShowId);
    // "<Нет>" has no card: the list starts with the first real one.
    for (int i = m_item->count() - 1; i >= 0; --i)
        if (m_item->itemData(i).toInt() < 0)
            m_item->removeItem(i);
    // After the negative ids are removed, the first real entry is preselected, or nothing when
    // none is left.
    m_item->setCurrentIndex(m_item->count() > 0 ? 0 : -1);
    m_period->InitPanel();
}

CardReportInput TfrmRpKarta::input() const
{
    CardReportInput in;
    in.report = m_report;
    in.itemId = SelectedId(m_item);
    in.date1 = m_period->Date1();
    in.date2 = m_period->Date2();
    // Unlike the price item, the sort item is the raw 0-based index (0 article, 1 name).
    // `cardReportStatement` throws for any other value.
    in.sortItem = m_sort->currentIndex();
    in.rm = session().TDOSTUP.RM;
    return in;
}

bool TfrmRpKarta::prepareQuery(Query &query)
{
    setStatement(query, cardReportStatement(input()));
    return true;
}

void TfrmRpKarta::prepareReport(Report &report)
{
    const CardReportInput in = input();
    CardReportTexts texts;
    texts.nameOrg = session().UchetOptions.NAMEORG;
    texts.dened = session().UchetOptions.DENED;
    texts.itemName = m_item->currentText();
    // The card prints the end of the session's working period as well as the chosen period.
    texts.periodDate2 = session().TGL.RPeriodDate2;
    // Only objects have a person in charge. It is looked up by the chosen id in the object lookup
    // dataset.
    if (m_report == CardReport::Object)
        texts.molFio = session().DM().cdsObektLU.lookupValue({QStringLiteral("ID")}, {in.itemId}, QStringLiteral("MOL_FIO")).toString();
    // Only this window clears the report's variables before setting them, so none left over from
    // an earlier preparation of the template remains.
    report.clearVariables();
    setReportVariables(report, cardReportVariables(in, texts));
    applyCardOptions(report, in);
}

// ---------------------------------------------------------------- stock by warehouses

TfrmRpNalichSk::TfrmRpNalichSk(Session &session, QWidget *parent)
    : TfrmRpSimple(session, *ReportCatalog::find(11), Variant::Child, parent)
{
    m_date = new TFrameDate(this);
    m_date->setObjectName(QStringLiteral("frameDate"));
    m_goods = new TFramePanNomenk(session, this);
    m_goods->setObjectName(QStringLiteral("FramePanNomenk"));
    m_sklads = new QListWidget(this);
    m_sklads->setObjectName(QStringLiteral("lbSklad"));
    auto *all = new QPushButton(QStringLiteral("Выбрать все"), this);
    all->setObjectName(QStringLiteral("btnSelectAll"));
    auto *none = new QPushButton(QStringLiteral("Убрать все"), this);
    none->setObjectName(QStringLiteral("btnClearAll"));
    // Both buttons only change the check state of every listed warehouse. The selection itself is
    // read later in `input()`.
    connect(all, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { checkAll(false); });
    m_price = new QComboBox(this);
    m_price->setObjectName(QStringLiteral("cbCena"));
    m_price->addItems(stockPriceItems());

    auto *skladButtons = new QHBoxLayout;
    skladButtons->addWidget(all);
    skladButtons->addWidget(none);
    skladButtons->addStretch(1);
    auto *priceRow = new QHBoxLayout;
    priceRow->addWidget(new QLabel(QStringLiteral("Вывод цены"), this));
    priceRow->addWidget(m_price, 1);
    QVBoxLayout *area = parameterArea();
    area->addWidget(m_date);
    area->addWidget(m_goods);
    area->addWidget(new QLabel(QStringLiteral("Склады"), this));
    area->addWidget(m_sklads);
    area->addLayout(skladButtons);
    area->addLayout(priceRow);

    m_date->InitPanel();
    m_goods->InitPanel();
    // Warehouses are listed only when the lookup dataset is active, and the list starts with every
    // one of them checked.
    if (session.DM().cdsSkladLU.isActive())
        FillCheckListBox(m_sklads, session.DM().cdsSkladLU, QStringLiteral("NAME"), session.TMyApplicationOptions.IF_ShowId);
    checkAll(true);
}

TfrmRpNalichSk::~TfrmRpNalichSk() = default;

void TfrmRpNalichSk::checkAll(bool checked)
{
    for (int i = 0; i < m_sklads->count(); ++i)
        m_sklads->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

StockBySkladInput TfrmRpNalichSk::input() const
{
    StockBySkladInput in;
    in.date = m_date->SelectedDate();
    // The warehouse ids are taken from each checked item's `Qt::UserRole` data, in list order.
    for (int i = 0; i < m_sklads->count(); ++i)
        if (m_sklads->item(i)->checkState() == Qt::Checked)
            in.skladIds << m_sklads->item(i)->data(Qt::UserRole).toInt();
    in.priceItem = m_price->currentIndex() + 1;
    in.rm = session().TDOSTUP.RM;
    in.goods = goodsConditionOf(m_goods);
    return in;
}

bool TfrmRpNalichSk::prepareQuery(Query &query)
{
    const StockBySkladInput in = input();
    // With no warehouse checked, the user gets a warning and the method returns false before any
    // statement is built.
    if (in.skladIds.isEmpty()) {
        MessageBoxApp(QStringLiteral("Выберите склад."), QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, this);
        return false;
    }
    setStatement(query, stockBySkladRowsStatement(in));
    return true;
}

void TfrmRpNalichSk::prepareReport(Report &report)
{
    const StockBySkladInput in = input();
    // Each preparation builds new column and cell datasets and a new pivot, and the unique_ptrs
    // free the previous ones. Because they are members rather than locals, they outlive this call,
    // which `attach` needs since it receives the column data and the report.
    m_columns = std::make_unique<DataSet>();
    m_cells = std::make_unique<DataSet>();
    for (const auto &[data, statement] : {std::pair{m_columns.get(), stockBySkladColumnsStatement(in)},
                                          std::pair{m_cells.get(), stockBySkladCellsStatement(in)}}) {
        // Each dataset's query is given the session's database before its statement is bound and
        // the dataset is opened.
        data->query().setDatabase(session().database());
        setStatement(data->query(), statement);
        data->open();
    }
    m_pivot = std::make_unique<StockBySkladPivot>();
    // The pivot is loaded from the cells only after both datasets are open, and it is attached to
    // the report last.
    m_pivot->load(*m_cells);

    // Names are collected with the same checked test as the ids in `input()`, so both lists stay
    // in the same order. The total count lets `warehouseListText` know whether every warehouse was
    // checked.
    QStringList names;
    for (int i = 0; i < m_sklads->count(); ++i)
        if (m_sklads->item(i)->checkState() == Qt::Checked)
            names << m_sklads->item(i)->text();
    const TMyUchetOptions &settings = session().UchetOptions;
    StockBySkladTexts texts;
    texts.nameOrg = settings.NAMEORG;
    texts.dened = settings.DENED;
    texts.nomenkText = m_goods->ReportText();
    texts.skladList = warehouseListText(names, m_sklads->count());
    setReportVariables(report, stockBySkladVariables(in, texts));
    m_pivot->attach(report, reportModule().cdsReportComSQL, *m_columns);
}

// ---------------------------------------------------------------- turnover sheet

TfrmRpObSalVed::TfrmRpObSalVed(Session &session, QWidget *parent)
    : TfrmRpSimple(session, *ReportCatalog::find(18), Variant::Child, parent)
{
    auto *periodRow = new QHBoxLayout;
    periodRow->addWidget(new QLabel(QStringLiteral("за текущий рабочий период"), this));
    periodRow->addWidget(new QLabel(QStringLiteral("с"), this));
    // The period is shown read-only because the sheet covers only the session's current working
    // period. `input()` reads the dates from the session, not from these fields.
    periodRow->addWidget(readOnlyDate("edDate1", session.TGL.RPeriodDate1, this));
    periodRow->addWidget(new QLabel(QStringLiteral("по"), this));
    periodRow->addWidget(readOnlyDate("edDate2", session.TGL.RPeriodDate2, this));
    periodRow->addStretch(1);
    auto *note = new QLabel(QStringLiteral("Внимание! Начальные остатки верны, только если все предыдущие рабочие периоды "
                                           "закрыты."),
                            this);
    note->setObjectName(QStringLiteral("lbWarning"));
    note->setWordWrap(true);
    m_sklad = new TFramePanSklad(session, this);
    m_sklad->setObjectName(QStringLiteral("FramePanSklad"));
    m_bySklad = checkBox("chbGrSklad", QStringLiteral("Группировка по складам"), false, this);
    m_byPostav = checkBox("chbGrPostav", QStringLiteral("Группировка по поставщикам"), false, this);
    m_byDoc = checkBox("chbGrDoc", QStringLiteral("Группировка по документам"), false, this);
    m_sort = new QComboBox(this);
    m_sort->setObjectName(QStringLiteral("cbSort"));
    m_sort->addItems(sortItems());
    m_sort->setCurrentIndex(1);
    auto *sortRow = new QHBoxLayout;
    sortRow->addWidget(new QLabel(QStringLiteral("сортировать результат по"), this));
    sortRow->addWidget(m_sort, 1);

    QVBoxLayout *area = parameterArea();
    area->addLayout(periodRow);
    area->addWidget(note);
    area->addWidget(m_sklad);
    area->addWidget(m_bySklad);
    area->addWidget(m_byPostav);
    area->addWidget(m_byDoc);
    area->addLayout(sortRow);

    m_sklad->InitPanel();
}

TurnoverReportInput TfrmRpObSalVed::input() const
{
    const TGLState &state = session().TGL;
    TurnoverReportInput in;
    in.periodId = state.RPeriodId;
    in.periodDate1 = state.RPeriodDate1;
    in.periodDate2 = state.RPeriodDate2;
    in.skladId = m_sklad->SelectedId();
    in.bySklad = m_bySklad->isChecked();
    in.byPostav = m_byPostav->isChecked();
    in.byDoc = m_byDoc->isChecked();
    // Index 0 sorts by article, and any other index sorts by name.
    in.sortByArtikul = m_sort->currentIndex() == 0;
    in.rm = session().TDOSTUP.RM;
    return in;
}

bool TfrmRpObSalVed::prepareQuery(Query &query)
{
    setStatement(query, turnoverReportStatement(input()));
    return true;
}

void TfrmRpObSalVed::prepareReport(Report &report)
{
    const TMyUchetOptions &settings = session().UchetOptions;
    const TurnoverReportInput in = input();
    // The braces fill TurnoverReportTexts in field order: organisation name, `dened`, then
    // warehouse text.
    setReportVariables(report, turnoverReportVariables(in, {settings.NAMEORG, settings.DENED, m_sklad->ReportText()}));
    applyTurnoverOptions(report, in);
}

// ---------------------------------------------------------------- goods card

TfrmRpKartaTovar::TfrmRpKartaTovar(Session &session, QWidget *parent)
    : TfrmRpSimple(session, *ReportCatalog::find(17), Variant::Child, parent)
{
    m_tovar = new TFrameSelectTovar(session, this);
    m_tovar->setObjectName(QStringLiteral("FrameSelectTovar"));
    m_period = new TFramePanPeriod(session, this);
    m_period->setObjectName(QStringLiteral("FramePanPeriod"));
    m_sklad = new TFramePanSklad(session, this);
    m_sklad->setObjectName(QStringLiteral("FramePanSklad"));

    QVBoxLayout *area = parameterArea();
    area->addWidget(m_tovar);
    area->addWidget(m_period);
    area->addWidget(m_sklad);

    // The goods selector is filled before the period and warehouse panels are initialised.
    m_tovar->fill();
    m_period->InitPanel();
    m_sklad->InitPanel();
}

GoodsCardInput TfrmRpKartaTovar::input() const
{
    GoodsCardInput in;
    in.tovarId = m_tovar->tovarId();
    // The serial is trimmed so that a value of only spaces counts as empty, which means every
    // serial.
    in.serial = m_tovar->serialNumber().trimmed();
    in.date1 = m_period->Date1();
    in.date2 = m_period->Date2();
    in.skladId = m_sklad->SelectedId();
    in.rm = session().TDOSTUP.RM;
    return in;
}

bool TfrmRpKartaTovar::prepareQuery(Query &query)
{
    const GoodsCardInput in = input();
    // A negative id means no goods item is chosen. The check runs before `goodsCardStatement`,
    // which would otherwise throw.
    if (in.tovarId < 0) {
        MessageBoxApp(QStringLiteral("Выберите наименование."), QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, this);
        return false;
    }
    setStatement(query, goodsCardStatement(in));
    return true;
}

void TfrmRpKartaTovar::prepareReport(Report &report)
{
    const TMyUchetOptions &settings = session().UchetOptions;
    const GoodsCardInput in = input();
    // The braces follow GoodsCardTexts' field order: organisation, `dened`, warehouse, goods name,
    // article, then EAN-13.
    const GoodsCardTexts texts{settings.NAMEORG,         settings.DENED,           m_sklad->ReportText(),
                               m_tovar->tovarName(),     m_tovar->tovarArtikul(), m_tovar->tovarEan13()};
    setReportVariables(report, goodsCardVariables(in, texts));
    applyGoodsCardOptions(report, in);
}

// ---------------------------------------------------------------- goods on objects

TfrmRpNalObekt::TfrmRpNalObekt(Session &session, QWidget *parent)
    : TfrmRpSimple(session, *ReportCatalog::find(3), Variant::Child, parent)
{
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("на дату (конец текущего рабочего периода)"), this));
    dateRow->addWidget(readOnlyDate("edDate2", session.TGL.RPeriodDate2, this));
    dateRow->addStretch(1);

    auto *objectGroup = new QGroupBox(QStringLiteral("Объект"), this);
    objectGroup->setObjectName(QStringLiteral("gbObekt"));
    m_allObjects = new QRadioButton(QStringLiteral("Все объекты"), objectGroup);
    m_allObjects->setObjectName(QStringLiteral("rbAllObekt"));
    m_allObjects->setChecked(true);
    m_oneObject = new QRadioButton(QStringLiteral("Выбранный объект"), objectGroup);
    m_oneObject->setObjectName(QStringLiteral("rbOneObekt"));
    m_objects = new QComboBox(objectGroup);
    m_objects->setObjectName(QStringLiteral("cbObekt"));
    m_objects->setEnabled(false);
    // Each combo entry shows the object's NAME and carries its ID as item data. When the lookup
    // dataset is not found, the list stays empty.
    if (const DataSet *objects = session.lookupDataSet(QStringLiteral("DM.cdsObektLU"))) {
        const Field *id = objects->field(QStringLiteral("ID"));
        const Field *name = objects->field(QStringLiteral("NAME"));
        for (int row = 0; row < objects->rowCount(); ++row)
            m_objects->addItem(objects->valueAt(row, name).toString(), objects->valueAt(row, id));
    }
    // The object combo is enabled only while "Выбранный объект" is selected, and it starts
    // disabled because "Все объекты" is checked.
    connect(m_oneObject, &QRadioButton::toggled, m_objects, &QWidget::setEnabled);
    auto *objectLayout = new QVBoxLayout(objectGroup);
    objectLayout->addWidget(m_allObjects);
    objectLayout->addWidget(m_oneObject);
    objectLayout->addWidget(m_objects);

    m_goods = new TFramePanNomenk(session, this);
    m_goods->setObjectName(QStringLiteral("FramePanNomenk"));

    QVBoxLayout *area = parameterArea();
    area->addLayout(dateRow);
    area->addWidget(objectGroup);
    area->addWidget(m_goods);

    m_goods->InitPanel();
}

ObjectsStockInput TfrmRpNalObekt::input() const
{
    const TGLState &state = session().TGL;
    ObjectsStockInput in;
    in.periodId = state.RPeriodId;
    in.periodDate1 = state.RPeriodDate1;
    in.periodDate2 = state.RPeriodDate2;
    // An object id is set only when the single-object choice is on and the combo has a current
    // entry. Otherwise the empty optional selects every object.
    if (m_oneObject->isChecked() && m_objects->currentIndex() >= 0)
        in.obektId = m_objects->currentData().toInt();
    in.rm = session().TDOSTUP.RM;
    in.goods = goodsConditionOf(m_goods);
    return in;
}

bool TfrmRpNalObekt::prepareQuery(Query &query)
{
    const ObjectsStockInput in = input();
    // Choosing a single object with an empty list leaves `obektId` unset, so the window warns and
    // returns false rather than reporting every object.
    if (m_oneObject->isChecked() && !in.obektId) {
        MessageBoxApp(QStringLiteral("Выберите объект."), QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, this);
        return false;
    }
    setStatement(query, objectsStockStatement(in));
    return true;
}

void TfrmRpNalObekt::prepareReport(Report &report)
{
    const TMyUchetOptions &settings = session().UchetOptions;
    const ObjectsStockInput in = input();
    // The braces follow ObjectsStockTexts' field order: organisation, `dened`, goods text, then
    // the combo's current text.
    setReportVariables(report, objectsStockVariables(in, {settings.NAMEORG, settings.DENED, m_goods->ReportText(),
                                                          m_objects->currentText()}));
    applyObjectsStockOptions(report, in);
}
