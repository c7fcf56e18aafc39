#include "DocumentSession.h"
#include "WidgetFinder.h"
#include "documents/TfrmDocument.h"
#include "platform/data/DataSetModel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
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
    QTemporaryDir m_config;
    std::unique_ptr<DocumentSession> m_session;

    // The width of the lines grid's column that shows field.
    static int columnWidthOf(QTableView *grid, const char *field)
    {
        const int column = qobject_cast<DataSetModel *>(grid->model())->columnOf(QLatin1String(field));
        return column >= 0 ? grid->columnWidth(column) : -1;
    }
    static void setColumnWidth(QTableView *grid, const char *field, int width)
    {
        grid->setColumnWidth(qobject_cast<DataSetModel *>(grid->model())->columnOf(QLatin1String(field)), width);
    }

    std::unique_ptr<TfrmDocument> openWindow(int id, bool isNew = false)
    {
        auto window = std::make_unique<TfrmDocument>(id, isNew, false);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        if (!window->load())
            return nullptr;
        window->show();
        return window;
    }

    // Chooses goods in the line dialog's goods box as the user does.
    static void chooseGoods(QWidget *dialog, int goodsId)
    {
        auto *goods = FIND_CHILD(QComboBox, dialog, "cbTovar");
        for (int i = 0; i < goods->count(); ++i)
            if (goods->itemData(i).toList().value(0).toInt() == goodsId) {
                goods->setCurrentIndex(i);
                emit goods->activated(i);
                return;
            }
        QFAIL("goods not offered");
    }
    static void typeInto(QWidget *dialog, const char *name, const QString &text)
    {
        auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(name));
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Fills the line dialog once it shows: goods by id, quantity and price.
    static void fillLineDialog(int goodsId, const QString &quantity, const QString &price)
    {
        TestUi::whenModalShown([=](QWidget *dialog) {
            chooseGoods(dialog, goodsId);
            typeInto(dialog, "edKolvo", quantity);
            typeInto(dialog, "edCena", price);
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnOk"), Qt::LeftButton);
        });
    }

private slots:
    void initTestCase() { qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8()); }
    void init() { m_session = std::make_unique<DocumentSession>(); }
    void cleanup() { m_session.reset(); }

    void closedPeriodOpensForViewOnly()
    {
        m_session->db().exec(QStringLiteral("UPDATE RPERIOD SET ACT='#' WHERE ID=1"));
        auto window = openWindow(1);
        QVERIFY(window);
        QVERIFY(window->windowTitle().endsWith(QStringLiteral(" [просмотр]")));
        QVERIFY(!FIND_CHILD(QPushButton, window.get(), "btnOk")->isEnabled());
        QVERIFY(FIND_CHILD(QLineEdit, window.get(), "edComment")->isReadOnly());
        QVERIFY(FIND_CHILD(QLineEdit, window.get(), "edNumber")->isReadOnly());
        QVERIFY(!window->findChild<QAction *>(QStringLiteral("acAddTovar"))->isEnabled());
        QCOMPARE(m_session->messages().count(), 0);
        // Closing asks nothing and stores nothing.
        QTest::mouseClick(FIND_CHILD(QPushButton, window.get(), "btnCancel"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(m_session->messages().count(), 0);
    }

    void accessLevelFour()
    {
        TDOSTUP.DostupId = 4;
        auto existing = openWindow(1);
        QVERIFY(existing->windowTitle().endsWith(QStringLiteral(" [просмотр]")));
        const int id = CreateDocument(1, CreateMode::Empty);
        auto fresh = openWindow(id, true);
        QVERIFY(fresh->windowTitle().endsWith(QStringLiteral(" [новый]")));
        QVERIFY(FIND_CHILD(QPushButton, fresh.get(), "btnOk")->isEnabled());
    }

    void transferOfOtherWarehousesIsReadOnly()
    {
        m_session->db().exec(QStringLiteral("UPDATE DOCS SET SKLAD_ID=2, SKLADKOR_ID=2 WHERE ID=3"));
        auto window = openWindow(3);
        QVERIFY(window->windowTitle().endsWith(QStringLiteral(" [просмотр]")));
        QCOMPARE(FIND_CHILD(QStackedWidget, window.get(), "pnlParams")->currentWidget()->objectName(), QStringLiteral("pnlSkladKor"));
    }

    void layoutByKind_data()
    {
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
        QCOMPARE(strip->height(), params == QLatin1String("pnlNone") ? 0 : 48);
        QCOMPARE(FIND_CHILD(QWidget, window.get(), "pnlRealiz")->isVisible(), realiz);
        if (realiz)
            QCOMPARE(FIND_CHILD(QLabel, window.get(), "lblNds")->text(), QStringLiteral("НДС в том числе"));
        QCOMPARE(FIND_CHILD(QPushButton, window.get(), "btnPrintCheque")->isVisible(), docId == 4);
    }

    void settlementOpensWithItsSign()
    {
        const int id = CreateDerivedDocument(23, 4);
        auto window = openWindow(id, true);
        QCOMPARE(FIND_CHILD(QStackedWidget, window.get(), "pcMain")->currentWidget()->objectName(), QStringLiteral("tsSettlement"));
        QVERIFY(FIND_CHILD(QRadioButton, window.get(), "rbMinus")->isChecked());
        QTest::mouseClick(FIND_CHILD(QRadioButton, window.get(), "rbPlus"), Qt::LeftButton);
        QCOMPARE(Decimal::parse(FIND_CHILD(QLineEdit, window.get(), "edSummaRas")->text()), Decimal(4230));
        QVERIFY(window->windowTitle().endsWith(QStringLiteral(" *")));
    }

    // Column widths of the lines are kept per layout: receipts and the like
    // share one, sales have their own.
    void linesLayoutIsKeptPerKindOfDocument()
    {
        for (const auto &[id, width] : {std::pair{1, 333}, {4, 222}}) {
            auto window = openWindow(id);
            setColumnWidth(FIND_CHILD(QTableView, window.get(), "dbgMoves"), "ELEMENT_NAME", width);
            window->close();
        }
        for (const auto &[id, width] : {std::pair{2, 333}, {6, 222}}) {
            auto window = openWindow(id);
            QCOMPARE(columnWidthOf(FIND_CHILD(QTableView, window.get(), "dbgMoves"), "ELEMENT_NAME"), width);
            window->close();
        }
    }

    void untouchedNewDocumentIsDiscarded()
    {
        const int id = CreateDocument(1, CreateMode::Empty);
        auto window = openWindow(id, true);
        QTest::mouseClick(FIND_CHILD(QPushButton, window.get(), "btnCancel"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(m_session->messages().count(), 0);
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE ID=%1").arg(id)), 0);
    }

    void addLineAndSave()
    {
        const int id = CreateDocument(1, CreateMode::Empty);
        auto window = openWindow(id, true);
        fillLineDialog(1, QStringLiteral("3"), QStringLiteral("12,50"));
        window->findChild<QAction *>(QStringLiteral("acAddTovar"))->trigger();
        QCOMPARE(FIND_CHILD(QLabel, window.get(), "lblCount")->text(), QStringLiteral("1"));
        QCOMPARE(FIND_CHILD(QLabel, window.get(), "lblSum")->text(), QStringLiteral("37,50"));
        QVERIFY(window->windowTitle().endsWith(QStringLiteral(" [новый] *")));
        // Nothing is stored until the save.
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID=%1").arg(id)), 0);
        m_session->messages().answerNext(QMessageBox::Yes);
        QTest::mouseClick(FIND_CHILD(QPushButton, window.get(), "btnOk"), Qt::LeftButton);
        QCOMPARE(m_session->messages().lastText(), QStringLiteral("Сохранить документ?"));
        QVERIFY(!window->isVisible());
        const Decimal expected = Decimal::parse(u"37.50");
        QCOMPARE(Decimal::parse(m_session->scalar(QStringLiteral("SELECT SUMMA FROM MOVES WHERE DOC_ID=%1").arg(id)).toString()), expected);
        QCOMPARE(Decimal::parse(m_session->scalar(QStringLiteral("SELECT SUMMA FROM DOCS WHERE ID=%1").arg(id)).toString()), expected);
    }

    void badLineInputIsRefused()
    {
        const int id = CreateDocument(1, CreateMode::Empty);
        auto window = openWindow(id, true);
        TestUi::whenModalShown([&](QWidget *dialog) {
            chooseGoods(dialog, 1);
            typeInto(dialog, "edKolvo", QStringLiteral("-2"));
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnOk"), Qt::LeftButton);
            QVERIFY(dialog->isVisible()); // refused, still open
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnCancel"), Qt::LeftButton);
        });
        window->findChild<QAction *>(QStringLiteral("acAddTovar"))->trigger();
        QCOMPARE(m_session->messages().lastText(), QStringLiteral("Значение поля \"Кол-во\" не может быть отрицательным."));
        QCOMPARE(FIND_CHILD(QLabel, window.get(), "lblCount")->text(), QStringLiteral("0"));
    }

    void failedCheckKeepsWindowOpen()
    {
        const int id = CreateDocument(5, CreateMode::Empty);
        auto window = openWindow(id, true);
        window->editor().setModified(true);
        m_session->messages().answerNext(QMessageBox::Yes);
        QTest::mouseClick(FIND_CHILD(QPushButton, window.get(), "btnOk"), Qt::LeftButton);
        QVERIFY(window->isVisible());
        QVERIFY(m_session->messages().lastText().startsWith(QStringLiteral("Не заполнено обязательное поле Склад-назначение.")));
        QCOMPARE(window->focusWidget() ? window->focusWidget()->objectName() : QString(), QStringLiteral("cbSkladKor"));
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
        QSqlDatabase other = m_session->db().openSecondConnection(QStringLiteral("other"));
        QSqlQuery change(other);
        QVERIFY(change.exec(QStringLiteral("UPDATE DOCS SET COMMENT='чужое' WHERE ID=1")));
        m_session->messages().answerNext(QMessageBox::Yes);
        QTest::mouseClick(FIND_CHILD(QPushButton, window.get(), "btnOk"), Qt::LeftButton);
        QVERIFY(window->isVisible());
        QVERIFY(window->windowTitle().endsWith(QStringLiteral(" *")));
        QVERIFY(m_session->messages().lastText().startsWith(QStringLiteral("Документ не сохранен")));
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT COMMENT FROM DOCS WHERE ID=1")).toString(), QStringLiteral("чужое"));
        // Closing without saving drops the changes.
        m_session->messages().answerNext(QMessageBox::No);
        QTest::mouseClick(FIND_CHILD(QPushButton, window.get(), "btnCancel"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
    }
};

QTEST_MAIN(TestDocumentWindow)
#include "tst_documentwindow.moc"
