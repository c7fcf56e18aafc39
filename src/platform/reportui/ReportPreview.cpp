/*
 * Shows a rendered report page by page, with a tool bar for printing, page setup, export to PDF,
 * Excel or CSV, page navigation, zoom and text search. The dialog owns the rendered pages, and
 * m_state points at them. Every command changes m_state and then calls refresh, which copies the
 * state into the tool bar widgets and rescales the page view. While refresh sets those widgets,
 * m_updating is raised so their change signals do not feed back into navigation or zoom. The
 * export folder is shared by every preview in the process. Page setup changes the template of the
 * report that was passed in and renders it again.
 */
#include "ReportPreview.h"

#include "PreviewPageView.h"
#include "platform/ui/BuiltWindows.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportExport.h"

#include "platform/ui/MessageBoxApp.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// One export choice. key is both the file suffix and the token that exportTo dispatches on, title
// is the action text and the file dialog caption, and filter is the file dialog's name filter.
struct ExportFormat
{
    const char *key;
    const char *title;
    const char *filter;
};

// The order of this table is the order of the export actions in the tool bar; each action's object
// name comes from its key, so "pdf" gives acExportPdf.
const ExportFormat kFormats[] = {
    {"pdf", "Экспорт в PDF", "Документ PDF (*.pdf *.PDF)"},
    {"xlsx", "Экспорт в Excel", "Книга Excel (*.xlsx *.XLSX)"},
    {"csv", "Экспорт в CSV", "Текст CSV (*.csv *.CSV)"},
};

// Returns null for an unknown key; exportTo checks for that before askExportFile dereferences the
// result.
const ExportFormat *formatOf(const QString &key)
{
    for (const ExportFormat &format : kFormats)
        if (key == QLatin1String(format.key))
            return &format;
    return nullptr;
}

// QPageSize is built from the short side and then the long side, and the orientation is passed
// separately. For example, a page stored as 297×210 with landscape set becomes a 210×297 size in
// Landscape orientation. Margins go across in millimetres.
QPageLayout layoutOf(const ReportPage &page)
{
    const double shortSide = qMin(page.width, page.height);
    const double longSide = qMax(page.width, page.height);
    return QPageLayout(QPageSize(QSizeF(shortSide, longSide), QPageSize::Millimeter),
                       page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(page.leftMargin, page.topMargin, page.rightMargin, page.bottomMargin),
                       QPageLayout::Millimeter);
}

// Where the export dialog opens: the folder chosen last, at first the
// user's documents.
QString &exportFolder()
{
    // A function-local static, so the folder chosen in one preview is kept for the next one.
    // Because it is refilled whenever it is empty, setting it to an empty string restores the
    // default on the next call.
    static QString folder;
    if (folder.isEmpty()) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        folder = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    }
    return folder;
}

// Zoom choices of the combo box: a percent, or a fit mode as a negative code.
constexpr int kFitPage = -1;
// Fit modes use negative codes so they cannot clash with a percent in the item data; the activated
// handler treats any other value as a percent.
constexpr int kFitWidth = -2;

} // namespace

// m_state is given the address of the member m_rendered after the move, so the pointer stays valid
// for the dialog's lifetime. A null report only hides page setup.
ReportPreview::ReportPreview(Report *report, RenderedReport rendered, const QString &title, QWidget *parent)
    : QDialog(parent), m_report(report), m_rendered(std::move(rendered)), m_title(title)
{
    setObjectName(QStringLiteral("frmReportPreview"));
    setWindowTitle(QStringLiteral("Просмотр отчета"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_state.setReport(&m_rendered);
    buildUi(report != nullptr);
    resize(900, 700);
    BuiltWindows::instance().announce(this, BuiltWindows::Kind::Report);
    if (!title.isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + title);
    refresh();
}

ReportPreview::~ReportPreview() = default;

// Warnings from rendering are shown before the window opens, and the preview then runs modally, so
// the rendered pages live only for this call. A ReportError thrown by render is not caught here.
void ReportPreview::showReport(Report &report, const QString &title, QWidget *parent)
{
    RenderedReport rendered = report.render();
    if (!rendered.warnings.isEmpty())
        MessageBoxApp(QStringLiteral("При построении отчета обнаружены ошибки в шаблоне:\n") + rendered.warnings.join(QLatin1Char('\n')),
                      QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, parent);
    ReportPreview preview(&report, std::move(rendered), title, parent);
    preview.exec();
}

void ReportPreview::buildUi(bool canSetUpPage)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbPreview"));
    layout->addWidget(bar);

    // slot is a generic parameter, so each lambda passes through with its own type. An empty key
    // sequence leaves the action without a shortcut.
    auto addAction = [this, bar](const char *name, const QString &text, QStyle::StandardPixmap icon,
                                 const QKeySequence &key, auto slot) {
        QAction *action = bar->addAction(style()->standardIcon(icon), text);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(text);
        if (!key.isEmpty())
            action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };

    addAction("acPrint", QStringLiteral("Печать..."), QStyle::SP_DialogSaveButton, QKeySequence::Print, [this]() { print(); });
    QAction *setup = addAction("acPageSetup", QStringLiteral("Параметры страницы..."), QStyle::SP_FileDialogDetailedView,
                               QKeySequence(), [this]() { pageSetup(); });
    // Page setup needs a Report template to rewrite, so it is hidden when the preview was built
    // without one.
    setup->setVisible(canSetUpPage);
    for (const ExportFormat &format : kFormats) {
        const QString key = QLatin1String(format.key);
        QAction *action = bar->addAction(QString::fromUtf8(format.title) + QStringLiteral("..."));
        action->setObjectName(QStringLiteral("acExport") + key.left(1).toUpper() + key.mid(1));
        connect(action, &QAction::triggered, this, [this, key]() { exportTo(key); });
    }
    bar->addSeparator();
    addAction("acFirstPage", QStringLiteral("Первая страница"), QStyle::SP_MediaSkipBackward, QKeySequence(Qt::CTRL | Qt::Key_Home),
              [this]() { goToPage(0); });
    addAction("acPriorPage", QStringLiteral("Предыдущая страница"), QStyle::SP_MediaSeekBackward, QKeySequence(Qt::Key_PageUp),
              [this]() { goToPage(m_state.page() - 1); });
    m_pageBox = new QSpinBox(bar);
    m_pageBox->setObjectName(QStringLiteral("sbPage"));
    m_pageBox->setToolTip(QStringLiteral("Номер страницы"));
    m_pageBox->setMinimum(1);
    bar->addWidget(m_pageBox);
    m_pageCount = new QLabel(bar);
    m_pageCount->setObjectName(QStringLiteral("lbPageCount"));
    bar->addWidget(m_pageCount);
    // The box is 1-based and the state 0-based. The m_updating check stops refresh's own setValue
    // from calling goToPage again.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) {
        if (!m_updating)
            goToPage(value - 1);
    });
    addAction("acNextPage", QStringLiteral("Следующая страница"), QStyle::SP_MediaSeekForward, QKeySequence(Qt::Key_PageDown),
              [this]() { goToPage(m_state.page() + 1); });
    addAction("acLastPage", QStringLiteral("Последняя страница"), QStyle::SP_MediaSkipForward, QKeySequence(Qt::CTRL | Qt::Key_End),
              [this]() { goToPage(m_state.pageCount() - 1); });
    bar->addSeparator();

    m_zoom = new QComboBox(bar);
    m_zoom->setObjectName(QStringLiteral("cbZoom"));
    m_zoom->setToolTip(QStringLiteral("Масштаб"));
    m_zoom->addItem(QStringLiteral("Страница целиком"), kFitPage);
    m_zoom->addItem(QStringLiteral("По ширине страницы"), kFitWidth);
    for (int percent : {50, 75, 100, 150, 200})
        m_zoom->addItem(QStringLiteral("%1%").arg(percent), percent);
    // The initial choice shown here is replaced as soon as refresh copies in the mode that m_state
    // actually holds.
    m_zoom->setCurrentIndex(1);
    // Any percent can be typed in.
    m_zoom->setEditable(true);
    m_zoom->setInsertPolicy(QComboBox::NoInsert);
    m_zoom->setMinimumContentsLength(16);
    bar->addWidget(m_zoom);
    // Strips '%' and spaces before parsing, so "120 %" gives 120. Text that does not parse is
    // thrown away by refresh, which writes back the current zoom.
    connect(m_zoom->lineEdit(), &QLineEdit::editingFinished, this, [this]() {
        if (m_updating)
            return;
        QString text = m_zoom->currentText();
        text.remove(QLatin1Char('%'));
        bool ok = false;
        const int percent = text.trimmed().toInt(&ok);
        if (ok)
            setZoomPercent(percent);
        else
            refresh();
    });
    // activated is emitted only for a choice the user makes, not for refresh's setCurrentIndex, so
    // this handler needs no m_updating check.
    connect(m_zoom, &QComboBox::activated, this, [this](int index) {
        const int code = m_zoom->itemData(index).toInt();
        if (code == kFitPage)
            setZoomMode(PreviewState::ZoomMode::FitPage);
        else if (code == kFitWidth)
            setZoomMode(PreviewState::ZoomMode::FitWidth);
        else
            setZoomPercent(code);
    });
    // Steps from the scale in effect, even in a fit mode. For example, fit width at scale 1.234
    // rounds to 123, and zoom in then asks for 148 percent. Any limit on the result is left to
    // PreviewState.
    addAction("acZoomIn", QStringLiteral("Крупнее"), QStyle::SP_ArrowUp, QKeySequence::ZoomIn,
              [this]() { setZoomPercent(int(currentScale() * 100 + 0.5) + 25); });
    addAction("acZoomOut", QStringLiteral("Мельче"), QStyle::SP_ArrowDown, QKeySequence::ZoomOut,
              [this]() { setZoomPercent(int(currentScale() * 100 + 0.5) - 25); });
    bar->addSeparator();

    m_find = new QLineEdit(bar);
    m_find->setObjectName(QStringLiteral("edFind"));
    m_find->setPlaceholderText(QStringLiteral("Найти текст"));
    m_find->setClearButtonEnabled(true);
    m_find->setMaximumWidth(200);
    bar->addWidget(m_find);
    connect(m_find, &QLineEdit::returnPressed, this, [this]() { findText(m_find->text()); });
    addAction("acFind", QStringLiteral("Найти далее"), QStyle::SP_FileDialogContentsView, QKeySequence(Qt::Key_F3),
              [this]() { findText(m_find->text()); });
    bar->addSeparator();
    addAction("acPreviewClose", QStringLiteral("Закрыть"), QStyle::SP_DialogCloseButton, QKeySequence(), [this]() { accept(); });

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("saPages"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Mid);
    // Always there, so fitting the width does not change the width it fits.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view = new PreviewPageView(m_state);
    m_scroll->setWidget(m_view);
    // The filter watches the viewport's resizes so the fit modes can rescale.
    m_scroll->viewport()->installEventFilter(this);
    layout->addWidget(m_scroll, 1);
}

// The viewport size and the screen's horizontal DPI matter only for the fit modes; a percent zoom
// ignores the size.
double ReportPreview::currentScale() const
{
    return m_state.scale(m_scroll->viewport()->size(), m_view->logicalDpiX());
}

// The page box maximum is at least 1, so an empty report still has a valid range. The actions are
// found by the object names set in buildUi. The view is rescaled only after m_updating is cleared.
void ReportPreview::refresh()
{
    m_updating = true;
    const int pages = m_state.pageCount();
    m_pageBox->setMaximum(qMax(1, pages));
    m_pageBox->setValue(m_state.page() + 1);
    m_pageCount->setText(QStringLiteral(" / %1 ").arg(pages));
    for (const char *name : {"acFirstPage", "acPriorPage"})
        findChild<QAction *>(QLatin1String(name))->setEnabled(m_state.canGoBack());
    for (const char *name : {"acNextPage", "acLastPage"})
        findChild<QAction *>(QLatin1String(name))->setEnabled(m_state.canGoForward());
    if (m_state.zoomMode() == PreviewState::ZoomMode::Percent)
        m_zoom->setEditText(QStringLiteral("%1%").arg(m_state.zoomPercent()));
    else
        m_zoom->setCurrentIndex(m_state.zoomMode() == PreviewState::ZoomMode::FitPage ? 0 : 1);
    m_updating = false;
    m_view->setScale(currentScale());
}

bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    // The fit modes follow the page area, which gets its size from the layout
    // only after the window has had its own.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        m_view->setScale(currentScale());
    return QDialog::eventFilter(watched, event);
}

// Each page change starts at the top of the page.
void ReportPreview::goToPage(int page)
{
    m_state.setPage(page);
    refresh();
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportPreview::setZoomPercent(int percent)
{
    m_state.setZoomPercent(percent);
    refresh();
}

void ReportPreview::setZoomMode(PreviewState::ZoomMode mode)
{
    m_state.setZoomMode(mode);
    refresh();
}

// Blank text returns false without a message. refresh runs before checking the result because a
// successful find can change the page in m_state.
bool ReportPreview::findText(const QString &text)
{
    if (text.trimmed().isEmpty())
        return false;
    const PreviewState::Match match = m_state.find(text);
    refresh();
    if (!match.isValid()) {
        MessageBoxApp(QStringLiteral("Текст «%1» в отчете не найден.").arg(text.trimmed()), QMessageBox::Ok,
                      QMessageBox::Information, QMessageBox::Ok, this);
        return false;
    }
    // The item's rectangle is in millimetres. Its centre is converted to pixels and moved by the
    // page's Margin offset inside the view, then scrolled into sight with 50 pixels of room on
    // each side.
    const QRectF r = m_rendered.pages.at(match.page).items.at(match.item).rect;
    const double dpm = m_view->dotsPerMm();
    m_scroll->ensureVisible(int(r.center().x() * dpm) + PreviewState::Margin,
                            int(r.center().y() * dpm) + PreviewState::Margin, 50, 50);
    return true;
}

// formatKey must be known; exportTo checks this before calling. Characters not allowed in file
// names are replaced in the suggested name, so a title "Q1/Q2" suggests "Q1_Q2.pdf". The folder of
// an accepted file becomes the next start folder.
QString ReportPreview::askExportFile(const QString &formatKey)
{
    const ExportFormat *format = formatOf(formatKey);
    QFileDialog dialog(this, QString::fromUtf8(format->title), exportFolder());
    dialog.setObjectName(QStringLiteral("dlgExport"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QString::fromUtf8(format->filter));
    dialog.setDefaultSuffix(formatKey);
    QString base = m_title.isEmpty() ? QStringLiteral("Отчет") : m_title;
    base.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    dialog.selectFile(base + QLatin1Char('.') + formatKey);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString chosen = dialog.selectedFiles().constFirst();
    exportFolder() = QFileInfo(chosen).absolutePath();
    return chosen;
}

void ReportPreview::setExportFolder(const QString &folder)
{
    exportFolder() = folder;
}

// The suffix is added only when missing, compared case-insensitively, so "A.PDF" is kept as it is.
// Anything other than pdf or xlsx goes to CSV, which is sound only because unknown keys returned
// above. Only ReportError is caught.
void ReportPreview::exportTo(const QString &formatKey)
{
    if (!formatOf(formatKey))
        return;
    QString path = askExportFile(formatKey);
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1Char('.') + formatKey, Qt::CaseInsensitive))
        path += QLatin1Char('.') + formatKey;
    try {
        if (formatKey == QLatin1String("pdf"))
            ReportExport::toPdf(m_rendered, path);
        else if (formatKey == QLatin1String("xlsx"))
            ReportExport::toXlsx(m_rendered, path);
        else
            ReportExport::toCsv(m_rendered, path);
    } catch (const ReportError &e) {
        MessageBoxApp(e.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, this);
    }
}

// Created on first use at high resolution and then kept, so print and page setup share one printer
// and its settings for the dialog's lifetime.
QPrinter &ReportPreview::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

// Prints a copy of the report that holds only the chosen slice of pages. A fromPage of 0 means no
// range was entered. For example, with 5 pages and a range of 2–9, from 2 and to clamps to 5,
// giving mid(1, 4), which is pages 2 to 5. Current page uses the page shown in the preview.
void ReportPreview::print()
{
    if (m_rendered.pages.isEmpty())
        return;
    QPrinter &device = printer();
    device.setDocName(m_title);
    QPrintDialog dialog(&device, this);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    dialog.setMinMax(1, int(m_rendered.pages.size()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    RenderedReport selected = m_rendered;
    int from = 1, to = int(m_rendered.pages.size());
    if (device.printRange() == QPrinter::PageRange && device.fromPage() > 0) {
        from = device.fromPage();
        to = qMin(device.toPage(), to);
    } else if (device.printRange() == QPrinter::CurrentPage) {
        from = to = m_state.page() + 1;
    }
    selected.pages = m_rendered.pages.mid(from - 1, to - from + 1);
    try {
        ReportExport::paintPages(selected, device);
    } catch (const ReportError &e) {
        MessageBoxApp(e.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, this);
    }
}

// The dialog opens with the first page's layout, and the accepted layout is written to every page
// of the template.
void ReportPreview::pageSetup()
{
    if (!m_report || m_report->reportTemplate().pages.isEmpty())
        return;
    QPrinter &device = printer();
    device.setPageLayout(layoutOf(m_report->reportTemplate().pages.constFirst()));
    QPageSetupDialog dialog(&device, this);
    dialog.setObjectName(QStringLiteral("dlgPageSetup"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QPageLayout layout = device.pageLayout();
    // fullRect already has the orientation applied, so the width and height stored here are the
    // sheet as printed, in millimetres.
    const QRectF sheet = layout.fullRect(QPageLayout::Millimeter);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    // A copy of the template is kept so that it can be restored if rendering with the new layout
    // throws.
    const ReportTemplate before = m_report->reportTemplate();
    for (ReportPage &page : m_report->reportTemplate().pages) {
        page.width = sheet.width();
        page.height = sheet.height();
        page.landscape = layout.orientation() == QPageLayout::Landscape;
        page.leftMargin = margins.left();
        page.topMargin = margins.top();
        page.rightMargin = margins.right();
        page.bottomMargin = margins.bottom();
    }
    try {
        m_rendered = m_report->render();
    } catch (const ReportError &e) {
        m_report->setTemplate(before, m_report->fileName());
        MessageBoxApp(e.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, this);
        return;
    }
    // The new rendering replaces m_rendered in place, and m_state is pointed at it again so its
    // page and search state follow the new pages.
    m_state.setReport(&m_rendered);
    refresh();
}
