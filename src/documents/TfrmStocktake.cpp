/*
 * Stocktake window for the current warehouse. m_sheet loads the book stock at the chosen date into
 * rows, and the user types actual counts into the grid or loads them from a CSV or text file.
 * Codes in the file are matched to goods by ARTIKUL, EAN13 or barcode. showSummary builds a
 * StocktakePlan from the rows after every row change or reset and shows the number of surplus and
 * shortage lines, with sums for users who see costs. post() asks for confirmation, lets
 * PostStocktake create the surplus and shortage documents, reports which were made and reloads the
 * stock. The first showing loads the stock through runGuarded, which turns a ConversionError into
 * a warning and reports any other std::exception as a program error.
 */
#include "TfrmStocktake.h"

#include "DocumentDesk.h"
#include "DocumentFactory.h"
#include "StocktakeCounts.h"
#include "StocktakePosting.h"
#include "WriteOffControl.h"
#include "common/Language.h"
#include "common/NumberFormat.h"
#include "platform/data/Query.h"
#include "platform/dataui/DataSetModel.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/MessageBoxApp.h"
#include "platform/ui/RowGrid.h"
#include "shell/Program.h"
#include "shell/Session.h"

#include <QAction>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSqlQuery>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

TfrmStocktake::TfrmStocktake(DocumentDesk &desk, QWidget *parent)
    : TfrmRM_mdiform(desk.session(), parent)
    , m_desk(desk)
    , m_sheet(desk.session())
{
    setObjectName(QStringLiteral("frmInventory"));
    setWindowTitle(QStringLiteral("Инвентаризация: ") + session().TGL.SkladName);

    // The toolbar loop below looks these actions up by these same names.
    m_actions.add("acReloadStock", QStringLiteral("Показать остатки"), QKeySequence(Qt::Key_F5), [this]() { loadStock(); });
    m_actions.add("acLoadCounts", QStringLiteral("Загрузить из файла..."), {}, [this]() { chooseCountsFile(); });
    m_actions.add("acPost", QStringLiteral("Создать документы"), {}, [this]() { post(); });
    m_actions.add("acHelp", QStringLiteral("Справка"), QKeySequence(Qt::Key_F1),
               [this]() { ShowHelpTopic(QStringLiteral("_inventory.htm"), this); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("ToolBar"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *dateLabel = new QLabel(QStringLiteral("Дата:"), tools);
    dateLabel->setObjectName(QStringLiteral("lbDate"));
    m_date = new QDateEdit(tools);
    m_date->setObjectName(QStringLiteral("deDate"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(RegionalForm::ShortDateFormat);
    const TGLState &work = session().TGL;
    // The date is limited to the working period. The starting value comes from NewDocumentDate,
    // given today and the period bounds.
    m_date->setDateRange(work.RPeriodDate1, work.RPeriodDate2);
    m_date->setDate(NewDocumentDate(QDate::currentDate(), work.RPeriodDate1, work.RPeriodDate2));
    tools->addWidget(dateLabel);
    tools->addWidget(m_date);
    for (const char *name : {"acReloadStock", "acLoadCounts", "acPost", "acHelp"})
        tools->addAction(m_actions.value(QLatin1String(name)));
    layout->addWidget(tools);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid"));
    SetUpRowGrid(m_grid);
    // Editing starts on double-click, the edit key or any typed key, so a count can be typed
    // straight into a cell.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    auto *model = new DataSetModel(&m_sheet.rows(), m_grid);
    // Without cost rights, the book sum column is hidden.
    const bool costs = session().rights().seesCosts();
    model->setColumns({{QStringLiteral("ELEMENT_ARTIKUL"), QStringLiteral("Артикул"), true, 90},
                       {QStringLiteral("ELEMENT_NAME"), QStringLiteral("Наименование"), true, 260},
                       {QStringLiteral("EDIZM_NAME"), QStringLiteral("Ед.изм."), true, 60},
                       {QStringLiteral("SLOCAT_NAME"), QStringLiteral("Место хранения"), true, 150},
                       {QStringLiteral("KOLVO"), QStringLiteral("Учетное кол-во"), true, 100},
                       {QStringLiteral("SUMMA"), QStringLiteral("Учетная сумма"), costs, 100},
                       {QStringLiteral("FAKT"), QStringLiteral("Фактическое кол-во"), true, 120},
                       {QStringLiteral("RAZN"), QStringLiteral("Разница"), true, 90}});
    m_grid->setModel(model);
    model->bindSelection(m_grid);
    layout->addWidget(m_grid, 1);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lbSummary"));
    layout->addWidget(m_summary);
    // The summary is recomputed after each row change and after a reload resets the rows.
    connect(&m_sheet.rows(), &DataSet::rowChanged, this, &TfrmStocktake::showSummary);
    connect(&m_sheet.rows(), &DataSet::layoutReset, this, &TfrmStocktake::showSummary);

    TranslateForm(this);
    setDefaultSize(QSize(1080, 560)); // the counted and difference columns in sight
    resize(defaultSize());
}

// m_opened makes the automatic load happen only at the first showing, not each time the window is
// shown again. runGuarded keeps a failed load from escaping the event handler.
void TfrmStocktake::showEvent(QShowEvent *event)
{
    TfrmRM_mdiform::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    runGuarded([this]() { loadStock(); });
}

void TfrmStocktake::loadStock()
{
    // Reads the date from the date edit at call time, so changing the date alone does not reload
    // until F5.
    m_sheet.load(session().TGL.SkladId, m_date->date());
    showSummary();
}

// Returns false when the file cannot be opened or holds any error; in both cases the counts stay
// untouched. Returns true once the counts are applied.
bool TfrmStocktake::loadCountsFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageBoxApp(QStringLiteral("Не удалось открыть файл %1: %2").arg(path, file.errorString()), QMessageBox::Ok,
                      QMessageBox::Warning, QMessageBox::NoButton, this);
        return false;
    }
    const QSqlDatabase db = session().database();
    // The resolver returns every goods id whose ARTIKUL, EAN13 or barcode equals the code, so one
    // code can yield no id or several. It captures db by reference and is only valid while parse
    // runs.
    const StocktakeCounts counts = StocktakeCounts::parse(file.readAll(), [&db](const QString &code) {
        Query goods(QStringLiteral("SELECT ID FROM TOVAR WHERE ARTIKUL=:CODE OR EAN13=:CODE "
                                   "UNION SELECT TOVAR_ID FROM TBARCODE WHERE BARCODE=:CODE"),
                    db);
        goods.setParam(QStringLiteral("CODE"), code);
        QSqlQuery rows = goods.select();
        QList<int> ids;
        while (rows.next())
            ids << rows.value(0).toInt();
        return ids;
    });
    if (!counts.ok()) {
        // Lists at most 15 errors. With 40 errors, the first 15 are shown, followed by a line
        // giving the remaining 25.
        const int shown = 15;
        QStringList lines = counts.errors.mid(0, shown);
        if (counts.errors.size() > shown)
            lines << QStringLiteral("... и еще ошибок: %1").arg(counts.errors.size() - shown);
        MessageBoxApp(QStringLiteral("Файл не загружен, количества не изменены:\n") + lines.join(QLatin1Char('\n')),
                      QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
        return false;
    }
    // Counts are applied only when the whole file parsed with no error, so a bad file changes no
    // row.
    m_sheet.setCountsByGoods(counts.byGoods);
    showSummary();
    return true;
}

void TfrmStocktake::chooseCountsFile()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Файл с количествами"), QString(),
                                                      QStringLiteral("Файлы CSV и текст (*.csv *.CSV *.txt *.TXT);;Все файлы (*)"));
    if (!path.isEmpty())
        loadCountsFile(path);
}

// Returns exactly what showSummary last put on the label; post() appends it to its confirmation
// question.
QString TfrmStocktake::summaryText() const
{
    return m_summary->text();
}

void TfrmStocktake::showSummary()
{
    // Before any load, or after the rows are closed, the label is empty.
    if (!m_sheet.rows().isActive()) {
        m_summary->clear();
        return;
    }
    const StocktakePlan plan = StocktakePlan::of(m_sheet.rows());
    const bool costs = session().rights().seesCosts();
    // A sum is appended only for users who see costs and when the count is above zero. For
    // example, "Излишки: 3 поз." gets the sum added, while "недостачи: 0 поз." stays bare.
    const auto part = [costs](const char *what, int count, const Decimal &sum) {
        QString text = QString::fromUtf8(what) + QStringLiteral(": %1 поз.").arg(count);
        if (costs && count > 0)
            text += QStringLiteral(" на сумму ") + MoneyText(sum, false);
        return text;
    };
    m_summary->setText(part("Излишки", int(plan.surpluses.size()), plan.surplusSum()) + QStringLiteral("; ")
                       + part("недостачи", int(plan.shortages.size()), plan.shortageSum()));
}

bool TfrmStocktake::post()
{
    DataSet &rows = m_sheet.rows();
    if (!rows.isActive())
        return false;
    // A cell still being edited is posted first, so the plan includes the count just typed.
    if (rows.isEditing())
        rows.post();
    const StocktakePlan plan = StocktakePlan::of(rows);
    // An empty plan means every counted quantity equals the book quantity, so no document is
    // needed.
    if (plan.isEmpty()) {
        MessageBoxApp(QStringLiteral("Фактические количества совпадают с учетными: документы не нужны."), QMessageBox::Ok,
                      QMessageBox::Information, QMessageBox::NoButton, this);
        return false;
    }
    // The date comes from m_sheet, the date the stock was loaded for, not from the date edit.
    const QString date = m_sheet.date().toString(RegionalForm::ShortDateFormat);
    const QString question = QStringLiteral("Создать документы инвентаризации на %1?\n").arg(date) + summaryText();
    if (MessageBoxApp(question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::No, this)
        != QMessageBox::Yes)
        return false;
    StocktakeResult result;
    try {
        // Both refusal types are shown as warnings and nothing is reported as created; any other
        // exception goes to post()'s caller.
        result = PostStocktake(session(), m_sheet.date(), plan, &m_desk);
    } catch (const StocktakeRefusedError &refusal) {
        MessageBoxApp(refusal.message(), QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
        return false;
    } catch (const WriteOffRefusedError &refusal) {
        MessageBoxApp(refusal.message(), QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
        return false;
    }
    QStringList made;
    // An id of at least 0 marks a document that was created; either document can be absent.
    if (result.surplusDocId >= 0)
        made << QStringLiteral("«Ввод остатков на склад» (излишки)");
    if (result.shortageDocId >= 0)
        made << QStringLiteral("«Списание остатков со склада» (недостачи)");
    MessageBoxApp(QStringLiteral("Созданы документы от %1: ").arg(date) + made.join(QStringLiteral(", ")) + QLatin1Char('.'),
                  QMessageBox::Ok, QMessageBox::Information, QMessageBox::NoButton, this);
    // Reloads so the rows show the book stock after the new documents.
    loadStock();
    return true;
}

// Runs a command, showing a ConversionError as a warning and sending any other std::exception to
// ReportProgramError. Exceptions not derived from std::exception are not caught here.
void TfrmStocktake::runGuarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const ConversionError &error) {
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
    } catch (const std::exception &error) {
        ReportProgramError(session(), error);
    }
}
