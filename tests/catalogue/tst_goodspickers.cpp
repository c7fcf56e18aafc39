/*
 * Drives the goods-picking dialogs through their widgets, as a user would, against a fresh sample
 * database for every test. init builds the database and the session, adds three goods whose names
 * and articles contain characters that matter to SQL patterns and quoting, and opens four lookup
 * datasets of the session's data module on that database; cleanup closes them and then tears down
 * in reverse order. Each test sets the dialog's public fields, queues a handler with
 * TestUi::whenModalShown that acts inside the modal window once it shows, then calls exec or
 * clicks the opening button and checks the fields handed back. Nested handlers cover windows
 * opened from inside other modal windows.
 */
#include "GroupGoodsBrowser.h"
#include "MessageRecorder.h"
#include "TDBTreeViewRs.h"
#include "shell/TDMNomenk.h"
#include "TFrameNomB.h"
#include "TFrameTovarCatalog.h"
#include "TFrameTovarNalich.h"
#include "TfrmSearchTovar.h"
#include "TfrmSelSklad.h"
#include "TfrmSelTovSet.h"
#include "TfrmSelTovar.h"
#include "TfrmTovarSelect.h"
#include "TestDatabase.h"
#include "WidgetFinder.h"
#include "common/WorkState.h"
#include "shell/TDM.h"
#include "shell/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

// The goods pickers, driven as a user drives them.
class TestGoodsPickers : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init and destroyed in cleanup, so each test function starts from the unmodified
    // sample data plus the three rows init adds.
    std::unique_ptr<TestDatabase> m_db;
    // Reset before m_db in cleanup, and only after the lookups that use m_db's connection are
    // closed.
    std::unique_ptr<Session> m_session;

    // Selects the grid row whose column 0 (article) reads artikul.
    static void selectArticle(QTableView *grid, const QString &artikul)
    {
        // Linear scan of the grid model where the first match wins, so duplicate articles would
        // select the earliest row.
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->index(row, 0).data().toString() == artikul) {
                grid->setCurrentIndex(grid->model()->index(row, 0));
                return;
            }
        // A missing article only warns and leaves the current row as it was; the caller's later
        // comparisons are what report the failure.
        qWarning("article %s not in the grid", qPrintable(artikul));
    }

    // Ticks only the criterion named and types text into it.
    static void typeCriterion(QWidget *window, const char *criterion, const QString &text, bool exact = false,
                              bool caseSensitive = false)
    {
        // Every criterion checkbox is set, not only the chosen one, so criteria left on by the
        // dialog's defaults or by an earlier call are switched off. Nothing gets ticked unless
        // criterion equals one of these names.
        for (const char *name : {"Artikul", "Ean13", "Name"}) {
            auto *use = window->findChild<QCheckBox *>(QStringLiteral("chb") + QLatin1String(name));
            use->setChecked(qstrcmp(name, criterion) == 0);
        }
        // Widget names are built from the criterion: "Name" yields edName, chbNameExact and
        // chbNameCase.
        const QString name = QLatin1String(criterion);
        auto *edit = window->findChild<QLineEdit *>(QStringLiteral("ed") + name);
        // Cleared first so that text left from an earlier search is not added to.
        edit->clear();
        edit->insert(text); // typed or pasted: QTest types only ASCII
        // Both flags are written on every call, so the defaults given here reset whatever the
        // dialog held.
        window->findChild<QCheckBox *>(QStringLiteral("chb") + name + QStringLiteral("Exact"))->setChecked(exact);
        window->findChild<QCheckBox *>(QStringLiteral("chb") + name + QStringLiteral("Case"))->setChecked(caseSensitive);
    }

private slots:
    void init()
    {
        // The later tests refer to goods, groups and warehouses of this template by their ids.
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample);
        m_session = std::make_unique<Session>();
        // Goods 20 to 22 put %, double quotes, an apostrophe and an underscore into names and
        // articles, plus two articles differing in case ('XAB1' contains 'AB', 'ab'), so the
        // search rows can check that typed text is matched literally. SQL needs the apostrophe
        // doubled here; the stored name reads O'Neil.
        m_db->exec("INSERT INTO TOVAR (ID, ARTIKUL, EAN13, KRNAME, NAME, GR_ID) VALUES (20, 'XAB1', '2000000000017', 'Клей', 'Клей 100% \"Момент\"', 1)");
        m_db->exec("INSERT INTO TOVAR (ID, ARTIKUL, EAN13, KRNAME, NAME, GR_ID) VALUES (21, 'ab', '2000000000024', 'Клей', 'Клей 1000 Момент', 1)");
        m_db->exec("INSERT INTO TOVAR (ID, ARTIKUL, EAN13, KRNAME, NAME, GR_ID) VALUES (22, 'C_1', '2000000000031', 'Бочка', 'Бочка O''Neil', 2)");
        // Cleared before any dialog is constructed, so every window in these tests starts with it
        // empty.
        m_session->TDOSTUP.clear();
        // The pickers read these lookup datasets from the session's data module, so they are
        // pointed at the test database and opened before any window is built; cleanup closes the
        // same four.
        for (DataSet *lookup : {&m_session->DM().cdsTovarLU, &m_session->DM().cdsTovarGrLU, &m_session->DM().cdsSkladLU, &m_session->DM().cdsParamLU}) {
            lookup->query().setDatabase(m_db->db());
            lookup->open();
        }
    }
    void cleanup()
    {
        for (DataSet *lookup : {&m_session->DM().cdsTovarLU, &m_session->DM().cdsTovarGrLU, &m_session->DM().cdsSkladLU, &m_session->DM().cdsParamLU})
            lookup->close();
        // The session goes before the database whose connection its datasets used.
        m_session.reset();
        m_db.reset();
    }

    // Each row names the criterion to tick, the text, the exact and case flags, and the expected
    // ids in ascending order. An empty list means the search must fail with a message instead of
    // opening the result window.
    void searchFindsWhatWasLiterallyTyped_data()
    {
        QTest::addColumn<QByteArray>("criterion");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QList<int>>("found");
        QTest::newRow("percent sign") << QByteArray("Name") << "100%" << false << false << QList<int>{20};
        QTest::newRow("double quotes") << QByteArray("Name") << "\"Момент\"" << false << false << QList<int>{20};
        QTest::newRow("apostrophe") << QByteArray("Name") << "O'Neil" << false << false << QList<int>{22};
        // With case sensitivity on, 'C_' must find only goods 22, article 'C_1'.
        QTest::newRow("underscore") << QByteArray("Artikul") << "C_" << false << true << QList<int>{22};
        QTest::newRow("sql text") << QByteArray("Name") << "' OR 1=1 --" << false << false << QList<int>{};
        // Without case sensitivity 'ab' is found inside 'XAB1' as well as in 'ab'; with it only 21
        // remains. Exact 'XAB' finds nothing because the whole article is 'XAB1'.
        QTest::newRow("article ab, any case") << QByteArray("Artikul") << "ab" << false << false << QList<int>{20, 21};
        QTest::newRow("article ab, case") << QByteArray("Artikul") << "ab" << false << true << QList<int>{21};
        QTest::newRow("article exact") << QByteArray("Artikul") << "XAB" << true << false << QList<int>{};
        // Lower-case Cyrillic must match 'Клей 1000 Момент' regardless of case, while '1000' keeps
        // out goods 20, whose name has '100%'.
        QTest::newRow("cyrillic any case") << QByteArray("Name") << "клей 1000" << false << false << QList<int>{21};
        QTest::newRow("barcode") << QByteArray("Ean13") << "2000000000031" << true << true << QList<int>{22};
    }
    void searchFindsWhatWasLiterallyTyped()
    {
        QFETCH(QByteArray, criterion);
        QFETCH(QString, typed);
        QFETCH(bool, exact);
        QFETCH(bool, caseSensitive);
        QFETCH(QList<int>, found);
        // Records the message boxes shown during the test so the failure text can be read back.
        MessageRecorder messages;
        TfrmSearchTovar dialog(*m_session);
        dialog.show();
        typeCriterion(&dialog, criterion.constData(), typed, exact, caseSensitive);
        QList<int> ids;
        QString title;
        // Queued only when rows are expected, because only then does the result window open.
        if (!found.isEmpty())
            TestUi::whenModalShown([&](QWidget *window) {
                title = window->windowTitle();
                // Ids are read from the dialog's found dataset while the result window shows,
                // before OK closes it.
                DataSet &rows = dialog.found();
                for (int row = 0; row < rows.rowCount(); ++row)
                    ids << rows.valueAt(row, rows.field(QStringLiteral("ID"))).toInt();
                auto *grid = FIND_CHILD(QTableView, window, "DBGrid1");
                // The last row is chosen; the dialog's TovarID must then be one of the expected
                // ids, checked below.
                grid->setCurrentIndex(grid->model()->index(rows.rowCount() - 1, 0));
                QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnOk"), Qt::LeftButton);
            });
        // Find runs the search and, when rows are found, shows the result window whose queued
        // handler fills ids and title before the comparisons below.
        QTest::mouseClick(FIND_CHILD(QPushButton, &dialog, "btnFind"), Qt::LeftButton);
        // Sorted because the order of the found rows is not under test and the expected lists are
        // written ascending.
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, found);
        if (found.isEmpty()) {
            QCOMPARE(messages.lastText(), QStringLiteral("Поиск прошел неудачно. Ничего не найдено."));
            QVERIFY(dialog.result() != QDialog::Accepted);
        } else {
            // The title carries the count, e.g. 'Найдено наименований: 2' for the case-insensitive
            // 'ab' row.
            QCOMPARE(title, QStringLiteral("Найдено наименований: %1").arg(found.size()));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(found.contains(dialog.TovarID));
            // GroupID must equal the group stored in TOVAR for the chosen goods, read straight
            // from the database.
            QCOMPARE(dialog.GroupID, m_db->scalar(QStringLiteral("SELECT GR_ID FROM TOVAR WHERE ID = %1").arg(dialog.TovarID)).toInt());
        }
    }

    // Only the name criterion starts ticked; a criterion's edit and case box are enabled only
    // while its checkbox is ticked.
    void uncheckingACriterionDisablesItsControls()
    {
        TfrmSearchTovar dialog(*m_session);
        auto *use = FIND_CHILD(QCheckBox, &dialog, "chbArtikul");
        QVERIFY(!use->isChecked());
        QVERIFY(!FIND_CHILD(QLineEdit, &dialog, "edArtikul")->isEnabled());
        QVERIFY(FIND_CHILD(QCheckBox, &dialog, "chbName")->isChecked());
        use->setChecked(true);
        QVERIFY(FIND_CHILD(QLineEdit, &dialog, "edArtikul")->isEnabled());
        QVERIFY(FIND_CHILD(QCheckBox, &dialog, "chbArtikulCase")->isEnabled());
    }

    void catalogueModePickerReturnsTheChosenGoods()
    {
        // Catalogue mode reads the nomenclature data module, which is opened before the picker is
        // built.
        m_session->DMNomenk().openAll();
        TfrmTovarSelect picker(*m_session);
        // With ModeNalich false the catalogue frame shows; the stock test sets it true and gets
        // the stock frame instead.
        picker.ModeNalich = false;
        picker.TovarID = 1;
        picker.GroupID = 1;
        picker.SkladID = 1;
        TestUi::whenModalShown([](QWidget *window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Каталог товаров"));
            auto *grid = window->findChild<TFrameTovarCatalog *>()->findChild<QTableView *>(QStringLiteral("DBGrid"));
            QVERIFY(grid->isVisible());
            selectArticle(grid, QStringLiteral("000005"));
            QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnOk"), Qt::LeftButton);
        });
        QCOMPARE(picker.exec(), int(QDialog::Accepted));
        QCOMPARE(picker.TovarID, 5);
        QCOMPARE(picker.Param1ID, -1);
        QCOMPARE(picker.SlocatID, 1); // the warehouse itself
    }

    void stockModePickerReturnsTheRowWithItsPlace()
    {
        TfrmTovarSelect picker(*m_session);
        picker.ModeNalich = true;
        picker.TovarID = 1;
        picker.DateNal = QDate::currentDate();
        picker.SkladID = 2;
        picker.SkladName = QStringLiteral("Склад магазина");
        TestUi::whenModalShown([](QWidget *window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Наличие на складе"));
            auto *frame = window->findChild<TFrameTovarNalich *>();
            QVERIFY(frame->isVisible());
            QVERIFY(!window->findChild<TFrameTovarCatalog *>()->isVisible());
            auto *grid = frame->findChild<QTableView *>(QStringLiteral("DBGrid"));
            // The stock grid opens on the row of the preset goods, article 000001.
            QCOMPARE(grid->model()->index(grid->currentIndex().row(), 0).data().toString(), QStringLiteral("000001"));
            selectArticle(grid, QStringLiteral("000011"));
            // Scrolled into view so that visualRect gives a point inside the viewport for the
            // clicks.
            grid->scrollTo(grid->currentIndex());
            const QPoint at = grid->visualRect(grid->currentIndex()).center();
            // A double click is a press and release followed by the double-click press.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
            // If the double click left the dialog open, rejecting it lets exec return, and the
            // Accepted check below then fails.
            if (window->isVisible()) {
                qWarning("the double click did not choose the row");
                static_cast<QDialog *>(window)->reject();
            }
        });
        QCOMPARE(picker.exec(), int(QDialog::Accepted));
        QCOMPARE(picker.TovarID, 11);
        // In stock mode SlocatID comes back as 2, the same value as SkladID.
        QCOMPARE(picker.SlocatID, 2);
        QCOMPARE(picker.Param4ID, -1);
    }

    void goodsPickerMovesToTheSearchResult()
    {
        TfrmSelTovar dialog(*m_session);
        dialog.GroupID = 4;
        dialog.TovarID = 3;
        TestUi::whenModalShown([](QWidget *window) {
            // The browser opens on the preset group 4 and goods 3.
            auto *browser = window->findChild<GroupGoodsBrowser *>();
            QCOMPARE(browser->currentGroupId(), 4);
            QCOMPARE(browser->currentGoodsId(), 3);
            // Ctrl+F, search "O'Neil" by name, choose it.
            TestUi::whenModalShown([](QWidget *search) {
                // If Ctrl+F opened some other window, the handler warns and does nothing; the
                // checks after the key click then fail.
                if (!qobject_cast<TfrmSearchTovar *>(search)) {
                    qWarning("the search window did not open");
                    return;
                }
                typeCriterion(search, "Name", QStringLiteral("O'Neil"));
                TestUi::whenModalShown([](QWidget *found) {
                    QTest::mouseClick(FIND_CHILD(QPushButton, found, "btnOk"), Qt::LeftButton);
                });
                QTest::mouseClick(FIND_CHILD(QPushButton, search, "btnFind"), Qt::LeftButton);
            });
            // The shortcut belongs to the active window.
            QApplication::setActiveWindow(window);
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
            // Once the search window closes, the browser has moved to group 2 and goods 22, the
            // O'Neil row that init put in group 2.
            QCOMPARE(browser->currentGroupId(), 2);
            QCOMPARE(browser->currentGoodsId(), 22);
            QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnOk"), Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.TovarID, 22);
    }

    void goodsSetAddsOnceAndRemoves()
    {
        TfrmSelTovSet dialog(*m_session);
        dialog.setIds({2, 999}); // 999 is no goods
        TestUi::whenModalShown([](QWidget *window) {
            auto *list = FIND_CHILD(QListWidget, window, "lbSet");
            // Unknown ids stay in the list under a placeholder caption instead of being dropped;
            // known ones read "[article] name".
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->item(0)->text(), QStringLiteral("[000002] Карандаш чернографитный НВ"));
            QCOMPARE(list->item(1)->text(), QStringLiteral("-наименование не найдено-"));
            auto *browser = window->findChild<GroupGoodsBrowser *>();
            browser->moveTo(4, 3);
            auto *add = FIND_CHILD(QPushButton, window, "btnAdd");
            QTest::mouseClick(add, Qt::LeftButton);
            QTest::mouseClick(add, Qt::LeftButton); // the same goods again
            // Two clicks on the same goods add one entry, so 2 + 1 = 3.
            QCOMPARE(list->count(), 3);
            QCOMPARE(list->item(2)->text(), QStringLiteral("[000003] Бумага офисная А4, 500 листов"));
            list->setCurrentRow(1);
            QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnDelete"), Qt::LeftButton);
            QCOMPARE(list->count(), 2);
            // After deleting row 1, the selection stays at row 1, now the goods added last.
            QCOMPARE(list->currentRow(), 1);
            QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnOk"), Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        // The placeholder id 999 was deleted, so ids returns 2 and 3 in list order.
        QCOMPARE(dialog.ids(), (QVector<int>{2, 3}));
    }

    // nomenkVar grows with the choice: 0 all goods, 1 one goods, 2 one group, 3 a group with its
    // subgroups; an id that the choice does not use comes back as -1.
    void writeOffChoicesComeBack_data()
    {
        QTest::addColumn<QByteArray>("radio");
        QTest::addColumn<bool>("subgroups");
        QTest::addColumn<int>("nomenkVar");
        QTest::addColumn<int>("tovarId");
        QTest::addColumn<int>("groupId");
        QTest::newRow("all") << QByteArray("rbAll") << false << 0 << -1 << -1;
        QTest::newRow("goods") << QByteArray("rbTovar") << false << 1 << 8 << -1;
        QTest::newRow("group") << QByteArray("rbGroup") << false << 2 << -1 << 4;
        QTest::newRow("group and below") << QByteArray("rbGroup") << true << 3 << -1 << 4;
    }
    void writeOffChoicesComeBack()
    {
        QFETCH(QByteArray, radio);
        QFETCH(bool, subgroups);
        TfrmSelSklad dialog(*m_session);
        dialog.SkladID = 2;
        // Every row sets both the goods combo and the group combo, so the row's radio alone
        // decides which of them the returned choice carries.
        TestUi::whenModalShown([&](QWidget *window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Формирования документа \"Списание\""));
            QCOMPARE(FIND_CHILD(QComboBox, window, "cbSklad")->currentData().toInt(), 2);
            window->findChild<QRadioButton *>(QString::fromLatin1(radio))->setChecked(true);
            auto *goods = FIND_CHILD(QComboBox, window, "cbTovar");
            goods->setCurrentIndex(goods->findData(8));
            auto *groups = FIND_CHILD(QComboBox, window, "cbGroup");
            // Groups are listed by full path, parent / child.
            groups->setCurrentIndex(groups->findText(QStringLiteral("Канцтовары / Бумажная продукция")));
            FIND_CHILD(QCheckBox, window, "chbSubgroups")->setChecked(subgroups);
            // The group panel is visible only while the group radio is checked.
            QCOMPARE(FIND_CHILD(QWidget, window, "pnlGroup")->isVisible(), radio == "rbGroup");
            FIND_CHILD(QRadioButton, window, "rbSortArtikul")->setChecked(true);
            QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnOk"), Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.SkladID, 2);
        // Ticking rbSortArtikul returns the sort column name ARTIKUL.
        QCOMPARE(dialog.SortVar, QStringLiteral("ARTIKUL"));
        // QTEST compares with the current row's column of the same name, so these three values are
        // not fetched.
        QTEST(dialog.Choice.nomenkVar(), "nomenkVar");
        QTEST(dialog.Choice.tovarId(), "tovarId");
        QTEST(dialog.Choice.tovarGrId(), "groupId");
    }
};

QTEST_MAIN(TestGoodsPickers)
#include "tst_goodspickers.moc"
