// The preview window: navigation, zoom, find, export through the real file
// dialog, page setup laying the report out again; the navigation rules of
// PreviewState on their own.

#include "ReportTestSupport.h"

#include "MessageRecorder.h"
#include "WidgetFinder.h"
#include "platform/reportui/PreviewState.h"
#include "platform/report/Report.h"
#include "platform/report/ReportExport.h"
#include "platform/reportui/ReportPreview.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A page header and one text row per goods row: 120 rows fill three pages.
ReportTemplate listTemplate()
{
    // The header band is 10 high and each data row 5 high, so page count depends on the row count;
    // the preview tests count on exactly three pages for the 120 rows that init loads.
    ReportTemplate t = ReportTemplate::blank();
    ReportBand header;
    header.type = ReportBandType::PageHeader;
    header.name = QStringLiteral("PageHeader1");
    header.height = 10;
    ReportObject title;
    title.name = QStringLiteral("MemoTitle");
    title.rect = QRectF(0, 0, 190, 8);
    title.text = QStringLiteral("Список товаров, стр. [Page]");
    header.objects << title;
    ReportBand data;
    data.type = ReportBandType::MasterData;
    data.name = QStringLiteral("MasterData1");
    data.dataSet = QStringLiteral("MasterDS");
    data.height = 5;
    ReportObject name;
    name.name = QStringLiteral("MemoName");
    name.rect = QRectF(0, 0, 150, 5);
    name.text = QStringLiteral("[MasterDS.\"NAME\"]");
    ReportObject sum = name;
    sum.name = QStringLiteral("MemoSumma");
    sum.rect = QRectF(150, 0, 40, 5);
    sum.text = QStringLiteral("[MasterDS.\"SUMMA\"]");
    data.objects << name << sum;
    t.pages[0].bands << header << data;
    return t;
}

// Builds count goods rows, numbered from 1, whose sum is the number plus fifty kopecks: row 120
// gets "Позиция 120" and "120.50", which the CSV export test looks for.
QList<ReportTestSupport::GoodsRow> goods(int count)
{
    QList<ReportTestSupport::GoodsRow> rows;
    for (int i = 1; i <= count; ++i)
        rows << ReportTestSupport::GoodsRow{QStringLiteral("Г"), QStringLiteral("Позиция %1").arg(i), QStringLiteral("1"),
                                            QStringLiteral("%1.50").arg(i)};
    return rows;
}

// Looks an action up by object name among the window's children; a missing one gives a warning and
// a null pointer rather than failing the test by itself.
QAction *action(QWidget *window, const char *name)
{
    QAction *found = window->findChild<QAction *>(QLatin1String(name));
    if (!found)
        qWarning("action %s not found", name);
    return found;
}

// Answers the next file dialog with path: the dialog opens in path's folder.
void answerFileDialog(const QString &path)
{
    // The export folder is set before the dialog opens, so the dialog starts in the target folder
    // and only the bare file name needs typing.
    ReportPreview::setExportFolder(QFileInfo(path).path());
    // The handler reacts to the next modal window only; it is registered before the action that
    // opens the dialog, because that dialog blocks until closed.
    TestUi::whenModalShown([path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        // Any other modal is rejected so the blocking exec returns and the test fails on its
        // checks instead of hanging.
        if (!dialog) {
            qWarning("not a file dialog: %s", qPrintable(modal->objectName()));
            static_cast<QDialog *>(modal)->reject();
            return;
        }
        // The name typed into the name box, as a user does (selectFile leaves
        // a focused name box alone).
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name) {
            qWarning("the file dialog has no name box");
            static_cast<QDialog *>(modal)->reject();
            return;
        }
        name->setText(QFileInfo(path).fileName());
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog checks the name, as for a click
    });
}

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any dialog is created, so every file dialog in the run reads and writes
    // its history under the temporary folder.
    void initTestCase()
    {
        // The file dialog keeps its history in the user's settings: not ours to change.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }

    // Each test gets a fresh data set of 120 goods, a report over it and a shown preview of its
    // first rendering, so navigation, zoom or page setup done by one test never carries over into
    // the next.
    void init()
    {
        m_data = std::make_unique<DataSet>();
        ReportTestSupport::fillGoods(*m_data, goods(120));
        m_report = std::make_unique<Report>();
        m_report->setTemplate(listTemplate());
        m_report->setDataSet(QStringLiteral("MasterDS"), m_data.get());
        // The preview gets a raw pointer to the report, and the report a raw pointer to the data
        // set, so all three stay alive together in members.
        m_preview = std::make_unique<ReportPreview>(m_report.get(), m_report->render(), QStringLiteral("Товары"));
        m_preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_preview.get()));
    }
    void cleanup()
    {
        // Destroyed in reverse order of creation: the preview before the report it points to, the
        // report before the data set it reads.
        m_preview.reset();
        m_report.reset();
        m_data.reset();
    }

    // Each step string is replayed on a three-page report: "lp" goes to the last page (2), then
    // back one (1); "nnnnn" stops at 2 because next does nothing on the last page.
    void stateNavigation_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("page");
        QTest::newRow("starts on the first") << "" << 0;
        QTest::newRow("next twice") << "nn" << 2;
        QTest::newRow("next stops at the last") << "nnnnn" << 2;
        QTest::newRow("prior stops at the first") << "pp" << 0;
        QTest::newRow("last then prior") << "lp" << 1;
        QTest::newRow("last then first") << "lf" << 0;
    }
    void stateNavigation()
    {
        QFETCH(QString, steps);
        QFETCH(int, page);
        RenderedReport report;
        // Three empty pages are enough: navigation depends only on how many pages there are.
        for (int n = 0; n < 3; ++n)
            report.pages << RenderedPage();
        PreviewState state;
        state.setReport(&report);
        // Letters other than n, p, l and f fall through the switch and are ignored.
        for (QChar step : steps) {
            switch (step.unicode()) {
            case 'n': state.next(); break;
            case 'p': state.prior(); break;
            case 'l': state.last(); break;
            case 'f': state.first(); break;
            }
        }
        QCOMPARE(state.page(), page);
        // The back and forward flags must follow the page: back only after page 0, forward only
        // before page 2.
        QCOMPARE(state.canGoBack(), page > 0);
        QCOMPARE(state.canGoForward(), page < 2);
    }

    void stateFindRunsOverPagesAndRoundToTheStart()
    {
        // Makes a text item with one line, so each item's index on its page is its order in the
        // list.
        auto text = [](const QString &line) {
            RenderedItem item;
            item.lines << line;
            return item;
        };
        RenderedPage pages[3];
        pages[0].items << text(QStringLiteral("альфа")) << text(QStringLiteral("Бета один"));
        pages[1].items << text(QStringLiteral("гамма"));
        pages[2].items << text(QStringLiteral("бета два"));
        RenderedReport report;
        for (const RenderedPage &page : pages)
            report.pages << page;
        PreviewState state;
        state.setReport(&report);
        // Starting on page 1 shows that find searches forward from the current page: the only
        // earlier match, "Бета один" on page 0, is passed over.
        state.setPage(1);
        // The upper-case query still matches "бета два", so matching ignores case.
        PreviewState::Match m = state.find(QStringLiteral("БЕТА"));
        QCOMPARE(m.page, 2); // from the current page on
        QCOMPARE(state.page(), 2);
        // The second search starts after the current match on page 2, finds nothing further, and
        // wraps to item 1 of page 0.
        m = state.find(QStringLiteral("бета"));
        QCOMPARE(m.page, 0); // round to the start
        QCOMPARE(m.item, 1);
        QCOMPARE(state.matchesOnPage(0), QList<int>{1});
        // A text on no page yields an invalid match.
        QVERIFY(!state.find(QStringLiteral("дельта")).isValid());
    }

    void windowShowsPagesAndNavigates()
    {
        ReportPreview &preview = *m_preview;
        QCOMPARE(preview.rendered().pages.size(), 3);
        // The spin box counts pages from 1 while the state counts from 0: page 1 in the box is
        // page 0 of the state, with a maximum of 3 for three pages.
        auto *pageBox = FIND_CHILD(QSpinBox, &preview, "sbPage");
        QVERIFY(pageBox);
        QCOMPARE(pageBox->value(), 1);
        QCOMPARE(pageBox->maximum(), 3);
        QVERIFY(!action(&preview, "acPriorPage")->isEnabled());
        action(&preview, "acNextPage")->trigger();
        QCOMPARE(preview.state().page(), 1);
        QCOMPARE(pageBox->value(), 2);
        action(&preview, "acLastPage")->trigger();
        QCOMPARE(preview.state().page(), 2);
        QVERIFY(!action(&preview, "acNextPage")->isEnabled());
        // Setting the box by code also moves the state: 1 in the box gives page 0.
        pageBox->setValue(1);
        QCOMPARE(preview.state().page(), 0);
        action(&preview, "acFirstPage")->trigger();
        QCOMPARE(preview.state().page(), 0);
        // The page shown is the page laid out: its header says which.
        QVERIFY(preview.rendered().pageTexts(2).contains(QStringLiteral("Список товаров, стр. 3")));
    }

    // The preview opens fitted to the width of its page area, as its zoom box says.
    void opensFittedToTheWidth()
    {
        // Both widgets are found by object name; the width check allows up to 2 pixels of
        // difference.
        auto *view = m_preview->findChild<QWidget *>(QStringLiteral("pvPage"));
        auto *scroll = m_preview->findChild<QScrollArea *>(QStringLiteral("saPages"));
        QCOMPARE(m_preview->state().zoomMode(), PreviewState::ZoomMode::FitWidth);
        QVERIFY2(qAbs(view->width() - scroll->viewport()->width()) <= 2,
                 qPrintable(QStringLiteral("page %1 px, area %2 px").arg(view->width()).arg(scroll->viewport()->width())));
    }

    void zoomChoices()
    {
        ReportPreview &preview = *m_preview;
        auto *zoom = FIND_CHILD(QComboBox, &preview, "cbZoom");
        QVERIFY(zoom);
        // The zoom box stores the percent as item data, so the 200% entry is found by its value,
        // not by its text.
        const int percent200 = zoom->findData(200);
        QVERIFY(percent200 >= 0);
        zoom->setCurrentIndex(percent200);
        // Setting the index by code does not emit activated, which only fires on a user's choice,
        // so the test emits it to run the preview's handler.
        emit zoom->activated(percent200);
        QCOMPARE(preview.currentScale(), 2.0);
        auto *view = preview.findChild<QWidget *>(QStringLiteral("pvPage"));
        QVERIFY(view);
        const QSize at200 = view->size();
        preview.setZoomPercent(100);
        QCOMPARE(preview.currentScale(), 1.0);
        // At 100% the page is half as wide as at 200%; under 0.6 of that width leaves room for
        // rounding and any fixed part of the view's width.
        QVERIFY(view->width() < at200.width() * 0.6);
        // Typed percent.
        zoom->lineEdit()->setText(QStringLiteral("130"));
        // A typed percent takes effect when editing finishes, as after the user presses Return or
        // leaves the box.
        emit zoom->lineEdit()->editingFinished();
        QCOMPARE(preview.state().zoomPercent(), 130);
        // Fit page: the whole sheet inside the viewport; fit width: the width.
        emit zoom->activated(0);
        QCOMPARE(preview.state().zoomMode(), PreviewState::ZoomMode::FitPage);
        auto *scroll = preview.findChild<QScrollArea *>(QStringLiteral("saPages"));
        // One pixel of slack for rounding when the page is fitted to the viewport's height.
        QVERIFY(view->height() <= scroll->viewport()->height() + 1);
        emit zoom->activated(1);
        QCOMPARE(preview.state().zoomMode(), PreviewState::ZoomMode::FitWidth);
        QVERIFY(qAbs(view->width() - scroll->viewport()->width()) <= 2);
    }

    void findGoesToThePageAndSaysWhenNothingIsFound()
    {
        ReportPreview &preview = *m_preview;
        MessageRecorder messages;
        auto *find = FIND_CHILD(QLineEdit, &preview, "edFind");
        QVERIFY(find);
        // Finds the page that holds "Позиция 100" in the rendered text, so the test does not
        // depend on how many rows fit a page.
        int pageOf100 = -1;
        for (int p = 0; p < preview.rendered().pages.size(); ++p)
            if (preview.rendered().pageTexts(p).contains(QStringLiteral("Позиция 100")))
                pageOf100 = p;
        QVERIFY(pageOf100 > 0);
        // The query is typed in lower case to show that the window's search ignores case as well.
        find->setText(QStringLiteral("позиция 100"));
        // Return in the find box runs the search; the state, the page box (one more than the page)
        // and the current match all follow the hit.
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(preview.state().page(), pageOf100);
        QCOMPARE(FIND_CHILD(QSpinBox, &preview, "sbPage")->value(), pageOf100 + 1);
        QVERIFY(preview.state().currentMatch().isValid());
        QCOMPARE(messages.count(), 0);

        // A search that fails runs through the find action and gives exactly one message, with the
        // text quoted.
        find->setText(QStringLiteral("Позиция 9999"));
        action(&preview, "acFind")->trigger();
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.lastText(), QStringLiteral("Текст «Позиция 9999» в отчете не найден."));
    }

    void exportCsvThroughTheFileDialog()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("товары.csv"));
        MessageRecorder messages;
        answerFileDialog(path);
        action(m_preview.get(), "acExportCsv")->trigger();
        // No message means the export ran without an error; the file bytes must then equal the CSV
        // made from the same rendered pages.
        QCOMPARE(messages.count(), 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes, ReportExport::csvBytes(m_preview->rendered()));
        QVERIFY(bytes.contains("Позиция 120;120.50\n"));
    }

    void exportAddsTheSuffixAndReportsFailures()
    {
        QTemporaryDir dir;
        MessageRecorder messages;
        // No suffix typed: the format's is added.
        answerFileDialog(dir.filePath(QStringLiteral("отчет")));
        // The dialog gets a name without a suffix, so the "pdf" argument supplies ".pdf"; the file
        // must exist, be non-empty and have the three pages of the report.
        m_preview->exportTo(QStringLiteral("pdf"));
        // On failure the message shows the last message and the files in the folder, to tell a
        // wrong name from a failed write.
        QVERIFY2(messages.count() == 0, qPrintable(messages.lastText() + QDir(dir.path()).entryList().join(',')));
        QVERIFY2(QFileInfo(dir.filePath(QStringLiteral("отчет.pdf"))).size() > 0, qPrintable(QDir(dir.path()).entryList(QDir::Files).join(',')));
        QCOMPARE(ReportTestSupport::pdfPageCount(dir.filePath(QStringLiteral("отчет.pdf"))), 3);
        // A folder of directories only where no file can be made, even by root: the message says so in Russian.
        answerFileDialog(QStringLiteral("/sys/нельзя.xlsx"));
        // The second export fails in the write, so exactly one message is added to the recorder,
        // and no file is left at that path.
        m_preview->exportTo(QStringLiteral("xlsx"));
        QCOMPARE(messages.count(), 1);
        QVERIFY2(messages.lastText().startsWith(QStringLiteral("Не удалось записать файл «/sys/нельзя.xlsx»")),
                 qPrintable(messages.lastText()));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/sys/нельзя.xlsx")));
    }

    void pageSetupLaysTheReportOutAgain()
    {
        // Picks landscape in the page-setup dialog and accepts it; the QVERIFY checks inside the
        // handler stop only the handler, not the test slot.
        TestUi::whenModalShown([](QWidget *modal) {
            QVERIFY(qobject_cast<QPageSetupDialog *>(modal));
            auto *landscape = modal->findChild<QRadioButton *>(QStringLiteral("landscape"));
            QVERIFY(landscape);
            landscape->click();
            qobject_cast<QDialog *>(modal)->accept();
        });
        action(m_preview.get(), "acPageSetup")->trigger();
        // The preview lays the report out again after page setup, so rendered() now returns the
        // new pages, 297 wide in landscape.
        const RenderedReport &pages = m_preview->rendered();
        QVERIFY(!pages.pages.isEmpty());
        QVERIFY(pages.pages.first().landscape);
        QCOMPARE(qRound(pages.pages.first().width), 297);
        // Fewer rows fit a landscape page: more pages.
        QVERIFY(pages.pages.size() > 3);
        // The page box maximum follows the new page count, not the three pages of the first
        // layout.
        QCOMPARE(FIND_CHILD(QSpinBox, m_preview.get(), "sbPage")->maximum(), int(pages.pages.size()));
    }

private:
    // Lives as long as the test object, so the configuration folder stays valid for every test in
    // the run.
    QTemporaryDir m_config;
    std::unique_ptr<DataSet> m_data;
    std::unique_ptr<Report> m_report;
    std::unique_ptr<ReportPreview> m_preview;
};

QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
