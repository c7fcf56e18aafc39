/*
 * Tests line entry on documents that newDocument creates empty for each test. Most tests use
 * addLine, which replaces the editor's line dialog with a callback: it builds a LineEntry, opens
 * its stock, lets the test set values and check, then accepts or cancels. The other tests run the
 * real TfrmTovar dialog, driven by whenModalShown. The checks cover which goods are offered,
 * quantity and price proposed from stock, LineStock against the database procedures, write-off
 * control, the default price kind, assembly components, required fields, unknown barcodes and
 * overflowing sums.
 */
#include "DocumentSession.h"
#include "MessageRecorder.h"
#include "WidgetFinder.h"
#include "documents/DocumentEditor.h"
#include "documents/DocumentKinds.h"
#include "documents/LineEntry.h"
#include "documents/LineStock.h"
#include "documents/TfrmTovar.h"
#include "platform/data/DataRoutines.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

// The line dialog's decisions (goods offered, quantity and prices proposed,
// the write-off control, components of an assembled item) and the dialog
// itself driven on a document.
class TestLineDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DocumentSession> m_session;

    // Parses a Latin-1 literal, so expected values stay exact decimals instead of passing through
    // floating point.
    static Decimal dec(const char *text) { return Decimal::parse(QString::fromLatin1(text)); }
    static Decimal value(DataSet &ds, const char *field)
    {
        const Field *f = ds.field(QLatin1String(field));
        // A null field reads as a default Decimal, so absent values can be compared without
        // calling asDecimal on null.
        return f->isNull() ? Decimal() : f->asDecimal();
    }

    std::unique_ptr<DocumentEditor> newDocument(int kind)
    {
        // Built in Empty mode with no lines, and opened before any line is added.
        auto editor = std::make_unique<DocumentEditor>(*m_session, CreateDocument(*m_session, kind, CreateMode::Empty), true, false);
        editor->open();
        return editor;
    }

    // Runs one add command with a line entry the test drives in place of the dialog.
    void addLine(DocumentEditor &editor, const std::function<bool(LineEntry &)> &drive,
                 DocumentEditor::LineTarget target = DocumentEditor::LineTarget::Line)
    {
        // The drive callback decides the outcome. Returning false cancels the dialog, so nothing
        // is added. Otherwise accept(false) writes the entry to the line before Ok is returned.
        editor.setLineDialog([&](DocumentEditor &e, DocumentEditor::LineTarget t, bool adding) {
            LineEntry entry(e, t, adding);
            entry.openStock();
            if (!drive(entry))
                return DocumentEditor::LineDialogResult::Cancel;
            entry.accept(false);
            return DocumentEditor::LineDialogResult::Ok;
        });
        // Assembly components go through addComponents; every other target goes through addLines.
        if (target == DocumentEditor::LineTarget::Line)
            editor.addLines();
        else
            editor.addComponents();
    }

private slots:
    void init() { m_session = std::make_unique<DocumentSession>(); }
    void cleanup() { m_session.reset(); }

    void servicesOnlyInSales()
    {
        auto sale = newDocument(Realiz);
        auto receipt = newDocument(Prihod);
        LineEntry inSale(*sale, DocumentEditor::LineTarget::Line, true);
        LineEntry inReceipt(*receipt, DocumentEditor::LineTarget::Line, true);
        // The same code is offered in a sale but not in a receipt, while "F" is offered in a
        // receipt.
        QVERIFY(inSale.offersGoods(QStringLiteral("T")));
        QVERIFY(!inReceipt.offersGoods(QStringLiteral("T")));
        QVERIFY(inReceipt.offersGoods(QStringLiteral("F")));
    }

    void proposalFromStock()
    {
        // Write-off of goods 1: 150 on hand at the main warehouse.
        auto editor = newDocument(SpisOstSklad);
        addLine(*editor, [](LineEntry &entry) {
            entry.setGoods(1);
            const StockFigures stock = entry.currentStock();
            // QVERIFY and QCOMPARE return void on failure. Wrapping them in an immediately called
            // void lambda lets them sit inside a callback that must return bool.
            [&]() { QVERIFY(stock.found); QCOMPARE(stock.kolvoN, dec("150")); }();
            // The proposal takes quantity 1 and the stock's price, 12.50, for goods 1.
            [&]() { QCOMPARE(value(entry.line(), "KOLVO"), dec("1")); QCOMPARE(value(entry.line(), "CENA"), dec("12.50")); }();
            return true;
        });
        QCOMPARE(editor->lines().rowCount(), 1);

        // Goods 12 was never received: no stock row, no quantity proposed.
        addLine(*editor, [](LineEntry &entry) {
            entry.setGoods(12);
            // Without a stock row, no quantity is proposed. Returning false cancels, so the
            // document keeps one line.
            [&]() { QVERIFY(!entry.currentStock().found); QVERIFY(entry.line().value(QStringLiteral("KOLVO")).isNull()); }();
            return false;
        });
        // With KOLVO_NF_SET_TO_ONE, quantity 1 is proposed even without stock, and with
        // SPISCONTROL the check refuses writing off stock that is not there.
        m_session->UchetOptions.KOLVO_NF_SET_TO_ONE = true;
        m_session->UchetOptions.SPISCONTROL = true;
        addLine(*editor, [](LineEntry &entry) {
            entry.setGoods(12);
            [&]() {
                QCOMPARE(value(entry.line(), "KOLVO"), dec("1"));
                QVERIFY(entry.check().startsWith(QStringLiteral("Списывается со склада количество больше")));
            }();
            return false;
        });
        QCOMPARE(editor->lines().rowCount(), 1);
    }

    // The dialog reads the stock of one goods at a time. For every goods of
    // the sample, in every unit and parameters, each figure equals what the
    // whole warehouse's stock rows give for it, and on hand equals the
    // warehouse's stock on the date (P_NALICHD).
    void stockOfOneGoodsIsTheWarehouseStock()
    {
        // The stock date is the latest document date of period 1, so every sample move is counted.
        QSqlDatabase db = m_session->db().db();
        QSqlQuery last = db.exec(QStringLiteral("SELECT MAX(DATEDOC) FROM DOCS WHERE RPERIOD_ID=1"));
        QVERIFY(last.next());
        const QDate date = last.value(0).toDate();
        // The sums are cast to text in SQL and parsed here, so each comparison is exact to the
        // last digit.
        const auto exact = [](const QVariant &v) { return v.isNull() ? Decimal() : Decimal::parse(v.toString()); };
        for (int warehouse : {1, 2}) {
            LineStock stock;
            // Same arguments as the P_STOCK_ROWS call below: period 1, the warehouse, the date and
            // -1.
            stock.open(db, 1, warehouse, date, -1);
            QSqlQuery whole(db);
            QVERIFY(whole.prepare(QStringLiteral(
                "SELECT ELEMENT_ID, EDIZM_ID, PARAM1_ID, PARAM2_ID, PARAM3_ID, PARAM4_ID, CAST(SUM(KOLVO_N) AS VARCHAR(30)), "
                "CAST(SUM(SUMMA_N) AS VARCHAR(30)), CAST(SUM(KOLVO_Z) AS VARCHAR(30)), CAST(SUM(KOLVO_B) AS VARCHAR(30)) "
                "FROM P_STOCK_ROWS(1, ?, ?, -1) GROUP BY 1, 2, 3, 4, 5, 6")));
            whole.addBindValue(warehouse);
            whole.addBindValue(date);
            QVERIFY(whole.exec());
            QHash<int, Decimal> onHand;
            int rows = 0;
            while (whole.next()) {
                LineStock::Key key;
                key.goodsId = whole.value(0).toInt();
                key.unitId = whole.value(1).toInt();
                for (int i = 0; i < 4; ++i)
                    key.params[i] = whole.value(2 + i).isNull() ? -1 : whole.value(2 + i).toInt();
                const StockFigures figures = stock.find(key);
                QVERIFY(figures.found);
                QCOMPARE(figures.kolvoN, exact(whole.value(6)));
                QCOMPARE(figures.summaN, exact(whole.value(7)));
                QCOMPARE(figures.kolvoZ, exact(whole.value(8)));
                QCOMPARE(figures.kolvoB, exact(whole.value(9)));
                // Adds kolvoN over every unit and parameter set of a goods, giving its total on
                // hand for the P_NALICHD comparison.
                onHand[key.goodsId] = onHand.value(key.goodsId) + figures.kolvoN;
                ++rows;
            }
            // Warehouse 2 may have no stock rows. Warehouse 1 must have some, or the loop proves
            // nothing.
            QVERIFY(rows > 0 || warehouse == 2);
            QSqlQuery nalichd(db);
            QVERIFY(nalichd.prepare(QStringLiteral("SELECT ELEMENT_ID, CAST(SUM(KOLVO) AS VARCHAR(30)) FROM P_NALICHD(?, ?) "
                                                   "GROUP BY ELEMENT_ID")));
            nalichd.addBindValue(date);
            nalichd.addBindValue(warehouse);
            QVERIFY(nalichd.exec());
            int goods = 0;
            while (nalichd.next()) {
                QCOMPARE(onHand.value(nalichd.value(0).toInt()), exact(nalichd.value(1)));
                ++goods;
            }
            // P_NALICHD must list exactly the goods whose on-hand sum is non-zero; goods that net
            // to zero must not appear.
            QCOMPARE(goods, int(std::count_if(onHand.cbegin(), onHand.cend(), [](const Decimal &d) { return !d.isZero(); })));
        }
    }

    void writeOffControl()
    {
        // 5 of goods 5 are left at the main warehouse once 3 are issued from the 8 there.
        m_session->db().exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SKLAD_ID, OBEKT_ID, "
                                            "CREATOR_ID, MODIFIER_ID) SELECT 60, 3, 1, DATE_1, 60, 1, -1, 1, 1 FROM RPERIOD WHERE ID=1"));
        m_session->db().exec(QStringLiteral("INSERT INTO MOVES (ID, DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP) "
                                            "VALUES (600, 60, 5, 3, 1, 145, 435, 1)"));
        m_session->UchetOptions.SPISCONTROL = true;
        auto editor = newDocument(Rashod);
        // Sets the quantity, runs the check, and accepts the line only if the check refuses
        // nothing. Returns the refusal text.
        const auto tryQuantity = [&](const char *quantity) {
            QString refusal;
            addLine(*editor, [&](LineEntry &entry) {
                entry.setGoods(5);
                entry.line().setValue(QStringLiteral("KOLVO"), QVariant::fromValue(dec(quantity)));
                refusal = entry.check();
                return refusal.isEmpty();
            });
            return refusal;
        };
        QCOMPARE(tryQuantity("6"), QStringLiteral("Списывается со склада количество больше, чем свободно (в наличии) на складе.\n\n"
                                                 "Списывается: 6 шт \nСвободно: 5 шт "));
        QCOMPARE(editor->lines().rowCount(), 0);
        // Accepted: the line is added, taking 4 of the 5 free.
        QVERIFY(tryQuantity("4").isEmpty());
        // The line not saved yet takes 4 of the 5.
        QVERIFY(tryQuantity("2").contains(QStringLiteral("Свободно: 1 шт")));
        QCOMPARE(editor->lines().rowCount(), 1);
    }

    void invoiceHasNoWriteOffControl()
    {
        m_session->UchetOptions.SPISCONTROL = true;
        auto editor = newDocument(Schet);
        addLine(*editor, [](LineEntry &entry) {
            entry.setGoods(12);
            entry.line().setValue(QStringLiteral("KOLVO"), QVariant::fromValue(dec("100")));
            // An invoice does not write off stock, so 100 of goods 12, which has no stock, passes
            // the check.
            [&]() { QVERIFY(entry.check().isEmpty()); }();
            return true;
        });
        QCOMPARE(editor->lines().rowCount(), 1);
    }

    void priceKindOfBuyerWarehouseOrSettings()
    {
        m_session->UchetOptions.KINDREALIZ_ID = 0;
        m_session->UchetOptions.NACENKA = dec("10");
        auto editor = newDocument(Realiz);
        LineEntry entry(*editor, DocumentEditor::LineTarget::Line, true);
        m_session->TGL.SkladRealizId = -1;
        // With no sales warehouse, the settings' price kind (0) is the default.
        QCOMPARE(entry.defaultPriceKind(), 0);
        m_session->TGL.SkladRealizId = 1;
        // A sales warehouse of 1 takes precedence over the settings.
        QCOMPARE(entry.defaultPriceKind(), 1);
        m_session->db().exec(QStringLiteral("UPDATE CAGENT SET REALIZ_ID=2 WHERE ID=3"));
        // Reloads the buyer lookup so the new REALIZ_ID is seen. The buyer's price kind then takes
        // precedence over the warehouse's.
        ReopenKeepId(m_session->DM().cdsCagentLU);
        editor->header().edit();
        editor->header().setValue(QStringLiteral("POKUP_ID"), 3);
        QCOMPARE(entry.defaultPriceKind(), 2);

        // A line takes the buyer's price: goods 1 costs 18.00 by the second price.
        addLine(*editor, [](LineEntry &e) {
            e.setGoods(1);
            return true;
        });
        QCOMPARE(value(editor->lines(), "CENA_REALIZB"), dec("18.00"));
        // Quantity 1, so the sum equals the price 18.00.
        QCOMPARE(value(editor->lines(), "SUMMA_REALIZ"), dec("18.00"));
        // Price kind 0: the write-off price plus the mark-up of the settings.
        LineEntry again(*editor, DocumentEditor::LineTarget::Line, false);
        editor->lines().edit();
        // Price kind 0 is the write-off price 12.50 plus the settings' 10% mark-up: 12.50 × 1.10 =
        // 13.75. It is applied while the line is in edit and posted after.
        again.applyPriceKind(0);
        QCOMPARE(value(editor->lines(), "CENA_REALIZB"), dec("13.75"));
        editor->lines().post();
    }

    void assemblyBringsItsComponents()
    {
        // Adds 2 units of goods 2 per item 12, on top of the sample's own components of item 12.
        m_session->db().exec(QStringLiteral("INSERT INTO SBORKA (SBORKA_ID, TOVAR_ID, EDIZM_ID, KOLVO) VALUES (12, 2, 1, 2)"));
        auto editor = newDocument(Sborka);
        addLine(*editor, [](LineEntry &entry) {
            entry.setGoods(12);
            entry.line().setValue(QStringLiteral("KOLVO"), QVariant::fromValue(dec("3")));
            return true;
        });
        DataSet &components = editor->components();
        // Three components, each tied to the new line through SBPOS_ID.
        QCOMPARE(components.rowCount(), 3);
        const int lineId = editor->lines().value(QStringLiteral("ID")).toInt();
        QMap<int, Decimal> quantities;
        for (int row = 0; row < components.rowCount(); ++row) {
            QCOMPARE(components.valueAt(row, components.field(QStringLiteral("SBPOS_ID"))).toInt(), lineId);
            quantities.insert(components.valueAt(row, components.field(QStringLiteral("ELEMENT_ID"))).toInt(),
                              components.valueAt(row, components.field(QStringLiteral("KOLVO"))).value<Decimal>());
        }
        // Quantity 3 of the item gives 3 of goods 1, 3 × 2 = 6 of goods 2, and 3 of goods 4.
        QCOMPARE(quantities.value(1), dec("3"));
        QCOMPARE(quantities.value(2), dec("6"));
        QCOMPARE(quantities.value(4), dec("3"));
        // Editing the item's quantity rescales its components.
        editor->setLineDialog([](DocumentEditor &e, DocumentEditor::LineTarget, bool) {
            // The callback stands in for the dialog, setting quantity 5 directly on the current
            // line.
            e.lines().setValue(QStringLiteral("KOLVO"), QVariant::fromValue(dec("5")));
            return DocumentEditor::LineDialogResult::Ok;
        });
        editor->editLine();
        for (int row = 0; row < components.rowCount(); ++row) {
            const int goods = components.valueAt(row, components.field(QStringLiteral("ELEMENT_ID"))).toInt();
            // Rescaled per unit: 5 × 2 = 10 for goods 2 and 5 for each of the others.
            QCOMPARE(components.valueAt(row, components.field(QStringLiteral("KOLVO"))).value<Decimal>(), goods == 2 ? dec("10") : dec("5"));
        }
        editor->save();
        // Saving writes each component as a move with DIR_FLAG -1.
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID=%1 AND DIR_FLAG=-1").arg(editor->docId())), 3);
    }

    void missingFields()
    {
        auto editor = newDocument(Prihod);
        addLine(*editor, [](LineEntry &entry) {
            // An empty line names the four required fields in this order.
            [&]() { QCOMPARE(entry.check(), QStringLiteral("Заполните поля:\n\nТовар\nКоличество\nЕдиница измерения\nЦена\n")); }();
            return false;
        });
    }

    void dialogOnASale()
    {
        auto editor = newDocument(Realiz);
        TestUi::whenModalShown([](QWidget *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Добавить товар"));
            auto *goods = FIND_CHILD(QComboBox, dialog, "cbTovar");
            // The label's count starts at 0.
            QVERIFY(FIND_CHILD(QLabel, dialog, "lblTovar")->text().startsWith(QStringLiteral("Наименование (0/")));
            for (int i = 0; i < goods->count(); ++i)
                if (goods->itemData(i).toList().value(0).toInt() == 1) {
                    goods->setCurrentIndex(i);
                    // setCurrentIndex alone does not emit activated, so the signal is emitted here
                    // to make the dialog load the goods as if the user had picked it.
                    emit goods->activated(i);
                }
            // On hand at the main warehouse: 150 pens.
            QCOMPARE(FIND_CHILD(QLabel, dialog, "lblNalich")->text(), QStringLiteral("в наличии: 150 шт"));
            auto *quantity = FIND_CHILD(QLineEdit, dialog, "edKolvo");
            quantity->selectAll();
            QTest::keyClicks(quantity, QStringLiteral("2"));
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnOk"), Qt::LeftButton);
        });
        editor->setLineDialog([](DocumentEditor &e, DocumentEditor::LineTarget t, bool adding) {
            TfrmTovar dialog(e, t, adding);
            return dialog.run();
        });
        editor->addLines();
        QCOMPARE(editor->lines().rowCount(), 1);
        QCOMPARE(value(editor->lines(), "KOLVO"), dec("2"));
        // The price kind of the accounting settings (the first sales price, 19.90).
        QCOMPARE(value(editor->lines(), "SUMMA_REALIZB"), dec("39.80"));
        QCOMPARE(value(editor->header(), "SUMMA_REALIZ"), dec("39.80"));
    }

    // A barcode typed after a found one that names no goods adds nothing: the
    // box says so and the line has no goods until a known code is typed.
    void unknownBarcodeAddsNothing()
    {
        auto editor = newDocument(Prihod);
        MessageRecorder messages;
        TestUi::whenModalShown([](QWidget *dialog) {
            // Set before any code is typed. The tests count on this mode reading the text as a
            // barcode on Return.
            static_cast<TfrmTovar *>(dialog)->setChoiceMode(3);
            auto *goods = FIND_CHILD(QComboBox, dialog, "cbTovar");
            const auto typeCode = [goods](const QString &code) {
                // Select all first, so each code replaces the previous text instead of being
                // appended to it.
                goods->lineEdit()->selectAll();
                QTest::keyClicks(goods->lineEdit(), code);
                QTest::keyClick(goods->lineEdit(), Qt::Key_Return);
            };
            typeCode(QStringLiteral("4607001001072"));
            QCOMPARE(static_cast<TfrmTovar *>(dialog)->entry().line().value(QStringLiteral("ELEMENT_ID")).toInt(), 1);
            typeCode(QStringLiteral("4600000000001"));
            // An unknown code clears the goods already found and empties the box, instead of
            // keeping the earlier goods.
            QVERIFY(static_cast<TfrmTovar *>(dialog)->entry().line().value(QStringLiteral("ELEMENT_ID")).isNull());
            QVERIFY(goods->currentText().isEmpty());
            // A second code typed and the dialog closed at once: refused all the same.
            QTest::keyClicks(goods->lineEdit(), QStringLiteral("4600000000002"));
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnOk"), Qt::LeftButton);
            // A code left unconfirmed is still looked up on OK. It is refused, so the dialog stays
            // open until Cancel.
            QVERIFY(dialog->isVisible());
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnCancel"), Qt::LeftButton);
        });
        editor->setLineDialog([](DocumentEditor &e, DocumentEditor::LineTarget t, bool adding) {
            TfrmTovar dialog(e, t, adding);
            return dialog.run();
        });
        editor->addLines();
        QCOMPARE(editor->lines().rowCount(), 0);
        QVERIFY(messages.texts().contains(QStringLiteral("Товар со штрих-кодом 4600000000001 не найден")));
        QVERIFY(messages.texts().contains(QStringLiteral("Товар со штрих-кодом 4600000000002 не найден")));
    }

    // Quantity × price beyond what money can hold is refused where it is typed:
    // the quantity keeps its old value and the line's sum stays its product.
    void overflowingLineIsRefused()
    {
        auto editor = newDocument(Prihod);
        MessageRecorder messages;
        TestUi::whenModalShown([](QWidget *dialog) {
            auto *goods = FIND_CHILD(QComboBox, dialog, "cbTovar");
            for (int i = 0; i < goods->count(); ++i)
                if (goods->itemData(i).toList().value(0).toInt() == 1) {
                    goods->setCurrentIndex(i);
                    emit goods->activated(i);
                }
            const auto type = [dialog](const char *name, const QString &text) {
                auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(name));
                QVERIFY2(edit, name);
                // Typed, then left for the next field.
                edit->selectAll();
                QTest::keyClicks(edit, text);
                // Emitting editingFinished makes the dialog validate the field as if focus had
                // left it.
                emit edit->editingFinished();
            };
            type("edCena", QStringLiteral("9999999999999"));
            // This quantity times the price exceeds what money can hold, so the quantity is
            // refused.
            type("edKolvo", QStringLiteral("999999999"));
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnOk"), Qt::LeftButton);
        });
        editor->setLineDialog([](DocumentEditor &e, DocumentEditor::LineTarget t, bool adding) {
            TfrmTovar dialog(e, t, adding);
            return dialog.run();
        });
        editor->addLines();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Переполнение: число слишком велико.")});
        QCOMPARE(editor->lines().rowCount(), 1);
        DataSet &lines = editor->lines();
        // The refused quantity falls back to the proposed 1. The price stays, and the line is
        // still added on OK.
        QCOMPARE(value(lines, "KOLVO"), dec("1"));
        QCOMPARE(value(lines, "CENA"), dec("9999999999999"));
        // The line's sum remains the exact product of the kept values, and the header sum matches
        // it.
        QCOMPARE(value(lines, "SUMMA"), value(lines, "CENA") * value(lines, "KOLVO"));
        QVERIFY(!value(lines, "SUMMA").isZero());
        QCOMPARE(value(editor->header(), "SUMMA"), value(lines, "SUMMA"));
    }
};

QTEST_MAIN(TestLineDialog)
#include "tst_linedialog.moc"
