/*
 * Edits one goods through a tabbed card. Its editors are bound to the goods dataset of a
 * GoodsRecord, and read-only grids show that record's barcode, component and stock datasets. The
 * barcode and component grids change rows only through TfrmNewBarcode and TfrmNewSborka: each edit
 * appends or opens the current row, runs the dialog, then posts on OK or cancels otherwise.
 * Showing the card appends a new goods when needed, opens the detail datasets and refreshes the
 * panels that no field binding covers; done closes the details again. check validates the record
 * and its barcodes, and store folds the parameter checkboxes into the record and saves it.
 */
#include "TfrmNewTovar.h"

#include "GoodsPicture.h"
#include "GoodsRecord.h"
#include "TfrmImage2.h"
#include "TfrmNewBarcode.h"
#include "TfrmNewSborka.h"
#include "TfrmSelGroup.h"

#include "common/Language.h"
#include "common/NumberFormat.h"
#include "common/RequiredFields.h"
#include "common/TextRoutines.h"
#include "platform/dataui/DataSetModel.h"
#include "platform/dataui/FieldBinding.h"
#include "platform/ui/MessageBoxApp.h"
#include "platform/ui/RowGrid.h"
#include "shell/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TfrmNewTovar::TfrmNewTovar(Session &session, GoodsRecord &record, bool isNew, QWidget *parent)
    : TfrmNewItem(record.goods, isNew, parent)
    , m_session(session)
    , m_record(record)
{
    setObjectName(QStringLiteral("frmNewTovar"));
    // Enter moves focus between editors only when the application option IF_GotoEnter is set.
    setEnterMovesFocus(session.TMyApplicationOptions.IF_GotoEnter);
    m_pages = new QTabWidget(mainPanel());
    m_pages->setObjectName(QStringLiteral("PageControl"));
    m_pages->addTab(mainPage(), QStringLiteral("Основное"));
    m_pages->addTab(pricesPage(), QStringLiteral("Цены"));
    m_pages->addTab(paramsPage(), QStringLiteral("Параметры"));
    m_pages->addTab(barcodesPage(), QStringLiteral("Штрихкоды"));
    m_pages->addTab(assemblyPage(), QStringLiteral("Сборка"));
    m_pages->addTab(extraPage(), QStringLiteral("Дополн."));
    m_pages->addTab(descriptionPage(), QStringLiteral("Описание"));
    // The stock page is kept in a member so the tab-change handler can tell when that page becomes
    // current.
    m_stockPage = stockPage();
    m_pages->addTab(m_stockPage, QStringLiteral("Наличие"));
    formLayout()->addRow(m_pages);
    // Stock is queried lazily, only when its tab is chosen while the card is visible. Tab changes
    // made while building or hiding the card do not query. showEvent covers a card that reopens
    // already on this tab.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int) {
        if (m_pages->currentWidget() == m_stockPage && isVisible())
            fillStock();
    });
    // Totals are recomputed when the component rows are reloaded or one is removed. Rows added
    // through the dialog are covered by editComponent calling showTotals itself.
    connect(&record.components, &DataSet::layoutReset, this, &TfrmNewTovar::showTotals);
    connect(&record.components, &DataSet::rowRemoved, this, &TfrmNewTovar::showTotals);
    // Two goods fields drive widgets that no binding updates. SBORKA enables or disables the
    // component page, and IMAGE redraws the thumbnail.
    connect(&record.goods, &DataSet::fieldValueChanged, this, [this](Field *field) {
        if (field->name() == QLatin1String("SBORKA"))
            showAssemblyState();
        else if (field->name() == QLatin1String("IMAGE"))
            showPicture();
    });
    resize(620, 520);
}

QLineEdit *TfrmNewTovar::bindEdit(QWidget *page, const char *field)
{
    auto *edit = new QLineEdit(page);
    // The edit's name is "ed" plus the field name, for example edKOD. showEvent looks up edKOD by
    // that name.
    edit->setObjectName(QStringLiteral("ed") + QLatin1String(field));
    new LineEditBinding(&m_record.goods, QLatin1String(field), edit);
    return edit;
}

// Builds a read-only grid over a dataset, with one column for each (field, caption) pair in the
// given order. The selection is bound to the grid, so the grid's current row follows the dataset's
// current row.
QTableView *TfrmNewTovar::grid(QWidget *page, const char *name, DataSet &rows, const QList<QPair<QString, QString>> &columns)
{
    auto *view = new QTableView(page);
    view->setObjectName(QLatin1String(name));
    SetUpRowGrid(view);
    // The row height is the font height plus 6 pixels of padding.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    auto *model = new DataSetModel(&rows, view);
    model->setReadOnly(true);
    QList<GridColumn> set;
    // The true and 0 are passed the same way for every column, so all columns share those
    // settings.
    for (const auto &[field, caption] : columns)
        set << GridColumn{field, caption, true, 0};
    view->setModel(model);
    model->setColumns(set);
    model->bindSelection(view);
    return view;
}

QWidget *TfrmNewTovar::mainPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsMain"));
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Краткое наименование"), bindEdit(page, "KRNAME"));
    auto *group = new QComboBox(page);
    group->setObjectName(QStringLiteral("cbGR_ID"));
    new LookupComboBinding(&m_record.goods, QStringLiteral("GR_ID"), group, &m_session.DM().cdsTovarGrLU, QStringLiteral("ID"),
                           QStringLiteral("FULLPATH"));
    auto *groupButton = new QPushButton(QStringLiteral("..."), page);
    groupButton->setObjectName(QStringLiteral("btnGroup"));
    connect(groupButton, &QPushButton::clicked, this, &TfrmNewTovar::chooseGroup);
    auto *groupRow = new QHBoxLayout;
    groupRow->addWidget(group, 1);
    groupRow->addWidget(groupButton);
    form->addRow(QStringLiteral("Группа"), groupRow);
    form->addRow(QStringLiteral("Артикул"), bindEdit(page, "ARTIKUL"));
    // The barcode edit is kept so showEvent can set its maximum length from the options.
    m_ean = bindEdit(page, "EAN13");
    form->addRow(QStringLiteral("Штрих-код"), m_ean);
    QLineEdit *id = bindEdit(page, "ID");
    // The binding is found as a child of the edit. Making the binding read-only keeps the internal
    // code from being written back to the field.
    id->findChild<LineEditBinding *>()->setReadOnly(true);
    form->addRow(QStringLiteral("Внутр.код"), id);
    form->addRow(QStringLiteral("Полное наименование"), bindEdit(page, "NAME"));
    auto *service = new QCheckBox(QStringLiteral("Услуга"), page);
    service->setObjectName(QStringLiteral("chbUSLUGAF"));
    new CheckBoxBinding(&m_record.goods, QStringLiteral("USLUGAF"), service);
    form->addRow(QString(), service);
    form->addRow(QStringLiteral("Код"), bindEdit(page, "KOD"));
    return page;
}

QWidget *TfrmNewTovar::pricesPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsPrices"));
    auto *form = new QFormLayout(page);
    auto *unit = new QComboBox(page);
    unit->setObjectName(QStringLiteral("cbDEF_EDIZM_ID"));
    new LookupComboBinding(&m_record.goods, QStringLiteral("DEF_EDIZM_ID"), unit, &m_session.DM().cdsEdizmLU, QStringLiteral("ID"),
                           QStringLiteral("NAME"));
    form->addRow(QStringLiteral("Ед.изм."), unit);
    m_price = bindEdit(page, "CENA_UCH");
    form->addRow(QStringLiteral("Учетная цена"), m_price);
    // The label is kept so it can be hidden together with the accounting price for users without
    // cost rights. It can be null, which showEvent checks.
    m_priceLabel = qobject_cast<QLabel *>(form->labelForField(m_price));
    for (int n = 1; n <= 8; ++n)
        form->addRow(QStringLiteral("Продажная цена %1").arg(n), bindEdit(page, qPrintable(QStringLiteral("PROD_CENA%1").arg(n))));
    return page;
}

QWidget *TfrmNewTovar::paramsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsParams"));
    auto *layout = new QVBoxLayout(page);
    m_useParams = new QCheckBox(QStringLiteral("Использовать параметры"), page);
    m_useParams->setObjectName(QStringLiteral("chbUseParams"));
    layout->addWidget(m_useParams);
    m_paramsBox = new QGroupBox(page);
    m_paramsBox->setObjectName(QStringLiteral("gbParams"));
    auto *form = new QFormLayout(m_paramsBox);
    // These four checkboxes are not bound to a field. showParams fills them from PARAM_USEPOS, and
    // store writes them back through settle.
    for (int n = 1; n <= 4; ++n) {
        auto *box = new QCheckBox(QStringLiteral("Параметр %1").arg(n), m_paramsBox);
        box->setObjectName(QStringLiteral("chbParam%1").arg(n));
        auto *name = new QLineEdit(m_paramsBox);
        name->setObjectName(QStringLiteral("edParam%1Name").arg(n));
        // The name edits only show the configured parameter captions. showParams sets their text.
        name->setReadOnly(true);
        form->addRow(box, name);
        m_params << box;
        m_paramNames << name;
    }
    layout->addWidget(m_paramsBox);
    // Turning off the master checkbox disables the parameter box and clears all four flags.
    connect(m_useParams, &QCheckBox::toggled, this, &TfrmNewTovar::useParams);
    auto *serial = new QCheckBox(QStringLiteral("Использовать серийные номера"), page);
    serial->setObjectName(QStringLiteral("chbUSE_SERIAL"));
    new CheckBoxBinding(&m_record.goods, QStringLiteral("USE_SERIAL"), serial);
    layout->addWidget(serial);
    layout->addStretch();
    return page;
}

QWidget *TfrmNewTovar::barcodesPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsBarcodes"));
    auto *layout = new QVBoxLayout(page);
    QList<QPair<QString, QString>> columns{{QStringLiteral("BARCODE"), QStringLiteral("Штрихкод")}};
    // The barcode grid shows the four parameter names under the configured captions, in the same
    // order as PARAM1 to PARAM4.
    for (int n = 1; n <= 4; ++n)
        columns << qMakePair(QStringLiteral("PARAM%1_NAME").arg(n), m_session.UchetOptions.ParamCaption[n - 1]);
    m_barcodeGrid = grid(page, "dbgBarcode", m_record.barcodes, columns);
    layout->addWidget(m_barcodeGrid, 1);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const QString &caption, const char *name, auto slot) {
        auto *b = new QPushButton(caption, page);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button(QStringLiteral("Добавить"), "btnAddBarcode", [this]() { editBarcode(true); });
    button(QStringLiteral("Удалить"), "btnDelBarcode", [this]() { deleteBarcode(); });
    button(QStringLiteral("Редактировать"), "btnEditBarcode", [this]() { editBarcode(false); });
    buttons->addStretch();
    layout->addLayout(buttons);
    // A double-click edits the current barcode, like the edit button.
    connect(m_barcodeGrid, &QTableView::doubleClicked, this, [this]() { editBarcode(false); });
    return page;
}

QWidget *TfrmNewTovar::assemblyPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsSborka"));
    auto *layout = new QVBoxLayout(page);
    auto *assembly = new QCheckBox(QStringLiteral("Товар является сборкой"), page);
    assembly->setObjectName(QStringLiteral("chbSBORKA"));
    new CheckBoxBinding(&m_record.goods, QStringLiteral("SBORKA"), assembly);
    layout->addWidget(assembly);
    m_componentGrid = grid(page, "dbgSborka", m_record.components,
                           {{QStringLiteral("TOVAR_ARTIKUL"), QStringLiteral("Артикул")},
                            {QStringLiteral("TOVAR_NAME"), QStringLiteral("Наименование")},
                            {QStringLiteral("EDIZM_NAME"), QStringLiteral("Ед. изм.")},
                            {QStringLiteral("KOLVO"), QStringLiteral("Кол-во")},
                            {QStringLiteral("TOVAR_CENA_UCH"), QStringLiteral("Цена")},
                            {QStringLiteral("SUMMA"), QStringLiteral("Сумма")}});
    layout->addWidget(m_componentGrid, 1);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const QString &caption, const char *name, auto slot) {
        auto *b = new QPushButton(caption, page);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        // The three component buttons are collected so showAssemblyState can enable or disable
        // them together with the grid.
        m_componentButtons << b;
    };
    button(QStringLiteral("Добавить"), "btnAddComp", [this]() { editComponent(true); });
    button(QStringLiteral("Удалить"), "btnDelComp", [this]() { deleteComponent(); });
    button(QStringLiteral("Редактировать"), "btnEditComp", [this]() { editComponent(false); });
    buttons->addStretch();
    const auto total = [&](const QString &caption, const char *name) {
        buttons->addWidget(new QLabel(caption, page));
        auto *edit = new QLineEdit(page);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        // The totals are display-only and are skipped when tabbing.
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setMaximumWidth(110);
        buttons->addWidget(edit);
        return edit;
    };
    m_count = total(QStringLiteral("Компл-щих"), "edCompCount");
    m_kolvo = total(QStringLiteral("Кол-во"), "edCompKolvo");
    m_summa = total(QStringLiteral("Сумма"), "edCompSumma");
    layout->addLayout(buttons);
    // A double-click edits only while the grid is enabled, that is, while the goods is marked as
    // an assembly, which matches the disabled buttons.
    connect(m_componentGrid, &QTableView::doubleClicked, this, [this]() {
        if (m_componentGrid->isEnabled())
            editComponent(false);
    });
    return page;
}

QWidget *TfrmNewTovar::extraPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsExtra"));
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Неснижаемый остаток"), bindEdit(page, "NZOSTATOK"));
    form->addRow(QStringLiteral("Страна-производитель"), bindEdit(page, "PROIZVOD"));
    m_picture = new QLabel(page);
    m_picture->setObjectName(QStringLiteral("imgPicture"));
    // The thumbnail has a fixed 150x150 size; showPicture scales images to fit it.
    m_picture->setFixedSize(150, 150);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_picture->setAlignment(Qt::AlignCenter);
    auto *pictureButtons = new QVBoxLayout;
    const auto button = [&](const QString &caption, const char *name, auto slot) {
        auto *b = new QPushButton(caption, page);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        pictureButtons->addWidget(b);
    };
    button(QStringLiteral("Загрузить"), "btnLoadImage", [this]() { choosePictureFile(); });
    button(QStringLiteral("Очистить"), "btnClearImage", [this]() { clearPicture(); });
    button(QStringLiteral("Открыть"), "btnOpenImage", [this]() { openPicture(); });
    pictureButtons->addWidget(new QLabel(QStringLiteral("Формат *.jpg, *.bmp"), page));
    pictureButtons->addWidget(new QLabel(QStringLiteral("Рекомендуемые размеры: 150х150 пикселей"), page));
    pictureButtons->addStretch();
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(m_picture);
    pictureRow->addLayout(pictureButtons, 1);
    form->addRow(QStringLiteral("Изображение"), pictureRow);
    form->addRow(QStringLiteral("Номер там.декл."), bindEdit(page, "NOMTD"));
    QLineEdit *supplier = bindEdit(page, "CURPOSTAV_NAME");
    supplier->setReadOnly(true);
    form->addRow(QStringLiteral("Текущий поставщик"), supplier);
    const TMyUchetOptions &settings = m_session.UchetOptions;
    // The unit title, when set, is appended in parentheses. A unit "kg" gives the caption
    // "Коэффициент 1 (kg)", and an empty unit leaves just "Коэффициент 1".
    const auto factor = [&](const char *field, const QString &caption, const QString &unit) {
        QLineEdit *edit = bindEdit(page, field);
        form->addRow(unit.isEmpty() ? caption : caption + QStringLiteral(" (") + unit + QLatin1Char(')'), edit);
    };
    factor("KOEF1", QStringLiteral("Коэффициент 1"), settings.KOEF1_EDIZM_TITLE);
    factor("KOEF2", QStringLiteral("Коэффициент 2"), settings.KOEF2_EDIZM_TITLE);
    return page;
}

QWidget *TfrmNewTovar::descriptionPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsDescr"));
    auto *layout = new QVBoxLayout(page);
    auto *memo = new QPlainTextEdit(page);
    memo->setObjectName(QStringLiteral("mmDESCR"));
    new MemoBinding(&m_record.goods, QStringLiteral("DESCR"), memo);
    layout->addWidget(memo);
    return page;
}

QWidget *TfrmNewTovar::stockPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsNalich"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Информация о наличии товара на складе"), page));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("На складе"), page));
    m_stockSklad = new QLineEdit(page);
    m_stockSklad->setObjectName(QStringLiteral("edSklad"));
    m_stockSklad->setReadOnly(true);
    row->addWidget(m_stockSklad, 1);
    layout->addLayout(row);
    m_stockGrid = grid(page, "dbgNalich", m_record.stock,
                       {{QStringLiteral("EDIZM_NAME"), QStringLiteral("Ед.изм.")},
                        {QStringLiteral("PARAM1_NAME"), QStringLiteral("Пар.1")},
                        {QStringLiteral("PARAM2_NAME"), QStringLiteral("Пар.2")},
                        {QStringLiteral("PARAM3_NAME"), QStringLiteral("Пар.3")},
                        {QStringLiteral("PARAM4_NAME"), QStringLiteral("Пар.4")},
                        {QStringLiteral("KOLVO"), QStringLiteral("Кол-во")},
                        {QStringLiteral("SUMMA"), QStringLiteral("Сумма")}});
    layout->addWidget(m_stockGrid, 1);
    return page;
}

void TfrmNewTovar::showEvent(QShowEvent *event)
{
    // A new card appends its goods row only once. If the dataset is already inserting, the row
    // that exists is kept.
    if (isNewRecord() && m_record.goods.state() != DataSet::State::Insert) {
        try {
            // The new goods starts in the group passed as the query parameter PAR_GR. A missing or
            // null parameter gives -1.
            const QVariant group = m_record.goods.query().param(QStringLiteral("PAR_GR"));
            m_record.appendNew(group.isValid() && !group.isNull() ? group.toInt() : -1);
        } catch (const DatabaseError &error) {
            // A database error is reported, but the card still shows.
            MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
        }
    }
    // The title is set before the base show runs.
    setItemTitle(GetText(QStringLiteral("MLMSG_TERM_product"), QStringLiteral("Товар")));
    TfrmNewItem::showEvent(event);
    try {
        // The barcode, component and stock detail datasets follow the current goods. They are
        // opened after the base show, and done closes them.
        m_record.openDetails();
    } catch (const DatabaseError &error) {
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
    }
    const bool seesCosts = m_session.rights().seesCosts();
    // The accounting price and its label are hidden for users without cost rights. The stock grid
    // hides its SUMMA column the same way in fillStock.
    m_price->setVisible(seesCosts);
    if (m_priceLabel)
        m_priceLabel->setVisible(seesCosts);
    const TMyUchetOptions &settings = m_session.UchetOptions;
    // With EAN checking on and a positive length, that length limits the barcode field. In every
    // other case the limit is 40 characters.
    m_ean->setMaxLength(settings.TOVAR_EANCHECK && settings.TOVAR_EANLEN > 0 ? settings.TOVAR_EANLEN : 40);
    // These panels have no field binding, so they are refreshed by hand each time the card shows.
    showParams();
    showAssemblyState();
    showTotals();
    showPicture();
    if (isNewRecord()) {
        m_pages->setCurrentIndex(0);
        if (auto *code = findChild<QLineEdit *>(QStringLiteral("edKOD")))
            code->setFocus();
    } else if (m_pages->currentWidget() == m_stockPage) {
        fillStock();
    }
}

void TfrmNewTovar::done(int result)
{
    // The detail datasets are closed on every outcome, OK or cancel, before the base finishes the
    // dialog.
    m_record.closeDetails();
    TfrmNewItem::done(result);
}

void TfrmNewTovar::showParams()
{
    // The four flags are packed into one integer field. PackedFlag1 to PackedFlag4 unpack them in
    // parameter order.
    const qint64 packed = m_record.goods.field(QStringLiteral("PARAM_USEPOS"))->asLargeInt();
    const bool flags[4] = {PackedFlag1(packed), PackedFlag2(packed), PackedFlag3(packed), PackedFlag4(packed)};
    for (int i = 0; i < 4; ++i) {
        m_paramNames[i]->setText(m_session.UchetOptions.ParamCaption[i]);
        m_params[i]->setChecked(flags[i]);
    }
    const bool any = flags[0] || flags[1] || flags[2] || flags[3];
    // The master checkbox is on when at least one flag is set. With flags 1 and 3 set, boxes 1 and
    // 3 are checked and the master is on. With none set, the master is off.
    m_useParams->setChecked(any);
    m_paramsBox->setEnabled(any);
}

void TfrmNewTovar::useParams(bool on)
{
    m_paramsBox->setEnabled(on);
    // Unchecking the master clears all four boxes. Checking it again does not restore them.
    if (!on)
        for (QCheckBox *box : std::as_const(m_params))
            box->setChecked(false);
}

void TfrmNewTovar::showAssemblyState()
{
    // An inactive goods dataset counts as not an assembly, so the component controls stay
    // disabled.
    const bool assembly = m_record.goods.isActive() && m_record.goods.field(QStringLiteral("SBORKA"))->asBool();
    m_componentGrid->setEnabled(assembly);
    for (QPushButton *button : std::as_const(m_componentButtons))
        button->setEnabled(assembly);
}

void TfrmNewTovar::showTotals()
{
    // The count, quantity and sum are computed from the component rows each time rather than kept
    // up to date.
    const GoodsRecord::ComponentTotals totals = m_record.componentTotals();
    m_count->setText(QString::number(totals.count));
    m_kolvo->setText(NumText3(totals.kolvo));
    m_summa->setText(MoneyText(totals.summa, m_session.UchetOptions));
}

void TfrmNewTovar::chooseGroup()
{
    TfrmSelGroup picker(m_session, this);
    const Field *group = m_record.goods.field(QStringLiteral("GR_ID"));
    // The current group is passed to the picker, with a null GR_ID passed as -1.
    picker.GroupID = group->isNull() ? -1 : group->asInteger();
    // A cancelled picker, or one with no group chosen, leaves GR_ID unchanged.
    if (picker.exec() != QDialog::Accepted || picker.GroupID < 0)
        return;
    if (!m_record.goods.isEditing())
        m_record.goods.edit();
    m_record.goods.setValue(QStringLiteral("GR_ID"), picker.GroupID);
}

void TfrmNewTovar::editBarcode(bool adding)
{
    DataSet &barcodes = m_record.barcodes;
    // Adding needs only an active dataset. Editing also needs at least one row.
    if (!barcodes.isActive() || (!adding && barcodes.isEmpty()))
        return;
    try {
        if (adding)
            m_record.appendBarcode();
        else
            barcodes.edit();
        // The dialog binds to the row appended or opened above, so that row must be in edit mode
        // before the dialog is built.
        TfrmNewBarcode dialog(m_session, barcodes, this);
        dialog.setWindowTitle(adding ? QStringLiteral("Новый штрихкод") : QStringLiteral("Редактирование штрихкода"));
        // Accepting posts the row; any other result discards the new or changed row.
        if (dialog.exec() == QDialog::Accepted)
            barcodes.post();
        else
            barcodes.cancel();
    } catch (const DatabaseError &error) {
        // After a database error, any row still pending is cancelled so the dataset does not stay
        // in edit mode.
        if (barcodes.isEditing())
            barcodes.cancel();
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
    }
}

void TfrmNewTovar::deleteBarcode()
{
    DataSet &barcodes = m_record.barcodes;
    // Removes the current barcode only when there is a current row, and asks for no confirmation.
    if (barcodes.isActive() && !barcodes.isEmpty() && barcodes.currentRow() >= 0)
        barcodes.remove();
}

void TfrmNewTovar::editComponent(bool adding)
{
    DataSet &components = m_record.components;
    if (!components.isActive() || (!adding && components.isEmpty()))
        return;
    try {
        if (adding)
            m_record.appendComponent();
        else
            components.edit();
        TfrmNewSborka dialog(m_session, m_record, this);
        // This flag tells the dialog to check for a repeated component, which it does only for
        // added rows.
        dialog.NewComponent = adding;
        dialog.setWindowTitle(adding ? QStringLiteral("Новый компонент сборки") : QStringLiteral("Редактирование компонента сборки"));
        if (dialog.exec() == QDialog::Accepted) {
            components.post();
        } else {
            components.cancel();
            // The dialog rejects when the goods is already a component. After the appended row is
            // cancelled, the cursor moves to the existing row that has that TOVAR_ID.
            if (dialog.DuplicateFound)
                components.locate(QStringLiteral("TOVAR_ID"), dialog.DuplicateTovarId);
        }
    } catch (const DatabaseError &error) {
        if (components.isEditing())
            components.cancel();
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
    }
    // Totals are refreshed whether the edit was posted, cancelled or failed.
    showTotals();
}

void TfrmNewTovar::deleteComponent()
{
    DataSet &components = m_record.components;
    if (components.isActive() && !components.isEmpty() && components.currentRow() >= 0)
        components.remove();
    // Totals are refreshed here too, even when nothing was removed.
    showTotals();
}

void TfrmNewTovar::showPicture()
{
    // An inactive dataset, or an IMAGE that does not decode, gives a null image, which clears the
    // thumbnail.
    const QImage image = m_record.goods.isActive() ? GoodsPicture::decode(m_record.goods.field(QStringLiteral("IMAGE"))->asBytes()) : QImage();
    if (image.isNull())
        m_picture->setPixmap(QPixmap());
    else
        m_picture->setPixmap(QPixmap::fromImage(image.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

QImage TfrmNewTovar::shownPicture() const
{
    // Returns the scaled thumbnail as shown, not the full stored image. It is null when no picture
    // is shown.
    const QPixmap pixmap = m_picture->pixmap();
    return pixmap.isNull() ? QImage() : pixmap.toImage();
}

bool TfrmNewTovar::loadPicture(const QString &path)
{
    const GoodsPicture::Loaded loaded = GoodsPicture::load(path);
    // A non-empty error means the file was not taken; the warning is shown and the goods row is
    // left untouched.
    if (!loaded.error.isEmpty()) {
        MessageBoxApp(loaded.error, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
        return false;
    }
    DataSet &goods = m_record.goods;
    if (!goods.isEditing())
        goods.edit();
    // The encoded bytes and their type are stored together, so IMAGE and IMGTYPE always change as
    // a pair.
    goods.setValue(QStringLiteral("IMAGE"), loaded.data);
    goods.setValue(QStringLiteral("IMGTYPE"), loaded.type);
    showPicture();
    return true;
}

void TfrmNewTovar::clearPicture()
{
    DataSet &goods = m_record.goods;
    if (!goods.isEditing())
        goods.edit();
    // Both fields are set to null together, matching how loadPicture sets them.
    goods.setValue(QStringLiteral("IMAGE"), QVariant());
    goods.setValue(QStringLiteral("IMGTYPE"), QVariant());
    showPicture();
}

void TfrmNewTovar::choosePictureFile()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Загрузить изображение"), QString(),
                                                      QStringLiteral("jpeg (*.jpg *.JPG *.jpeg *.JPEG);;bmp (*.bmp *.BMP)"));
    // An empty path means the file dialog was cancelled.
    if (!path.isEmpty())
        loadPicture(path);
}

void TfrmNewTovar::openPicture()
{
    const Field *image = m_record.goods.field(QStringLiteral("IMAGE"));
    // With no stored image, nothing opens.
    if (image->isNull())
        return;
    // The viewer shows the full decoded image at its own size, unlike the 150x150 thumbnail.
    TfrmImage2 viewer(this);
    viewer.setPicture(GoodsPicture::decode(image->asBytes()));
    viewer.setWindowTitle(QStringLiteral("Изображение: ") + m_record.goods.field(QStringLiteral("NAME"))->asString());
    viewer.exec();
}

void TfrmNewTovar::fillStock()
{
    try {
        // Stock is queried as of now for the session's current warehouse. On failure the warehouse
        // name and the grid are left as they were.
        m_record.openStock(QDateTime::currentDateTime(), m_session.TGL.SkladId);
    } catch (const DatabaseError &error) {
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
        return;
    }
    m_stockSklad->setText(m_session.TGL.SkladName);
    auto *model = static_cast<DataSetModel *>(m_stockGrid->model());
    // columnOf gives -1 when the grid has no SUMMA column, so the hide step is skipped then.
    const int summa = model->columnOf(QStringLiteral("SUMMA"));
    if (summa >= 0)
        m_stockGrid->setColumnHidden(summa, !m_session.rights().seesCosts());
    m_stockGrid->setFocus();
}

bool TfrmNewTovar::check()
{
    // Moves any typed but unsaved editor text into the fields before the checks read them.
    CommitTypedText(this);
    // Blank required fields are reported first. The barcode checks below run only once those are
    // filled.
    const QStringList blank = m_record.blankRequired();
    if (!blank.isEmpty()) {
        MessageBoxApp(FillInFieldsMessage(blank), QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
        return false;
    }
    const QStringList problems = m_record.barcodeProblems();
    if (!problems.isEmpty()) {
        MessageBoxApp(problems.join(QLatin1Char('\n')), QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
        return false;
    }
    try {
        // A clash needs the database. The user may keep the clashing barcodes by answering Yes,
        // and the default answer is No.
        const QList<GoodsRecord::BarcodeClash> clashes = m_record.barcodeClashes();
        if (!clashes.isEmpty()
            && MessageBoxApp(GoodsRecord::clashQuestion(clashes), QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::No, this)
                   != QMessageBox::Yes)
            return false;
    } catch (const DatabaseError &error) {
        // A database error during the clash lookup stops the save as well.
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
        return false;
    }
    return true;
}

RecordSaveResult TfrmNewTovar::store()
{
    bool params[4];
    // A parameter flag is stored as set only when both the master checkbox and that parameter's
    // own checkbox are on. With the master off, all four are false.
    for (int i = 0; i < 4; ++i)
        params[i] = m_useParams->isChecked() && m_params[i]->isChecked();
    // The flags are settled into the record before save, so the saved row carries them.
    m_record.settle(params);
    return m_record.save();
}
