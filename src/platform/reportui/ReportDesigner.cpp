/*
 * Edits a report template interactively through a ReportDesignModel. The template's pages and
 * bands are drawn as items in a graphics scene, alongside a band list, property panels for the
 * current band and the selected object, and a tree of data references to insert into text. Every
 * edit goes through the model and its undo stack. The model's changed signal then resets stale
 * selection, reloads both panels, refreshes the title and schedules one deferred scene rebuild.
 * Selection lives in m_page, m_band and m_selectedObject (an object name). m_loading is set while
 * widgets and scene items are filled from code, so the handlers that would write back into the
 * model ignore those signals. Saving writes the template to m_savePath and hands it back to the
 * Report, while preview runs on a copy of the Report.
 */
#include "ReportDesigner.h"

#include "DesignBandItem.h"
#include "DesignObjectItem.h"
#include "ReportPreview.h"
#include "platform/ui/BuiltWindows.h"
#include "platform/report/ReportError.h"

#include "platform/data/DataSet.h"
#include "platform/ui/MessageBoxApp.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Scene units are millimetres; setZoom converts them to screen pixels, so these gaps are in the
// same unit as band heights and object rectangles.
constexpr double kBandGap = 2.0;  // mm between bands
constexpr double kPageGap = 12.0; // mm between pages

// Pairs a band type with its UTF-8 caption for the band list and the add-band menu.
struct BandTypeText
{
    ReportBandType type;
    const char *text;
};

// The order of this table is the order of entries in the add-band menu; a band type missing from
// it is still shown, through the fallback in bandTypeText.
const BandTypeText kBandTypes[] = {
    {ReportBandType::PageHeader, "Заголовок страницы"},
    {ReportBandType::ReportTitle, "Заголовок отчета"},
    {ReportBandType::ColumnHeader, "Заголовок колонок"},
    {ReportBandType::GroupHeader, "Заголовок группы"},
    {ReportBandType::MasterData, "Данные"},
    {ReportBandType::GroupFooter, "Подвал группы"},
    {ReportBandType::Child, "Дочерний бэнд"},
    {ReportBandType::Summary, "Итоги отчета"},
    {ReportBandType::PageFooter, "Подвал страницы"},
};

// Linear search of kBandTypes; a type with no entry falls back to bandTypeName, the same text used
// for the add-band action names.
QString bandTypeText(ReportBandType type)
{
    for (const BandTypeText &entry : kBandTypes)
        if (entry.type == type)
            return QString::fromUtf8(entry.text);
    return bandTypeName(type);
}

// Caption for the kind label and the add-object buttons; a value outside the listed cases yields
// an empty string.
QString objectTypeText(ReportObjectType type)
{
    switch (type) {
    case ReportObjectType::Text: return QStringLiteral("Текст");
    case ReportObjectType::Line: return QStringLiteral("Линия");
    case ReportObjectType::Rect: return QStringLiteral("Прямоугольник");
    case ReportObjectType::Picture: return QStringLiteral("Рисунок");
    case ReportObjectType::Barcode: return QStringLiteral("Штрих-код");
    }
    return QString();
}

// Width and height in mm of a newly added object. A line gets zero height, so it starts as a
// horizontal 40 mm line; an unlisted type gets the text size.
QSizeF defaultSize(ReportObjectType type)
{
    switch (type) {
    case ReportObjectType::Text: return QSizeF(40, 5);
    case ReportObjectType::Line: return QSizeF(40, 0);
    case ReportObjectType::Rect: return QSizeF(40, 10);
    case ReportObjectType::Picture: return QSizeF(20, 20);
    case ReportObjectType::Barcode: return QSizeF(40, 15);
    }
    return QSizeF(40, 5);
}

// Millimetre spin box with one decimal, step 0.5 and range 0 to maximum. Keyboard tracking is off,
// so the value is not committed on every keystroke; the panels react only to editingFinished.
QDoubleSpinBox *mmBox(const char *name, double maximum)
{
    auto *box = new QDoubleSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setRange(0, maximum);
    box->setSuffix(QStringLiteral(" мм"));
    box->setKeyboardTracking(false);
    return box;
}

// Label with an object name, so every caption can be found by name like the other widgets.
QLabel *namedLabel(const char *name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    return label;
}

QCheckBox *checkBox(const char *name, const QString &text)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Each item carries its int value as user data; loadObjectPanel selects items with findData on it
// and applyObjectPanel reads it back with currentData.
QComboBox *comboBox(const char *name, const QList<QPair<QString, int>> &items)
{
    auto *box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    for (const auto &[text, value] : items)
        box->addItem(text, value);
    return box;
}

} // namespace

// buildUi must run first: the changed handler and the constructor's later steps use the panels,
// list and scene it creates.
ReportDesigner::ReportDesigner(Report &report, const QString &savePath, QWidget *parent)
    : QDialog(parent), m_report(report), m_savePath(savePath)
{
    setObjectName(QStringLiteral("frmReportDesigner"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    buildUi();
    // On any model change, a band index that no longer resolves falls back to page 0 with no band,
    // and a selected name that no longer exists is dropped. Only then are the panels reloaded, so
    // they never read a stale selection; the scene follows later through scheduleRebuild.
    connect(&m_model, &ReportDesignModel::changed, this, [this]() {
        if (m_band >= 0 && !m_model.band(m_page, m_band)) {
            m_page = 0;
            m_band = -1;
        }
        if (!m_selectedObject.isEmpty() && !m_model.object(m_selectedObject))
            m_selectedObject.clear();
        loadBandPanel();
        loadObjectPanel();
        updateTitle();
        scheduleRebuild();
    });
    // The undo stack's clean state decides the " *" mark that updateTitle appends.
    connect(&m_model.undoStack(), &QUndoStack::cleanChanged, this, [this]() { updateTitle(); });
    // The handler above is already connected, so any change signal sent while the template is set
    // is handled.
    m_model.setTemplate(report.reportTemplate());
    const ReportTemplate &t = m_model.reportTemplate();
    // The first MasterData band of the first page becomes current. Failing that, the first band is
    // used. With no pages or no bands on the first page, m_band keeps its initial value and
    // addObject will ask for a band first.
    for (int b = 0; !t.pages.isEmpty() && b < t.pages.constFirst().bands.size(); ++b)
        if (t.pages.constFirst().bands.at(b).type == ReportBandType::MasterData) {
            m_band = b;
            break;
        }
    if (m_band < 0 && !t.pages.isEmpty() && !t.pages.constFirst().bands.isEmpty())
        m_band = 0;
    // Built directly rather than scheduled, so the scene and band list are filled before the
    // dialog is first shown.
    rebuildScene();
    // Filled after the template is set because the tree also lists fields found in the template's
    // object texts.
    fillDataTree();
    resize(1200, 800);
    setWindowTitle(QStringLiteral("Дизайнер отчетов"));
    BuiltWindows::instance().announce(this, BuiltWindows::Kind::Report);
    // Stored only after the fixed title is set; updateTitle does nothing until then, so calls made
    // during construction leave the title alone.
    m_titleBase = windowTitle();
    updateTitle();
}

ReportDesigner::~ReportDesigner()
{
    // The scene's items call back into the window; they go first.
    if (m_scene)
        m_scene->clear();
}

void ReportDesigner::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbDesigner"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(bar);

    // Adds a tool bar action with an object name and a triggered slot. SP_CustomBase serves as a
    // marker for "no icon".
    auto add = [this, bar](const char *name, const QString &text, QStyle::StandardPixmap icon, auto slot) {
        QAction *action = bar->addAction(text);
        if (icon != QStyle::SP_CustomBase)
            action->setIcon(style()->standardIcon(icon));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QAction *saveAction = add("acDesignSave", QStringLiteral("Сохранить"), QStyle::SP_DialogSaveButton, [this]() { save(); });
    saveAction->setShortcut(QKeySequence::Save);
    // Fixed captions (the language files translate them); what would be
    // undone shows in the hint.
    QAction *undo = add("acDesignUndo", QStringLiteral("Отменить"), QStyle::SP_ArrowBack, [this]() { m_model.undoStack().undo(); });
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = add("acDesignRedo", QStringLiteral("Вернуть"), QStyle::SP_ArrowForward, [this]() { m_model.undoStack().redo(); });
    redo->setShortcut(QKeySequence::Redo);
    // canUndoChanged and canRedoChanged fire only on a change, so the starting state is set here
    // by hand. After that the stack drives both actions.
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(&m_model.undoStack(), &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&m_model.undoStack(), &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    add("acDesignPreview", QStringLiteral("Просмотр"), QStyle::SP_FileDialogContentsView, [this]() { preview(); });
    bar->addSeparator();
    const QList<QPair<const char *, ReportObjectType>> objectActions{
        {"acAddText", ReportObjectType::Text}, {"acAddLine", ReportObjectType::Line}, {"acAddRect", ReportObjectType::Rect},
        {"acAddPicture", ReportObjectType::Picture}, {"acAddBarcode", ReportObjectType::Barcode}};
    for (const auto &[name, type] : objectActions) {
        // The loop variable is copied into the capture because structured bindings cannot be
        // captured by C++17 lambdas.
        QAction *action = add(name, objectTypeText(type), QStyle::SP_CustomBase, [this, type = type]() { addObject(type); });
        action->setToolTip(QStringLiteral("Добавить объект: ") + objectTypeText(type));
    }
    add("acDeleteObject", QStringLiteral("Удалить объект"), QStyle::SP_TrashIcon, [this]() { deleteSelected(); });
    bar->addSeparator();

    // A menu of band types behind one tool bar action.
    auto *bandMenu = new QMenu(this);
    bandMenu->setObjectName(QStringLiteral("mnuAddBand"));
    for (const BandTypeText &entry : kBandTypes) {
        QAction *action = bandMenu->addAction(QString::fromUtf8(entry.text));
        action->setObjectName(QStringLiteral("acAddBand") + bandTypeName(entry.type));
        // A band is added to the current page, or to page 0 when m_page is negative. A negative
        // index from addBand means nothing was added, and the selection stays as it is.
        connect(action, &QAction::triggered, this, [this, type = entry.type]() {
            const int page = qMax(0, m_page);
            const int index = m_model.addBand(page, type);
            if (index >= 0)
                selectBand(page, index);
        });
    }
    auto *addBandAction = new QAction(QStringLiteral("Добавить бэнд"), this);
    addBandAction->setObjectName(QStringLiteral("acAddBand"));
    addBandAction->setMenu(bandMenu);
    bar->addAction(addBandAction);
    // The add-band action has no slot of its own; InstantPopup opens the menu on a plain click
    // instead of requiring the arrow.
    if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(addBandAction)))
        button->setPopupMode(QToolButton::InstantPopup);
    // Confirmation is asked only when the band holds objects, with No as the default button; an
    // empty band is removed at once.
    add("acDeleteBand", QStringLiteral("Удалить бэнд"), QStyle::SP_CustomBase, [this]() {
        const ReportBand *band = m_model.band(m_page, m_band);
        if (!band)
            return;
        if (!band->objects.isEmpty()
            && MessageBoxApp(QStringLiteral("Удалить бэнд «%1» вместе с его объектами?").arg(band->name),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::No, this)
                   != QMessageBox::Yes)
            return;
        m_model.removeBand(m_page, m_band);
    });
    bar->addSeparator();
    // Index 1 (150%) matches the setZoom(150) call at the end of buildUi, so the combo and the
    // view agree at start.
    auto *zoom = comboBox("cbDesignZoom", {{QStringLiteral("100%"), 100}, {QStringLiteral("150%"), 150},
                                           {QStringLiteral("200%"), 200}, {QStringLiteral("300%"), 300}});
    zoom->setCurrentIndex(1);
    zoom->setToolTip(QStringLiteral("Масштаб"));
    bar->addWidget(zoom);
    // activated fires only on a user choice, not on setCurrentIndex, so setting the start index
    // above does not rescale the view.
    connect(zoom, &QComboBox::activated, this, [this, zoom](int index) { setZoom(zoom->itemData(index).toInt()); });
    bar->addSeparator();
    add("acDesignClose", QStringLiteral("Закрыть"), QStyle::SP_DialogCloseButton, [this]() { close(); });

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("spDesigner"));
    layout->addWidget(splitter, 1);
    splitter->addWidget(buildBandPanel());

    // The scene is owned by the dialog; the destructor clears it early because its items call back
    // into the window.
    m_scene = new QGraphicsScene(this);
    m_scene->setBackgroundBrush(QColor(200, 200, 200));
    m_view = new QGraphicsView(m_scene, splitter);
    m_view->setObjectName(QStringLiteral("gvDesign"));
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setDragMode(QGraphicsView::RubberBandDrag);
    splitter->addWidget(m_view);
    // WidgetShortcut limits the Delete key to the view having focus. Delete pressed in the text,
    // name or format editors therefore edits text instead of removing the object.
    auto *deleteKey = new QShortcut(QKeySequence::Delete, m_view, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, [this]() { deleteSelected(); });
    // Ignored while m_loading, so rebuilds and programmatic selection do not loop back. The first
    // selected object item wins. A selection of only bands or nothing clears the object selection,
    // but keeps the current band.
    connect(m_scene, &QGraphicsScene::selectionChanged, this, [this]() {
        if (m_loading)
            return;
        const QList<QGraphicsItem *> items = m_scene->selectedItems();
        QString name;
        for (QGraphicsItem *item : items)
            if (auto *object = dynamic_cast<DesignObjectItem *>(item)) {
                name = object->name();
                break;
            }
        if (name.isEmpty())
            m_selectedObject.clear();
        else
            selectObject(name);
        loadObjectPanel();
    });

    auto *right = new QSplitter(Qt::Vertical, splitter);
    auto *scroll = new QScrollArea(right);
    scroll->setWidgetResizable(true);
    scroll->setWidget(buildObjectPanel());
    right->addWidget(scroll);
    right->addWidget(buildDataPanel());
    splitter->addWidget(right);
    // Only the view grows when the dialog is resized; the side panels keep their widths (230 and
    // 320 at start).
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 0);
    splitter->setSizes({230, 650, 320});

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lbDesignStatus"));
    layout->addWidget(m_status);
    // Called last because setZoom sets the transform on m_view, which must exist by now.
    setZoom(150);
}

// Builds the band list and the band property form. Each list row stores its page in UserRole and
// its band index in UserRole+1, which selectBand receives when the row changes.
QWidget *ReportDesigner::buildBandPanel()
{
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(namedLabel("lbBands", QStringLiteral("Бэнды:")));
    m_bands = new QListWidget;
    m_bands->setObjectName(QStringLiteral("lwBands"));
    layout->addWidget(m_bands, 1);
    connect(m_bands, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 comes when rebuildScene clears the list; rows set from code arrive while
        // m_loading is set.
        if (m_loading || row < 0)
            return;
        const QListWidgetItem *item = m_bands->item(row);
        selectBand(item->data(Qt::UserRole).toInt(), item->data(Qt::UserRole + 1).toInt());
    });

    m_bandBox = new QGroupBox(QStringLiteral("Бэнд"));
    m_bandBox->setObjectName(QStringLiteral("gbBand"));
    auto *form = new QFormLayout(m_bandBox);
    m_bandName = new QLineEdit;
    m_bandName->setObjectName(QStringLiteral("edBandName"));
    form->addRow(namedLabel("lbBandName", QStringLiteral("Имя:")), m_bandName);
    m_bandHeight = mmBox("sbBandHeight", ReportDesignModel::MaxSize);
    form->addRow(namedLabel("lbBandHeight", QStringLiteral("Высота:")), m_bandHeight);
    m_bandDataSet = new QComboBox;
    m_bandDataSet->setObjectName(QStringLiteral("cbBandDataSet"));
    m_bandDataSet->setEditable(true);
    // The data set choices are an empty entry, a fixed set of names, then the report's own data
    // set names not already listed (compared case-insensitively). The combo stays editable, so any
    // other name can be typed.
    QStringList dataSets{QString(), QStringLiteral("MasterDS"), QStringLiteral("MasterDSComp"), QStringLiteral("MasterDSCol")};
    for (const QString &name : m_report.dataSetNames())
        if (!dataSets.contains(name, Qt::CaseInsensitive))
            dataSets << name;
    m_bandDataSet->addItems(dataSets);
    form->addRow(namedLabel("lbBandDataSet", QStringLiteral("Набор данных:")), m_bandDataSet);
    m_bandCondition = new QLineEdit;
    m_bandCondition->setObjectName(QStringLiteral("edBandCondition"));
    form->addRow(namedLabel("lbBandCondition", QStringLiteral("Условие группы:")), m_bandCondition);
    m_bandAcross = new QSpinBox;
    m_bandAcross->setObjectName(QStringLiteral("sbBandAcross"));
    // The number of records per row is kept between 1 and 50.
    m_bandAcross->setRange(1, 50);
    form->addRow(namedLabel("lbBandAcross", QStringLiteral("Записей в ряд:")), m_bandAcross);
    m_bandVisible = checkBox("chbBandVisible", QStringLiteral("Печатать"));
    form->addRow(QString(), m_bandVisible);
    layout->addWidget(m_bandBox);

    // Each field applies the whole panel through applyBandPanel; the string passed in becomes the
    // undo step's label.
    connect(m_bandName, &QLineEdit::editingFinished, this, [this]() { applyBandPanel(QStringLiteral("Имя бэнда")); });
    connect(m_bandHeight, &QDoubleSpinBox::editingFinished, this, [this]() { applyBandPanel(QStringLiteral("Высота бэнда")); });
    connect(m_bandDataSet, &QComboBox::activated, this, [this]() { applyBandPanel(QStringLiteral("Набор данных бэнда")); });
    // Choosing from the list fires activated, while typing ends with the line edit's
    // editingFinished, so both routes apply the panel.
    connect(m_bandDataSet->lineEdit(), &QLineEdit::editingFinished, this,
            [this]() { applyBandPanel(QStringLiteral("Набор данных бэнда")); });
    connect(m_bandCondition, &QLineEdit::editingFinished, this, [this]() { applyBandPanel(QStringLiteral("Условие группы")); });
    connect(m_bandAcross, &QSpinBox::editingFinished, this, [this]() { applyBandPanel(QStringLiteral("Записей в ряд")); });
    connect(m_bandVisible, &QCheckBox::clicked, this, [this]() { applyBandPanel(QStringLiteral("Печать бэнда")); });
    return panel;
}

// Builds the object property form. Widgets that do not fit the selected object's type are disabled
// in loadObjectPanel, and applyObjectPanel reads the font and format group only for text objects.
QWidget *ReportDesigner::buildObjectPanel()
{
    m_objectBox = new QGroupBox(QStringLiteral("Объект"));
    m_objectBox->setObjectName(QStringLiteral("gbObject"));
    auto *form = new QFormLayout(m_objectBox);
    m_objectKind = new QLabel;
    m_objectKind->setObjectName(QStringLiteral("lbObjectKind"));
    form->addRow(namedLabel("lbObjectKindCaption", QStringLiteral("Вид:")), m_objectKind);
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("edObjectName"));
    form->addRow(namedLabel("lbObjectName", QStringLiteral("Имя:")), m_name);
    m_x = mmBox("sbObjectX", ReportDesignModel::MaxSize);
    m_y = mmBox("sbObjectY", ReportDesignModel::MaxSize);
    m_width = mmBox("sbObjectWidth", ReportDesignModel::MaxSize);
    m_height = mmBox("sbObjectHeight", ReportDesignModel::MaxSize);
    form->addRow(namedLabel("lbObjectX", QStringLiteral("Слева:")), m_x);
    form->addRow(namedLabel("lbObjectY", QStringLiteral("Сверху:")), m_y);
    form->addRow(namedLabel("lbObjectWidth", QStringLiteral("Ширина:")), m_width);
    form->addRow(namedLabel("lbObjectHeight", QStringLiteral("Высота:")), m_height);

    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("edObjectText"));
    m_text->setToolTip(QStringLiteral("Текст; выражения в квадратных скобках: [MasterDS.\"NAME\"]"));
    m_text->setMaximumHeight(90);
    // QPlainTextEdit has no editingFinished signal. eventFilter applies the text when the editor
    // loses focus, and the button below applies it on demand.
    m_text->installEventFilter(this);
    form->addRow(namedLabel("lbObjectText", QStringLiteral("Текст:")), m_text);
    auto *apply = new QPushButton(QStringLiteral("Применить текст"));
    apply->setObjectName(QStringLiteral("btnTextApply"));
    connect(apply, &QPushButton::clicked, this, [this]() { applyObjectPanel(QStringLiteral("Текст объекта")); });
    form->addRow(QString(), apply);

    m_format = new QComboBox;
    m_format->setObjectName(QStringLiteral("cbObjectFormat"));
    m_format->setEditable(true);
    // These are presets only; the combo is editable, so any format string can be entered and is
    // stored trimmed.
    m_format->addItems({QString(), QStringLiteral("MONEYTEXT"), QStringLiteral("NUMTEXT3"), QStringLiteral("number:0"),
                        QStringLiteral("number:2"), QStringLiteral("number:3"), QStringLiteral("date:dd.MM.yyyy"),
                        QStringLiteral("date:d MMMM yyyy")});
    m_format->setToolTip(QStringLiteral("Формат значений: number:N, date:шаблон или имя функции (MONEYTEXT)"));
    form->addRow(namedLabel("lbObjectFormat", QStringLiteral("Формат:")), m_format);

    m_fontFamily = new QFontComboBox;
    m_fontFamily->setObjectName(QStringLiteral("cbFontFamily"));
    form->addRow(namedLabel("lbFontFamily", QStringLiteral("Шрифт:")), m_fontFamily);
    m_fontSize = new QDoubleSpinBox;
    m_fontSize->setObjectName(QStringLiteral("sbFontSize"));
    m_fontSize->setRange(4, 72);
    m_fontSize->setDecimals(1);
    m_fontSize->setKeyboardTracking(false);
    form->addRow(namedLabel("lbFontSize", QStringLiteral("Размер:")), m_fontSize);
    auto *styles = new QHBoxLayout;
    m_bold = checkBox("chbBold", QStringLiteral("Жирный"));
    m_italic = checkBox("chbItalic", QStringLiteral("Курсив"));
    m_underline = checkBox("chbUnderline", QStringLiteral("Подчеркнутый"));
    styles->addWidget(m_bold);
    styles->addWidget(m_italic);
    styles->addWidget(m_underline);
    form->addRow(QString(), styles);

    m_hAlign = comboBox("cbHAlign", {{QStringLiteral("влево"), int(ReportHAlign::Left)},
                                     {QStringLiteral("по центру"), int(ReportHAlign::Center)},
                                     {QStringLiteral("вправо"), int(ReportHAlign::Right)}});
    form->addRow(namedLabel("lbHAlign", QStringLiteral("По горизонтали:")), m_hAlign);
    m_vAlign = comboBox("cbVAlign", {{QStringLiteral("сверху"), int(ReportVAlign::Top)},
                                     {QStringLiteral("по центру"), int(ReportVAlign::Center)},
                                     {QStringLiteral("снизу"), int(ReportVAlign::Bottom)}});
    form->addRow(namedLabel("lbVAlign", QStringLiteral("По вертикали:")), m_vAlign);
    m_wordWrap = checkBox("chbWordWrap", QStringLiteral("Переносить слова"));
    form->addRow(QString(), m_wordWrap);
    m_stretch = comboBox("cbStretch", {{QStringLiteral("нет"), int(ReportStretch::None)},
                                       {QStringLiteral("по тексту"), int(ReportStretch::Grow)},
                                       {QStringLiteral("по высоте бэнда"), int(ReportStretch::Band)}});
    form->addRow(namedLabel("lbStretch", QStringLiteral("Растягивание:")), m_stretch);

    auto *frame = new QHBoxLayout;
    m_frameL = checkBox("chbFrameLeft", QStringLiteral("Л"));
    m_frameT = checkBox("chbFrameTop", QStringLiteral("В"));
    m_frameR = checkBox("chbFrameRight", QStringLiteral("П"));
    m_frameB = checkBox("chbFrameBottom", QStringLiteral("Н"));
    m_frameL->setToolTip(QStringLiteral("Рамка слева"));
    m_frameT->setToolTip(QStringLiteral("Рамка сверху"));
    m_frameR->setToolTip(QStringLiteral("Рамка справа"));
    m_frameB->setToolTip(QStringLiteral("Рамка снизу"));
    for (QCheckBox *box : {m_frameL, m_frameT, m_frameR, m_frameB})
        frame->addWidget(box);
    form->addRow(namedLabel("lbFrame", QStringLiteral("Рамка:")), frame);
    // Frame and line thickness use the mm box with a 5 mm cap, two decimals and a finer 0.1 step.
    m_frameWidth = mmBox("sbFrameWidth", 5);
    m_frameWidth->setDecimals(2);
    m_frameWidth->setSingleStep(0.1);
    form->addRow(namedLabel("lbFrameWidth", QStringLiteral("Толщина рамки:")), m_frameWidth);
    m_lineWidth = mmBox("sbLineWidth", 5);
    m_lineWidth->setDecimals(2);
    m_lineWidth->setSingleStep(0.1);
    form->addRow(namedLabel("lbLineWidth", QStringLiteral("Толщина линии:")), m_lineWidth);
    m_barcode = comboBox("cbBarcodeKind", {{QStringLiteral("EAN-13"), int(ReportBarcodeType::Ean13)},
                                           {QStringLiteral("Code 128"), int(ReportBarcodeType::Code128)},
                                           {QStringLiteral("QR-код"), int(ReportBarcodeType::QrCode)}});
    form->addRow(namedLabel("lbBarcodeKind", QStringLiteral("Штрих-код:")), m_barcode);
    m_showText = checkBox("chbShowText", QStringLiteral("Цифры под штрихами"));
    form->addRow(QString(), m_showText);
    m_file = new QLineEdit;
    m_file->setObjectName(QStringLiteral("edPictureFile"));
    m_file->setToolTip(QStringLiteral("Файл рисунка относительно папки шаблона"));
    form->addRow(namedLabel("lbPictureFile", QStringLiteral("Файл рисунка:")), m_file);
    m_visible = checkBox("chbObjectVisible", QStringLiteral("Печатать"));
    form->addRow(QString(), m_visible);

    // Factory for slots: each connection gets its own lambda that applies the panel under the
    // given undo label.
    auto changed = [this](const QString &what) { return [this, what]() { applyObjectPanel(what); }; };
    connect(m_name, &QLineEdit::editingFinished, this, changed(QStringLiteral("Имя объекта")));
    for (QDoubleSpinBox *box : {m_x, m_y, m_width, m_height})
        connect(box, &QDoubleSpinBox::editingFinished, this, changed(QStringLiteral("Положение объекта")));
    connect(m_format, &QComboBox::activated, this, changed(QStringLiteral("Формат")));
    connect(m_format->lineEdit(), &QLineEdit::editingFinished, this, changed(QStringLiteral("Формат")));
    connect(m_fontFamily, &QComboBox::activated, this, changed(QStringLiteral("Шрифт")));
    connect(m_fontSize, &QDoubleSpinBox::editingFinished, this, changed(QStringLiteral("Размер шрифта")));
    for (QCheckBox *box : {m_bold, m_italic, m_underline})
        connect(box, &QCheckBox::clicked, this, changed(QStringLiteral("Начертание")));
    for (QComboBox *box : {m_hAlign, m_vAlign})
        connect(box, &QComboBox::activated, this, changed(QStringLiteral("Выравнивание")));
    connect(m_wordWrap, &QCheckBox::clicked, this, changed(QStringLiteral("Перенос слов")));
    connect(m_stretch, &QComboBox::activated, this, changed(QStringLiteral("Растягивание")));
    for (QCheckBox *box : {m_frameL, m_frameT, m_frameR, m_frameB})
        connect(box, &QCheckBox::clicked, this, changed(QStringLiteral("Рамка")));
    connect(m_frameWidth, &QDoubleSpinBox::editingFinished, this, changed(QStringLiteral("Толщина рамки")));
    connect(m_lineWidth, &QDoubleSpinBox::editingFinished, this, changed(QStringLiteral("Толщина линии")));
    connect(m_barcode, &QComboBox::activated, this, changed(QStringLiteral("Вид штрих-кода")));
    connect(m_showText, &QCheckBox::clicked, this, changed(QStringLiteral("Цифры штрих-кода")));
    connect(m_file, &QLineEdit::editingFinished, this, changed(QStringLiteral("Файл рисунка")));
    connect(m_visible, &QCheckBox::clicked, this, changed(QStringLiteral("Печать объекта")));
    return m_objectBox;
}

// Builds the data tree. A double click inserts the reference stored in UserRole of column 0; data
// set and group nodes store none there, so double-clicking them does nothing.
QWidget *ReportDesigner::buildDataPanel()
{
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = namedLabel("lbData", QStringLiteral("Данные (двойной щелчок вставляет в текст):"));
    label->setWordWrap(true);
    layout->addWidget(label);
    m_data = new QTreeWidget;
    m_data->setObjectName(QStringLiteral("tvData"));
    m_data->setHeaderHidden(true);
    layout->addWidget(m_data, 1);
    connect(m_data, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        const QString text = item->data(0, Qt::UserRole).toString();
        if (!text.isEmpty())
            insertIntoText(text);
    });
    return panel;
}

// Rebuilds the tree of insertable references: data sets with their fields, then report variables,
// then a fixed system group. Each leaf stores the bracketed text to insert and shows it in its
// tooltip, after the label when one is given.
void ReportDesigner::fillDataTree()
{
    m_data->clear();
    auto addLeaf = [](QTreeWidgetItem *parent, const QString &text, const QString &insert, const QString &tip = QString()) {
        auto *leaf = new QTreeWidgetItem(parent, {text});
        leaf->setData(0, Qt::UserRole, insert);
        leaf->setToolTip(0, tip.isEmpty() ? insert : tip + QStringLiteral(": ") + insert);
    };
    // Fields of the attached datasets; for a dataset not attached now (the
    // designer opened without data), the fields the template already uses.
    QStringList names = m_report.dataSetNames();
    QHash<QString, QStringList> usedFields;
    // Matches an optional '<', a word, a dot and a quoted field. For the text [MasterDS."NAME"],
    // capture 1 is MasterDS and capture 2 is NAME. The expression is static, so it is compiled
    // only once.
    static const QRegularExpression fieldRef(QStringLiteral("<?(\\w+)\\.\"([^\"]+)\""));
    for (const ReportPage &page : m_model.reportTemplate().pages)
        for (const ReportBand &band : page.bands) {
            // Data sets named by bands but not attached to the report still get a node (compared
            // case-insensitively), so their references can be inserted.
            if (!band.dataSet.isEmpty() && !names.contains(band.dataSet, Qt::CaseInsensitive))
                names << band.dataSet;
            for (const ReportObject &object : band.objects) {
                auto it = fieldRef.globalMatch(object.text);
                while (it.hasNext()) {
                    const QRegularExpressionMatch m = it.next();
                    // Keys are upper-cased dataset names, and the lookup below upper-cases too, so
                    // MasterDS and masterds collect into one list without duplicate fields.
                    QStringList &fields = usedFields[m.captured(1).toUpper()];
                    if (!fields.contains(m.captured(2)))
                        fields << m.captured(2);
                }
            }
        }
    for (const QString &name : std::as_const(names)) {
        auto *node = new QTreeWidgetItem(m_data, {name});
        node->setData(0, Qt::UserRole + 1, QStringLiteral("dataset"));
        // An attached data set lists its real fields, with the display label as tooltip. Otherwise
        // the node lists the fields the template already uses, sorted. Either way the leaf inserts
        // text of the form [MasterDS."NAME"].
        if (DataSet *ds = m_report.dataSet(name)) {
            for (Field *field : ds->fields())
                addLeaf(node, field->name(), QStringLiteral("[%1.\"%2\"]").arg(name, field->name()), field->displayLabel());
        } else {
            QStringList fields = usedFields.value(name.toUpper());
            fields.sort();
            for (const QString &field : std::as_const(fields))
                addLeaf(node, field, QStringLiteral("[%1.\"%2\"]").arg(name, field));
        }
        node->setExpanded(true);
    }
    auto *variables = new QTreeWidgetItem(m_data, {QStringLiteral("Переменные")});
    for (const QString &name : m_report.variableNames())
        addLeaf(variables, name, QStringLiteral("[%1]").arg(name));
    variables->setExpanded(true);
    auto *system = new QTreeWidgetItem(m_data, {QStringLiteral("Системные")});
    addLeaf(system, QStringLiteral("Page"), QStringLiteral("[Page]"), QStringLiteral("Номер страницы"));
    addLeaf(system, QStringLiteral("TotalPages"), QStringLiteral("[TotalPages]"), QStringLiteral("Всего страниц"));
    addLeaf(system, QStringLiteral("Line"), QStringLiteral("[Line]"), QStringLiteral("Номер строки"));
    addLeaf(system, QStringLiteral("DATE()"), QStringLiteral("[DATE()]"), QStringLiteral("Текущая дата"));
}

// Several model changes in one event-loop turn cost a single rebuild: the flag stays set until
// rebuildScene runs and resets it.
void ReportDesigner::scheduleRebuild()
{
    // Edits arrive from inside the items' mouse handlers: the items are
    // replaced once those have returned.
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this]() { rebuildScene(); });
}

// Lays pages and bands out top to bottom, with y as a running offset in mm. On a single page with
// band heights 20 and 30, the first band sits at CaptionHeight and the second at 2·CaptionHeight +
// 22, since each band adds its height plus kBandGap. Each page then adds kPageGap.
void ReportDesigner::rebuildScene()
{
    m_rebuildPending = false;
    // Clearing the scene and the list emits selection and row signals; m_loading makes their
    // handlers ignore them until the rebuild is done.
    m_loading = true;
    m_scene->clear();
    m_bands->clear();
    const ReportTemplate &t = m_model.reportTemplate();
    double y = 0;
    // Starts at 100 mm, so the scene is never narrower than 110 mm including the margins set
    // below.
    double widest = 100;
    DesignObjectItem *selected = nullptr;
    for (int p = 0; p < t.pages.size(); ++p) {
        const ReportPage &page = t.pages.at(p);
        // Drawable width is page width minus both margins, at least 10 mm. A 210 mm page with
        // margins 20 and 10 gives 180.
        const double width = qMax(10.0, page.width - page.leftMargin - page.rightMargin);
        widest = qMax(widest, width);
        // Page captions appear only when there is more than one page, and each one takes 6 mm
        // above that page's bands.
        if (t.pages.size() > 1) {
            auto *label = m_scene->addSimpleText(QStringLiteral("Страница %1 (%2)").arg(p + 1).arg(page.name));
            label->setScale(0.3);
            label->setPos(0, y);
            y += 6;
        }
        for (int b = 0; b < page.bands.size(); ++b) {
            const ReportBand &band = page.bands.at(b);
            y += DesignBandItem::CaptionHeight;
            auto *bandItem = new DesignBandItem(p, b, band, width);
            bandItem->setPos(0, y);
            // Objects may reach below their band: each band with its objects
            // lies above the bands after it.
            bandItem->setZValue(-b);
            // A band shows as current only when no object is selected; with an object selected,
            // the object's selection is the highlight.
            bandItem->setCurrent(p == m_page && b == m_band && m_selectedObject.isEmpty());
            // Dragging a band edge or moving an object writes straight to the model; the changed
            // signal then schedules the next rebuild.
            bandItem->heightChanged = [this](int page, int index, double height) {
                m_model.setBandHeight(page, index, height);
            };
            bandItem->clicked = [this](int page, int index) {
                // Deferred: the click may come while the scene is busy with the press.
                QTimer::singleShot(0, this, [this, page, index]() { selectBand(page, index); });
            };
            m_scene->addItem(bandItem);
            for (const ReportObject &object : band.objects) {
                auto *item = new DesignObjectItem(object, bandItem);
                item->geometryChanged = [this](const QString &name, const QRectF &rect) { m_model.setObjectRect(name, rect); };
                // Objects are matched by name, so the selection survives the scene being rebuilt
                // from fresh items.
                if (object.name == m_selectedObject)
                    selected = item;
            }
            y += band.height + kBandGap;

            auto *listItem = new QListWidgetItem(bandTypeText(band.type) + QStringLiteral(": ") + band.name, m_bands);
            listItem->setData(Qt::UserRole, p);
            listItem->setData(Qt::UserRole + 1, b);
            // Set while m_loading is still true, so the row change does not call selectBand again.
            if (p == m_page && b == m_band)
                m_bands->setCurrentItem(listItem);
        }
        y += kPageGap;
    }
    // Scene rectangle with a 5 mm margin around the content and a height of at least 50 mm.
    m_scene->setSceneRect(-5, -5, widest + 10, qMax(50.0, y + 5));
    // The object selected before the rebuild is selected again and scrolled into view.
    if (selected) {
        selected->setSelected(true);
        m_view->ensureVisible(selected);
    }
    m_loading = false;
}

// Makes the named object current. Its page and band become current too, the name is stored as the
// model holds it, only the matching scene item stays selected, band highlights are cleared and the
// list row is synced. An unknown name changes nothing.
void ReportDesigner::selectObject(const QString &name)
{
    const ReportObjectRef ref = m_model.findObject(name);
    if (!ref.isValid())
        return;
    m_selectedObject = m_model.object(name)->name;
    m_page = ref.page;
    m_band = ref.band;
    // Selection changes made here would otherwise fire the scene's selectionChanged handler and
    // call back into selectObject.
    m_loading = true;
    for (QGraphicsItem *item : m_scene->items())
        if (auto *object = dynamic_cast<DesignObjectItem *>(item))
            object->setSelected(object->name() == m_selectedObject);
        else if (auto *band = dynamic_cast<DesignBandItem *>(item))
            band->setCurrent(false);
    for (int i = 0; i < m_bands->count(); ++i) {
        QListWidgetItem *item = m_bands->item(i);
        if (item->data(Qt::UserRole).toInt() == m_page && item->data(Qt::UserRole + 1).toInt() == m_band)
            m_bands->setCurrentRow(i);
    }
    m_loading = false;
    loadBandPanel();
    loadObjectPanel();
}

// Makes a band current and clears the object selection. Only the matching band item is
// highlighted, and every other selected item is deselected. Indexes that do not resolve to a band
// are ignored.
void ReportDesigner::selectBand(int page, int band)
{
    if (!m_model.band(page, band))
        return;
    m_page = page;
    m_band = band;
    m_selectedObject.clear();
    m_loading = true;
    for (QGraphicsItem *item : m_scene->items())
        if (auto *bandItem = dynamic_cast<DesignBandItem *>(item))
            bandItem->setCurrent(bandItem->page() == page && bandItem->band() == band);
        else if (item->isSelected())
            item->setSelected(false);
    for (int i = 0; i < m_bands->count(); ++i) {
        QListWidgetItem *item = m_bands->item(i);
        if (item->data(Qt::UserRole).toInt() == page && item->data(Qt::UserRole + 1).toInt() == band)
            m_bands->setCurrentRow(i);
    }
    m_loading = false;
    loadBandPanel();
    loadObjectPanel();
}

// Fills the band form from the current band under m_loading. With no band, the box is disabled and
// shows empty values. The data set and records-per-row fields apply only to MasterData bands, and
// the group condition only to GroupHeader bands.
void ReportDesigner::loadBandPanel()
{
    const ReportBand *band = m_model.band(m_page, m_band);
    m_loading = true;
    m_bandBox->setEnabled(band != nullptr);
    m_bandName->setText(band ? band->name : QString());
    m_bandHeight->setValue(band ? band->height : 0);
    m_bandDataSet->setEditText(band ? band->dataSet : QString());
    m_bandDataSet->setEnabled(band && band->type == ReportBandType::MasterData);
    m_bandCondition->setText(band ? band->condition : QString());
    m_bandCondition->setEnabled(band && band->type == ReportBandType::GroupHeader);
    m_bandAcross->setValue(band ? band->across : 1);
    m_bandAcross->setEnabled(band && band->type == ReportBandType::MasterData);
    m_bandVisible->setChecked(band ? band->visible : false);
    m_loading = false;
}

// Copies the current band, overwrites all its editable fields from the panel and sends the result
// as one undo step named by what.
void ReportDesigner::applyBandPanel(const QString &what)
{
    if (m_loading)
        return;
    const ReportBand *band = m_model.band(m_page, m_band);
    if (!band)
        return;
    ReportBand changed = *band;
    changed.name = m_bandName->text().trimmed();
    changed.height = m_bandHeight->value();
    changed.dataSet = m_bandDataSet->currentText().trimmed();
    changed.condition = m_bandCondition->text().trimmed();
    changed.across = m_bandAcross->value();
    changed.visible = m_bandVisible->isChecked();
    // A name must be non-empty and not used by another band or object. A change of letter case
    // only (Data1 to data1) passes, because the comparison with the old name ignores case. A
    // rejected name is reverted by reloading the panel.
    if (changed.name.isEmpty() || (changed.name.compare(band->name, Qt::CaseInsensitive) != 0
                                   && (m_model.findBand(changed.name) >= 0 || m_model.findObject(changed.name).isValid()))) {
        MessageBoxApp(QStringLiteral("Имя «%1» пустое или уже занято.").arg(changed.name), QMessageBox::Ok,
                      QMessageBox::Warning, QMessageBox::Ok, this);
        loadBandPanel();
        return;
    }
    m_model.changeBand(m_page, m_band, changed, what);
}

// Fills the object form from the selected object under m_loading. With nothing selected, a default
// ReportObject supplies the values and the whole box is disabled.
void ReportDesigner::loadObjectPanel()
{
    const ReportObject *object = m_selectedObject.isEmpty() ? nullptr : m_model.object(m_selectedObject);
    m_loading = true;
    m_objectBox->setEnabled(object != nullptr);
    const ReportObject shown = object ? *object : ReportObject();
    m_objectKind->setText(object ? objectTypeText(object->type) : QString());
    m_name->setText(object ? shown.name : QString());
    m_x->setValue(shown.rect.x());
    m_y->setValue(shown.rect.y());
    m_width->setValue(shown.rect.width());
    m_height->setValue(shown.rect.height());
    // The text is replaced only when it differs, because setPlainText moves the cursor to the
    // start and clears the editor's own undo history while the user may still be typing.
    if (m_text->toPlainText() != shown.text)
        m_text->setPlainText(shown.text);
    m_format->setEditText(shown.format);
    m_fontFamily->setCurrentFont(QFont(shown.font.family));
    m_fontSize->setValue(shown.font.size);
    m_bold->setChecked(shown.font.bold);
    m_italic->setChecked(shown.font.italic);
    m_underline->setChecked(shown.font.underline);
    // findData returns -1 for a value not in the list, which leaves the combo with no current
    // item.
    m_hAlign->setCurrentIndex(m_hAlign->findData(int(shown.hAlign)));
    m_vAlign->setCurrentIndex(m_vAlign->findData(int(shown.vAlign)));
    m_wordWrap->setChecked(shown.wordWrap);
    m_stretch->setCurrentIndex(m_stretch->findData(int(shown.stretch)));
    m_frameL->setChecked(shown.frame.left);
    m_frameT->setChecked(shown.frame.top);
    m_frameR->setChecked(shown.frame.right);
    m_frameB->setChecked(shown.frame.bottom);
    m_frameWidth->setValue(shown.frame.width);
    m_lineWidth->setValue(shown.lineWidth);
    m_barcode->setCurrentIndex(m_barcode->findData(int(shown.barcode)));
    m_showText->setChecked(shown.showText);
    m_file->setText(shown.file);
    m_visible->setChecked(shown.visible);

    // Enables only the widgets that suit the type. The font, format and layout group applies to
    // text; the text box to text, barcode and picture; the frame to text and rectangle; line width
    // to line and rectangle; barcode options to barcodes; the file to pictures.
    const ReportObjectType type = shown.type;
    const bool text = type == ReportObjectType::Text;
    for (QWidget *w : std::initializer_list<QWidget *>{m_format, m_fontFamily, m_fontSize, m_bold, m_italic, m_underline,
                                                       m_hAlign, m_vAlign, m_wordWrap, m_stretch})
        w->setEnabled(text);
    m_text->setEnabled(text || type == ReportObjectType::Barcode || type == ReportObjectType::Picture);
    for (QWidget *w : std::initializer_list<QWidget *>{m_frameL, m_frameT, m_frameR, m_frameB, m_frameWidth})
        w->setEnabled(text || type == ReportObjectType::Rect);
    m_lineWidth->setEnabled(type == ReportObjectType::Line || type == ReportObjectType::Rect);
    m_barcode->setEnabled(type == ReportObjectType::Barcode);
    m_showText->setEnabled(type == ReportObjectType::Barcode);
    m_file->setEnabled(type == ReportObjectType::Picture);
    m_loading = false;
}

// Rebuilds the selected object from the whole panel and sends it to the model as one undo step
// labelled by what. Does nothing while loading or with no selection.
void ReportDesigner::applyObjectPanel(const QString &what)
{
    if (m_loading || m_selectedObject.isEmpty())
        return;
    const ReportObject *current = m_model.object(m_selectedObject);
    if (!current)
        return;
    ReportObject changed = *current;
    changed.name = m_name->text().trimmed();
    changed.rect = QRectF(m_x->value(), m_y->value(), m_width->value(), m_height->value());
    changed.text = m_text->toPlainText();
    // Font, format and alignment are read only for text objects; other types keep their stored
    // values instead of taking the disabled widgets' contents.
    if (current->type == ReportObjectType::Text) {
        changed.format = m_format->currentText().trimmed();
        changed.font.family = m_fontFamily->currentFont().family();
        changed.font.size = m_fontSize->value();
        changed.font.bold = m_bold->isChecked();
        changed.font.italic = m_italic->isChecked();
        changed.font.underline = m_underline->isChecked();
        changed.hAlign = ReportHAlign(m_hAlign->currentData().toInt());
        changed.vAlign = ReportVAlign(m_vAlign->currentData().toInt());
        changed.wordWrap = m_wordWrap->isChecked();
        changed.stretch = ReportStretch(m_stretch->currentData().toInt());
    }
    changed.frame.left = m_frameL->isChecked();
    changed.frame.top = m_frameT->isChecked();
    changed.frame.right = m_frameR->isChecked();
    changed.frame.bottom = m_frameB->isChecked();
    changed.frame.width = m_frameWidth->value();
    changed.lineWidth = m_lineWidth->value();
    changed.barcode = ReportBarcodeType(m_barcode->currentData().toInt());
    changed.showText = m_showText->isChecked();
    changed.file = m_file->text().trimmed();
    changed.visible = m_visible->isChecked();
    // The same naming rule as for bands applies: the name must be non-empty and free among objects
    // and bands, except for a change of case. A rejected name is warned about and reverted.
    if (changed.name.isEmpty() || (changed.name.compare(current->name, Qt::CaseInsensitive) != 0
                                   && (m_model.findObject(changed.name).isValid() || m_model.findBand(changed.name) >= 0))) {
        MessageBoxApp(QStringLiteral("Имя «%1» пустое или уже занято.").arg(changed.name), QMessageBox::Ok,
                      QMessageBox::Warning, QMessageBox::Ok, this);
        loadObjectPanel();
        return;
    }
    const QString newName = changed.name;
    // After a rename, the selection follows the new name when the model has it; otherwise the old
    // name stays selected.
    if (m_model.changeObject(m_selectedObject, changed, what))
        m_selectedObject = m_model.object(newName) ? newName : m_selectedObject;
}

// Leaving the text editor commits its contents; the event is always passed on, so focus handling
// proceeds normally.
bool ReportDesigner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text && event->type() == QEvent::FocusOut)
        applyObjectPanel(QStringLiteral("Текст объекта"));
    return QDialog::eventFilter(watched, event);
}

// Adds an object of the given type to the current band and selects it. Returns the model's name
// for it, or an empty string when there is no current band or the model added nothing.
QString ReportDesigner::addObject(ReportObjectType type)
{
    if (!m_model.band(m_page, m_band)) {
        MessageBoxApp(QStringLiteral("Сначала добавьте бэнд: объекты стоят на бэндах."), QMessageBox::Ok,
                      QMessageBox::Information, QMessageBox::Ok, this);
        return QString();
    }
    // Each new object a little lower right, so that none hides another.
    const int count = int(m_model.band(m_page, m_band)->objects.size());
    // With three objects already on the band, the new one starts at x = 6 mm. The offset wraps
    // every ten objects, so the eleventh starts at 0 again.
    const QPointF at(2.0 * (count % 10), 0);
    const QString name = m_model.addObject(m_page, m_band, type, QRectF(at, defaultSize(type)));
    if (!name.isEmpty()) {
        m_selectedObject = name;
        selectObject(name);
    }
    return name;
}

// The selection is cleared before removal, so the panels reload empty when the model signals the
// change.
void ReportDesigner::deleteSelected()
{
    if (m_selectedObject.isEmpty())
        return;
    const QString name = m_selectedObject;
    m_selectedObject.clear();
    m_model.removeObject(name);
}

// Inserts a reference at the text editor's cursor, then applies the whole panel as one undo step.
// Only text and barcode objects accept it; otherwise a hint goes to the status line and false is
// returned.
bool ReportDesigner::insertIntoText(const QString &text)
{
    const ReportObject *object = m_selectedObject.isEmpty() ? nullptr : m_model.object(m_selectedObject);
    if (!object || (object->type != ReportObjectType::Text && object->type != ReportObjectType::Barcode)) {
        m_status->setText(QStringLiteral("Выберите текстовый объект или штрих-код, чтобы вставить в него %1.").arg(text));
        return false;
    }
    m_text->textCursor().insertText(text);
    applyObjectPanel(QStringLiteral("Вставить %1").arg(text));
    return true;
}

// Creates the template's folder if needed and writes the template through the model. A ReportError
// from either step is shown and gives false. On success, the Report takes the template and path,
// and the status line and title are updated.
bool ReportDesigner::save()
{
    try {
        const QString folder = QFileInfo(m_savePath).absolutePath();
        if (!QDir().mkpath(folder))
            throw ReportError(QStringLiteral("Не удалось создать папку «%1».").arg(QDir::toNativeSeparators(folder)));
        m_model.save(m_savePath);
    } catch (const ReportError &e) {
        MessageBoxApp(e.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, this);
        return false;
    }
    // Reached only after a successful write, so the Report never holds a template that failed to
    // save.
    m_report.setTemplate(m_model.reportTemplate(), m_savePath);
    m_status->setText(QStringLiteral("Шаблон сохранен: %1").arg(QDir::toNativeSeparators(m_savePath)));
    updateTitle();
    return true;
}

// Previews the unsaved template on a copy of the Report, so m_report keeps its last saved
// template; the preview is named after the file's base name.
void ReportDesigner::preview()
{
    Report copy = m_report;
    copy.setTemplate(m_model.reportTemplate(), m_savePath);
    try {
        ReportPreview::showReport(copy, QFileInfo(m_savePath).completeBaseName(), this);
    } catch (const ReportError &e) {
        MessageBoxApp(e.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, this);
    }
}

// The title is the stored base, a dash, the file name of m_savePath, and " *" while the model
// reports unsaved changes.
void ReportDesigner::updateTitle()
{
    if (m_titleBase.isEmpty())
        return; // still being built
    setWindowTitle(QStringLiteral("%1 - %2%3")
                       .arg(m_titleBase, QFileInfo(m_savePath).fileName(), m_model.isModified() ? QStringLiteral(" *") : QString()));
}

void ReportDesigner::setZoom(double percent)
{
    // Scene units are mm, so the scale is pixels per mm times the zoom. At 96 dpi and 150% that
    // gives 96 / 25.4 × 1.5 ≈ 5.67 pixels per mm.
    m_zoom = percent / 100.0;
    const double scale = logicalDpiX() / 25.4 * m_zoom;
    m_view->setTransform(QTransform::fromScale(scale, scale));
}

// Returns true when the dialog may close. It does so when nothing is modified, when the user
// answers No, or when Yes is followed by a successful save. Cancel, closing the box or a failed
// save keeps the dialog open.
bool ReportDesigner::confirmClose()
{
    if (!m_model.isModified())
        return true;
    const QMessageBox::StandardButton answer =
        MessageBoxApp(QStringLiteral("Шаблон «%1» изменен. Сохранить изменения?").arg(QFileInfo(m_savePath).fileName()),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question, QMessageBox::Yes, this);
    if (answer == QMessageBox::Yes)
        return save();
    return answer == QMessageBox::No;
}

// Ignoring the event keeps the window open with its edits.
void ReportDesigner::closeEvent(QCloseEvent *event)
{
    if (confirmClose())
        event->accept();
    else
        event->ignore();
}

// The Escape key ends a QDialog through reject rather than closeEvent, so the same unsaved-changes
// check runs here before the dialog is dismissed.
void ReportDesigner::reject()
{
    if (confirmClose())
        QDialog::reject();
}
