// The price list and price tag windows as the manager opens them from the
// main window, and the seller's modal price tags: the controls, "Получить"
// with the preview of the sample database's prices, and "Вывод в TXT" with
// the file it writes.

#include "ReportSession.h"
#include "WidgetFinder.h"
#include "common/Language.h"
#include "common/NumberFormat.h"
#include "platform/data/CsvText.h"
#include "platform/report/RenderedReport.h"
#include "platform/reportui/ReportPreview.h"
#include "reports/PriceListText.h"
#include "reports/PriceReportWindows.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Drives the price list and price tag windows through a ReportSession and a main window with
// ReportWindows attached, built fresh in init for each test and torn down in cleanup. Windows are
// opened by triggering main-window actions and taking the active MDI child. Reports are captured
// by arming takePreview before the click that opens the modal preview. Expected prices are read
// back from TOVAR and formatted with MoneyText, so the checks follow the sample data rather than
// fixed numbers. The text export tests stub the window's file opener to record or refuse the
// written path, and Pencil is the goods name used to find its row in tables, pages and file lines.
const QString Pencil = QStringLiteral("Карандаш чернографитный НВ");

// Waits for the preview, keeps what it laid out and closes it; an error
// window in its place fails the test with what it says.
void takePreview(RenderedReport *out)
{
    // Every caller arms this before clicking the button that opens the preview, so the handler is
    // already registered when the modal appears.
    TestUi::whenModalShown([out](QWidget *modal) {
        // qobject_cast gives null when the modal is some other window, such as an error box; that
        // window's label texts are then joined with '|' into the failure message.
        auto *preview = qobject_cast<ReportPreview *>(modal);
        if (!preview) {
            QStringList said;
            for (const QLabel *label : modal->findChildren<QLabel *>())
                said << label->text();
            // QFAIL returns from the lambda, so the dereference of the null preview below is never
            // reached.
            QFAIL(qPrintable(QStringLiteral("no preview: ") + said.join(QLatin1Char('|'))));
        }
        *out = preview->rendered();
        // The layout is copied into *out before accept closes the preview.
        preview->accept();
    });
}

// Joins every page's texts in page order, one per line, so a check can search the whole report at
// once; a report with no pages gives an empty string.
QString allTexts(const RenderedReport &report)
{
    QStringList texts;
    for (int page = 0; page < report.pages.size(); ++page)
        texts << report.pageTexts(page);
    return texts.join(QLatin1Char('\n'));
}

} // namespace

class TestPriceReportWindows : public QObject
{
    Q_OBJECT

private:
    // Cleanup resets these in the reverse of their creation order, because the main window and
    // ReportWindows are built from references to the session.
    std::unique_ptr<ReportSession> m_session;
    std::unique_ptr<TfrmMain> m_main;
    std::unique_ptr<ReportWindows> m_reports;

    // Triggers a main-window action by object name and returns the window now active in the MDI
    // area, or null when no sub-window is active or its widget is not a TfrmRpSimple; callers
    // check the result with QVERIFY.
    TfrmRpSimple *open(const char *action)
    {
        m_main->action(QLatin1String(action))->trigger();
        QMdiSubWindow *sub = m_main->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<TfrmRpSimple *>(sub->widget()) : nullptr;
    }

    // Arms takePreview before clicking "btnMake", so the modal preview is captured and accepted
    // and the click returns with out filled.
    RenderedReport make(TfrmRpSimple *window)
    {
        RenderedReport out;
        takePreview(&out);
        QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnMake"), Qt::LeftButton);
        return out;
    }

    // The pencil's stored sale price k as the reports print money.
    QString pencilPrice(int k) const
    {
        // The column is picked by appending k to PROD_CENA, so k = 2 reads PROD_CENA2. Casting to
        // VARCHAR hands the stored digits to Decimal::parse as text, not as a floating-point
        // value.
        const QString stored = m_session->scalar(QStringLiteral("SELECT CAST(PROD_CENA%1 AS VARCHAR(30)) FROM TOVAR WHERE NAME='%2'")
                                                     .arg(k)
                                                     .arg(Pencil))
                                   .toString();
        return MoneyText(Decimal::parse(stored, 2), false);
    }

private slots:
    void initTestCase()
    {
        // Set before LoadMessages, so the config directory seen from here on does not exist.
        qputenv("KALMIRA_CONFIG_DIR", QByteArray("/nonexistent-kalmira-config"));
        LoadMessages();
    }

    // Attach comes before RegisterPriceReports, and the main window is shown only after the price
    // reports are registered.
    void init()
    {
        m_session = std::make_unique<ReportSession>();
        m_main = std::make_unique<TfrmMain>(*m_session);
        m_reports = std::make_unique<ReportWindows>(*m_session, *m_main);
        m_reports->attach();
        RegisterPriceReports(*m_reports, *m_session);
        m_main->show();
    }

    void cleanup()
    {
        // Sub-windows are closed while their owners still exist, then ReportWindows, the main
        // window and the session go in that order.
        m_main->mdiArea()->closeAllSubWindows();
        m_reports.reset();
        m_main.reset();
        m_session.reset();
    }

    void priceListShowsTheChosenPrices()
    {
        TfrmRpSimple *window = open("acReportPrice");
        QVERIFY(qobject_cast<TfrmRpPrice *>(window));
        auto *all = FIND_CHILD(QRadioButton, window, "rbAllNomenk");
        auto *inStock = FIND_CHILD(QRadioButton, window, "rbNalich");
        auto *showStock = FIND_CHILD(QCheckBox, window, "chbShowNal");
        // Defaults: all goods, stock display allowed but off, no pictures, and columns 1 to 3 on
        // with each list at index c - 1, its own price; each list offers 6 choices.
        QVERIFY(all->isChecked());
        QVERIFY(showStock->isEnabled() && !showStock->isChecked());
        QVERIFY(!FIND_CHILD(QCheckBox, window, "chbPrintImage")->isChecked());
        for (int c = 1; c <= 3; ++c) {
            QVERIFY(FIND_CHILD(QCheckBox, window, qPrintable(QStringLiteral("chbCol%1").arg(c)))->isChecked());
            QCOMPARE(FIND_CHILD(QComboBox, window, qPrintable(QStringLiteral("cbCol%1").arg(c)))->currentIndex(), c - 1);
        }
        QCOMPARE(FIND_CHILD(QComboBox, window, "cbCol1")->count(), 6);
        // "Показать наличие" is for every goods item only.
        inStock->click();
        QVERIFY(!showStock->isEnabled());
        all->click();
        QVERIFY(showStock->isEnabled());

        // With the defaults, column 1 prints price 1 and column 2 prints price 2, so both of the
        // pencil's prices must appear.
        RenderedReport out = make(window);
        QString pages = allTexts(out);
        QVERIFY2(pages.contains(QStringLiteral("Прайс-лист")), qPrintable(pages));
        QVERIFY2(pages.contains(Pencil), qPrintable(pages));
        // Titles wrap inside their cells: read them as one line.
        QVERIFY2(QString(pages).replace(QLatin1Char('\n'), QLatin1Char(' ')).contains(QStringLiteral("Прод.цена 2, руб.")), qPrintable(pages));
        QVERIFY2(pages.contains(pencilPrice(1)) && pages.contains(pencilPrice(2)), qPrintable(pages));

        // Column 2 off: its list is disabled and its title is "####".
        auto *column2 = FIND_CHILD(QCheckBox, window, "chbCol2");
        column2->click();
        QVERIFY(!FIND_CHILD(QComboBox, window, "cbCol2")->isEnabled());
        FIND_CHILD(QComboBox, window, "cbCol1")->setCurrentIndex(1); // column 1 on price 2
        out = make(window);
        pages = allTexts(out);
        // The disabled column prints "####" as its title, and with column 1 on price 2 neither a
        // title nor a cell shows price 1.
        QVERIFY2(pages.contains(QStringLiteral("####")), qPrintable(pages));
        QVERIFY2(!QString(pages).replace(QLatin1Char('\n'), QLatin1Char(' ')).contains(QStringLiteral("Прод.цена 1")), qPrintable(pages));
        QVERIFY2(pages.contains(pencilPrice(2)), qPrintable(pages));
        QVERIFY2(!pages.contains(pencilPrice(1)), qPrintable(pages));

        // Stock only and with pictures, the report is made as well.
        inStock->click();
        // The picture option is clicked on top of the stock filter, and the pencil still has to be
        // listed.
        FIND_CHILD(QCheckBox, window, "chbPrintImage")->click();
        out = make(window);
        QVERIFY2(allTexts(out).contains(Pencil), qPrintable(allTexts(out)));
    }

    // "Вывод в TXT": the dialog's choices, the file in Windows-1251 with CRLF,
    // opened by the desktop, and the window closed.
    void priceListAsText()
    {
        auto *window = qobject_cast<TfrmRpPrice *>(open("acReportPrice"));
        QVERIFY(window);
        QStringList opened;
        window->setFileOpener([&opened](const QString &path) {
            opened << path;
            return true;
        });
        // The file name depends only on the date, so a file left by an earlier run is removed
        // first; otherwise the exists check after Cancel would mean nothing.
        const QString path = PriceListText::filePath(QDate::currentDate());
        QFile::remove(path);

        // Cancel writes nothing and keeps the window.
        TestUi::whenModalShown([](QWidget *modal) {
            QCOMPARE(modal->windowTitle(), QStringLiteral("Параметры вывода"));
            QCOMPARE(FIND_CHILD(QLineEdit, modal, "edRazd")->text(), QStringLiteral("*"));
            QVERIFY(FIND_CHILD(QCheckBox, modal, "chbHeader")->isChecked());
            QVERIFY(FIND_CHILD(QCheckBox, modal, "chbGroups")->isChecked());
            QTest::mouseClick(FIND_CHILD(QPushButton, modal, "btnCancel"), Qt::LeftButton);
        });
        // The handler registered above answers the parameters dialog this click opens.
        QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnMakeTxt"), Qt::LeftButton);
        QVERIFY(!QFile::exists(path));
        QVERIFY(opened.isEmpty());
        // The price list window is still the one sub-window after Cancel.
        QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);

        // An empty separator is refused and the dialog stays; then ";".
        TestUi::whenModalShown([this](QWidget *modal) {
            auto *separator = FIND_CHILD(QLineEdit, modal, "edRazd");
            separator->clear();
            QTest::mouseClick(FIND_CHILD(QPushButton, modal, "btnOk"), Qt::LeftButton);
            QVERIFY(modal->isVisible());
            // The refusal is reported through the session's messages and checked while the dialog
            // is still open, before ";" is entered.
            QCOMPARE(m_session->messages().lastText(), QStringLiteral("Укажите разделитель полей."));
            separator->setText(QStringLiteral(";"));
            QTest::mouseClick(FIND_CHILD(QPushButton, modal, "btnOk"), Qt::LeftButton);
        });
        QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnMakeTxt"), Qt::LeftButton);
        // The opener was called exactly once, with the path the file was written to.
        QCOMPARE(opened, QStringList{path});
        QVERIFY(path.endsWith(QStringLiteral("/kalmira/Прайс-лист от %1.txt").arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains("\r\n"));
        QVERIFY(!bytes.contains(Pencil.toUtf8())); // Windows-1251, not UTF-8
        // Lines are split on CRLF and empty ones are dropped, so the fixed indexes below count
        // non-empty lines only: 0 is the organisation name, 4 the goods choice, 6 a group line.
        const QStringList lines = CsvText::decodeFile(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), m_session->UchetOptions.NAMEORG);
        QCOMPARE(lines.value(4), QStringLiteral("Ном/наличие: Вся номенклатура"));
        QVERIFY2(lines.value(6).startsWith(QLatin1Char(';')), qPrintable(lines.value(6))); // a group line first
        const QString pencilLine = lines.filter(Pencil).value(0);
        // Article;name;unit;price 1;stock, the price as the dataset gives it.
        const QString stored = m_session->scalar(QStringLiteral("SELECT REPLACE(CAST(PROD_CENA1 AS VARCHAR(30)), '.', ',') FROM TOVAR WHERE NAME='%1'")
                                                     .arg(Pencil)).toString();
        QCOMPARE(pencilLine.split(QLatin1Char(';')).value(3), stored);
        // QTRY_COMPARE keeps processing events until the window is gone, which allows for a close
        // that is not done at once.
        QTRY_COMPARE(m_main->mdiArea()->subWindowList().size(), 0);
        // No "not found" message was raised at any point of the export.
        QVERIFY(m_session->messages().texts().filter(QStringLiteral("Не найден файл")).isEmpty());
    }

    // When the desktop cannot open the file the user is told where it is.
    void priceListTextNotOpened()
    {
        auto *window = qobject_cast<TfrmRpPrice *>(open("acReportPrice"));
        QVERIFY(window);
        // The opener reports failure without opening anything.
        window->setFileOpener([](const QString &) { return false; });
        // The parameters dialog is accepted with its defaults.
        TestUi::whenModalShown([](QWidget *modal) { QTest::mouseClick(FIND_CHILD(QPushButton, modal, "btnOk"), Qt::LeftButton); });
        QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnMakeTxt"), Qt::LeftButton);
        const QString path = PriceListText::filePath(QDate::currentDate());
        // The file is written even though it could not be opened.
        QVERIFY(QFile::exists(path));
        // The last message must contain the full path so the user can find the file.
        QVERIFY2(m_session->messages().lastText().contains(path), qPrintable(m_session->messages().lastText()));
    }

    void priceTagsOfTheChosenPrice()
    {
        TfrmRpSimple *window = open("acReportCennik");
        QVERIFY(qobject_cast<TfrmRpCennik *>(window));
        auto *price = FIND_CHILD(QComboBox, window, "cbCena");
        // Eight sale prices are offered and the first is chosen by default; the test then picks
        // price 2.
        QCOMPARE(price->count(), 8);
        QCOMPARE(price->currentIndex(), 0);
        QCOMPARE(price->itemText(7), QStringLiteral("Продажная цена 8"));
        QVERIFY(FIND_CHILD(QRadioButton, window, "rbAllNomenk")->isChecked());
        price->setCurrentIndex(1);
        const RenderedReport out = make(window);
        const QString pages = allTexts(out);
        QVERIFY2(pages.contains(Pencil), qPrintable(pages));
        QVERIFY2(pages.contains(pencilPrice(2)), qPrintable(pages));
        // A tag per goods item, each goods' barcode drawn.
        const int goods = m_session->count(QStringLiteral("SELECT COUNT(*) FROM TOVAR"));
        const int withBarcode = m_session->count(QStringLiteral("SELECT COUNT(*) FROM TOVAR WHERE EAN13 <> ''"));
        int frames = 0, barcodes = 0;
        for (int p = 0; p < out.pages.size(); ++p) {
            const RenderedPage page = out.pages.at(p);
            for (const RenderedItem &item : page.items) {
                frames += item.kind == RenderedItem::Kind::Rect;
                barcodes += item.kind == RenderedItem::Kind::Bars;
            }
        }
        QCOMPARE(frames, goods);
        QCOMPARE(barcodes, withBarcode);
    }

    // A template changed so that a tag no longer fits a sheet is refused by name.
    void priceTagsThatDoNotFitAreRefused()
    {
        // The user folder may not exist yet; it is created so the changed copy can be written
        // there under the delivered name.
        QDir().mkpath(m_session->userFolder());
        QFile original(QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/RepCennik.fr3"));
        QVERIFY(original.open(QIODevice::ReadOnly));
        QByteArray text = original.readAll();
        // Every height="39" in the template text becomes 400, and the test relies on that to make
        // a tag taller than a sheet.
        text.replace("height=\"39\"", "height=\"400\"");
        QFile changed(m_session->userFolder() + QStringLiteral("RepCennik.fr3"));
        QVERIFY(changed.open(QIODevice::WriteOnly));
        changed.write(text);
        changed.close();
        TfrmRpSimple *window = open("acReportCennik");
        QVERIFY(window);
        QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnMake"), Qt::LeftButton);
        // The refusal names the template in «» quotes.
        QVERIFY2(m_session->messages().lastText().contains(QStringLiteral("«RepCennik.fr3»")), qPrintable(m_session->messages().lastText()));
        // No preview or other modal is left open after the refusal.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The seller's price tags: a modal dialog made once, without a warehouse
    // panel or a price list, at the current warehouse's sale kind.
    void sellerPriceTags()
    {
        // The current warehouse is set before the dialog is built.
        m_session->TGL.SkladRealizId = 2;
        m_session->TGL.SkladRealizName = QStringLiteral("Оптовая");
        // The Modal variant is constructed directly rather than through a main-window action.
        TfrmRpCennik dialog(*m_session, TfrmRpSimple::Variant::Modal);
        QVERIFY(!dialog.findChild<QWidget *>(QStringLiteral("FramePanSklad")));
        QVERIFY(!dialog.findChild<QComboBox *>(QStringLiteral("cbCena")));
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("btnMake")));
        // Two rounds check that the same dialog can be run again after it has closed.
        for (int round = 0; round < 2; ++round) {
            RenderedReport out;
            // Inside the dialog's modal loop the handler arms takePreview, clicks Ok to make the
            // report and then Cancel to end execModal.
            TestUi::whenModalShown([&out](QWidget *modal) {
                takePreview(&out);
                QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
                QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
            });
            dialog.execModal();
            const QString pages = allTexts(out);
            QVERIFY2(pages.contains(Pencil), qPrintable(pages));
            // The tags carry the pencil's price 2 even though the dialog has no price list to
            // choose it from.
            QVERIFY2(pages.contains(pencilPrice(2)), qPrintable(pages));
        }
    }
};

QTEST_MAIN(TestPriceReportWindows)
#include "tst_pricereportwindows.moc"
