/*
 * Builds the parameter windows of the sales, seller's sales, profit, sales-and-stock, cash book,
 * debts, counterparty card, goods ordered, goods to order and order form reports, and registers
 * each under its report number. Each window lays out its panels in the parameter area and reads
 * them into an input struct through input(). prepareQuery binds a statement built from that input,
 * or shows a warning and returns false to stop the run. prepareReport then sets the report
 * variables and template options. input() reads the panels afresh at each call, and the cash book
 * and counterparty card sum columns of the rows already in reportModule().cdsReportComSQL.
 */
#include "SalesReportWindows.h"

#include "ReportCatalog.h"
#include "ReportWindowParts.h"
#include "ReportWindows.h"
#include "SqlFragment.h"
#include "TFrameDate.h"
#include "TFramePanItem.h"
#include "TFramePanNomenk.h"
#include "TFramePanPeriod.h"
#include "common/ListFill.h"
#include "common/NumberFormat.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/report/ReportValue.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Session.h"
#include "shell/TDM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace ReportWindowParts;

namespace {

// The warehouses of the session's lookup, the current one selected.
QComboBox *warehouseList(Session &session, QWidget *parent)
{
    // A plain combo rather than a warehouse panel. When the lookup is inactive it stays empty with
    // no current item, which is why its callers test currentIndex() < 0.
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("cbSklad"));
    if (session.DM().cdsSkladLU.isActive())
        FillComboBox(combo, session.DM().cdsSkladLU, QStringLiteral("NAME"), false, session.TMyApplicationOptions.IF_ShowId);
    // Preselects the session's current warehouse, so the report defaults to the warehouse the user
    // works in.
    SelectId(combo, session.TGL.SkladId);
    return combo;
}

// Shared by the cash book and the goods-to-order windows when "by warehouse" is chosen but the
// list has nothing selected.
void warnNoWarehouse(QWidget *parent)
{
    MessageBoxApp(QStringLiteral("Выберите склад."), QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, parent);
}

// The seller's sales report prints with a template of its own.
const ReportInfo &salesInfo(TfrmRpSimple::Variant variant)
{
    // Built once, on the first call, as a copy of catalogue entry 6 with only the template name
    // changed. It is static, so the returned reference stays valid for the program's life.
    static const ReportInfo seller = [] {
        ReportInfo info = *ReportCatalog::find(6);
        info.templateName = "RepRealiz_CP";
        return info;
    }();
    // Only the Modal variant, the seller's sales, gets the copy with its own template. Every other
    // variant uses catalogue entry 6 as it is.
    return variant == TfrmRpSimple::Variant::Modal ? seller : *ReportCatalog::find(6);
}

// An id only when exactly one item is selected. Otherwise nullopt, which the statements read as
// "all".
std::optional<int> chosen(const TFramePanItem *panel)
{
    return panel->IsOneSelected() ? std::optional<int>(panel->SelectedId()) : std::nullopt;
}

} // namespace

// Maps report numbers to window factories: 6 sales, 7 profit, 8 sales and stock, 12 goods ordered,
// 15 goods to order, 16 order form, 19 cash book, 20 debts, 21 counterparty card. The lambdas
// capture the session by reference, so it must outlive every window they create.
void RegisterSalesReports(ReportWindows &windows, Session &session)
{
    windows.registerWindow(6, [&session]() -> QWidget * { return new TfrmRpRealiz(session); });
    windows.registerWindow(7, [&session]() -> QWidget * { return new TfrmRpPribyl(session); });
    windows.registerWindow(8, [&session]() -> QWidget * { return new TfrmRpRealNal(session); });
    windows.registerWindow(12, [&session]() -> QWidget * { return new TfrmRpZakazano(session); });
    windows.registerWindow(15, [&session]() -> QWidget * { return new TfrmRpZakaz(session); });
    windows.registerWindow(16, [&session]() -> QWidget * { return new TfrmRpBlankZak(session); });
    windows.registerWindow(19, [&session]() -> QWidget * { return new TfrmRpKassa(session); });
    windows.registerWindow(20, [&session]() -> QWidget * { return new TfrmRpZadolg(session); });
    windows.registerWindow(21, [&session]() -> QWidget * { return new TfrmRpKartaCagent(session); });
}

// ---------------------------------------------------------------- sales

TfrmRpRealiz::TfrmRpRealiz(Session &session, Variant variant, QWidget *parent)
    : TfrmRpSimple(session, salesInfo(variant), variant, parent)
{
    // The panels are built only after the base class is set up, because build() uses its
    // parameterArea().
    build(session, variant);
}

// Used by windows derived from this one, such as sales and stock with number 8. It is always a
// Child window, and it is the only constructor that creates the extra-units checkbox.
TfrmRpRealiz::TfrmRpRealiz(Session &session, int reportNumber, QWidget *parent)
    : TfrmRpSimple(session, *ReportCatalog::find(reportNumber), Variant::Child, parent)
{
    // Created before build(), because build() adds m_dopKol to the layout only when it is already
    // set.
    m_dopKol = checkBox("chbDopKol", QStringLiteral("Показывать количество в доп. единицах измерения"), false, this);
    build(session, Variant::Child);
}

// A Child window gets the full set: warehouse, buyer, user, payment and extra units. Any other
// variant gets only the period, goods and returns. m_sklad, m_pokup, m_user and m_payment are
// created here only for Child, and input() and texts() test them to tell the two layouts apart.
void TfrmRpRealiz::build(Session &session, Variant variant)
{
    m_period = new TFramePanPeriod(session, this);
    m_period->setObjectName(QStringLiteral("FramePanPeriod"));
    m_goods = new TFramePanNomenk(session, this);
    m_goods->setObjectName(QStringLiteral("FramePanNomenk"));
    m_withReturns = checkBox("chbVozvrat", QStringLiteral("с учетом возвратов"), true, this);
    QVBoxLayout *area = parameterArea();
    area->addWidget(m_period);
    area->addWidget(m_goods);
    if (variant == Variant::Child) {
        m_sklad = new TFramePanSklad(session, this);
        m_sklad->setObjectName(QStringLiteral("FramePanSklad"));
        m_pokup = new TFramePanPokup(session, this);
        m_pokup->setObjectName(QStringLiteral("FramePanPokup"));
        m_user = new TFramePanUser(session, this);
        m_user->setObjectName(QStringLiteral("FramePanUser"));
        // The combo's index is the payment item itself: 0 for every method, 1 cash, 2 bank
        // transfer, 3 card.
        m_payment = listBox("cbSposopl", paymentItems(), this);
        area->addWidget(m_sklad);
        area->addWidget(m_pokup);
        area->addWidget(m_user);
        area->addWidget(m_withReturns);
        area->addWidget(groupOf("gbSposopl", QStringLiteral("Способ оплаты"), m_payment, this));
        if (m_dopKol)
            area->addWidget(m_dopKol);
        // The panels are initialised after they are in the layout and only for Child, since only
        // Child creates them.
        m_sklad->InitPanel();
        m_pokup->InitPanel();
        m_user->InitPanel();
    } else {
        area->addWidget(m_withReturns);
    }
    m_period->InitPanel();
    m_goods->InitPanel();
    // Width is fixed and height comes from sizeHint(), so this must follow the addition of every
    // widget or the window would be cut short.
    setDefaultSize(QSize(kWindowWidth, sizeHint().height()));
    resize(defaultSize());
}

// A set m_sklad marks the full Child layout. Without it (the seller's variant), the session's
// current warehouse is used, and buyer, user, payment and rm keep their defaults (no choice,
// ungrouped, every method, 0).
SalesReportInput TfrmRpRealiz::input() const
{
    const TMyUchetOptions &settings = session().UchetOptions;
    SalesReportInput in;
    in.date1 = m_period->Date1();
    in.date2 = m_period->Date2();
    in.withReturns = m_withReturns->isChecked();
    in.goods = goodsConditionOf(m_goods);
    in.koef1Oper = settings.KOEF1_OPER;
    in.koef2Oper = settings.KOEF2_OPER;
    if (m_sklad) {
        in.skladId = m_sklad->SelectedId();
        // Pairs the chosen id (nullopt for all) with the panel's grouping flag. applySalesOptions
        // uses that flag to show or hide the buyer and user groupings in the template.
        in.pokup = {chosen(m_pokup), m_pokup->Grouped()};
        in.user = {chosen(m_user), m_user->Grouped()};
        in.payment = m_payment->currentIndex();
        // The workplace kind decides visibility: any value other than 0 hides costs, mark-ups and
        // profit in the statement and template.
        in.rm = session().TDOSTUP.RM;
    } else {
        in.skladId = session().TGL.SkladId;
    }
    return in;
}

// In the seller's layout the warehouse name comes from the session, the buyer and user texts stay
// empty, and showDopKol is false because no checkbox exists there.
SalesReportTexts TfrmRpRealiz::texts() const
{
    const TMyUchetOptions &settings = session().UchetOptions;
    SalesReportTexts t;
    t.nameOrg = settings.NAMEORG;
    t.dened = settings.DENED;
    t.skladName = m_sklad ? m_sklad->ReportText() : session().TGL.SkladName;
    t.nomenkText = m_goods->ReportText();
    if (m_pokup)
        t.pokupText = m_pokup->ReportText();
    if (m_user)
        t.userText = m_user->ReportText();
    t.edizm1Title = settings.KOEF1_EDIZM_TITLE;
    t.edizm2Title = settings.KOEF2_EDIZM_TITLE;
    t.showDopKol = m_dopKol && m_dopKol->isChecked();
    return t;
}

bool TfrmRpRealiz::prepareQuery(Query &query)
{
    // Picks the seller's statement for Modal and the full sales statement otherwise. Per its
    // declaration, salesReportStatement throws std::invalid_argument for a payment item out of
    // range.
    setStatement(query, variant() == Variant::Modal ? sellerSalesStatement(input()) : salesReportStatement(input()));
    return true;
}

void TfrmRpRealiz::prepareReport(Report &report)
{
    // Read once so that the variables and the template options see the same panel state.
    const SalesReportInput in = input();
    if (variant() == Variant::Modal) {
        setReportVariables(report, sellerSalesVariables(in, texts()));
        applySellerSalesOptions(report);
        // Returning here keeps applySalesOptions from also running on the seller's template.
        return;
    }
    setReportVariables(report, salesReportVariables(in, texts()));
    applySalesOptions(report, in);
}

// ---------------------------------------------------------------- sales and stock

TfrmRpRealNal::TfrmRpRealNal(Session &session, QWidget *parent)
    : TfrmRpRealiz(session, 8, parent)
{
}

// Overrides only the statement and the variables. The panels are those of the Child sales window
// built by the base constructor.
bool TfrmRpRealNal::prepareQuery(Query &query)
{
    setStatement(query, salesStockStatement(input()));
    return true;
}

void TfrmRpRealNal::prepareReport(Report &report)
{
    const SalesReportInput in = input();
    setReportVariables(report, salesStockVariables(in, texts()));
    // m_dopKol is used unchecked here because the numbered constructor used by this class always
    // creates it.
    applySalesStockOptions(report, in, m_dopKol->isChecked());
}

// ---------------------------------------------------------------- profit

TfrmRpPribyl::TfrmRpPribyl(Session &session, QWidget *parent)
    : TfrmRpSimple(session, *ReportCatalog::find(7), Variant::Child, parent)
{
    m_period = new TFramePanPeriod(session, this);
    m_period->setObjectName(QStringLiteral("FramePanPeriod"));
    m_goods = new TFramePanNomenk(session, this);
    m_goods->setObjectName(QStringLiteral("FramePanNomenk"));
    m_sklad = new TFramePanSklad(session, this);
    m_sklad->setObjectName(QStringLiteral("FramePanSklad"));
    m_withReturns = checkBox("chbVozvrat", QStringLiteral("с учетом возвратов"), true, this);
    QVBoxLayout *area = parameterArea();
    area->addWidget(m_period);
    area->addWidget(m_goods);
    area->addWidget(m_sklad);
    area->addWidget(m_withReturns);
    m_period->InitPanel();
    m_goods->InitPanel();
    m_sklad->InitPanel();
    setDefaultSize(QSize(kWindowWidth, sizeHint().height()));
    resize(defaultSize());
}

// The profit window sets no conversion settings, so koef1Oper and koef2Oper keep their default 1.
// It also leaves buyer, user and payment at "all".
SalesReportInput TfrmRpPribyl::input() const
{
    SalesReportInput in;
    in.date1 = m_period->Date1();
    in.date2 = m_period->Date2();
    in.skladId = m_sklad->SelectedId();
    in.withReturns = m_withReturns->isChecked();
    in.rm = session().TDOSTUP.RM;
    in.goods = goodsConditionOf(m_goods);
    return in;
}

bool TfrmRpPribyl::prepareQuery(Query &query)
{
    setStatement(query, profitReportStatement(input()));
    return true;
}

void TfrmRpPribyl::prepareReport(Report &report)
{
    const TMyUchetOptions &settings = session().UchetOptions;
    const SalesReportInput in = input();
    // Only the organisation, currency, warehouse and goods texts are filled in. The unit titles
    // stay empty and showDopKol stays false.
    SalesReportTexts t;
    t.nameOrg = settings.NAMEORG;
    t.dened = settings.DENED;
    t.skladName = m_sklad->ReportText();
    t.nomenkText = m_goods->ReportText();
    setReportVariables(report, profitReportVariables(in, t));
    applyProfitOptions(report, in);
}

// ---------------------------------------------------------------- cash book

TfrmRpKassa::TfrmRpKassa(Session &session, QWidget *parent)
    : TfrmRpSimple(session, *ReportCatalog::find(19), Variant::Child, parent)
{
    // The period cannot be chosen: it shows the session's current working period read-only, and
    // input() takes the same dates from the session.
    auto *periodRow = new QHBoxLayout;
    periodRow->addWidget(new QLabel(QStringLiteral("за текущий рабочий период"), this));
    periodRow->addWidget(new QLabel(QStringLiteral("с"), this));
    periodRow->addWidget(readOnlyDate("edDate1", session.TGL.RPeriodDate1, this));
    periodRow->addWidget(new QLabel(QStringLiteral("по"), this));
    periodRow->addWidget(readOnlyDate("edDate2", session.TGL.RPeriodDate2, this));
    periodRow->addStretch(1);

    m_byOrg = new QRadioButton(QStringLiteral("по орагнизации"), this);
    m_byOrg->setObjectName(QStringLiteral("rbOrg"));
    m_bySklad = new QRadioButton(QStringLiteral("по складу"), this);
    m_bySklad->setObjectName(QStringLiteral("rbSklad"));
    m_sklad = warehouseList(session, this);
    // "By organisation" is the default, so the warehouse list starts disabled. The toggled
    // connection enables it exactly while "by warehouse" is checked.
    m_byOrg->setChecked(true);
    m_sklad->setEnabled(false);
    connect(m_bySklad, &QRadioButton::toggled, m_sklad, &QWidget::setEnabled);
    auto *skladRow = new QHBoxLayout;
    skladRow->addWidget(m_bySklad);
    skladRow->addWidget(m_sklad, 1);

    QVBoxLayout *area = parameterArea();
    area->addLayout(periodRow);
    area->addWidget(m_byOrg);
    area->addLayout(skladRow);
    setDefaultSize(QSize(kWindowWidth, sizeHint().height()));
    resize(defaultSize());
}

// The warehouse id is set only for "by warehouse" with an item selected. Otherwise the
// CashBookInput default stands.
CashBookInput TfrmRpKassa::input() const
{
    const TGLState &state = session().TGL;
    CashBookInput in;
    in.periodId = state.RPeriodId;
    in.periodDate1 = state.RPeriodDate1;
    in.periodDate2 = state.RPeriodDate2;
    if (m_bySklad->isChecked() && m_sklad->currentIndex() >= 0)
        in.skladId = m_sklad->currentData().toInt();
    return in;
}

bool TfrmRpKassa::prepareQuery(Query &query)
{
    // Stops the run before any statement is bound when "by warehouse" is checked but the list is
    // empty or has nothing selected.
    if (m_bySklad->isChecked() && m_sklad->currentIndex() < 0) {
        warnNoWarehouse(this);
        return false;
    }
    setStatement(query, cashBookStatement(input()));
    return true;
}

void TfrmRpKassa::prepareReport(Report &report)
{
    const CashBookInput in = input();
    // The opening balance comes from a separate query on the session's database, run here and not
    // through the report's own query.
    const ReportStatement openingStatement = cashBookOpeningStatement(in);
    Query opening(openingStatement.sql, session().database());
    setStatement(opening, openingStatement);
    QSqlQuery row = opening.select();
    CashBookTotals totals;
    // If the query returns no row, totals.opening keeps its default value.
    if (row.next())
        totals.opening = ReportValue::toDecimal(ReportValue::normalize(row.value(0)));
    const DataSet &rows = reportModule().cdsReportComSQL;
    // Receipts and payments are column sums over the report's fetched rows, so they match exactly
    // what the report prints.
    totals.receipts = rows.sum(QStringLiteral("SUMMA_PRIHOD"));
    totals.payments = rows.sum(QStringLiteral("SUMMA_RASHOD"));
    const TMyUchetOptions &settings = session().UchetOptions;
    setReportVariables(report, cashBookVariables(in, {settings.NAMEORG, settings.DENED, m_sklad->currentText()}, totals));
}

// ---------------------------------------------------------------- debts

TfrmRpZadolg::TfrmRpZadolg(Session &session, QWidget *parent)
    : TfrmRpSimple(session, *ReportCatalog::find(20), Variant::Child, parent)
{
    // input() reads only the session's working period, so it can already run here in the
    // constructor to show the date.
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("На дату"), this));
    dateRow->addWidget(readOnlyDate("edDate", debtsDate(input()), this));
    dateRow->addStretch(1);
    parameterArea()->addLayout(dateRow);
    setDefaultSize(QSize(kWindowWidth, sizeHint().height()));
    resize(defaultSize());
}

DebtsInput TfrmRpZadolg::input() const
{
    // Debts are taken for the current working period at its end date.
    return {session().TGL.RPeriodId, session().TGL.RPeriodDate2};
}

bool TfrmRpZadolg::prepareQuery(Query &query)
{
    setStatement(query, debtsStatement(input()));
    return true;
}

void TfrmRpZadolg::prepareReport(Report &report)
{
    const TMyUchetOptions &settings = session().UchetOptions;
    setReportVariables(report, debtsVariables(input(), settings.NAMEORG, settings.DENED));
}

// ---------------------------------------------------------------- counterparty card

TfrmRpKartaCagent::TfrmRpKartaCagent(Session &session, QWidget *parent)
    : TfrmRpSimple(session, *ReportCatalog::find(21), Variant::Child, parent)
{
    // Counterparties with a negative id are removed after filling. The loop walks from the end, so
    // removing an item does not shift the ones still to check.
    m_cagent = new QComboBox(this);
    m_cagent->setObjectName(QStringLiteral("cbCagent"));
    if (session.DM().cdsCagentLU.isActive())
        FillComboBox(m_cagent, session.DM().cdsCagentLU, QStringLiteral("NAME"), true, session.TMyApplicationOptions.IF_ShowId);
    // "<Нет>" has no settlements: the list starts with the first real one.
    for (int i = m_cagent->count() - 1; i >= 0; --i)
        if (m_cagent->itemData(i).toInt() < 0)
            m_cagent->removeItem(i);
    // Selects the first remaining counterparty, or none (-1) when the list is empty. input() turns
    // that into id -1, which prepareQuery rejects.
    m_cagent->setCurrentIndex(m_cagent->count() > 0 ? 0 : -1);
    m_period = new TFramePanPeriod(session, this);
    m_period->setObjectName(QStringLiteral("FramePanPeriod"));

    auto *cagentRow = new QHBoxLayout;
    cagentRow->addWidget(new QLabel(QStringLiteral("Контрагент"), this));
    cagentRow->addWidget(m_cagent, 1);
    QVBoxLayout *area = parameterArea();
    area->addLayout(cagentRow);
    area->addWidget(m_period);
    m_period->InitPanel();
    setDefaultSize(QSize(kWindowWidth, sizeHint().height()));
    resize(defaultSize());
}

CounterpartyCardInput TfrmRpKartaCagent::input() const
{
    // -1 stands for "none selected"; prepareQuery tests it before building the statement.
    return {m_cagent->currentIndex() >= 0 ? m_cagent->currentData().toInt() : -1, m_period->Date1(), m_period->Date2()};
}

bool TfrmRpKartaCagent::prepareQuery(Query &query)
{
    const CounterpartyCardInput in = input();
    // Refuses to run without a counterparty, and shows the warning in this window.
    if (in.cagentId < 0) {
        MessageBoxApp(QStringLiteral("Выберите контрагента."), QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, this);
        return false;
    }
    setStatement(query, counterpartyCardStatement(in));
    return true;
}

void TfrmRpKartaCagent::prepareReport(Report &report)
{
    const CounterpartyCardInput in = input();
    CounterpartyCardTotals totals;
    // The opening balance is read for this counterparty as of the period's first date, and the
    // period's own rows are then summed on top of it.
    totals.opening = CounterpartyOpening::read(session().database(), in.cagentId, in.date1).balance();
    const DataSet &rows = reportModule().cdsReportComSQL;
    totals.receipts = rows.sum(QStringLiteral("SUMMA_PRIHOD"));
    totals.payments = rows.sum(QStringLiteral("SUMMA_RASHOD"));
    const TMyUchetOptions &settings = session().UchetOptions;
    setReportVariables(report, counterpartyCardVariables(in, {settings.NAMEORG, settings.DENED, m_cagent->currentText()}, totals));
}

// ---------------------------------------------------------------- goods ordered

TfrmRpZakazano::TfrmRpZakazano(Session &session, QWidget *parent)
    : TfrmRpSimple(session, *ReportCatalog::find(12), Variant::Child, parent)
{
    m_date = new TFrameDate(this);
    m_date->setObjectName(QStringLiteral("frameDate"));
    m_goods = new TFramePanNomenk(session, this);
    m_goods->setObjectName(QStringLiteral("FramePanNomenk"));
    m_sklad = new TFramePanSklad(session, this);
    m_sklad->setObjectName(QStringLiteral("FramePanSklad"));
    m_kind = listBox("cbKindZak", orderKindItems(), this);
    m_dopKol = checkBox("chbDopKol", QStringLiteral("Показывать количество в доп. единицах измерения"), false, this);
    QVBoxLayout *area = parameterArea();
    area->addWidget(m_date);
    area->addWidget(m_goods);
    area->addWidget(m_sklad);
    area->addWidget(groupOf("gbKindZak", QStringLiteral("Вид заказа"), m_kind, this));
    area->addWidget(m_dopKol);
    m_date->InitPanel();
    m_goods->InitPanel();
    m_sklad->InitPanel();
    setDefaultSize(QSize(kWindowWidth, sizeHint().height()));
    resize(defaultSize());
}

OrderedGoodsInput TfrmRpZakazano::input() const
{
    const TMyUchetOptions &settings = session().UchetOptions;
    OrderedGoodsInput in;
    in.date = m_date->SelectedDate();
    in.skladId = m_sklad->SelectedId();
    // The combo index is passed as the order kind item. orderKindItems() lists kinds 1..5 in
    // order, and orderedGoodsStatement throws std::invalid_argument for an item out of range.
    in.orderKind = m_kind->currentIndex();
    in.rm = session().TDOSTUP.RM;
    in.koef1Oper = settings.KOEF1_OPER;
    in.koef2Oper = settings.KOEF2_OPER;
    in.goods = goodsConditionOf(m_goods);
    return in;
}

bool TfrmRpZakazano::prepareQuery(Query &query)
{
    setStatement(query, orderedGoodsStatement(input()));
    return true;
}

void TfrmRpZakazano::prepareReport(Report &report)
{
    const TMyUchetOptions &settings = session().UchetOptions;
    const OrderedGoodsInput in = input();
    OrderedGoodsTexts t;
    t.nameOrg = settings.NAMEORG;
    t.dened = settings.DENED;
    t.skladName = m_sklad->ReportText();
    t.nomenkText = m_goods->ReportText();
    t.edizm1Title = settings.KOEF1_EDIZM_TITLE;
    t.edizm2Title = settings.KOEF2_EDIZM_TITLE;
    // The same flag feeds both the variables and applyOrderedGoodsOptions, so the extra-units
    // columns and their values agree.
    t.showDopKol = m_dopKol->isChecked();
    setReportVariables(report, orderedGoodsVariables(in, t));
    applyOrderedGoodsOptions(report, in, t.showDopKol);
}

// ---------------------------------------------------------------- goods to order

TfrmRpZakaz::TfrmRpZakaz(Session &session, QWidget *parent)
    : TfrmRpSimple(session, *ReportCatalog::find(15), Variant::Child, parent)
{
    auto *note = new QLabel(QStringLiteral("(наименования, в которых наличие меньше неснижаемого остатка)"), this);
    note->setObjectName(QStringLiteral("lbNote"));
    note->setWordWrap(true);
    m_date = new TFrameDate(this);
    m_date->setObjectName(QStringLiteral("frameDate"));
    m_goods = new TFramePanNomenk(session, this);
    m_goods->setObjectName(QStringLiteral("FramePanNomenk"));

    auto *compare = new QGroupBox(QStringLiteral("Сравнивать неснижаемый остаток с"), this);
    compare->setObjectName(QStringLiteral("gbCompare"));
    m_allSklads = new QRadioButton(QStringLiteral("наличием на всех складах"), compare);
    m_allSklads->setObjectName(QStringLiteral("rbAllSklad"));
    m_oneSklad = new QRadioButton(QStringLiteral("наличием на складе"), compare);
    m_oneSklad->setObjectName(QStringLiteral("rbOneSklad"));
    // Checked before the connect below, so no toggled signal fires now, and the list keeps its
    // default enabled state, which matches.
    m_oneSklad->setChecked(true);
    auto *compareLayout = new QVBoxLayout(compare);
    compareLayout->addWidget(m_allSklads);
    compareLayout->addWidget(m_oneSklad);
    m_sklad = warehouseList(session, this);
    connect(m_oneSklad, &QRadioButton::toggled, m_sklad, &QWidget::setEnabled);

    m_onlyShort = checkBox("chbOnlyZakaz", QStringLiteral("Показать только требующие пополнения"), false, this);
    m_dopKol = checkBox("chbDopKol", QStringLiteral("Показывать количество в доп. единицах измерения"), false, this);

    QVBoxLayout *area = parameterArea();
    area->addWidget(note);
    area->addWidget(m_date);
    area->addWidget(m_goods);
    area->addWidget(compare);
    area->addWidget(groupOf("gbSklad", QStringLiteral("Склад"), m_sklad, this));
    area->addWidget(m_onlyShort);
    area->addWidget(m_dopKol);
    // Only the date and goods panels need InitPanel. The warehouse is a plain combo filled by
    // warehouseList().
    m_date->InitPanel();
    m_goods->InitPanel();
    setDefaultSize(QSize(kWindowWidth, sizeHint().height()));
    resize(defaultSize());
}

GoodsToOrderInput TfrmRpZakaz::input() const
{
    const TMyUchetOptions &settings = session().UchetOptions;
    GoodsToOrderInput in;
    in.date = m_date->SelectedDate();
    // skladId stays empty for "all warehouses" and also when no warehouse is selected.
    // prepareQuery stops the latter case first.
    if (m_oneSklad->isChecked() && m_sklad->currentIndex() >= 0)
        in.skladId = m_sklad->currentData().toInt();
    in.onlyShort = m_onlyShort->isChecked();
    in.rm = session().TDOSTUP.RM;
    in.koef1Oper = settings.KOEF1_OPER;
    in.koef2Oper = settings.KOEF2_OPER;
    in.goods = goodsConditionOf(m_goods);
    return in;
}

bool TfrmRpZakaz::prepareQuery(Query &query)
{
    // The same guard as the cash book: comparing with one warehouse needs a selected warehouse.
    if (m_oneSklad->isChecked() && m_sklad->currentIndex() < 0) {
        warnNoWarehouse(this);
        return false;
    }
    setStatement(query, goodsToOrderStatement(input()));
    return true;
}

void TfrmRpZakaz::prepareReport(Report &report)
{
    const TMyUchetOptions &settings = session().UchetOptions;
    const GoodsToOrderInput in = input();
    GoodsToOrderTexts t;
    t.nameOrg = settings.NAMEORG;
    t.dened = settings.DENED;
    // The combo's current text is the warehouse name printed in the report.
    t.skladName = m_sklad->currentText();
    t.nomenkText = m_goods->ReportText();
    t.edizm1Title = settings.KOEF1_EDIZM_TITLE;
    t.edizm2Title = settings.KOEF2_EDIZM_TITLE;
    t.showDopKol = m_dopKol->isChecked();
    setReportVariables(report, goodsToOrderVariables(in, t));
    applyGoodsToOrderOptions(report, in, t.showDopKol);
}

// ---------------------------------------------------------------- order form

TfrmRpBlankZak::TfrmRpBlankZak(Session &session, QWidget *parent)
    : TfrmRpSimple(session, *ReportCatalog::find(16), Variant::Child, parent)
{
    m_date = new TFrameDate(this);
    m_date->setObjectName(QStringLiteral("frameDate"));
    m_goods = new TFramePanNomenk(session, this);
    m_goods->setObjectName(QStringLiteral("FramePanNomenk"));
    m_sklad = new TFramePanSklad(session, this);
    m_sklad->setObjectName(QStringLiteral("FramePanSklad"));
    // The title tells the user that this warehouse is where the stock is counted.
    m_sklad->setTitle(QStringLiteral("Склад (наличие на складе)"));
    m_price = listBox("cbCena", stockPriceItems(), this);
    m_pictures = checkBox("chbImage", QStringLiteral("Выводить изображения товаров"), true, this);
    auto *priceRow = new QHBoxLayout;
    priceRow->addWidget(new QLabel(QStringLiteral("Вывод цены"), this));
    priceRow->addWidget(m_price, 1);
    QVBoxLayout *area = parameterArea();
    area->addWidget(m_date);
    area->addWidget(m_goods);
    area->addWidget(m_sklad);
    area->addLayout(priceRow);
    area->addWidget(m_pictures);
    m_date->InitPanel();
    m_goods->InitPanel();
    m_sklad->InitPanel();
    setDefaultSize(QSize(kWindowWidth, sizeHint().height()));
    resize(defaultSize());
}

OrderFormInput TfrmRpBlankZak::input() const
{
    OrderFormInput in;
    in.date = m_date->SelectedDate();
    in.skladId = m_sklad->SelectedId();
    // The price item is numbered from 1, so combo index 0 becomes item 1 and index 2 becomes item
    // 3.
    in.priceItem = m_price->currentIndex() + 1;
    in.pictures = m_pictures->isChecked();
    in.rm = session().TDOSTUP.RM;
    in.goods = goodsConditionOf(m_goods);
    return in;
}

bool TfrmRpBlankZak::prepareQuery(Query &query)
{
    setStatement(query, orderFormStatement(input()));
    return true;
}

void TfrmRpBlankZak::prepareReport(Report &report)
{
    const OrderFormInput in = input();
    // Reworks the fetched rows before the variables are set, so the variables and template see the
    // finished rows.
    finishOrderFormRows(reportModule().cdsReportComSQL);
    const TMyUchetOptions &settings = session().UchetOptions;
    OrderFormTexts t;
    t.nameOrg = settings.NAMEORG;
    t.dened = settings.DENED;
    t.skladName = m_sklad->ReportText();
    t.nomenkText = m_goods->ReportText();
    const DataSet &groups = session().DM().cdsParamGrLU;
    // Titles for parameter groups with ids 1..4 go into paramTitles[0..3]. If the lookup is
    // inactive, every title stays empty.
    for (int i = 0; i < 4; ++i)
        if (groups.isActive())
            t.paramTitles[i] = groups.lookupValue({QStringLiteral("ID")}, {i + 1}, QStringLiteral("NAME")).toString();
    setReportVariables(report, orderFormVariables(in, t));
    applyOrderFormOptions(report, in);
}
