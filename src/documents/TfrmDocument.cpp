/*
 * Builds the window that edits one document on top of a DocumentEditor, which holds the header,
 * lines and components data sets and does the work. The constructor only builds widgets. load()
 * opens the editor, binds the widgets to header fields by object name, lays the window out by
 * document kind, restores column layouts and sets editability, and only then sets m_loaded.
 * Commands from toolbars, menus and the barcode field go through runCommand, which shows errors
 * and refreshes the totals. Closing goes through closeQuery, guided by m_closeMode, which the Save
 * and Close buttons set just for their own close() call.
 */
#include "TfrmDocument.h"
#include "shell/Session.h"

#include "BarcodeEntry.h"
#include "DocumentDesk.h"
#include "DocumentFactory.h"
#include "DocumentKinds.h"
#include "DocumentPrint.h"
#include "DocumentWindowRules.h"
#include "TfrmTovar.h"
#include "WriteOffControl.h"
#include "common/ColumnSet.h"
#include "common/ErrorWindows.h"
#include "common/GridLayout.h"
#include "common/Language.h"
#include "common/LayoutStore.h"
#include "common/NumberFormat.h"
#include "common/TfrmVisColumns.h"
#include "platform/data/DatabaseError.h"
#include "platform/dataui/DataSetModel.h"
#include "platform/dataui/FieldBinding.h"
#include "platform/settings/Registry.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/MessageBoxApp.h"
#include "platform/ui/RowGrid.h"
#include "shell/ApplicationOptions.h"
#include "shell/TDM.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The values are page indexes: layOutByKind passes them to setCurrentIndex, so their order must
// match the order in which buildParameterStrip adds its pages.
enum ParamPanel { PanelNone, PanelPostav, PanelSkladKor, PanelPokup, PanelDoveren, PanelCagent, PanelObekt };
// Page indexes of m_main, in the order buildUi adds the lines, cash and settlement pages.
enum MainPage { PageLines, PageCash, PageSettlement };

// Any kind not listed falls to the object panel. The listed warehouse-balance, cash and assembly
// kinds get the empty panel.
ParamPanel paramPanelOf(int kind)
{
    switch (kind) {
    case Prihod: case PrihodVoz: case ZakPrihod: case ZakSbPrihod: return PanelPostav;
    case Perem: case PeremVoz: case ZakPerem: case ZakSbPerem: return PanelSkladKor;
    case Realiz: case RealizVoz: case ZakRealiz: case ZakSbRealiz: case Schet: case SchetFact: return PanelPokup;
    case Doveren: return PanelDoveren;
    case CagentOstatok: case CagentRaschet: return PanelCagent;
    case VvodOstSklad: case SpisOstSklad: case PrihKassa: case RashKassa: case Sborka: case Razborka:
    case VvodOstKassa: case SpisOstKassa: return PanelNone;
    default: return PanelObekt;
    }
}

// A caption named after what it stands for, so the English interface finds it.
QLabel *caption(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// "lb" + the control's name without its two-letter prefix: edSoprDoc -> lbSoprDoc.
QString captionName(const QString &controlName)
{
    // Only the first two characters are cut, whatever they are, so the caption's name depends on
    // the control keeping a two-letter prefix.
    return QStringLiteral("lb") + controlName.mid(2);
}

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in one expression. Bindings and translation later find widgets by these names.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// The editor is created here but not opened; nothing reads the database until load().
TfrmDocument::TfrmDocument(Session &session, int docId, bool isNew, bool filledOnServer, DocumentDesk *desk, QWidget *parent)
    : TfrmRM_mdiform(session, parent)
    , m_desk(desk)
    , m_editor(std::make_unique<DocumentEditor>(session, docId, isNew, filledOnServer))
{
    setObjectName(QStringLiteral("frmDocument"));
    if (session.TGL.AppKind == 2)
        setWindowFlags(Qt::Window);
    buildUi();
    // Component lines get their own dialog. Every other target opens the goods dialog, which is
    // told the target and whether a line is being added. The dialog's run() result goes back to
    // the editor.
    setLineDialog([this](DocumentEditor &editor, DocumentEditor::LineTarget target, bool adding) {
        if (target == DocumentEditor::LineTarget::Component) {
            TfrmTovarComp dialog(editor, adding, this);
            return dialog.run();
        }
        TfrmTovar dialog(editor, target, adding, this);
        return dialog.run();
    });
    // A state change from the editor updates the title and, once loaded, the enabled state of
    // every control.
    connect(m_editor.get(), &DocumentEditor::stateChanged, this, &TfrmDocument::refreshState);
    if (session.TGL.AppKind == 1)
        TranslateForm(this);
}

TfrmDocument::~TfrmDocument() = default;

void TfrmDocument::setLineDialog(DocumentEditor::LineDialog dialog)
{
    m_editor->setLineDialog(std::move(dialog));
}

// ---------------------------------------------------------------- building

void TfrmDocument::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    layout->addWidget(buildParameterStrip());
    m_main = named(new QStackedWidget(this), "pcMain");
    m_main->addWidget(buildLinesPage());
    m_main->addWidget(buildCashPage());
    m_main->addWidget(buildSettlementPage());
    layout->addWidget(m_main, 1);

    auto *bottom = new QGridLayout;
    bottom->addWidget(caption("lbDopInf", QStringLiteral("доп. информация"), this), 0, 0);
    auto *dopinf = named(new QLineEdit(this), "edDopInf");
    bottom->addWidget(dopinf, 0, 1);
    bottom->addWidget(caption("lbComment", QStringLiteral("комментарий"), this), 1, 0);
    auto *comment = named(new QLineEdit(this), "edComment");
    bottom->addWidget(comment, 1, 1);
    // m_fieldWidgets maps header field names to widgets. focusField uses it to move the focus to a
    // failed field, and applyEditability uses it to shade read-only inputs.
    m_fieldWidgets.insert(QStringLiteral("DOPINF"), dopinf);
    m_fieldWidgets.insert(QStringLiteral("COMMENT"), comment);
    layout->addLayout(bottom);

    auto *buttons = new QHBoxLayout;
    m_makeDoc = named(new QPushButton(QStringLiteral("Создать"), this), "btnMakeDoc");
    m_makeMenu = new QMenu(m_makeDoc);
    m_makeDoc->setMenu(m_makeMenu);
    m_print = named(new QPushButton(QStringLiteral("Печать"), this), "btnPrint");
    m_printMenu = new QMenu(m_print);
    m_printMenu->setObjectName(QStringLiteral("pmPrint"));
    // Prints only when the kind has a single direct form; kinds with several forms print through
    // the button's menu.
    connect(m_print, &QPushButton::clicked, this, [this]() {
        if (m_loaded && m_printForms.direct && !m_printForms.forms.isEmpty())
            printForm(m_printForms.forms.first());
    });
    m_printCheque = named(new QPushButton(QStringLiteral("Печатать чек"), this), "btnPrintCheque");
    m_printCheque->setToolTip(QStringLiteral("Печать чека станет доступна с подключением фискального регистратора"));
    connect(m_printCheque, &QPushButton::clicked, this, &TfrmDocument::printCheque);
    m_chequePrinted = named(new QLabel(QStringLiteral("Чек распечатан"), this), "lblChequePrinted");
    auto *help = named(new QPushButton(QStringLiteral("Справка"), this), "btnHelp");
    m_ok = named(new QPushButton(QStringLiteral("Сохранить"), this), "btnOk");
    m_cancel = named(new QPushButton(QStringLiteral("Закрыть"), this), "btnCancel");
    buttons->addWidget(m_makeDoc);
    buttons->addWidget(m_print);
    buttons->addWidget(m_printCheque);
    buttons->addWidget(m_chequePrinted);
    buttons->addStretch(1);
    buttons->addWidget(help);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(help, &QPushButton::clicked, this, [this]() { ShowHelpTopic(QStringLiteral("_docum_pos_edit.htm"), this); });
    // The mode lasts only for this close() call. It is set back to Frame at once, so a close from
    // the window frame is still asked about as a frame close.
    connect(m_ok, &QPushButton::clicked, this, [this]() {
        m_closeMode = DocumentClosing::Mode::Save;
        close();
        m_closeMode = DocumentClosing::Mode::Frame;
    });
    connect(m_cancel, &QPushButton::clicked, this, [this]() {
        m_closeMode = DocumentClosing::Mode::Discard;
        close();
        m_closeMode = DocumentClosing::Mode::Frame;
    });
    // The default size is recorded before the first resize, so the base form can return to it.
    setDefaultSize(QSize(820, 560));
    resize(defaultSize());
}

QWidget *TfrmDocument::buildHeader()
{
    auto *panel = named(new QWidget(this), "pnlHeader");
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    m_title = named(new QLabel(panel), "lblTitle");
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_direction = named(new QLabel(panel), "lblOper");
    // "Приход на склад": the kind and its direction read as one line.
    auto *titleLine = new QHBoxLayout;
    titleLine->addWidget(m_title);
    titleLine->addWidget(m_direction);
    titleLine->addStretch(1);
    // The title line spans all six columns of the date, number and warehouse row below it.
    grid->addLayout(titleLine, 0, 0, 1, 6);
    grid->addWidget(caption("lbDate", QStringLiteral("дата"), panel), 1, 0);
    auto *date = named(new QDateEdit(panel), "dtpDate");
    date->setCalendarPopup(true);
    date->setDisplayFormat(RegionalForm::ShortDateFormat);
    grid->addWidget(date, 1, 1);
    grid->addWidget(caption("lbNumber", QStringLiteral("номер"), panel), 1, 2);
    auto *number = named(new QLineEdit(panel), "edNumber");
    grid->addWidget(number, 1, 3);
    grid->addWidget(caption("lbSklad", QStringLiteral("склад"), panel), 1, 4);
    m_sklad = named(new QComboBox(panel), "cbSklad");
    grid->addWidget(m_sklad, 1, 5);
    grid->setColumnStretch(5, 1);
    m_fieldWidgets.insert(QStringLiteral("DATEDOC"), date);
    m_fieldWidgets.insert(QStringLiteral("NUMBERDOC"), number);
    m_fieldWidgets.insert(QStringLiteral("SKLAD_ID"), m_sklad);
    return panel;
}

QWidget *TfrmDocument::buildParameterStrip()
{
    m_params = named(new QStackedWidget(this), "pnlParams");
    // Each control is created without a parent and reparented into its page here. Its caption
    // takes the control's name with lb in place of the prefix: cbPostav gives lbPostav.
    const auto page = [this](const char *name, const QList<QPair<QString, QWidget *>> &controls) {
        auto *w = named(new QWidget(m_params), name);
        auto *row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        for (const auto &[text, control] : controls) {
            auto *label = new QLabel(text, w);
            label->setObjectName(captionName(control->objectName()));
            row->addWidget(label);
            control->setParent(w);
            row->addWidget(control, 1);
        }
        m_params->addWidget(w);
    };
    // The first combo registered for a field keeps it. cbPostav holds POSTAV_ID over cbPostavDov,
    // and cbPokup holds POKUP_ID over cbCagent, so focusField reaches those first widgets.
    const auto combo = [this](const char *name, const QString &field) {
        auto *c = named(new QComboBox, name);
        if (!m_fieldWidgets.contains(field))
            m_fieldWidgets.insert(field, c);
        return c;
    };
    const auto edit = [this](const char *name, const QString &field) {
        auto *e = named(new QLineEdit, name);
        m_fieldWidgets.insert(field, e);
        return e;
    };
    // The page order must follow ParamPanel, starting with the empty panel at index 0.
    page("pnlNone", {});
    page("pnlPostav", {{QStringLiteral("поставщик"), combo("cbPostav", QStringLiteral("POSTAV_ID"))},
                       {QStringLiteral("сопр. документ"), edit("edSoprDoc", QStringLiteral("SOPRDOC"))},
                       {QStringLiteral("платеж. документ"), edit("edPlatDoc", QStringLiteral("PLATDOC"))}});
    page("pnlSkladKor", {{QStringLiteral("склад-назначение"), combo("cbSkladKor", QStringLiteral("SKLADKOR_ID"))}});
    page("pnlPokup", {{QStringLiteral("покупатель"), combo("cbPokup", QStringLiteral("POKUP_ID"))},
                      {QStringLiteral("фирма (продавец)"), combo("cbFirma", QStringLiteral("FIRMA_ID"))}});
    page("pnlDoveren", {{QStringLiteral("поставщик"), combo("cbPostavDov", QStringLiteral("POSTAV_ID"))},
                        {QStringLiteral("сотрудник"), combo("cbSotrud", QStringLiteral("SOTRUD_ID"))}});
    page("pnlCagent", {{QStringLiteral("контрагент (поставщик или покупатель)"), combo("cbCagent", QStringLiteral("POKUP_ID"))}});
    page("pnlObekt", {{QStringLiteral("объект"), combo("cbObekt", QStringLiteral("OBEKT_ID"))}});
    return m_params;
}

QWidget *TfrmDocument::buildLinesPage()
{
    auto *page = named(new QWidget(this), "tsLines");
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *tools = named(new QToolBar(page), "tbLines");
    // Actions that change the document go into m_lineActions, which applyEditability enables only
    // for editable documents. Every action runs through runCommand, so its errors are shown and
    // the totals refreshed.
    const auto act = [&](const char *name, const QString &hint, std::function<void()> run, bool changes = true) {
        auto *a = new QAction(hint, page);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        tools->addAction(a);
        connect(a, &QAction::triggered, this, [this, run]() { runCommand(run); });
        if (changes)
            m_lineActions << a;
        return a;
    };
    DocumentEditor *e = m_editor.get();
    QAction *add = act("acAddTovar", QStringLiteral("Добавить товар"), [e]() { e->addLines(); });
    QAction *edit = act("acEditTovar", QStringLiteral("Редактировать товар"), [e]() { e->editLine(); });
    QAction *remove = act("acDelTovar", QStringLiteral("Убрать товар"), [e]() { e->removeLine(); });
    act("acUp", QStringLiteral("Переместить позицию вверх"), [e]() { e->moveLine(-1); });
    act("acDown", QStringLiteral("Переместить позицию вниз"), [e]() { e->moveLine(1); });
    act("acSortArtikul", QStringLiteral("Сортировать по артикулу"), [e]() { e->sortLines(QStringLiteral("ARTIKUL")); });
    act("acSortName", QStringLiteral("Сортировать по наименованию"), [e]() { e->sortLines(QStringLiteral("NAME")); });
    // The dialog starts from the stored set with the widths the grid shows now. Cancelling leaves
    // the grid as it is; accepting applies the set and stores it under the key for this kind.
    m_columnsAction = act("acColumns", QStringLiteral("Настроить колонки"), [this]() {
        Registry registry;
        LayoutStore store(registry, session().RegistryPaths.Forms);
        TMyColumns columns = storedColumns(store);
        ReadColumnWidths(m_grid, columns);
        TfrmVisColumns dialog(this);
        if (!dialog.Execute(columns))
            return;
        applyColumns(columns);
        store.SaveColumnSet(this, m_grid, columns, columnSetKey());
    }, false);
    // Recalculating counts as a change, so closing then asks about saving.
    act("acRecalc", QStringLiteral("Пересчитать сумму"), [e]() {
        e->recalcTotals();
        e->setModified(true);
    });
    // A barcode scanner types the code and Enter into this field.
    auto *barcodeBox = named(new QWidget(page), "pnBarcode");
    auto *barcodeLayout = new QHBoxLayout(barcodeBox);
    barcodeLayout->setContentsMargins(8, 0, 0, 0);
    barcodeLayout->addWidget(caption("lbBarcode", QStringLiteral("Штрих-код:"), barcodeBox));
    m_barcode = named(new QLineEdit(barcodeBox), "edBarcode");
    m_barcode->setMinimumWidth(160);
    barcodeLayout->addWidget(m_barcode);
    m_barcodeResult = named(new QLabel(barcodeBox), "lblBarcodeResult");
    barcodeLayout->addWidget(m_barcodeResult, 1);
    // layOutByKind shows or hides the whole box, and load() checks its visibility to decide where
    // the focus goes.
    m_barcodeEntry = barcodeBox;
    connect(m_barcode, &QLineEdit::returnPressed, this, &TfrmDocument::enterBarcode);
    layout->addWidget(tools);
    layout->addWidget(barcodeBox);

    m_splitter = named(new QSplitter(Qt::Vertical, page), "splComp");
    auto *linesBox = new QWidget(m_splitter);
    auto *linesLayout = new QVBoxLayout(linesBox);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    m_grid = named(new QTableView(linesBox), "dbgMoves");
    SetUpRowGrid(m_grid);
    // The Insert, F2/Enter and Delete keys reuse the toolbar actions, so they are disabled
    // together with them.
    addGridKeys(m_grid, add, edit, remove);
    linesLayout->addWidget(m_grid, 1);
    auto *totals = new QHBoxLayout;
    totals->addWidget(caption("lbCount", QStringLiteral("итого позиций:"), linesBox));
    m_count = named(new QLabel(linesBox), "lblCount");
    totals->addWidget(m_count);
    m_sumCaption = caption("lbSum", QStringLiteral("на сумму:"), linesBox);
    totals->addWidget(m_sumCaption);
    m_sum = named(new QLabel(linesBox), "lblSum");
    totals->addWidget(m_sum);
    totals->addStretch(1);
    linesLayout->addLayout(totals);
    linesLayout->addWidget(buildRealizPanel());
    m_splitter->addWidget(linesBox);
    m_splitter->addWidget(buildComponentsPanel());
    layout->addWidget(m_splitter, 1);
    // Editing actions are disabled on read-only documents, but a double click is not an action, so
    // editability is checked here.
    connect(m_grid, &QTableView::doubleClicked, this, [this, e]() {
        if (m_editor->isEditable())
            runCommand([e]() { e->editLine(); });
    });
    return page;
}

void TfrmDocument::addGridKeys(QTableView *grid, QAction *add, QAction *edit, QAction *remove)
{
    // The keys act while the grid has the focus, so Enter elsewhere still
    // moves to the next field and Delete still deletes typed text.
    const auto bind = [grid](QAction *action, const QList<QKeySequence> &keys) {
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        // The shortcut only fires for a widget that has the action added to it, so the grid must
        // own it.
        grid->addAction(action);
    };
    bind(add, {QKeySequence(Qt::Key_Insert)});
    bind(edit, {QKeySequence(Qt::Key_F2), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    bind(remove, {QKeySequence(Qt::Key_Delete)});
}

QWidget *TfrmDocument::buildRealizPanel()
{
    m_realizPanel = named(new QWidget(this), "pnlRealiz");
    auto *grid = new QGridLayout(m_realizPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    // Each panel column takes two grid columns: col 2 puts the caption in column 4 and the
    // read-only edit in column 5. The caption and the edit are returned so callers can relabel or
    // hide them.
    const auto field = [this, grid](int row, int col, const QString &text, const char *name, const QString &fieldName) {
        auto *edit = named(new QLineEdit(m_realizPanel), name);
        auto *label = new QLabel(text, m_realizPanel);
        label->setObjectName(captionName(edit->objectName()));
        edit->setReadOnly(true);
        grid->addWidget(label, row, col * 2);
        grid->addWidget(edit, row, col * 2 + 1);
        m_fieldWidgets.insert(fieldName, edit);
        return QList<QWidget *>{label, edit};
    };
    field(0, 0, QStringLiteral("сумма до скидки"), "edSummaRealizB", QStringLiteral("SUMMA_REALIZB"));
    field(0, 1, QStringLiteral("скидка, %"), "edSkidkaPr", QStringLiteral("SKIDKAPR"));
    field(0, 2, QStringLiteral("сумма скидки"), "edSummaSkidka", QStringLiteral("SUMMA_SKIDKA"));
    field(1, 0, QStringLiteral("сумма реализации"), "edSummaRealiz", QStringLiteral("SUMMA_REALIZ"));
    const QList<QWidget *> nds = field(1, 1, QStringLiteral("НДС"), "edSummaNds", QStringLiteral("SUMMA_NDS"));
    // The NDS caption is renamed from lbSummaNds to lblNds, and layOutByKind rewrites its text by
    // the editor's NDS variant.
    m_ndsLabel = qobject_cast<QLabel *>(nds.first());
    m_ndsLabel->setObjectName(QStringLiteral("lblNds"));
    m_nds2Widgets = field(1, 2, QStringLiteral("налог2"), "edSummaNds2", QStringLiteral("SUMMA_NDS2"));
    field(2, 0, QStringLiteral("сумма с НДС"), "edSummaWNds", QStringLiteral("SUMMA_W_NDS"));
    auto *sposLabel = caption("lbSposOpl", QStringLiteral("сп.оплаты:"), m_realizPanel);
    auto *spos = named(new QComboBox(m_realizPanel), "cbSposOpl");
    // The item data 1, 2 and 3 are the stored SPOSOPL values that bindAll finds with findData.
    spos->addItem(QStringLiteral("Наличными"), 1);
    spos->addItem(QStringLiteral("Безналич.р."), 2);
    spos->addItem(QStringLiteral("Картой"), 3);
    grid->addWidget(sposLabel, 2, 2);
    grid->addWidget(spos, 2, 3);
    // Kept so that layOutByKind can show or hide the caption and combo together by the
    // SHOW_SPOSOPL setting.
    m_sposoplWidgets = {sposLabel, spos};
    m_fieldWidgets.insert(QStringLiteral("SPOSOPL"), spos);
    return m_realizPanel;
}

QWidget *TfrmDocument::buildComponentsPanel()
{
    m_compPanel = named(new QWidget(this), "pnlComp");
    auto *layout = new QVBoxLayout(m_compPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *tools = named(new QToolBar(m_compPanel), "tbComp");
    DocumentEditor *e = m_editor.get();
    // All component actions change the document, so each one joins m_lineActions.
    const auto act = [&](const char *name, const QString &hint, std::function<void()> run) {
        auto *a = new QAction(hint, m_compPanel);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        tools->addAction(a);
        connect(a, &QAction::triggered, this, [this, run]() { runCommand(run); });
        m_lineActions << a;
        return a;
    };
    QAction *add = act("acAddComp", QStringLiteral("Добавить комплектующее"), [e]() { e->addComponents(); });
    QAction *edit = act("acEditComp", QStringLiteral("Редактировать комплектующее"), [e]() { e->editComponent(); });
    QAction *remove = act("acDelComp", QStringLiteral("Убрать комплектующее"), [e]() { e->removeComponent(); });
    layout->addWidget(tools);
    m_compGrid = named(new QTableView(m_compPanel), "dbgMovesComp");
    SetUpRowGrid(m_compGrid);
    addGridKeys(m_compGrid, add, edit, remove);
    layout->addWidget(m_compGrid, 1);
    auto *totals = new QHBoxLayout;
    totals->addWidget(caption("lbCompCount", QStringLiteral("итого позиций:"), m_compPanel));
    m_compCount = named(new QLabel(m_compPanel), "lblCompCount");
    totals->addWidget(m_compCount);
    totals->addWidget(caption("lbCompSum", QStringLiteral("на сумму:"), m_compPanel));
    m_compSum = named(new QLabel(m_compPanel), "lblCompSum");
    totals->addWidget(m_compSum);
    totals->addStretch(1);
    layout->addLayout(totals);
    connect(m_compGrid, &QTableView::doubleClicked, this, [this, e]() {
        if (m_editor->isEditable())
            runCommand([e]() { e->editComponent(); });
    });
    return m_compPanel;
}

QWidget *TfrmDocument::buildCashPage()
{
    auto *page = named(new QWidget(this), "tsCash");
    auto *grid = new QGridLayout(page);
    auto *osnovanie = named(new QLineEdit(page), "edOsnovanie");
    auto *summa = named(new QLineEdit(page), "edSummaCash");
    auto *cagent = named(new QComboBox(page), "cbCashCagent");
    grid->addWidget(caption("lbOsnovanie", QStringLiteral("Основание"), page), 0, 0);
    grid->addWidget(osnovanie, 0, 1);
    grid->addWidget(caption("lbSummaCash", QStringLiteral("Сумма"), page), 1, 0);
    grid->addWidget(summa, 1, 1);
    grid->addWidget(caption("lbCashCagent", QStringLiteral("контрагент"), page), 2, 0);
    grid->addWidget(cagent, 2, 1);
    grid->setRowStretch(3, 1);
    m_fieldWidgets.insert(QStringLiteral("OSNOVANIE"), osnovanie);
    return page;
}

QWidget *TfrmDocument::buildSettlementPage()
{
    auto *page = named(new QWidget(this), "tsSettlement");
    auto *grid = new QGridLayout(page);
    auto *summa = named(new QLineEdit(page), "edSummaRas");
    m_plus = named(new QRadioButton(page), "rbPlus");
    m_minus = named(new QRadioButton(page), "rbMinus");
    grid->addWidget(caption("lbSummaRas", QStringLiteral("Сумма"), page), 0, 0);
    grid->addWidget(summa, 0, 1);
    grid->addWidget(m_plus, 1, 0, 1, 2);
    grid->addWidget(m_minus, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    // The sign is written only once the window is loaded and editable. layOutByKind ticks a button
    // during load() while m_loaded is still false, so showing the stored sign does not write it
    // back.
    const auto sign = [this](bool positive) {
        if (m_loaded && m_editor->isEditable())
            m_editor->setAmountSign(positive);
    };
    // toggled fires for the button turning off as well; only the one turning on sets the sign.
    connect(m_plus, &QRadioButton::toggled, this, [sign](bool on) { if (on) sign(true); });
    connect(m_minus, &QRadioButton::toggled, this, [sign](bool on) { if (on) sign(false); });
    // A typed amount takes the sign of the chosen button.
    connect(summa, &QLineEdit::editingFinished, this, [this]() {
        if (m_loaded && m_editor->isEditable())
            m_editor->setAmountSign(m_plus->isChecked());
    });
    return page;
}

// ---------------------------------------------------------------- loading

bool TfrmDocument::load()
{
    try {
        // A non-empty refusal means the document opened but is not shown as editable; it is
        // reported only after the window is laid out.
        const QString refusal = m_editor->open();
        // Binding comes first because the later steps read the header and rely on the bindings.
        bindAll();
        layOutByKind();
        // Columns are restored after layOutByKind, which decides whether this is a sales document
        // and whether the components panel is visible.
        restoreLayout();
        applyEditability();
        // m_loaded is set before refreshState so that its call to applyEditability runs, and so
        // that sign buttons and cheque printing begin to react.
        m_loaded = true;
        refreshState();
        refreshTotals();
        // With the barcode field shown on an editable document the cursor waits for a scan;
        // otherwise it goes to the date.
        if (!m_barcodeEntry->isHidden() && m_editor->isEditable())
            m_barcode->setFocus();
        else if (QWidget *date = m_fieldWidgets.value(QStringLiteral("DATEDOC")))
            date->setFocus();
        if (!refusal.isEmpty())
            MessageBoxApp(refusal, QMessageBox::Ok, QMessageBox::Information, QMessageBox::NoButton, this);
        return true;
    } catch (const DatabaseError &error) {
        // A database error while opening leaves the window unloaded, and false tells the caller
        // so.
        ShowErrorWindow(error, this);
        return false;
    }
}

// Widgets are found by object name, so a renamed control is no longer bound. Some fields have
// several widgets bound to them: POKUP_ID to three combos, POSTAV_ID and SUMMA to two each. Only
// the panel or page shown for the kind is visible.
void TfrmDocument::bindAll()
{
    TDM &dm = session().DM();
    DataSet *doc = &m_editor->header();
    const auto line = [&](const char *name, const char *field) {
        m_bindings << new LineEditBinding(doc, QLatin1String(field), findChild<QLineEdit *>(QLatin1String(name)));
    };
    const auto combo = [&](const char *name, const char *field, DataSet &list, const char *shown) {
        auto *binding = new LookupComboBinding(doc, QLatin1String(field), findChild<QComboBox *>(QLatin1String(name)), &list,
                                               QStringLiteral("ID"), QLatin1String(shown));
        m_bindings << binding;
    };
    m_bindings << new DateEditBinding(doc, QStringLiteral("DATEDOC"), findChild<QDateEdit *>(QStringLiteral("dtpDate")));
    line("edNumber", "NUMBERDOC");
    combo("cbSklad", "SKLAD_ID", dm.cdsSkladLU, "NAME");
    combo("cbPostav", "POSTAV_ID", dm.cdsPostavLU, "NAME");
    line("edSoprDoc", "SOPRDOC");
    line("edPlatDoc", "PLATDOC");
    combo("cbSkladKor", "SKLADKOR_ID", dm.cdsSkladLU, "NAME");
    combo("cbPokup", "POKUP_ID", dm.cdsPokupLU, "NAME");
    combo("cbFirma", "FIRMA_ID", dm.cdsFirmLU, "NAME");
    combo("cbPostavDov", "POSTAV_ID", dm.cdsPostavLU, "NAME");
    combo("cbSotrud", "SOTRUD_ID", dm.cdsSotrudLU, "FIO");
    combo("cbCagent", "POKUP_ID", dm.cdsCagentLU, "NAME");
    combo("cbObekt", "OBEKT_ID", dm.cdsObektLU, "NAME");
    combo("cbCashCagent", "POKUP_ID", dm.cdsCagentLU, "NAME");
    line("edOsnovanie", "OSNOVANIE");
    line("edSummaCash", "SUMMA");
    line("edSummaRas", "SUMMA");
    line("edDopInf", "DOPINF");
    line("edComment", "COMMENT");
    // Each sales total binding is made read-only right after it is created; applyEditability skips
    // read-only SUMMA_ bindings, so they stay read-only.
    for (const auto &[name, field] : {std::pair{"edSummaRealizB", "SUMMA_REALIZB"}, {"edSkidkaPr", "SKIDKAPR"},
                                      {"edSummaSkidka", "SUMMA_SKIDKA"}, {"edSummaRealiz", "SUMMA_REALIZ"},
                                      {"edSummaNds", "SUMMA_NDS"}, {"edSummaNds2", "SUMMA_NDS2"},
                                      {"edSummaWNds", "SUMMA_W_NDS"}}) {
        line(name, field);
        m_bindings.last()->setReadOnly(true);
    }
    auto *spos = findChild<QComboBox *>(QStringLiteral("cbSposOpl"));
    // findData gives -1 for a value other than 1, 2 or 3, which leaves the combo blank. Signals
    // are blocked while the index is set, so showing the value does not count as a change.
    const auto showSpos = [spos, doc]() {
        const int i = spos->findData(doc->value(QStringLiteral("SPOSOPL")).toInt());
        QSignalBlocker block(spos);
        spos->setCurrentIndex(i);
    };
    showSpos();
    // activated fires only on a user choice. The header is put into edit mode if needed before the
    // chosen data is written.
    connect(spos, &QComboBox::activated, this, [spos, doc]() {
        if (!doc->isEditing())
            doc->edit();
        doc->setValue(QStringLiteral("SPOSOPL"), spos->currentData());
    });
    // Any change to SUMMA or a SUMMA_ field refreshes the totals. CHECK_PRINTED shows or hides the
    // receipt-printed label.
    connect(doc, &DataSet::fieldValueChanged, this, [this](Field *f) {
        if (f->name() == QLatin1String("SUMMA") || f->name().startsWith(QLatin1String("SUMMA_")))
            refreshTotals();
        if (f->name() == QLatin1String("CHECK_PRINTED"))
            m_chequePrinted->setVisible(flagIsTrue(f->value()));
    });

    // The keyboard moves the current line as the mouse does: the line keys act on it.
    (new DataSetModel(&m_editor->lines(), m_grid))->bindSelection(m_grid);
    (new DataSetModel(&m_editor->components(), m_compGrid))->bindSelection(m_compGrid);
    for (DataSet *lines : {&m_editor->lines(), &m_editor->components()}) {
        connect(lines, &DataSet::layoutReset, this, &TfrmDocument::refreshTotals);
        connect(lines, &DataSet::rowInserted, this, &TfrmDocument::refreshTotals);
        connect(lines, &DataSet::rowRemoved, this, &TfrmDocument::refreshTotals);
        connect(lines, &DataSet::rowChanged, this, &TfrmDocument::refreshTotals);
    }
    // The grid selection follows the data set's current row, but only for a row the model has. A
    // click moves the current row, so the line and component commands act on the clicked row.
    const auto follow = [](QTableView *grid, DataSet *ds) {
        connect(ds, &DataSet::currentRowChanged, grid, [grid](int row) {
            if (row >= 0 && grid->model() && row < grid->model()->rowCount())
                grid->selectRow(row);
        });
        connect(grid, &QTableView::clicked, ds, [ds](const QModelIndex &index) { ds->moveTo(index.row()); });
    };
    follow(m_grid, &m_editor->lines());
    follow(m_compGrid, &m_editor->components());
}

void TfrmDocument::layOutByKind()
{
    const int kind = m_editor->kind();
    DataSet &doc = m_editor->header();
    m_title->setText(m_editor->kindName());
    // The direction caption, components panel, make-document menu, cheque button, sum and column
    // settings all come from rules decided by kind, operation and rights.
    const DocumentLayout rules = DocumentLayout::decide(kind, doc.value(QStringLiteral("OPER")).toInt(), session().rights());
    switch (rules.direction) {
    case DocumentLayout::Direction::FromWarehouse:
        m_direction->setText(GetText(QStringLiteral("MLMSG_doc_from_warehouse"), QStringLiteral("со склада")));
        break;
    case DocumentLayout::Direction::ToWarehouse:
        m_direction->setText(GetText(QStringLiteral("MLMSG_doc_to_warehouse"), QStringLiteral("на склад")));
        break;
    case DocumentLayout::Direction::Warehouse:
        m_direction->setText(GetText(QStringLiteral("MLMSG_doc_warehouse"), QStringLiteral("склад")));
        break;
    }

    const ParamPanel panel = paramPanelOf(kind);
    m_params->setCurrentIndex(panel);
    // A height of 0 takes the empty panel out of the layout. Other panels get a fixed 48 so that
    // switching pages does not move the grid.
    m_params->setFixedHeight(panel == PanelNone ? 0 : 48);

    // The four cash kinds use the cash page, kinds with a signed amount use the settlement page,
    // and all others use the lines page.
    if (kind == PrihKassa || kind == RashKassa || kind == VvodOstKassa || kind == SpisOstKassa)
        m_main->setCurrentIndex(PageCash);
    else if (KindHasSignedAmount(kind))
        m_main->setCurrentIndex(PageSettlement);
    else
        m_main->setCurrentIndex(PageLines);

    m_realizPanel->setVisible(m_editor->isRealiz());
    m_compPanel->setVisible(rules.componentsShown);
    // NDS variant 0 is labelled as tax on top; any other value as tax included.
    m_ndsLabel->setText(m_editor->ndsVariant() == 0 ? GetText(QStringLiteral("MLMSG_doc_tax_on_top"), QStringLiteral("НДС сверху"))
                                                    : GetText(QStringLiteral("MLMSG_doc_tax_included"), QStringLiteral("НДС в том числе")));
    for (QWidget *w : std::as_const(m_nds2Widgets))
        w->setVisible(session().UchetOptions.USENALOG2F);
    for (QWidget *w : std::as_const(m_sposoplWidgets))
        w->setVisible(session().UchetOptions.SHOW_SPOSOPL);

    // Only the opening-balance kind labels its signs as receivable and payable debt; other
    // settlement kinds describe who pays.
    if (kind == CagentOstatok) {
        m_plus->setText(GetText(QStringLiteral("MLMSG_doc_receivable"),
                                QStringLiteral("Дебиторская задолженность (контрагент должен нам) (+)")));
        m_minus->setText(GetText(QStringLiteral("MLMSG_doc_payable"),
                                 QStringLiteral("Кредиторская задолженность (мы должны контрагенту) (-)")));
    } else {
        m_plus->setText(GetText(QStringLiteral("MLMSG_doc_we_pay"),
                                QStringLiteral("Контрагент получает денежные средства (мы гасим долг) (+)")));
        m_minus->setText(GetText(QStringLiteral("MLMSG_doc_they_pay"),
                                 QStringLiteral("Контрагент вносит денежные средства (контрагент гасит долг) (-)")));
    }
    // The button that matches the sign of the stored amount.
    (m_editor->amountIsPositive() ? m_plus : m_minus)->setChecked(true);

    // Both menus are rebuilt on every layout, so a changed kind drops the old entries.
    m_makeDoc->setVisible(rules.makeDocShown);
    buildMakeDocMenu(rules.makeKinds);
    buildPrintMenu();
    m_printCheque->setVisible(rules.printChequeShown);
    m_chequePrinted->setVisible(flagIsTrue(doc.value(QStringLiteral("CHECK_PRINTED"))));
    m_sumCaption->setVisible(rules.sumShown);
    m_sum->setVisible(rules.sumShown);
    m_columnsAction->setEnabled(rules.columnsEnabled);
    // The seller scans goods into every document; the manager when the
    // accounting settings say a scanner is used.
    m_barcodeEntry->setVisible(m_main->currentIndex() == PageLines
                               && (session().TGL.AppKind == 2 || session().UchetOptions.USESHTRIH));
}

void TfrmDocument::buildPrintMenu()
{
    // The print forms depend on the kind and on whether the application kind is 2.
    m_printForms = DocumentPrintMenu::decide(m_editor->kind(), session().TGL.AppKind == 2);
    m_printMenu->clear();
    // A kind with one form prints on the click; the others offer their forms under the button.
    m_print->setMenu(m_printForms.direct ? nullptr : m_printMenu);
    if (m_printForms.direct)
        return;
    for (int i = 0; i < m_printForms.forms.size(); ++i) {
        const PrintForm form = m_printForms.forms.at(i);
        // Named by the template, so that the English interface finds its caption.
        const QString name = QStringLiteral("miPrint") + form.templateName;
        // The caption is looked up by the form name and action name, and falls back to the form's
        // own caption when none is stored.
        QAction *a = m_printMenu->addAction(ComponentText(objectName(), name + QStringLiteral(".Caption")).value_or(form.caption));
        a->setObjectName(name);
        a->setData(form.templateName);
        connect(a, &QAction::triggered, this, [this, form]() { printForm(form); });
    }
}

void TfrmDocument::printForm(const PrintForm &form)
{
    // The eight prices are numbered from 1. Choosing the third item gives indexOf 2, and the
    // editor is told price 3. Cancelling the dialog prints nothing.
    if (form.choosesSalesPrice) {
        QInputDialog dialog(this);
        dialog.setObjectName(QStringLiteral("frmSelectCena"));
        dialog.setWindowTitle(GetText(QStringLiteral("MLMSG_doc_choose_price"), QStringLiteral("Выберите цену")));
        dialog.setLabelText(GetText(QStringLiteral("MLMSG_doc_choose_price_text"),
                                    QStringLiteral("Выберите цену для формирования печатной формы")));
        QStringList prices;
        for (int n = 1; n <= 8; ++n)
            prices << GetText(QStringLiteral("MLMSG_doc_sales_price"), QStringLiteral("Продажная цена %1")).arg(n);
        dialog.setComboBoxItems(prices);
        dialog.setComboBoxEditable(false);
        dialog.setTextValue(prices.first());
        if (dialog.exec() != QDialog::Accepted)
            return;
        m_editor->setSalesPriceNumber(prices.indexOf(dialog.textValue()) + 1);
    }
    DocumentPrintContext context;
    context.formName = objectName();
    // Settlement kinds pass the caption of the chosen sign button to the printed form.
    if (m_editor->kind() == CagentOstatok || m_editor->kind() == CagentRaschet)
        context.raschetName = (m_plus->isChecked() ? m_plus : m_minus)->text();
    PrintDocumentForm(session(), *m_editor, form, context, this);
}

void TfrmDocument::buildMakeDocMenu(const QVector<DerivedDocument> &kinds)
{
    m_makeMenu->clear();
    for (const DerivedDocument &derived : kinds) {
        // Named by the kind it makes, so that the English interface finds its caption.
        const QString name = QStringLiteral("miMake%1").arg(derived.kind);
        QAction *a = m_makeMenu->addAction(
            ComponentText(objectName(), name + QStringLiteral(".Caption")).value_or(derived.caption));
        a->setObjectName(name);
        a->setData(derived.kind);
        const int newKind = derived.kind;
        connect(a, &QAction::triggered, this, [this, newKind]() {
            // The new document is made from this document's id. It runs through runCommand, so
            // conversion and database errors appear as messages.
            runCommand([this, newKind]() { CreateDerivedDocument(session(), newKind, m_editor->docId(), m_desk); });
        });
    }
}

void TfrmDocument::applyEditability()
{
    const bool e = m_editor->isEditable();
    for (QAction *a : std::as_const(m_lineActions))
        a->setEnabled(e);
    m_barcode->setEnabled(e);
    m_ok->setEnabled(e);
    // Making a document needs an editable, already saved document and at least one entry in the
    // menu.
    m_makeDoc->setEnabled(e && !m_editor->isNew() && !m_makeMenu->isEmpty());
    // Receipts print once a fiscal register is attached to the program; a
    // printed document's receipt prints once when the workstation says so.
    const bool printed = flagIsTrue(m_editor->header().value(QStringLiteral("CHECK_PRINTED")));
    // The cheque button needs cheque printing to be available and the document to be editable. If
    // the document is already printed and the workstation option forbids a repeat, the button
    // stays disabled.
    m_printCheque->setEnabled(m_chequePrinting && e
                              && !(printed && session().TMyApplicationOptions.FR_ProhibRepCheck));
    for (FieldBinding *binding : std::as_const(m_bindings)) {
        const QString field = binding->field()->name();
        // Skipping these keeps the computed totals read-only even on an editable document.
        if (binding->isReadOnly() && field.startsWith(QLatin1String("SUMMA_")))
            continue; // the sales totals are computed, never typed
        bool readOnly = !e;
        // The warehouse may stay locked on an editable document, depending on the kind and the
        // session's warehouse id.
        if (field == QLatin1String("SKLAD_ID"))
            readOnly = !WarehouseEditable(m_editor->kind(), e, session().TGL.SkladId);
        binding->setReadOnly(readOnly);
    }
    if (auto *spos = findChild<QComboBox *>(QStringLiteral("cbSposOpl")))
        spos->setEnabled(e);
    m_plus->setEnabled(e);
    m_minus->setEnabled(e);
    const QPalette face = palette();
    // Read-only line and date edits and disabled combos get the button colour as their background,
    // so they look different from typeable fields.
    for (QWidget *w : m_fieldWidgets) {
        QPalette p = w->palette();
        const bool ro = (qobject_cast<QLineEdit *>(w) && qobject_cast<QLineEdit *>(w)->isReadOnly())
                        || (qobject_cast<QComboBox *>(w) && !w->isEnabled())
                        || (qobject_cast<QDateEdit *>(w) && qobject_cast<QDateEdit *>(w)->isReadOnly());
        p.setColor(QPalette::Base, ro ? face.color(QPalette::Button) : face.color(QPalette::Base));
        w->setPalette(p);
    }
}

void TfrmDocument::setChequePrinting(bool available)
{
    m_chequePrinting = available;
    m_printCheque->setToolTip(available ? QString()
                                        : QStringLiteral("Печать чека станет доступна с подключением фискального регистратора"));
    if (m_loaded)
        applyEditability();
}

void TfrmDocument::printCheque()
{
    // The checks run before the request, so a document that fails them never reaches the register.
    if (!m_loaded || !m_chequePrinting || !runChecks())
        return;
    // One receipt at a time: the button waits until the register has answered.
    m_printCheque->setEnabled(false);
    // Receivers connected directly run before emit returns, and they may close the window;
    // m_loaded is false after a close.
    emit printChequeRequested();
    if (!m_loaded)
        return; // closed after its receipt
    m_chequePrinted->setVisible(flagIsTrue(m_editor->header().value(QStringLiteral("CHECK_PRINTED"))));
    // applyEditability enables the button again by the usual rules, which now count the printed
    // flag.
    applyEditability();
}

void TfrmDocument::enterBarcode()
{
    // The field is cleared before the code is handled, so the next scan starts in an empty field
    // even if this one fails.
    const QString code = m_barcode->text();
    m_barcode->clear();
    if (code.trimmed().isEmpty())
        return;
    BarcodeEntry::Outcome outcome;
    // If the command throws, runCommand shows the error and outcome keeps its default value.
    runCommand([&]() { outcome = BarcodeEntry(*m_editor).enter(code); });
    const bool failed = outcome.result == BarcodeEntry::Result::Unknown || outcome.result == BarcodeEntry::Result::Refused;
    // Short and in place: a message box would take the focus from the next scan.
    m_barcodeResult->setText(outcome.message.simplified());
    m_barcodeResult->setStyleSheet(failed ? QStringLiteral("color: #b00000;") : QString());
    if (failed)
        QApplication::beep();
    m_barcode->setFocus();
}

void TfrmDocument::refreshState()
{
    setWindowTitle(m_editor->caption());
    if (m_loaded)
        applyEditability();
}

void TfrmDocument::refreshTotals()
{
    // Before the editor is opened the lines data set is inactive and has no totals to show.
    if (!m_editor->lines().isActive())
        return;
    m_count->setText(QString::number(m_editor->lines().rowCount()));
    m_sum->setText(FieldMoneyText(*m_editor->header().field(QStringLiteral("SUMMA")), QString(), session().UchetOptions));
    m_compCount->setText(QString::number(m_editor->components().rowCount()));
    m_compSum->setText(MoneyText(m_editor->components().sum(QStringLiteral("SUMMA")), session().UchetOptions));
}

// ---------------------------------------------------------------- commands

void TfrmDocument::runCommand(const std::function<void()> &command)
{
    try {
        command();
    } catch (const ConversionError &error) {
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
    } catch (const WriteOffRefusedError &error) {
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
    } catch (const DatabaseError &error) {
        ShowErrorWindow(error, this);
    }
    // The totals are refreshed after every command, including one that failed part-way.
    refreshTotals();
}

void TfrmDocument::focusField(const QString &fieldName)
{
    if (QWidget *w = m_fieldWidgets.value(fieldName)) {
        // The destination warehouse is only focused when its panel is shown for this kind.
        if (!w->isVisible() && fieldName == QLatin1String("SKLADKOR_ID"))
            return;
        w->setFocus();
    }
}

bool TfrmDocument::runChecks()
{
    // Text still being typed is committed first, so the checks see it.
    CommitTypedText(this);
    const QList<DocumentEditor::CheckFailure> failures = m_editor->check();
    // Each failure is shown in its own message box and moves the focus, so the last failure's
    // field ends up focused.
    for (const DocumentEditor::CheckFailure &failure : failures) {
        MessageBoxApp(failure.message, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
        focusField(failure.focusField);
    }
    return failures.isEmpty();
}

bool TfrmDocument::trySave()
{
    if (!runChecks())
        return false;
    try {
        m_editor->save();
        return true;
    } catch (const ApplyError &error) {
        MessageBoxApp(QStringLiteral("Документ не сохранен: база данных отклонила изменения.\n")
                          + error.message() + QStringLiteral("\nИзменения остались в окне; закройте документ без сохранения "
                                                             "и откройте его заново, чтобы увидеть изменения другого пользователя."),
                      QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
    } catch (const DatabaseError &error) {
        MessageBoxApp(QStringLiteral("Документ не сохранен.\n") + error.message(), QMessageBox::Ok, QMessageBox::Critical,
                      QMessageBox::NoButton, this);
    }
    return false;
}

bool TfrmDocument::closeQuery()
{
    // A window that never loaded, or has already closed its editor, closes without asking.
    if (!m_loaded)
        return true;
    const bool editable = m_editor->isEditable();
    DocumentClosing::Outcome outcome = DocumentClosing::Outcome::Close;
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    // Which question is asked, if any, depends on the closing mode and on whether the document was
    // modified.
    switch (DocumentClosing::question(m_closeMode, m_editor->isModified())) {
    case DocumentClosing::Question::Save:
        answer = MessageBoxApp(QStringLiteral("Сохранить документ?"), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                               QMessageBox::Warning, QMessageBox::NoButton, this);
        break;
    case DocumentClosing::Question::SaveChanges:
        answer = MessageBoxApp(QStringLiteral("Документ был изменен. Сохранить документ?"),
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question,
                               QMessageBox::NoButton, this);
        break;
    case DocumentClosing::Question::None:
        outcome = DocumentClosing::withoutQuestion(m_editor->isNew(), editable);
        break;
    }
    // Yes and No map directly; any other button, including Cancel, counts as Cancel.
    if (answer != QMessageBox::NoButton)
        outcome = DocumentClosing::afterAnswer(answer == QMessageBox::Yes   ? DocumentClosing::Answer::Yes
                                               : answer == QMessageBox::No ? DocumentClosing::Answer::No
                                                                           : DocumentClosing::Answer::Cancel,
                                               editable);
    switch (outcome) {
    case DocumentClosing::Outcome::Stay:
        return false;
    case DocumentClosing::Outcome::Close:
        return true;
    case DocumentClosing::Outcome::Save:
        return trySave();
    case DocumentClosing::Outcome::Discard:
        break;
    }
    // Discarding may touch the database; if it fails, the window stays open.
    try {
        m_editor->discard();
    } catch (const DatabaseError &error) {
        ShowErrorWindow(error, this);
        return false;
    }
    return true;
}

void TfrmDocument::closeEvent(QCloseEvent *event)
{
    // Once closing has started, a repeated close event passes without a second question, save or
    // layout store.
    if (m_closing || !closeQuery()) {
        if (!m_closing)
            event->ignore();
        return;
    }
    m_closing = true;
    // The layout is saved while the lines are still active, since saveLayout returns early on
    // inactive lines.
    saveLayout();
    // The id is taken before the editor closes so that the desk can be told which document closed.
    const int id = m_editor->docId();
    m_editor->close();
    m_loaded = false;
    TfrmRM_mdiform::closeEvent(event);
    if (m_desk)
        emit m_desk->closed(id);
}

void TfrmDocument::keyPressEvent(QKeyEvent *event)
{
    // Enter moves to the next field as Tab does, except in the barcode field, in an open combo
    // list, on buttons and in grids, where it keeps its usual meaning.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget *focused = focusWidget();
        if (focused == m_barcode)
            return; // the scanner's Enter: the field waits for the next code
        auto *combo = qobject_cast<QComboBox *>(focused);
        const bool listOpen = combo && combo->view() && combo->view()->isVisible();
        if (focused && !listOpen && !qobject_cast<QPushButton *>(focused) && !qobject_cast<QTableView *>(focused)) {
            focusNextChild();
            return;
        }
    }
    TfrmRM_mdiform::keyPressEvent(event);
}

// ---------------------------------------------------------------- layout

QString TfrmDocument::columnSetKey() const
{
    // Sales documents store their columns under their own key, because they use a different column
    // set.
    return m_editor->isRealiz() ? QStringLiteral("DocumentR") : QStringLiteral("Document");
}

TMyColumns TfrmDocument::storedColumns(LayoutStore &store)
{
    TMyColumns columns;
    // Column set 2 is built for sales documents and set 1 for all others, then translated and
    // overlaid with the stored widths and visibility.
    BuildColumnSet(columns, m_editor->isRealiz() ? 2 : 1, session().rights());
    TranslateColumnSet(columns, objectName(), m_editor->lines().objectName());
    store.LoadColumnSet(this, m_grid, columns, columnSetKey());
    return columns;
}

void TfrmDocument::applyColumns(const TMyColumns &columns)
{
    ApplyColumnSet(m_grid, m_editor->lines(), columns);
    ApplyColumnWidths(m_grid, columns);
    // Components show the columns of the lines (sales have none).
    if (!m_editor->isRealiz()) {
        ApplyColumnSet(m_compGrid, m_editor->components(), columns);
        ApplyColumnWidths(m_compGrid, columns);
    }
}

void TfrmDocument::restoreLayout()
{
    Registry registry;
    LayoutStore store(registry, session().RegistryPaths.Forms);
    applyColumns(storedColumns(store));
    // The splitter height is restored only when this kind shows components.
    if (m_compPanel->isVisible())
        store.RestorePanelSize(this, m_compPanel, LayoutStore::PanelSize::Height);
}

void TfrmDocument::saveLayout()
{
    // Layout is not saved for a document whose lines were never opened.
    if (!m_editor->lines().isActive())
        return;
    Registry registry;
    LayoutStore store(registry, session().RegistryPaths.Forms);
    TMyColumns columns = storedColumns(store);
    ReadColumnWidths(m_grid, columns);
    store.SaveColumnSet(this, m_grid, columns, columnSetKey());
    if (m_compPanel->isVisible())
        store.SavePanelSize(this, m_compPanel, LayoutStore::PanelSize::Height);
}
