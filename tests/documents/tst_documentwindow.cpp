/*
 * Drives the document window through its widgets as a user would, checking titles, enabled states,
 * stored rows and the messages the session records. Each test gets a new DocumentSession from
 * init. Windows are opened through openWindow, which loads and shows a TfrmDocument but keeps it
 * from deleting itself on close, so the unique_ptr stays the owner and the window can still be
 * inspected after closing. Modal line dialogs are answered by callbacks registered with
 * TestUi::whenModalShown before the action that opens them. Message boxes are answered by replies
 * queued with answerNext before the click that raises them.
 */
#include "DocumentSession.h"
#include "WidgetFinder.h"
#include "common/NumberFormat.h"
#include "documents/TfrmDocument.h"
#include "platform/dataui/DataSetModel.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The document window driven as a user drives it: opening by kind and state,
// adding a line through the line dialog, saving, discarding, refusals.
class TestDocumentWindow : public QObject
{
    Q_OBJECT

private:
    // Removed only when the test object is destroyed, so the directory named in KALMIRA_CONFIG_DIR
    // exists for every test.
    QTemporaryDir m_config;
    // Created in init and reset in cleanup, so each test function starts with a session object of
    // its own.
    std::unique_ptr<DocumentSession> m_session;

    // The width of the lines grid's column that shows field.
    static int columnWidthOf(QTableView *grid, const char *field)
    {
        // Looks the field up by name in the DataSetModel rather than by a fixed index, so the
        // check holds whatever column order the layout has; -1 tells the caller the field is not
        // shown.
        const int column = qobject_cast<DataSetModel *>(grid->model())->columnOf(QLatin1String(field));
        return column >= 0 ? grid->columnWidth(column) : -1;
    }
    static void setColumnWidth(QTableView *grid, const char *field, int width)
    {
        // Sets the width by field name, as dragging that header would, so the test does not depend
        // on column order.
        grid->setColumnWidth(qobject_cast<DataSetModel *>(grid->model())->columnOf(QLatin1String(field)), width);
    }

    // isNew tells the window that the document was just created. Returns nullptr when load()
    // fails, so callers that QVERIFY the result stop there.
    std::unique_ptr<TfrmDocument> openWindow(int id, bool isNew = false)
    {
        auto window = std::make_unique<TfrmDocument>(*m_session, id, isNew, false);
        // Without this, Cancel or close() would delete the window while the unique_ptr still owns
        // it. Tests read isVisible() after closing, which needs the object alive.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        if (!window->load())
            return nullptr;
        window->show();
        return window;
    }

    // Chooses goods in the line dialog's goods box as the user does.
    static void chooseGoods(QWidget *dialog, int goodsId)
    {
        // Each item's data is a list whose first element is the goods id. The loop matches on that
        // id, not on the shown text.
        auto *goods = FIND_CHILD(QComboBox, dialog, "cbTovar");
        for (int i = 0; i < goods->count(); ++i)
            if (goods->itemData(i).toList().value(0).toInt() == goodsId) {
                goods->setCurrentIndex(i);
                // setCurrentIndex does not emit activated, which Qt sends only for a user's
                // choice, so the signal is emitted by hand and the dialog reacts as it would to a
                // pick.
                emit goods->activated(i);
                return;
            }
        // Reached only when no item carries goodsId. QFAIL returns from this helper, so the
        // calling code goes on unless it checks for the failure.
        QFAIL("goods not offered");
    }
    static void typeInto(QWidget *dialog, const char *name, const QString &text)
    {
        auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(name));
        // Like QFAIL, a failed QVERIFY here returns from the helper only.
        QVERIFY(edit);
        // Selecting first makes the typed text replace the current value instead of being inserted
        // at the cursor.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Fills the line dialog once it shows: goods by id, quantity and price.
    static void fillLineDialog(int goodsId, const QString &quantity, const QString &price)
    {
        // Must be registered before the action that opens the dialog, because the dialog runs
        // modally and the action returns only after it closes. Captures by value, because the
        // callback runs after this function has returned and its reference parameters are gone.
        TestUi::whenModalShown([=](QWidget *dialog) {
            chooseGoods(dialog, goodsId);
            typeInto(dialog, "edKolvo", quantity);
            typeInto(dialog, "edCena", price);
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnOk"), Qt::LeftButton);
        });
    }

private slots:
    // Set once, before init creates any session.
    void initTestCase() { qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8()); }
    void init() { m_session = std::make_unique<DocumentSession>(); }
    void cleanup() { m_session.reset(); }

    void closedPeriodOpensForViewOnly()
    {
        // Period 1 is marked closed with ACT='#'. Document 1 must then open in view mode, with the
        // title suffix, the disabled buttons and actions, and the read-only edits checked below.
        m_session->db().exec(QStringLiteral("UPDATE RPERIOD SET ACT='#' WHERE ID=1"));
        auto window = openWindow(1);
        QVERIFY(window);
        QVERIFY(window->windowTitle().endsWith(QStringLiteral(" [просмотр]")));
        QVERIFY(!FIND_CHILD(QPushButton, window.get(), "btnOk")->isEnabled());
        QVERIFY(FIND_CHILD(QLineEdit, window.get(), "edComment")->isReadOnly());
        QVERIFY(FIND_CHILD(QLineEdit, window.get(), "edNumber")->isReadOnly());
        QVERIFY(!window->findChild<QAction *>(QStringLiteral("acAddTovar"))->isEnabled());
        // View mode is signalled only through the title and the controls; no message is raised on
        // opening.
        QCOMPARE(m_session->messages().count(), 0);
        // Closing asks nothing and stores nothing.
        QTest::mouseClick(FIND_CHILD(QPushButton, window.get(), "btnCancel"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(m_session->messages().count(), 0);
    }

    void accessLevelFour()
    {
        // With DostupId 4, an existing document opens for viewing only, while one created under
        // the same access opens as new and keeps btnOk enabled.
        m_session->TDOSTUP.DostupId = 4;
        auto existing = openWindow(1);
        QVERIFY(existing->windowTitle().endsWith(QStringLiteral(" [просмотр]")));
        const int id = CreateDocument(*m_session, 1, CreateMode::Empty);
        auto fresh = openWindow(id, true);
        QVERIFY(fresh->windowTitle().endsWith(QStringLiteral(" [новый]")));
        QVERIFY(FIND_CHILD(QPushButton, fresh.get(), "btnOk")->isEnabled());
    }

    void transferOfOtherWarehousesIsReadOnly()
    {
        // Both sides of transfer 3 are moved to warehouse 2, so the window must open it in view
        // mode.
        m_session->db().exec(QStringLiteral("UPDATE DOCS SET SKLAD_ID=2, SKLADKOR_ID=2 WHERE ID=3"));
        auto window = openWindow(3);
        QVERIFY(window->windowTitle().endsWith(QStringLiteral(" [просмотр]")));
        // Even read-only, the transfer still shows its pnlSkladKor parameter page.
        QCOMPARE(FIND_CHILD(QStackedWidget, window.get(), "pnlParams")->currentWidget()->objectName(), QStringLiteral("pnlSkladKor"));
    }

    void layoutByKind_data()
    {
        // Each row names a fixture document by id and gives the main page, parameter strip and
        // sale panel it should show. Document 4 is the only sale, so it alone shows pnlRealiz.
        QTest::addColumn<int>("docId");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("params");
        QTest::addColumn<bool>("realiz");
        QTest::newRow("receipt") << 1 << "tsLines" << "pnlPostav" << false;
        QTest::newRow("transfer") << 3 << "tsLines" << "pnlSkladKor" << false;
        QTest::newRow("sale") << 4 << "tsLines" << "pnlPokup" << true;
        QTest::newRow("cash receipt") << 5 << "tsCash" << "pnlNone" << false;
    }
    void layoutByKind()
    {
        QFETCH(int, docId);
        QFETCH(QString, page);
        QFETCH(QString, params);
        QFETCH(bool, realiz);
        auto window = openWindow(docId);
        QCOMPARE(FIND_CHILD(QStackedWidget, window.get(), "pcMain")->currentWidget()->objectName(), page);
        auto *strip = FIND_CHILD(QStackedWidget, window.get(), "pnlParams");
        QCOMPARE(strip->currentWidget()->objectName(), params);
        // The pnlNone strip gets no height, so a cash document shows no empty band; every other
        // strip is 48 pixels high.
        QCOMPARE(strip->height(), params == QLatin1String("pnlNone") ? 0 : 48);
        QCOMPARE(FIND_CHILD(QWidget, window.get(), "pnlRealiz")->isVisible(), realiz);
        if (realiz)
            QCOMPARE(FIND_CHILD(QLabel, window.get(), "lblNds")->text(), QStringLiteral("НДС в том числе"));
        // Only document 4, the sale, shows btnPrintCheque.
        QCOMPARE(FIND_CHILD(QPushButton, window.get(), "btnPrintCheque")->isVisible(), docId == 4);
    }

    void settlementOpensWithItsSign()
    {
        const int id = CreateDerivedDocument(*m_session, 23, 4);
        auto window = openWindow(id, true);
        QCOMPARE(FIND_CHILD(QStackedWidget, window.get(), "pcMain")->currentWidget()->objectName(), QStringLiteral("tsSettlement"));
        // The derived document opens with rbMinus checked. Clicking rbPlus then changes it, which
        // adds the trailing " *" to the title.
        QVERIFY(FIND_CHILD(QRadioButton, window.get(), "rbMinus")->isChecked());
        QTest::mouseClick(FIND_CHILD(QRadioButton, window.get(), "rbPlus"), Qt::LeftButton);
        // Shown grouped, as money shows everywhere.
        QCOMPARE(Decimal::parse(StripNbsp(FIND_CHILD(QLineEdit, window.get(), "edSummaRas")->text())), Decimal(4230));
        QVERIFY(window->windowTitle().endsWith(QStringLiteral(" *")));
    }

    // Column widths of the lines are kept per layout: receipts and the like
    // share one, sales have their own.
    void linesLayoutIsKeptPerKindOfDocument()
    {
        // Widths are set on a receipt (1) and a sale (4). Each window is closed before the next
        // opens.
        for (const auto &[id, width] : {std::pair{1, 333}, {4, 222}}) {
            auto window = openWindow(id);
            setColumnWidth(FIND_CHILD(QTableView, window.get(), "dbgMoves"), "ELEMENT_NAME", width);
            window->close();
        }
        // The widths are read back on other documents. Document 2 must get receipt 1's 333 and
        // document 6 must get sale 4's 222, so a wrongly shared layout shows up as a swapped
        // width.
        for (const auto &[id, width] : {std::pair{2, 333}, {6, 222}}) {
            auto window = openWindow(id);
            QCOMPARE(columnWidthOf(FIND_CHILD(QTableView, window.get(), "dbgMoves"), "ELEMENT_NAME"), width);
            window->close();
        }
    }

    void untouchedNewDocumentIsDiscarded()
    {
        // A new document is cancelled without any edit. No question may be asked, and the DOCS row
        // for id must be gone, leaving COUNT(*) at 0.
        const int id = CreateDocument(*m_session, 1, CreateMode::Empty);
        auto window = openWindow(id, true);
        QTest::mouseClick(FIND_CHILD(QPushButton, window.get(), "btnCancel"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(m_session->messages().count(), 0);
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE ID=%1").arg(id)), 0);
    }

    void addLineAndSave()
    {
        const int id = CreateDocument(*m_session, 1, CreateMode::Empty);
        auto window = openWindow(id, true);
        // Three at 12,50 gives the 37,50 that lblSum must show; the dialog takes the comma as the
        // decimal separator.
        fillLineDialog(1, QStringLiteral("3"), QStringLiteral("12,50"));
        window->findChild<QAction *>(QStringLiteral("acAddTovar"))->trigger();
        QCOMPARE(FIND_CHILD(QLabel, window.get(), "lblCount")->text(), QStringLiteral("1"));
        QCOMPARE(FIND_CHILD(QLabel, window.get(), "lblSum")->text(), QStringLiteral("37,50"));
        QVERIFY(window->windowTitle().endsWith(QStringLiteral(" [новый] *")));
        // Nothing is stored until the save.
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID=%1").arg(id)), 0);
        // Queued before the click: btnOk asks "Сохранить документ?" and this Yes answers it.
        m_session->messages().answerNext(QMessageBox::Yes);
        QTest::mouseClick(FIND_CHILD(QPushButton, window.get(), "btnOk"), Qt::LeftButton);
        QCOMPARE(m_session->messages().lastText(), QStringLiteral("Сохранить документ?"));
        QVERIFY(!window->isVisible());
        // The stored values are parsed with a dot. Both the line's SUMMA and the document's total
        // must equal 37.50.
        const Decimal expected = Decimal::parse(u"37.50");
        QCOMPARE(Decimal::parse(m_session->scalar(QStringLiteral("SELECT SUMMA FROM MOVES WHERE DOC_ID=%1").arg(id)).toString()), expected);
        QCOMPARE(Decimal::parse(m_session->scalar(QStringLiteral("SELECT SUMMA FROM DOCS WHERE ID=%1").arg(id)).toString()), expected);
    }

    void badLineInputIsRefused()
    {
        const int id = CreateDocument(*m_session, 1, CreateMode::Empty);
        auto window = openWindow(id, true);
        // The refused input keeps the dialog open, so the callback must close it with btnCancel
        // itself; otherwise trigger() would not return.
        TestUi::whenModalShown([&](QWidget *dialog) {
            chooseGoods(dialog, 1);
            typeInto(dialog, "edKolvo", QStringLiteral("-2"));
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnOk"), Qt::LeftButton);
            QVERIFY(dialog->isVisible()); // refused, still open
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnCancel"), Qt::LeftButton);
        });
        window->findChild<QAction *>(QStringLiteral("acAddTovar"))->trigger();
        QCOMPARE(m_session->messages().lastText(), QStringLiteral("Значение поля \"Кол-во\" не может быть отрицательным."));
        // The refused line is not added, so lblCount stays at 0.
        QCOMPARE(FIND_CHILD(QLabel, window.get(), "lblCount")->text(), QStringLiteral("0"));
    }

    void failedCheckKeepsWindowOpen()
    {
        // An empty new document of kind 5 has no cbSkladKor value, so the check run by btnOk must
        // fail.
        const int id = CreateDocument(*m_session, 5, CreateMode::Empty);
        auto window = openWindow(id, true);
        // Marks the editor modified, so btnOk goes down the save path with its question instead of
        // simply closing.
        window->editor().setModified(true);
        m_session->messages().answerNext(QMessageBox::Yes);
        QTest::mouseClick(FIND_CHILD(QPushButton, window.get(), "btnOk"), Qt::LeftButton);
        QVERIFY(window->isVisible());
        QVERIFY(m_session->messages().lastText().startsWith(QStringLiteral("Не заполнено обязательное поле Склад-назначение.")));
        // After the refusal, focus is moved to the field that failed.
        QCOMPARE(window->focusWidget() ? window->focusWidget()->objectName() : QString(), QStringLiteral("cbSkladKor"));
    }

    // Lines are added, edited and removed from the keyboard while the grid
    // has the focus: Insert, Enter or F2, Delete.
    void linesFromTheKeyboard()
    {
        const int id = CreateDocument(*m_session, 1, CreateMode::Empty);
        auto window = openWindow(id, true);
        auto *grid = FIND_CHILD(QTableView, window.get(), "dbgMoves");
        auto *count = FIND_CHILD(QLabel, window.get(), "lblCount");
        // As after a dialog closes: the document's window is active again, its grid has the focus.
        const auto focusGrid = [&]() {
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            grid->setFocus();
            // Polls until the grid really has the focus, since activating a window is not
            // immediate.
            QTRY_VERIFY(grid->hasFocus());
        };
        focusGrid();

        fillLineDialog(1, QStringLiteral("3"), QStringLiteral("12,50"));
        // Insert on the focused grid opens the line dialog prepared just above.
        QTest::keyClick(grid, Qt::Key_Insert);
        QCOMPARE(count->text(), QStringLiteral("1"));
        fillLineDialog(2, QStringLiteral("2"), QStringLiteral("5"));
        // The dialog took the focus away, so the grid is focused again before the next key.
        focusGrid();
        QTest::keyClick(grid, Qt::Key_Insert);
        QCOMPARE(count->text(), QStringLiteral("2"));

        // The arrow keys choose the line the keys act on.
        DataSet &lines = window->editor().lines();
        focusGrid();
        // Up makes row 0, the goods 1 line, the current one; Return and F2 then edit that row.
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(lines.currentRow(), 0);
        // Each key must open the frmTovar dialog and change the current line in place. KOLVO
        // becomes 4 while the row count stays 2, so no line was added. ELEMENT_ID 1 shows that the
        // right row was edited.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_F2}) {
            bool shown = false;
            TestUi::whenModalShown([&shown](QWidget *dialog) {
                // Set only when the modal is the line dialog, so any other modal fails the
                // QVERIFY2 below.
                shown = dialog->objectName() == QLatin1String("frmTovar");
                typeInto(dialog, "edKolvo", QStringLiteral("4"));
                QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnOk"), Qt::LeftButton);
            });
            focusGrid();
            QTest::keyClick(grid, key);
            QVERIFY2(shown, "the key opened no line dialog");
            QCOMPARE(lines.rowCount(), 2);
            QCOMPARE(lines.field(QStringLiteral("KOLVO"))->asDecimal(), Decimal(4));
            QCOMPARE(lines.value(QStringLiteral("ELEMENT_ID")).toInt(), 1);
        }

        focusGrid();
        // Delete removes the current line (goods 1). The remaining line, goods 2, becomes current.
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(count->text(), QStringLiteral("1"));
        QCOMPARE(lines.value(QStringLiteral("ELEMENT_ID")).toInt(), 2);

        // Elsewhere Delete edits the text as usual.
        auto *comment = FIND_CHILD(QLineEdit, window.get(), "edComment");
        comment->setFocus();
        comment->setText(QStringLiteral("ab"));
        comment->setCursorPosition(0);
        // With the cursor at 0, Delete removes the "a" and the line count is left alone.
        QTest::keyClick(comment, Qt::Key_Delete);
        QCOMPARE(comment->text(), QStringLiteral("b"));
        QCOMPARE(count->text(), QStringLiteral("1"));
    }

    // Tab walks through every control of the editor and back to the first:
    // the grid does not keep it.
    void tabReachesEveryControl()
    {
        auto window = openWindow(4); // a sale: parameters, lines, sales totals
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Tab inside a date edit first walks its day, month and year: start after it.
        QWidget *first = FIND_CHILD(QWidget, window.get(), "edNumber");
        first->setFocus();
        QTRY_VERIFY(first->hasFocus());

        // Climbs from the focused widget to the first ancestor whose name has one of the control
        // prefixes, stopping at the window or at a widget with no parent. A null widget stays
        // null.
        const auto owner = [&window](QWidget *w) {
            // A control's inner editor stands for the control.
            while (w && w->parentWidget() != nullptr && !w->objectName().startsWith(QLatin1String("dtp"))
                   && !w->objectName().startsWith(QLatin1String("ed")) && !w->objectName().startsWith(QLatin1String("cb"))
                   && !w->objectName().startsWith(QLatin1String("btn")) && !w->objectName().startsWith(QLatin1String("rb"))
                   && !w->objectName().startsWith(QLatin1String("dbg")) && w != window.get())
                w = w->parentWidget();
            return w;
        };
        QSet<QString> reached;
        bool back = false;
        int inGrid = 0; // one Tab into the lines grid, the next one out of it
        // Capped at 200 presses, so a focus cycle that never returns to edNumber ends the loop
        // instead of hanging.
        for (int step = 0; step < 200 && !back; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = owner(QApplication::focusWidget());
            // The walk ends as soon as focus is back on edNumber.
            back = now == first;
            if (now)
                reached << now->objectName();
            // Each press that lands inside dbgMoves counts. A Tab that stayed in the grid would
            // count twice, so inGrid == 1 proves the next Tab leaves it.
            if (now && now->objectName() == QLatin1String("dbgMoves"))
                ++inGrid;
        }
        QVERIFY2(inGrid == 1, qPrintable(QStringLiteral("the lines grid was entered %1 times; Tab reached ").arg(inGrid)
                                         + QStringList(reached.values()).join(QLatin1Char(' '))));
        QVERIFY2(back, qPrintable(QStringLiteral("Tab did not come back; it reached ") + QStringList(reached.values()).join(QLatin1Char(' '))));

        QStringList missed;
        // Every named, visible, enabled, tab-focusable edit, box, button, grid and radio button of
        // the window must be among the reached names.
        const auto controls = window->findChildren<QWidget *>();
        for (QWidget *control : controls) {
            const bool kindOfControl = qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control)
                                       || qobject_cast<QPushButton *>(control) || qobject_cast<QTableView *>(control)
                                       || qobject_cast<QRadioButton *>(control);
            // Qt's own inner parts ("qt_spinbox_lineedit") go with their control.
            if (!kindOfControl || control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_"))
                || !control->isVisibleTo(window.get())
                || !control->isEnabled() || !(control->focusPolicy() & Qt::TabFocus))
                continue;
            if (!reached.contains(control->objectName()))
                missed << control->objectName();
        }
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1Char(' '))));
        QVERIFY(reached.contains(QStringLiteral("dbgMoves")));
        QVERIFY(reached.contains(QStringLiteral("btnOk")));
    }

    // The header reads "Приход на склад", without the filler dots of a fixed
    // width; amounts show as the grids and totals show them.
    void captionsAndAmountsReadPlainly()
    {
        auto receipt = openWindow(1);
        // The title label shows the kind's name exactly as the editor gives it.
        QCOMPARE(FIND_CHILD(QLabel, receipt.get(), "lblTitle")->text(), receipt->editor().kindName());
        QCOMPARE(FIND_CHILD(QLabel, receipt.get(), "lblOper")->text(), QStringLiteral("на склад"));
        QVERIFY(!FIND_CHILD(QLabel, receipt.get(), "lblTitle")->text().contains(QStringLiteral("..")));

        auto sale = openWindow(4);
        DataSet &doc = sale->editor().header();
        // The discount edit must show the FieldNumTextN text of SKIDKAPR with 6, without a
        // ",000000" tail.
        QCOMPARE(FIND_CHILD(QLineEdit, sale.get(), "edSkidkaPr")->text(),
                 FieldNumTextN(*doc.field(QStringLiteral("SKIDKAPR")), 6, QString()));
        QVERIFY(!FIND_CHILD(QLineEdit, sale.get(), "edSkidkaPr")->text().contains(QStringLiteral(",000000")));
        // Each of the three sale totals must read exactly as FieldMoneyText formats its header
        // field under the session's UchetOptions.
        for (const auto &[name, field] : {std::pair{"edSummaRealiz", "SUMMA_REALIZ"}, {"edSummaWNds", "SUMMA_W_NDS"},
                                          {"edSummaRealizB", "SUMMA_REALIZB"}})
            QCOMPARE(sale->findChild<QLineEdit *>(QLatin1String(name))->text(),
                     FieldMoneyText(*doc.field(QLatin1String(field)), QString(), m_session->UchetOptions));
        // A sum of thousands is grouped as in the grid: one money format.
        const QString total = FIND_CHILD(QLineEdit, sale.get(), "edSummaRealiz")->text();
        QVERIFY2(total.contains(QChar(RegionalForm::ThousandSeparator)), qPrintable(total));
        auto *grid = FIND_CHILD(QTableView, sale.get(), "dbgMoves");
        const int column = qobject_cast<DataSetModel *>(grid->model())->columnOf(QStringLiteral("SUMMA_REALIZ"));
        QVERIFY(column >= 0);
        DataSet &lines = sale->editor().lines();
        // Row 0 is made current so that the field read here belongs to the same row as the grid
        // cell at index(0, column).
        lines.moveTo(0);
        QCOMPARE(grid->model()->index(0, column).data().toString(), MoneyText(lines.field(QStringLiteral("SUMMA_REALIZ"))->asDecimal(), m_session->UchetOptions));

        // While typed into, an amount shows plainly; leaving it shows it grouped again.
        auto cash = openWindow(5);
        // The window must be active before focus changes take effect.
        cash->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(cash.get()));
        auto *amount = FIND_CHILD(QLineEdit, cash.get(), "edSummaCash");
        const QString shown = amount->text();
        amount->setFocus();
        QTRY_VERIFY(amount->hasFocus());
        // While the edit has focus it shows the header field's own text, not the grouped form.
        QCOMPARE(amount->text(), cash->editor().header().field(QStringLiteral("SUMMA"))->text());
        FIND_CHILD(QLineEdit, cash.get(), "edOsnovanie")->setFocus();
        // Polled, since the text is reformatted only once focus has left the edit.
        QTRY_COMPARE(amount->text(), shown);
        // Moving focus in and out must not mark the document modified.
        QVERIFY(!cash->windowTitle().endsWith(QStringLiteral(" *")));
    }

    // A document saved without its number is refused in Russian, naming the field.
    void emptyNumberIsRefusedInRussian()
    {
        auto window = openWindow(1);
        auto *number = FIND_CHILD(QLineEdit, window.get(), "edNumber");
        number->setFocus();
        number->selectAll();
        QTest::keyClick(number, Qt::Key_Delete);
        // A key click alone does not finish editing, so editingFinished is emitted by hand to pass
        // the emptied number to the document before the save.
        emit number->editingFinished();
        QString shownWindow; // an error window, should one open, is read and closed
        TestUi::whenModalShown([&shownWindow](QWidget *modal) {
            for (const QPlainTextEdit *memo : modal->findChildren<QPlainTextEdit *>())
                shownWindow += memo->toPlainText();
            modal->close();
        }, 2000, TestUi::Modal::Optional);
        m_session->messages().answerNext(QMessageBox::Yes);
        QTest::mouseClick(FIND_CHILD(QPushButton, window.get(), "btnOk"), Qt::LeftButton);
        // Lets the events queued by the refused save run before the texts are read.
        QTest::qWait(100);
        const QString shown = m_session->messages().texts().join(QLatin1Char('\n')) + shownWindow;
        QVERIFY(window->isVisible());
        QVERIFY2(shown.contains(QStringLiteral("Поле \"Номер\" не должно быть пустым.")), qPrintable(shown));
        // The refusal must be in Russian; no English text of the check may come through.
        QVERIFY2(!shown.contains(QStringLiteral("must have a value")), qPrintable(shown));
        // A No is queued in case Cancel asks about saving, so the edits are dropped.
        m_session->messages().answerNext(QMessageBox::No);
        QTest::mouseClick(FIND_CHILD(QPushButton, window.get(), "btnCancel"), Qt::LeftButton);
    }

    void concurrentChangeRefusesTheSave()
    {
        auto window = openWindow(1);
        auto *comment = FIND_CHILD(QLineEdit, window.get(), "edComment");
        comment->setFocus();
        comment->selectAll();
        QTest::keyClicks(comment, QStringLiteral("mine"));
        emit comment->editingFinished();
        QVERIFY(window->windowTitle().endsWith(QStringLiteral(" *")));
        // A second connection changes the same row after the window loaded it, so the window's
        // save must detect the change.
        QSqlDatabase other = m_session->db().openSecondConnection(QStringLiteral("other"));
        QSqlQuery change(other);
        QVERIFY(change.exec(QStringLiteral("UPDATE DOCS SET COMMENT='чужое' WHERE ID=1")));
        m_session->messages().answerNext(QMessageBox::Yes);
        QTest::mouseClick(FIND_CHILD(QPushButton, window.get(), "btnOk"), Qt::LeftButton);
        // After the refused save the window stays open and still marked modified.
        QVERIFY(window->isVisible());
        QVERIFY(window->windowTitle().endsWith(QStringLiteral(" *")));
        QVERIFY(m_session->messages().lastText().startsWith(QStringLiteral("Документ не сохранен")));
        // The other connection's comment is kept; "mine" was not written over it.
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT COMMENT FROM DOCS WHERE ID=1")).toString(), QStringLiteral("чужое"));
        // Closing without saving drops the changes.
        m_session->messages().answerNext(QMessageBox::No);
        QTest::mouseClick(FIND_CHILD(QPushButton, window.get(), "btnCancel"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
    }
};

// Generates main(), which runs every private slot as a test.
QTEST_MAIN(TestDocumentWindow)
#include "tst_documentwindow.moc"
