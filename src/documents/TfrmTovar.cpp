/*
 * Runs the dialog that adds or edits one goods or component line of a document, working on the
 * line through m_entry, an entry object built from the editor, the line target and the adding
 * flag. The constructor picks the goods choice mode, builds the widgets and binds them to the
 * line's fields, then logs the opening. showEvent opens the stock and fills the goods box once.
 * After that, goods come from the box, from typed or scanned text, or from the picker. Field
 * changes refresh the proposals, details and stock figures, and finish checks the line and accepts
 * it through m_entry. run turns the outcome into a LineDialogResult, and the destructor closes the
 * stock.
 */
#include "TfrmTovar.h"
#include "shell/Session.h"

#include "DocumentKinds.h"
#include "DocumentStatements.h"
#include "GoodsChoiceList.h"
#include "LineDialogRules.h"
#include "catalogue/GoodsPicture.h"
#include "catalogue/TfrmSelectSlocat.h"
#include "catalogue/TfrmTovarSelect.h"
#include "common/Language.h"
#include "common/NumberFormat.h"
#include "platform/data/DatabaseError.h"
#include "platform/dataui/FieldBinding.h"
#include "platform/data/Query.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/ApplicationOptions.h"
#include "shell/TDM.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// Indexed by mode minus one: 1 is article, 2 is name, 3 is barcode, 4 is extra barcode.
// fillGoodsBox and resolveTypedGoods use the same numbering.
const char *const kModeCaptions[] = {"Артикул", "Наименование", "Штрих-код", "Штрих-код доп."};

// Sets the object name and returns the same widget, so a widget can be created, named and placed
// in one expression. Later code finds widgets by these names, for example edKolvo and miMode%1.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The goods picture, enlarged on a click.
class PictureLabel : public QLabel
{
public:
    using QLabel::QLabel;
    // Left empty unless the dialog assigns it; a release then does nothing.
    std::function<void()> clicked;

protected:
    // Only a left-button release runs the callback; other buttons are ignored.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (clicked && event->button() == Qt::LeftButton)
            clicked();
    }
};

// Empty bytes, or bytes that fail to decode, give a null pixmap, and callers test for that with
// isNull.
QPixmap goodsPicture(const QByteArray &bytes)
{
    QPixmap picture;
    // The format comes from the content; a damaged picture shows as none.
    if (!bytes.isEmpty())
        picture.loadFromData(bytes);
    return picture;
}

} // namespace

// The line, goods data and stock all go through m_entry; the session is kept for options, lookup
// data sets, logging and the database.
TfrmTovar::TfrmTovar(DocumentEditor &editor, DocumentEditor::LineTarget target, bool adding, QWidget *parent)
    : QDialog(parent), m_session(editor.session()), m_entry(editor, target, adding)
{
    const bool component = m_entry.isComponent();
    setObjectName(component ? QStringLiteral("frmTovarComp") : QStringLiteral("frmTovar"));
    setWindowTitle(component ? (adding ? GetText(QStringLiteral("TXTM_add_component"), QStringLiteral("Добавить комплектующее"))
                                       : GetText(QStringLiteral("TXTM_edit_component"), QStringLiteral("Редактировать комплектующее")))
                             : (adding ? GetText(QStringLiteral("TXTM_add_product"), QStringLiteral("Добавить товар"))
                                       : GetText(QStringLiteral("TXTM_edit_product"), QStringLiteral("Редактировать товар"))));
    // The saved mode is clamped to 1..4, so a stored 0 becomes 1 and a stored 7 becomes 4. Mode 4
    // without USE_PARAMS falls back to 2, the name, because its menu item is hidden then.
    m_mode = qBound(1, m_session.TMyApplicationOptions.IF_SelectTovarFieldNumber, 4);
    if (m_mode == 4 && !m_session.UchetOptions.USE_PARAMS)
        m_mode = 2;
    buildUi();
    // The log kind depends on whether this is a component and whether it is being added. The
    // record carries the document id and the line's ID before it is finished.
    const int log = m_session.log().start(component ? (adding ? 37 : 38) : (adding ? 7 : 10), QString());
    m_session.log().setDocId(log, editor.docId());
    m_session.log().setMoveId(log, m_entry.line().value(QStringLiteral("ID")).toInt());
    m_session.log().finish(log);
    // Translation runs after buildUi because it acts on widgets that already exist.
    if (m_session.TGL.AppKind == 1) {
        TranslateForm(this);
        updateGoodsLabel(); // names the choice mode as its translated menu item
    }
}

// Closes the stock that showEvent may have opened. It is called even when the line did not open
// it, for example a component when KINDSPIS_ID is not 1.
TfrmTovar::~TfrmTovar()
{
    m_entry.closeStock();
}

// The same dialog, aimed at the document's component lines.
TfrmTovarComp::TfrmTovarComp(DocumentEditor &editor, bool adding, QWidget *parent)
    : TfrmTovar(editor, DocumentEditor::LineTarget::Component, adding, parent)
{
}

// Builds every widget once. Panel visibility comes from the LineDialogLayout rules decided here
// and is not recalculated later. The only exceptions are the parameter rows and the serial panel,
// which showGoodsDetails switches per goods. Each edit is tied to a line field through a binding
// kept in m_bindings.
void TfrmTovar::buildUi()
{
    DataSet *line = &m_entry.line();
    const bool component = m_entry.isComponent();
    const int kind = m_entry.kind();
    const LineDialogLayout rules = LineDialogLayout::decide(kind, component, m_session.rights(), m_session.UchetOptions);
    auto *layout = new QVBoxLayout(this);

    // Goods.
    auto *goodsRow = new QGridLayout;
    m_goodsLabel = named(new QLabel(this), "lblTovar");
    auto *modeButton = named(new QPushButton(QStringLiteral("^"), this), "btnMode");
    modeButton->setFixedWidth(28);
    auto *modeMenu = new QMenu(modeButton);
    // One menu item per choice mode. Item 4 is hidden without USE_PARAMS, and choosing an item
    // refills the goods box in that mode.
    for (int mode = 1; mode <= 4; ++mode) {
        QAction *a = modeMenu->addAction(QString::fromUtf8(kModeCaptions[mode - 1]));
        a->setObjectName(QStringLiteral("miMode%1").arg(mode));
        a->setVisible(mode != 4 || m_session.UchetOptions.USE_PARAMS);
        connect(a, &QAction::triggered, this, [this, mode]() { setChoiceMode(mode); });
    }
    modeButton->setMenu(modeMenu);
    // The box is editable so a code can be typed or scanned. NoInsert keeps typed text from ever
    // becoming an item, and the completer pops up items that contain the typed text anywhere.
    m_goods = named(new QComboBox(this), "cbTovar");
    m_goods->setModel(m_goodsChoices = new GoodsChoiceList(m_goods));
    m_goods->setEditable(true);
    m_goods->setInsertPolicy(QComboBox::NoInsert);
    m_goods->completer()->setFilterMode(Qt::MatchContains);
    m_goods->completer()->setCompletionMode(QCompleter::PopupCompletion);
    m_pick = named(new QPushButton(QStringLiteral("..."), this), "btnSelTovar");
    m_pick->setFixedWidth(28);
    goodsRow->addWidget(m_goodsLabel, 0, 0);
    goodsRow->addWidget(modeButton, 0, 1);
    goodsRow->addWidget(m_goods, 1, 0);
    goodsRow->addWidget(m_pick, 1, 1);
    auto *picture = new PictureLabel(this);
    picture->setObjectName(QStringLiteral("imgTovar"));
    picture->setFixedSize(96, 96);
    picture->setScaledContents(false);
    // A click does nothing while there is no thumbnail. The viewer decodes m_pictureBytes again at
    // full size instead of enlarging the 96-pixel thumbnail.
    picture->clicked = [this, picture]() {
        if (picture->pixmap().isNull())
            return;
        QDialog viewer(this);
        viewer.setObjectName(QStringLiteral("frmImage2"));
        viewer.setWindowTitle(QStringLiteral("Изображение: ") + m_entry.line().value(QStringLiteral("ELEMENT_NAME")).toString());
        auto *big = new QLabel(&viewer);
        big->setPixmap(goodsPicture(m_pictureBytes));
        (new QVBoxLayout(&viewer))->addWidget(big);
        viewer.exec();
    };
    m_picture = picture;
    m_picture->setVisible(m_session.TMyApplicationOptions.IF_ShowPicture);
    goodsRow->addWidget(m_picture, 0, 2, 2, 1);
    layout->addLayout(goodsRow);
    // On an existing assembly or disassembly line the goods are fixed. With the box disabled,
    // resolveTypedGoods returns true at once.
    if (!component && !m_entry.isAdding() && (kind == Sborka || kind == Razborka)) {
        m_goods->setEnabled(false);
        m_pick->setEnabled(false);
    }

    // Parameters and serial.
    m_params = named(new QWidget(this), "pnlParams");
    auto *params = new QGridLayout(m_params);
    params->setContentsMargins(0, 0, 0, 0);
    // Lookup list i feeds PARAM(i+1)_ID. Rows are placed two per grid row, so parameter 3 (i = 2)
    // goes to row 1, column 0.
    DataSet *paramLists[4] = {&m_session.DM().cdsParam1LU, &m_session.DM().cdsParam2LU, &m_session.DM().cdsParam3LU, &m_session.DM().cdsParam4LU};
    for (int i = 0; i < 4; ++i) {
        auto *row = new QWidget(m_params);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        // An empty configured caption falls back to the translated word for parameter plus its
        // number, for example Параметр2.
        const QString caption = m_session.UchetOptions.ParamCaption[i].isEmpty()
                                    ? GetText(QStringLiteral("MLMSG_line_parameter"), QStringLiteral("Параметр")) + QString::number(i + 1)
                                    : m_session.UchetOptions.ParamCaption[i];
        auto *label = new QLabel(caption, row);
        label->setObjectName(QStringLiteral("lbParam%1").arg(i + 1));
        h->addWidget(label);
        auto *combo = new QComboBox(row);
        combo->setObjectName(QStringLiteral("cbParam%1").arg(i + 1));
        h->addWidget(combo, 1);
        m_bindings << new LookupComboBinding(line, QStringLiteral("PARAM%1_ID").arg(i + 1), combo, paramLists[i],
                                             QStringLiteral("ID"), QStringLiteral("NAME"));
        params->addWidget(row, i / 2, i % 2);
        m_paramRows << row;
    }
    // Without USE_PARAMS the whole panel stays hidden, whatever showGoodsDetails does to the
    // single rows.
    m_params->setVisible(m_session.UchetOptions.USE_PARAMS);
    layout->addWidget(m_params);
    // Only goods lines get a serial panel. For components m_serialPanel stays null, and
    // showGoodsDetails checks for that.
    if (!component) {
        m_serialPanel = named(new QWidget(this), "pnlSerial");
        auto *h = new QHBoxLayout(m_serialPanel);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(named(new QLabel(QStringLiteral("серийный номер"), m_serialPanel), "lbSerial"));
        auto *serial = named(new QLineEdit(m_serialPanel), "edSerial");
        h->addWidget(serial, 1);
        m_bindings << new LineEditBinding(line, QStringLiteral("SERIAL"), serial);
        layout->addWidget(m_serialPanel);
    }

    // Unit, quantity, stock, price.
    auto *amounts = new QGridLayout;
    // Puts a label and an edit side by side in columns col*2 and col*2+1. The label's name is the
    // edit's name with "ed" replaced by "lb". The pair is returned so the caller can gather it
    // into a group that is shown or hidden together.
    const auto edit = [&](int row, int col, const QString &caption, const char *name, const QString &field) {
        auto *e = named(new QLineEdit(this), name);
        auto *label = new QLabel(caption, this);
        label->setObjectName(QStringLiteral("lb") + e->objectName().mid(2)); // edKolvo -> lbKolvo
        amounts->addWidget(label, row, col * 2);
        amounts->addWidget(e, row, col * 2 + 1);
        m_bindings << new LineEditBinding(line, field, e);
        return QList<QWidget *>{label, e};
    };
    amounts->addWidget(named(new QLabel(QStringLiteral("ед.изм."), this), "lbEdizm"), 0, 0);
    auto *unit = named(new QComboBox(this), "cbEdizm");
    amounts->addWidget(unit, 0, 1);
    m_bindings << new LookupComboBinding(line, QStringLiteral("EDIZM_ID"), unit, &m_session.DM().cdsEdizmLU, QStringLiteral("ID"),
                                         QStringLiteral("NAME"));
    edit(0, 1, QStringLiteral("количество"), "edKolvo", QStringLiteral("KOLVO"));
    // The stock figure spans all four columns under unit and quantity; showStock fills it only
    // while it is visible.
    m_nalich = named(new QLabel(this), "lblNalich");
    amounts->addWidget(m_nalich, 1, 0, 1, 4);
    m_orderPanel = named(new QWidget(this), "pnlZakInfo");
    auto *orders = new QHBoxLayout(m_orderPanel);
    orders->setContentsMargins(0, 0, 0, 0);
    m_zakazano = named(new QLabel(m_orderPanel), "lblZakazano");
    m_bron = named(new QLabel(m_orderPanel), "lblBron");
    m_svobodno = named(new QLabel(m_orderPanel), "lblSvobodno");
    orders->addWidget(m_zakazano);
    orders->addWidget(m_bron);
    orders->addWidget(m_svobodno);
    amounts->addWidget(m_orderPanel, 2, 0, 1, 4);
    // Price, sum and, for goods lines, the mark-up are shown or hidden as one group by
    // rules.costsShown.
    m_costWidgets << edit(3, 0, QStringLiteral("цена"), "edCena", QStringLiteral("CENA"))
                  << edit(3, 1, QStringLiteral("сумма"), "edSumma", QStringLiteral("SUMMA"));
    // m_nacenka stays null for components, which is why showStock tests it.
    if (!component) {
        m_nacenka = named(new QLabel(this), "lblNacenka");
        amounts->addWidget(m_nacenka, 4, 0, 1, 4);
        m_costWidgets << m_nacenka;
    }
    layout->addLayout(amounts);
    m_nalich->setVisible(rules.stockShown);
    m_orderPanel->setVisible(rules.orderInfoShown);
    for (QWidget *w : std::as_const(m_costWidgets))
        w->setVisible(rules.costsShown);

    // Places, sales prices and the comment exist only for goods lines. For components m_place and
    // the sales widgets stay null or absent.
    if (!component) {
        // Storage places.
        m_placePanel = named(new QWidget(this), "pnlSlocat");
        auto *places = new QGridLayout(m_placePanel);
        places->setContentsMargins(0, 0, 0, 0);
        places->addWidget(named(new QLabel(QStringLiteral("место хранения"), m_placePanel), "lbSlocatCaption"), 0, 0);
        m_place = named(new QLabel(m_placePanel), "lblSlocat");
        places->addWidget(m_place, 0, 1);
        auto *pickPlaceButton = named(new QPushButton(QStringLiteral("..."), m_placePanel), "btnSlocat");
        places->addWidget(pickPlaceButton, 0, 2);
        m_placeKorRow = new QWidget(m_placePanel);
        auto *korRow = new QHBoxLayout(m_placeKorRow);
        korRow->setContentsMargins(0, 0, 0, 0);
        korRow->addWidget(named(new QLabel(QStringLiteral("место хранения (перем.)"), m_placeKorRow), "lbSlocatKorCaption"));
        m_placeKor = named(new QLabel(m_placeKorRow), "lblSlocatKor");
        korRow->addWidget(m_placeKor, 1);
        auto *pickKorButton = named(new QPushButton(QStringLiteral("..."), m_placeKorRow), "btnSlocatKor");
        korRow->addWidget(pickKorButton);
        places->addWidget(m_placeKorRow, 1, 0, 1, 3);
        m_placePanel->setVisible(rules.placesShown);
        m_placeKorRow->setVisible(rules.destinationPlaceShown);
        // false picks the place in the document's warehouse; true picks it in SKLADKOR_ID, the
        // warehouse the goods move to.
        connect(pickPlaceButton, &QPushButton::clicked, this, [this]() { pickPlace(false); });
        connect(pickKorButton, &QPushButton::clicked, this, [this]() { pickPlace(true); });
        layout->addWidget(m_placePanel);

        // Sales prices.
        m_realizPanel = named(new QWidget(this), "pnlRealiz");
        auto *sales = new QGridLayout(m_realizPanel);
        sales->setContentsMargins(0, 0, 0, 0);
        sales->addWidget(named(new QLabel(QStringLiteral("вид цены"), m_realizPanel), "lbKindRealiz"), 0, 0);
        m_priceKind = named(new QComboBox(m_realizPanel), "cbKindRealiz");
        m_priceKind->addItem(QStringLiteral("По цене списания * наценку"));
        // Index 0 means the write-off price times the mark-up, and indexes 1..8 mean sale price n.
        // That index is what applyPriceKind receives.
        for (int n = 1; n <= 8; ++n)
            m_priceKind->addItem(QStringLiteral("По продажной цене %1").arg(n));
        // Starts with no kind selected. The activated signal fires only on a user's choice, so
        // building the list applies nothing.
        m_priceKind->setCurrentIndex(-1);
        m_priceKind->setEnabled(rules.priceKindEditable);
        sales->addWidget(m_priceKind, 0, 1, 1, 3);
        connect(m_priceKind, &QComboBox::activated, this, [this](int index) { m_entry.applyPriceKind(index); });
        const auto salesEdit = [&](int row, int col, const QString &caption, const char *name, const QString &field) {
            auto *e = named(new QLineEdit(m_realizPanel), name);
            auto *label = new QLabel(caption, m_realizPanel);
            label->setObjectName(QStringLiteral("lb") + e->objectName().mid(2));
            sales->addWidget(label, row, col * 2);
            sales->addWidget(e, row, col * 2 + 1);
            m_bindings << new LineEditBinding(line, field, e);
            return QList<QWidget *>{label, e};
        };
        salesEdit(1, 0, QStringLiteral("цена до скидки"), "edCenaRealizB", QStringLiteral("CENA_REALIZB"));
        salesEdit(1, 1, QStringLiteral("сумма до скидки"), "edSummaRealizB", QStringLiteral("SUMMA_REALIZB"));
        salesEdit(2, 0, QStringLiteral("скидка, %"), "edSkidkaPr", QStringLiteral("SKIDKAPR"));
        salesEdit(2, 1, QStringLiteral("сумма скидки"), "edSummaSkidka", QStringLiteral("SUMMA_SKIDKA"));
        salesEdit(3, 0, QStringLiteral("цена реализации"), "edCenaRealiz", QStringLiteral("CENA_REALIZ"));
        salesEdit(3, 1, QStringLiteral("сумма реализации"), "edSummaRealiz", QStringLiteral("SUMMA_REALIZ"));
        salesEdit(4, 0, m_session.UchetOptions.NALOG1_NAME.isEmpty() ? GetText(QStringLiteral("MLMSG_line_tax1_rate"), QStringLiteral("ставка НДС"))
                                                     : m_session.UchetOptions.NALOG1_NAME,
                  "edStavkaNds", QStringLiteral("STAVKA_NDS"));
        salesEdit(4, 1, QStringLiteral("сумма НДС"), "edSummaNds", QStringLiteral("SUMMA_NDS"));
        // Only the second-tax pair is kept, to be shown or hidden by rules.secondTaxShown.
        m_nds2Widgets << salesEdit(5, 0, m_session.UchetOptions.NALOG2_NAME.isEmpty() ? GetText(QStringLiteral("MLMSG_line_tax2_rate"), QStringLiteral("ставка налога2"))
                                                                  : m_session.UchetOptions.NALOG2_NAME,
                                   "edStavkaNds2", QStringLiteral("STAVKA_NDS2"))
                      << salesEdit(5, 1, QStringLiteral("сумма налога2"), "edSummaNds2", QStringLiteral("SUMMA_NDS2"));
        salesEdit(6, 0, QStringLiteral("цена с НДС"), "edCenaWNds", QStringLiteral("CENA_W_NDS"));
        salesEdit(6, 1, QStringLiteral("сумма с НДС"), "edSummaWNds", QStringLiteral("SUMMA_W_NDS"));
        for (QWidget *w : std::as_const(m_nds2Widgets))
            w->setVisible(rules.secondTaxShown);
        m_realizPanel->setVisible(rules.salesShown);
        layout->addWidget(m_realizPanel);
        // Runs only for goods lines, and before the comment binding is created, so the comment
        // field is never made read-only by this loop.
        for (FieldBinding *b : std::as_const(m_bindings))
            if (rules.readOnlyFields.contains(b->field()->name()))
                b->setReadOnly(true);

        auto *commentRow = new QHBoxLayout;
        commentRow->addWidget(named(new QLabel(QStringLiteral("комментарий"), this), "lbCommentM"));
        auto *comment = named(new QLineEdit(this), "edCommentM");
        commentRow->addWidget(comment, 1);
        m_bindings << new LineEditBinding(line, QStringLiteral("COMMENTM"), comment);
        layout->addLayout(commentRow);
    }

    // Buttons.
    auto *buttons = new QHBoxLayout;
    auto *help = named(new QPushButton(QStringLiteral("Справка"), this), "btnHelp");
    auto *add = named(new QPushButton(QStringLiteral("Добавить"), this), "btnAdd");
    auto *ok = named(new QPushButton(QStringLiteral("Ok"), this), "btnOk");
    auto *cancel = named(new QPushButton(QStringLiteral("Отмена"), this), "btnCancel");
    // Ok is the default button, but Enter in the goods box is consumed by eventFilter and never
    // reaches it.
    ok->setDefault(true);
    help->setVisible(!component);
    add->setVisible(!component && m_entry.isAdding());
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(add);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(help, &QPushButton::clicked, this, [this]() { ShowHelpTopic(QStringLiteral("_docum_pos_edit.htm"), this); });
    // Both buttons go through finish; only the add button asks the entry to continue with a next
    // line.
    connect(ok, &QPushButton::clicked, this, [this]() { finish(false); });
    connect(add, &QPushButton::clicked, this, [this]() { finish(true); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pick, &QPushButton::clicked, this, &TfrmTovar::pickGoods);
    connect(m_goods, &QComboBox::activated, this, &TfrmTovar::goodsPicked);
    // Leaving the box resolves any typed text. The event filter handles Enter so a scanner's
    // trailing Enter resolves the code instead of closing the dialog.
    connect(m_goods->lineEdit(), &QLineEdit::editingFinished, this, &TfrmTovar::resolveTypedGoods);
    m_goods->lineEdit()->installEventFilter(this);

    // Values changed by the arithmetic or the user.
    connect(line, &DataSet::fieldValueChanged, this, [this](Field *f) {
        const QString name = f->name();
        if (!m_shown)
            return;
        if (name == QLatin1String("EDIZM_ID") || name.startsWith(QLatin1String("PARAM")) || name == QLatin1String("SERIAL"))
            if (!m_entry.isComponent())
                m_entry.propose();
        if (name == QLatin1String("ELEMENT_ID"))
            showGoodsDetails();
        showStock();
    });
}

// Runs its setup only on the first show. Stock is opened for goods lines, and for components only
// when KINDSPIS_ID is 1. A database error is reported and the dialog still fills itself without
// stock.
void TfrmTovar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    try {
        if (!m_entry.isComponent() || m_session.UchetOptions.KINDSPIS_ID == 1)
            m_entry.openStock();
    } catch (const DatabaseError &error) {
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
    }
    fillGoodsBox();
    showGoodsDetails();
    showStock();
    // Set only after the setup, so the fieldValueChanged handler stays silent during it.
    m_shown = true;
    adjustSize();
    m_goods->setFocus();
}

// Enter in the goods box (a scanner ends its code with it) finds the goods and
// moves on to the quantity; it does not close the dialog.
bool TfrmTovar::eventFilter(QObject *watched, QEvent *event)
{
    // Enter is always consumed here. Focus moves to the quantity only when the text resolved and
    // the line now has goods, so an unknown code leaves focus in the goods box.
    if (watched == m_goods->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (resolveTypedGoods() && !m_entry.line().value(QStringLiteral("ELEMENT_ID")).isNull())
                if (auto *quantity = findChild<QLineEdit *>(QStringLiteral("edKolvo")))
                    quantity->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The mode is written back to the application options, so the next line dialog opens in the same
// mode.
void TfrmTovar::setChoiceMode(int mode)
{
    m_mode = mode;
    m_session.TMyApplicationOptions.IF_SelectTovarFieldNumber = mode;
    fillGoodsBox();
}

// Rebuilds the item list for the current mode and reselects the line's goods. Signals are blocked
// so the refill does not count as a user pick.
void TfrmTovar::fillGoodsBox()
{
    QSignalBlocker block(m_goods);
    const DataSet &goods = m_session.DM().cdsTovarLU;
    const QVariant current = m_entry.line().value(QStringLiteral("ELEMENT_ID"));
    QList<GoodsChoiceList::Choice> choices;
    // Mode 4 offers one item per barcode row. Its data is the goods id followed by the four
    // parameter ids, so picking it also sets the parameters. The rows stay in data set order.
    if (m_mode == 4) {
        const DataSet &codes = m_session.DM().cdsBarcode;
        for (int row = 0; row < codes.rowCount(); ++row) {
            const QVariant goodsId = codes.valueAt(row, codes.field(QStringLiteral("TOVAR_ID")));
            const QVariant usluga = goods.lookupValue({QStringLiteral("ID")}, {goodsId}, QStringLiteral("USLUGAF"));
            if (!m_entry.offersGoods(usluga))
                continue;
            QVariantList data{goodsId};
            for (int i = 1; i <= 4; ++i)
                data << codes.valueAt(row, codes.field(QStringLiteral("PARAM%1_ID").arg(i)));
            choices.append({codes.valueAt(row, codes.field(QStringLiteral("BARCODE"))).toString(), data});
        }
    } else {
        // Mode 1 shows ARTIKUL, mode 3 EAN13, and mode 2 KRNAME.
        const QString column = m_mode == 1 ? QStringLiteral("ARTIKUL") : m_mode == 3 ? QStringLiteral("EAN13") : QStringLiteral("KRNAME");
        const Field *text = goods.field(column);
        const Field *id = goods.field(QStringLiteral("ID"));
        const Field *usluga = goods.field(QStringLiteral("USLUGAF"));
        choices.reserve(goods.rowCount());
        for (int row = 0; row < goods.rowCount(); ++row)
            if (m_entry.offersGoods(goods.valueAt(row, usluga)))
                choices.append({goods.valueAt(row, text).toString(), QVariantList{goods.valueAt(row, id).toInt()}});
        // The sort is stable, so goods with equal texts keep their data set order.
        std::stable_sort(choices.begin(), choices.end(), [](const auto &a, const auto &b) { return a.text < b.text; });
    }
    m_goodsChoices->setChoices(std::move(choices));
    int index = -1;
    // The first item whose leading id equals the line's goods is selected. In mode 4 that is the
    // first barcode of those goods; with no goods, or goods not offered, the box is left empty.
    for (int i = 0; i < m_goods->count() && !current.isNull(); ++i)
        if (m_goods->itemData(i).toList().value(0).toInt() == current.toInt()) {
            index = i;
            break;
        }
    m_goods->setCurrentIndex(index);
    if (index < 0)
        m_goods->setEditText(QString());
    updateGoodsLabel();
}

// Builds the label from the mode's caption plus position and count, for example "Артикул (3/120)".
// With nothing selected the position shows 0.
void TfrmTovar::updateGoodsLabel()
{
    // The mode's menu item holds its caption in the interface language.
    const QAction *modeItem = findChild<QAction *>(QStringLiteral("miMode%1").arg(m_mode));
    const QString mode = modeItem ? modeItem->text() : QString::fromUtf8(kModeCaptions[m_mode - 1]);
    m_goodsLabel->setText(mode + QStringLiteral(" (%1/%2)")
                              .arg(m_goods->currentIndex() + 1)
                              .arg(m_goods->count()));
}

void TfrmTovar::goodsPicked(int index)
{
    // Negative indexes and items without data change nothing.
    if (index < 0)
        return;
    const QVariantList data = m_goods->itemData(index).toList();
    if (data.isEmpty())
        return;
    // Null parameter ids become -1. For example, data [15, 2, null, null, null] sets goods 15 with
    // parameters {2, -1, -1, -1}.
    if (m_mode == 4) {
        int params[4];
        for (int i = 0; i < 4; ++i)
            params[i] = data.value(i + 1).isNull() ? -1 : data.value(i + 1).toInt();
        m_entry.setGoods(data.first().toInt(), params);
    } else {
        m_entry.setGoods(data.first().toInt());
    }
    updateGoodsLabel();
}

// Text typed into the goods box that names no goods leaves the line without
// goods: what was found before must not be added under a code typed after it.
bool TfrmTovar::resolveTypedGoods()
{
    // m_resolving stops re-entry while this call clears the box and shows its warning. A disabled
    // box means the goods are fixed.
    if (m_resolving || !m_goods->isEnabled())
        return true;
    const QString text = m_goods->currentText().trimmed();
    const int current = m_goods->currentIndex();
    // Text that equals the selected item, ignoring case, needs no lookup. For example, item "ab-1"
    // with typed "AB-1" keeps the current goods.
    if (current >= 0 && m_goods->itemText(current).compare(text, Qt::CaseInsensitive) == 0)
        return true;
    // MatchFixedString finds an item whose whole text equals the typed text, ignoring case; a
    // partial match does not count.
    const int found = text.isEmpty() ? -1 : m_goods->findText(text, Qt::MatchFixedString);
    if (found >= 0) {
        m_goods->setCurrentIndex(found);
        goodsPicked(found);
        return true;
    }
    m_resolving = true;
    {
        QSignalBlocker block(m_goods);
        m_goods->setCurrentIndex(-1);
        m_goods->setEditText(QString());
    }
    // The goods are cleared before the warning, so pressing Ok after an unknown code cannot keep
    // the goods found earlier.
    m_entry.clearGoods();
    updateGoodsLabel();
    if (!text.isEmpty()) {
        // Modes 3 and 4 report a barcode, mode 1 an article, and mode 2 a name.
        const QString message = m_mode >= 3 ? QStringLiteral("Товар со штрих-кодом %1 не найден").arg(text)
                                : m_mode == 1 ? QStringLiteral("Товар с артикулом %1 не найден").arg(text)
                                              : QStringLiteral("Товар «%1» не найден").arg(text);
        MessageBoxApp(message, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
    }
    m_goods->setFocus();
    m_resolving = false;
    // Returns false only for non-empty text that matched nothing. An empty box returns true with
    // the goods cleared, and finish then leaves that to the entry's check.
    return text.isEmpty();
}

// Opens the goods picker preset from the line and the document header: -1 means no current goods
// or group. Stock mode is used for outgoing goods lines, and services are listed for sale kinds.
void TfrmTovar::pickGoods()
{
    DataSet &line = m_entry.line();
    TfrmTovarSelect picker(m_session, this);
    picker.ModeNalich = IsOutgoingKind(m_entry.kind()) && !m_entry.isComponent();
    picker.InclUslugi = IsSaleKind(m_entry.kind());
    const QVariant goodsId = line.value(QStringLiteral("ELEMENT_ID"));
    picker.TovarID = goodsId.isNull() ? -1 : goodsId.toInt();
    const QVariant group = m_entry.goods(QStringLiteral("GR_ID"));
    picker.GroupID = group.isNull() ? -1 : group.toInt();
    picker.DateNal = m_entry.editor().header().value(QStringLiteral("DATEDOC")).toDate();
    picker.SkladID = m_entry.editor().warehouse();
    picker.SkladName = m_entry.editor().header().value(QStringLiteral("SKLAD_NAME")).toString();
    // A cancelled picker, or one that returns no goods, leaves the line unchanged.
    if (picker.exec() != QDialog::Accepted || picker.TovarID < 0)
        return;
    const int params[4] = {picker.Param1ID, picker.Param2ID, picker.Param3ID, picker.Param4ID};
    m_entry.setGoods(picker.TovarID, params);
    // The chosen place is stored only when it is positive and the line has a SLOCAT_ID field.
    if (picker.SlocatID > 0 && line.findField(QStringLiteral("SLOCAT_ID")))
        line.setValue(QStringLiteral("SLOCAT_ID"), picker.SlocatID);
    // Refilled so the box shows the picked goods in the current mode.
    fillGoodsBox();
    if (auto *quantity = findChild<QLineEdit *>(QStringLiteral("edKolvo")))
        quantity->setFocus();
}

void TfrmTovar::pickPlace(bool destination)
{
    DataSet &line = m_entry.line();
    // Without the needed warehouse in the header there is nothing to choose from, and nothing
    // happens.
    const QVariant warehouse = m_entry.editor().header().value(destination ? QStringLiteral("SKLADKOR_ID") : QStringLiteral("SKLAD_ID"));
    if (warehouse.isNull())
        return;
    const QString field = destination ? QStringLiteral("SLOCATKOR_ID") : QStringLiteral("SLOCAT_ID");
    TfrmSelectSlocat picker(m_session, this);
    picker.SkladID = warehouse.toInt();
    const QVariant current = line.value(field);
    picker.SlocatID = current.isNull() ? -1 : current.toInt();
    if (picker.exec() == QDialog::Accepted && picker.SlocatID >= 0)
        line.setValue(field, picker.SlocatID);
    // Runs even after a cancel, so the place captions always match the line.
    showStock();
}

void TfrmTovar::showGoodsDetails()
{
    // PARAM_USEPOS holds one 4-bit group per parameter, and row i is shown when group i is
    // non-zero. For example, 0x0101 shows parameters 1 and 3 and hides 2 and 4.
    const qint64 usepos = m_entry.goods(QStringLiteral("PARAM_USEPOS")).toLongLong();
    for (int i = 0; i < 4; ++i)
        m_paramRows.at(i)->setVisible(((usepos >> (4 * i)) & 0xF) != 0);
    if (m_serialPanel)
        m_serialPanel->setVisible(flagIsTrue(m_entry.goods(QStringLiteral("USE_SERIAL"))));
    const QString type = m_entry.goods(QStringLiteral("IMGTYPE")).toString().trimmed().toUpper();
    const QVariant goodsId = m_entry.line().value(QStringLiteral("ELEMENT_ID"));
    // Only BMP and JPG types with goods set are loaded from the database; anything else clears the
    // stored bytes.
    m_pictureBytes = (type == QLatin1String("BMP") || type == QLatin1String("JPG")) && !goodsId.isNull()
                         ? GoodsPicture::stored(m_session.database(), goodsId.toInt())
                         : QByteArray();
    const QPixmap picture = goodsPicture(m_pictureBytes);
    // The thumbnail is scaled to fit the 96x96 label, keeping its aspect ratio.
    m_picture->setPixmap(picture.isNull() ? QPixmap() : picture.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfrmTovar::showStock()
{
    DataSet &line = m_entry.line();
    // Stock is read only while the stock label is visible within the dialog. The order figures are
    // filled in the same pass, since they share that rule.
    if (m_nalich && m_nalich->isVisibleTo(this)) {
        const StockFigures stock = m_entry.currentStock();
        const QString unit = line.value(QStringLiteral("EDIZM_NAME")).toString();
        // When the entry found no stock record, each caption stays but its number and unit are
        // left blank.
        const auto figure = [&](const Decimal &value) { return stock.found ? NumText3(value) + QLatin1Char(' ') + unit : QString(); };
        m_nalich->setText(GetText(QStringLiteral("MLMSG_line_in_stock"), QStringLiteral("в наличии")) + QStringLiteral(": ")
                          + figure(stock.kolvoN));
        m_zakazano->setText(GetText(QStringLiteral("MLMSG_line_ordered"), QStringLiteral("заказано")) + QStringLiteral(": ")
                            + figure(stock.kolvoZ));
        m_bron->setText(GetText(QStringLiteral("MLMSG_line_reserved"), QStringLiteral("бронь")) + QStringLiteral(": ")
                        + figure(stock.kolvoB));
        m_svobodno->setText(GetText(QStringLiteral("MLMSG_line_free"), QStringLiteral("свободно")) + QStringLiteral(": ")
                            + figure(stock.kolvoS()));
    }
    if (m_nacenka) {
        // The line's own calculated mark-up.
        m_nacenka->setText(GetText(QStringLiteral("MLMSG_line_markup"), QStringLiteral("наценка, %")) + QStringLiteral(": ") + NumText3(line.field(QStringLiteral("NACENKA"))->asDecimal()));
        // Red when the line's price is zero, otherwise green.
        m_nacenka->setStyleSheet(line.field(QStringLiteral("CENA"))->asDecimal().isZero() ? QStringLiteral("color: red") : QStringLiteral("color: green"));
    }
    // m_place exists only on goods lines, and m_placeKor is created together with it.
    if (m_place) {
        m_place->setText(line.value(QStringLiteral("SLOCAT_NAME")).toString());
        m_placeKor->setText(line.value(QStringLiteral("SLOCATKOR_NAME")).toString());
    }
}

bool TfrmTovar::finish(bool addAnother)
{
    // Typed text is pushed into the bindings first, so the check sees what is on screen.
    CommitTypedText(this);
    // An unknown goods code stops here, with the warning already shown.
    if (!resolveTypedGoods())
        return false;
    // An empty text from check means the line may be accepted; anything else is shown to the user
    // as the reason.
    const QString refusal = m_entry.check();
    if (!refusal.isEmpty()) {
        MessageBoxApp(refusal, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
        return false;
    }
    // A database error while saving keeps the dialog open with the user's input.
    try {
        m_entry.accept(addAnother);
    } catch (const DatabaseError &error) {
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
        return false;
    }
    // m_result is set before accept(), because run reads it once exec returns.
    m_result = addAnother ? DocumentEditor::LineDialogResult::OkAndAddNext : DocumentEditor::LineDialogResult::Ok;
    accept();
    return true;
}

DocumentEditor::LineDialogResult TfrmTovar::run()
{
    // Any close other than through finish, such as Cancel or the window's close button, gives
    // Cancel.
    return exec() == QDialog::Accepted ? m_result : DocumentEditor::LineDialogResult::Cancel;
}
