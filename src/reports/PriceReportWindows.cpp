/*
 * Sets up the parameter windows of report 13 (price list) and report 14 (price tags). Each
 * constructor adds its controls to the parameter area and initialises its panels. input() reads
 * the controls into a plain input struct. prepareQuery turns that input into the statement, and
 * prepareReport turns it into template variables, both through PriceReportStatements. The price
 * list window can also write the same rows to a text file through PriceListText, reusing the
 * report module's shared dataset. The tag window comes in two variants: Child lets the user choose
 * warehouse and price, and any other variant takes both from the session.
 */
#include "PriceReportWindows.h"

#include "PriceListText.h"
#include "PriceTagLayout.h"
#include "ReportCatalog.h"
#include "ReportWindowParts.h"
#include "ReportWindows.h"
#include "SqlFragment.h"
#include "TFrameDate.h"
#include "TFramePanItem.h"
#include "TFramePanNomenk.h"
#include "TfrmSelectPars.h"

#include "platform/data/CsvText.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Program.h"
#include "shell/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace ReportWindowParts;

namespace {

// "Номенклатура/наличие" with its two choices; every goods item checked.
QGroupBox *scopeGroup(QWidget *parent, QRadioButton **all, QRadioButton **inStock)
{
    // The object names are set so the controls can be found by name.
    auto *group = new QGroupBox(QStringLiteral("Номенклатура/наличие"), parent);
    group->setObjectName(QStringLiteral("gbNomNal"));
    auto *layout = new QVBoxLayout(group);
    *all = new QRadioButton(QStringLiteral("Вся номенклатура товаров"), group);
    (*all)->setObjectName(QStringLiteral("rbAllNomenk"));
    (*all)->setChecked(true);
    *inStock = new QRadioButton(QStringLiteral("Только наличие на складе"), group);
    (*inStock)->setObjectName(QStringLiteral("rbNalich"));
    layout->addWidget(*all);
    layout->addWidget(*inStock);
    return group;
}

bool openWithDesktop(const QString &path)
{
    // Returns whether the desktop could open the file. makeText uses this to warn the user.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace

void RegisterPriceReports(ReportWindows &windows, Session &session)
{
    // The factories keep a reference to the session, so the session must outlive every window they
    // make.
    windows.registerWindow(13, [&session]() -> QWidget * { return new TfrmRpPrice(session); });
    windows.registerWindow(14, [&session]() -> QWidget * { return new TfrmRpCennik(session); });
}

// ---------------------------------------------------------------- price list

TfrmRpPrice::TfrmRpPrice(Session &session, QWidget *parent)
    : TfrmRpSimple(session, *ReportCatalog::find(13), Variant::Child, parent)
    , m_openFile(openWithDesktop)
{
    QVBoxLayout *area = parameterArea();
    QGroupBox *scope = scopeGroup(this, &m_all, &m_inStock);
    auto *stockRow = new QHBoxLayout;
    m_showStock = new QCheckBox(QStringLiteral("Показать наличие"), scope);
    m_showStock->setObjectName(QStringLiteral("chbShowNal"));
    auto *slow = new QLabel(QStringLiteral("(существенно замедляет формирование отчета)"), scope);
    slow->setObjectName(QStringLiteral("lbShowNal"));
    stockRow->addSpacing(20);
    stockRow->addWidget(m_showStock);
    stockRow->addWidget(slow, 1);
    // Relies on scopeGroup always giving its group a QVBoxLayout.
    static_cast<QVBoxLayout *>(scope->layout())->addLayout(stockRow);
    // Exclusive radio buttons toggle together, so this one signal follows both choices. The stock
    // checkbox and its note are enabled only for every goods item.
    connect(m_all, &QRadioButton::toggled, this, [this, slow]() {
        updateStockChoice();
        slow->setEnabled(m_all->isChecked());
    });
    area->addWidget(scope);

    m_date = new TFrameDate(this);
    m_date->setObjectName(QStringLiteral("frameDate"));
    area->addWidget(m_date);

    auto *prices = new QGroupBox(QStringLiteral("Вывод цен"), this);
    prices->setObjectName(QStringLiteral("gbCena"));
    auto *grid = new QGridLayout(prices);
    // Column c starts checked and showing price c + 1. Unchecking a column disables its list.
    for (int c = 0; c < kPriceListColumns; ++c) {
        m_columnChecks[size_t(c)] = new QCheckBox(QStringLiteral("Колонка №%1").arg(c + 1), prices);
        m_columnChecks[size_t(c)]->setObjectName(QStringLiteral("chbCol%1").arg(c + 1));
        m_columnChecks[size_t(c)]->setChecked(true);
        m_columnPrices[size_t(c)] = new QComboBox(prices);
        m_columnPrices[size_t(c)]->setObjectName(QStringLiteral("cbCol%1").arg(c + 1));
        m_columnPrices[size_t(c)]->addItems(priceListColumnItems());
        m_columnPrices[size_t(c)]->setCurrentIndex(c);
        QComboBox *list = m_columnPrices[size_t(c)];
        connect(m_columnChecks[size_t(c)], &QCheckBox::toggled, list, &QComboBox::setEnabled);
        grid->addWidget(m_columnChecks[size_t(c)], c, 0);
        grid->addWidget(list, c, 1);
    }
    grid->setColumnStretch(1, 1);
    area->addWidget(prices);

    m_pictures = new QCheckBox(QStringLiteral("Выводить изображения товаров"), this);
    m_pictures->setObjectName(QStringLiteral("chbPrintImage"));
    area->addWidget(m_pictures);

    m_goods = new TFramePanNomenk(session, this);
    m_goods->setObjectName(QStringLiteral("FramePanNomenk"));
    m_sklad = new TFramePanSklad(session, this);
    m_sklad->setObjectName(QStringLiteral("FramePanSklad"));
    area->addWidget(m_goods);
    area->addWidget(m_sklad);

    auto *textRow = new QHBoxLayout;
    auto *makeTxt = new QPushButton(QStringLiteral("Вывод в TXT"), this);
    makeTxt->setObjectName(QStringLiteral("btnMakeTxt"));
    connect(makeTxt, &QPushButton::clicked, this, [this]() { makeText(); });
    textRow->addStretch(1);
    textRow->addWidget(makeTxt);
    area->addLayout(textRow);

    // The panels are initialised after they are placed in the window.
    m_date->InitPanel();
    m_goods->InitPanel();
    m_sklad->InitPanel();
    // Sets the starting enabled state, because no toggle fires for the default choice.
    updateStockChoice();
    setDefaultSize(QSize(kWindowWidth, sizeHint().height()));
    resize(defaultSize());
}

void TfrmRpPrice::updateStockChoice()
{
    m_showStock->setEnabled(m_all->isChecked());
}

PriceListInput TfrmRpPrice::input() const
{
    PriceListInput in;
    in.scope = m_all->isChecked() ? PriceGoodsScope::All : PriceGoodsScope::InStock;
    // A stock box left checked under "in stock only" is ignored, since that scope always shows
    // stock.
    in.showStock = m_all->isChecked() && m_showStock->isChecked();
    in.date = m_date->SelectedDate();
    in.skladId = m_sklad->SelectedId();
    for (int c = 0; c < kPriceListColumns; ++c)
        in.columns[size_t(c)] = m_columnChecks[size_t(c)]->isChecked()
                                    ? std::optional<int>(m_columnPrices[size_t(c)]->currentIndex() + 1)
                                    : std::nullopt;
    in.pictures = m_pictures->isChecked();
    // The workplace kind decides whether costs show: anything but 0 hides them.
    in.rm = session().TDOSTUP.RM;
    in.goods = goodsConditionOf(m_goods);
    return in;
}

bool TfrmRpPrice::prepareQuery(Query &query)
{
    setStatement(query, priceListStatement(input()));
    return true;
}

void TfrmRpPrice::prepareReport(Report &report)
{
    // The same input drives both the variables and the template's resizing, so the two cannot
    // disagree.
    const PriceListInput in = input();
    PriceListTexts texts;
    texts.nameOrg = session().UchetOptions.NAMEORG;
    texts.dened = session().UchetOptions.DENED;
    texts.skladName = m_sklad->ReportText();
    texts.nomenkText = m_goods->ReportText();
    setReportVariables(report, priceListVariables(in, texts));
    applyPriceListOptions(report, in.pictures);
}

bool TfrmRpPrice::makeText()
{
    // Returns false if the user cancels the options dialog or if anything fails. A successful
    // write closes the window.
    TfrmSelectPars dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const PriceListText::Options options = dialog.options();
    const PriceListInput in = input();
    PriceListText::Header header;
    header.nameOrg = session().UchetOptions.NAMEORG;
    header.date = in.date;
    header.skladText = m_sklad->ReportText();
    header.nomenkText = m_goods->ReportText();
    header.scope = in.scope;

    // The dataset is shared by the report module, so it is closed and detached from the database
    // on both paths.
    DataSet &rows = reportModule().cdsReportComSQL;
    QStringList lines;
    try {
        rows.close();
        // Parameters are cleared before the new statement is set, so no parameter from an earlier
        // report stays bound.
        rows.query().clearParams();
        rows.query().setDatabase(session().database());
        setStatement(rows.query(), priceListStatement(in));
        rows.open();
        // This moves the dataset's current row through every row.
        lines = PriceListText::lines(rows, header, options);
        rows.close();
        rows.query().setDatabase(QSqlDatabase());
    } catch (const DatabaseError &e) {
        rows.close();
        rows.query().setDatabase(QSqlDatabase());
        ReportProgramError(session(), e);
        return false;
    }

    const QString path = PriceListText::filePath(in.date);
    // An empty error string means the file was written.
    const QString error = CsvText::writeFile(path, lines);
    if (!error.isEmpty()) {
        MessageBoxApp(QStringLiteral("Не удалось записать файл %1: %2").arg(path, error), QMessageBox::Ok, QMessageBox::Critical,
                      QMessageBox::Ok, this);
        return false;
    }
    // An empty opener counts as not opened, and that leads to the warning below.
    const bool opened = m_openFile && m_openFile(path);
    // Checks that the file exists before judging whether it could be opened, so a missing file
    // gets the stronger message.
    if (!QFileInfo::exists(path))
        MessageBoxApp(QStringLiteral("Не найден файл ") + path, QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, this);
    else if (!opened)
        MessageBoxApp(QStringLiteral("Файл %1 записан, но открыть его не удалось.").arg(path), QMessageBox::Ok,
                      QMessageBox::Warning, QMessageBox::Ok, this);
    // Inside an MDI area the subwindow is closed, not just the widget inside it.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
    return true;
}

// ---------------------------------------------------------------- price tags

TfrmRpCennik::TfrmRpCennik(Session &session, Variant variant, QWidget *parent)
    : TfrmRpSimple(session, *ReportCatalog::find(14), variant, parent)
{
    QVBoxLayout *area = parameterArea();
    area->addWidget(scopeGroup(this, &m_all, &m_inStock));
    // Only the Child variant offers a choice of price and warehouse. Any other variant takes both
    // from the session, which is why m_price and m_sklad stay null.
    if (variant == Variant::Child) {
        auto *prices = new QGroupBox(QStringLiteral("Использовать цену"), this);
        prices->setObjectName(QStringLiteral("gbCena"));
        auto *layout = new QVBoxLayout(prices);
        m_price = new QComboBox(prices);
        m_price->setObjectName(QStringLiteral("cbCena"));
        m_price->addItems(priceTagPriceItems());
        // The list is set to the first item every time; the choice is not remembered.
        m_price->setCurrentIndex(0); // a new window is made each time the report is opened
        layout->addWidget(m_price);
        area->addWidget(prices);
    }
    m_date = new TFrameDate(this);
    m_date->setObjectName(QStringLiteral("frameDate"));
    area->addWidget(m_date);
    m_goods = new TFramePanNomenk(session, this);
    m_goods->setObjectName(QStringLiteral("FramePanNomenk"));
    area->addWidget(m_goods);
    if (variant == Variant::Child) {
        m_sklad = new TFramePanSklad(session, this);
        m_sklad->setObjectName(QStringLiteral("FramePanSklad"));
        area->addWidget(m_sklad);
        m_sklad->InitPanel();
    }
    m_date->InitPanel();
    m_goods->InitPanel();
    setDefaultSize(QSize(kWindowWidth, sizeHint().height()));
    resize(defaultSize());
}

PriceTagInput TfrmRpCennik::input() const
{
    PriceTagInput in;
    in.scope = m_all->isChecked() ? PriceGoodsScope::All : PriceGoodsScope::InStock;
    in.date = m_date->SelectedDate();
    // m_sklad is non-null only in the Child variant, which is also the only one with m_price.
    if (m_sklad) {
        in.skladId = m_sklad->SelectedId();
        in.priceNumber = m_price->currentIndex() + 1;
    } else {
        in.skladId = session().TGL.SkladId;
        // The warehouse's sale kind stands in as the price number. A value outside 1..8 makes the
        // statement print a price of 0.
        in.priceNumber = session().TGL.SkladRealizId;
        in.sellerSaleKind = true;
    }
    in.rm = session().TDOSTUP.RM;
    in.goods = goodsConditionOf(m_goods);
    return in;
}

bool TfrmRpCennik::prepareQuery(Query &query)
{
    // A template changed so that a tag is higher than the sheet would print every tag cut off.
    if (PriceTagLayout::of(reportModule().frReport.reportTemplate()).perPage() <= 0) {
        MessageBoxApp(QStringLiteral("В шаблоне «%1» ценник не помещается на странице.").arg(info().templateFile()),
                      QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, this);
        return false;
    }
    setStatement(query, priceTagStatement(input()));
    return true;
}

void TfrmRpCennik::prepareReport(Report &report)
{
    PriceTagTexts texts;
    texts.nameOrg = session().UchetOptions.NAMEORG;
    texts.dened = session().UchetOptions.DENED;
    // Without a warehouse panel, the session's warehouse name is printed.
    texts.skladName = m_sklad ? m_sklad->ReportText() : session().TGL.SkladName;
    texts.nomenkText = m_goods->ReportText();
    texts.saleKindName = session().TGL.SkladRealizName;
    setReportVariables(report, priceTagVariables(input(), texts));
}
