/*
 * Drives the goods card TfrmNewTovar and the group dialog TfrmNewGroup against a Firebird test
 * database that init builds afresh for every test function and data row, holding two units and two
 * top-level groups. Each card runs modally: a handler registered with TestUi::whenModalShown types
 * into the card's named edits, clicks its buttons and checks what it shows, and exec then returns
 * the card's result. MessageRecorder collects the messages shown and can supply answers to
 * questions, so tests check both the messages and the rows read back with SQL. addGoods writes
 * goods straight through SQL to set up components, barcode owners and stock.
 */
#include "MessageRecorder.h"
#include "TestDatabase.h"
#include "WidgetFinder.h"

#include "catalogue/GoodsGroupCheck.h"
#include "catalogue/GoodsPicture.h"
#include "catalogue/GoodsRecord.h"
#include "catalogue/TfrmNewGroup.h"
#include "catalogue/TfrmNewTovar.h"
#include "platform/data/DataRoutines.h"
#include "shell/Login.h"
#include "shell/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The goods card on a new, empty database: a storekeeper enters goods with
// their prices, barcodes, components and pictures, and looks at their stock.
class TestGoodsCard : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<MessageRecorder> m_messages;
    // Holds the picture files the tests write; QTemporaryDir removes the directory with the test
    // object.
    QTemporaryDir m_files;

    static constexpr int kShoes = 1;  // group "Обувь"
    static constexpr int kLetter = 2; // group "Я", one letter

    void login()
    {
        // Logs in as the administrator; the login must give no message and the Connected outcome,
        // and the session must start with an empty error text.
        const Login::Result result = Login::run(*m_session, m_db->params(), m_db->path(), QStringLiteral("Администратор"), QStringLiteral("123"));
        QCOMPARE(result.message, QString());
        QCOMPARE(result.outcome, Login::Outcome::Connected);
        QCOMPARE(m_session->start(), QString());
    }

    // Reads the query's single value as an integer; used for the COUNT(*) checks.
    int count(const QString &sql) const { return m_db->scalar(sql).toInt(); }

    // Goods made through SQL (components, goods with barcodes of their own).
    void addGoods(int id, const QString &name, const QString &price, const QString &ean = QString())
    {
        // The article is 'A-' plus the id, short and full name are both name, and a blank ean is
        // stored as NULL rather than as an empty string.
        m_db->exec(QStringLiteral("INSERT INTO TOVAR (ID, ARTIKUL, EAN13, KRNAME, NAME, GR_ID, DEF_EDIZM_ID, CENA_UCH) "
                                  "VALUES (%1, 'A-%1', %2, '%3', '%3', %4, 1, %5)")
                       .arg(id)
                       .arg(ean.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + ean + QLatin1Char('\''), name)
                       .arg(kShoes)
                       .arg(price));
        // Moves the id generator to 100, or to id when higher, so goods the card creates later
        // draw ids above the ones made here.
        m_db->exec(QStringLiteral("SET GENERATOR GEN_TOVAR_ID TO %1").arg(qMax(id, 100)));
        // Reopens the session's goods lookup while keeping its current id, so the lookup includes
        // the goods just inserted.
        ReopenKeepId(m_session->DM().cdsTovarLU);
    }

    static void type(QWidget *window, const QString &name, const QString &text)
    {
        auto *edit = window->findChild<QLineEdit *>(name);
        if (!edit)
            QFAIL(qPrintable(QStringLiteral("no edit ") + name));
        edit->setFocus();
        edit->setText(text); // Qt Test types only ASCII keys
        // setText alone doesn't emit editingFinished, so it is emitted by hand to run what the
        // card does when the user leaves the edit.
        emit edit->editingFinished();
    }

    // A click as the user makes it, also on a page of the card not shown.
    static void click(QWidget *window, const char *name) { FIND_CHILD(QPushButton, window, name)->click(); }
    static void toggle(QWidget *window, const char *name) { FIND_CHILD(QCheckBox, window, name)->click(); }

    static void choose(QComboBox *combo, const QString &text)
    {
        // The entry is found by its shown text; a missing entry fails the check with that text.
        const int index = combo->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        combo->setCurrentIndex(index);
        // setCurrentIndex doesn't emit activated, which Qt sends only for user choices, so it is
        // emitted to reach the dialog's handler.
        emit combo->activated(index);
    }

    // Adds a barcode through its dialog, answered with OK.
    static void addBarcode(QWidget *card, const QString &code)
    {
        // The handler is registered before the click that opens the modal dialog, so it is in
        // place when the dialog shows.
        TestUi::whenModalShown([code](QWidget *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Новый штрихкод"));
            type(dialog, QStringLiteral("edBARCODE"), code);
            click(dialog, "btnOk");
        });
        click(card, "btnAddBarcode");
    }

    // Adds a component through its dialog, answered with OK.
    static void addComponent(QWidget *card, const QString &name, const QString &quantity)
    {
        // The component is chosen by name from the goods combo and its quantity typed as text, so
        // a decimal comma such as "1,5" goes through the card's own number parsing.
        TestUi::whenModalShown([=](QWidget *dialog) {
            choose(FIND_CHILD(QComboBox, dialog, "cbTOVAR_NAME"), name);
            type(dialog, QStringLiteral("edKOLVO"), quantity);
            click(dialog, "btnOk");
        });
        click(card, "btnAddComp");
    }

    // Runs the card over the goods of the group with fill acting on it; the
    // card's result.
    int runCard(GoodsRecord &record, bool isNew, const std::function<void(TfrmNewTovar *)> &fill)
    {
        // The card works on the caller's record; isNew chooses between a new goods and editing the
        // record's current one, titled "Новая запись" and "Редактирование записи" in the tests.
        TfrmNewTovar card(*m_session, record, isNew, nullptr);
        TestUi::whenModalShown([&card, fill](QWidget *shown) {
            // The widget shown must be this card and not a message or nested dialog before fill
            // acts on it.
            QCOMPARE(shown, static_cast<QWidget *>(&card));
            fill(&card);
        });
        return card.exec();
    }

    // A new goods of the shoes group named name, with the fill's other input, saved.
    int createGoods(const QString &name, const std::function<void(TfrmNewTovar *)> &more)
    {
        GoodsRecord record(*m_session);
        record.openGoods(kShoes);
        return runCard(record, true, [&](TfrmNewTovar *card) {
            type(card, QStringLiteral("edKRNAME"), name);
            // Every goods made here gets the accounting price 10 before more runs, so more may
            // type another.
            type(card, QStringLiteral("edCENA_UCH"), QStringLiteral("10"));
            more(card);
            // OK is clicked only if more left the card open, and Cancel only if OK didn't close
            // it, so the card always closes; a refused save ends as Rejected with nothing stored.
            if (card->isVisible())
                click(card, "btnOk");
            if (card->isVisible())
                click(card, "btnCancel");
        });
    }

    QString pictureFile(const QString &name, const QByteArray &data)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        // A failed or short write ends the whole run, since the picture checks would mean nothing
        // without the file.
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QString imageFile(const QString &name, const char *format)
    {
        // The format argument decides the content apart from the file name, which lets a BMP be
        // saved under a .jpg name.
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = m_files.filePath(name);
        if (!image.save(path, format))
            qFatal("cannot save %s", qPrintable(path));
        return path;
    }

private slots:
    void init()
    {
        // init runs before each test function and each data row, so every case starts with its own
        // empty database and a new session.
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Empty, QStringLiteral("fixture"));
        m_db->exec("INSERT INTO EDIZM (ID, NAME, FULLNAME) VALUES (1, 'шт', 'Штука')");
        m_db->exec("INSERT INTO EDIZM (ID, NAME, FULLNAME) VALUES (2, 'кг', 'Килограмм')");
        // Both groups hang at PARENT_ID 0; the one-letter group is stored in lower case, 'я'.
        m_db->exec(QStringLiteral("INSERT INTO TOVARGR (ID, PARENT_ID, NAME) VALUES (%1, 0, 'Обувь')").arg(kShoes));
        m_db->exec(QStringLiteral("INSERT INTO TOVARGR (ID, PARENT_ID, NAME) VALUES (%1, 0, 'я')").arg(kLetter));
        // Group ids drawn by the dialogs start above 10, clear of the fixed ones.
        m_db->exec("SET GENERATOR GEN_TOVARGR_ID TO 10");
        m_session = std::make_unique<Session>();
        m_messages = std::make_unique<MessageRecorder>();
        login();
        // Set after login and kept for the whole test: unit 1 by default, article form 3 with
        // length 5 (the padded id, as the article rows show), no barcode made from the id and no
        // check-digit test.
        TMyUchetOptions &settings = m_session->UchetOptions;
        settings.EDIZM_DEF = 1;
        settings.ARTL_FORM = 3;
        settings.ARTL_DLINA = 5;
        settings.TOVAR_EAN_AFVAR = 0;
        settings.TOVAR_EANCHECK = false;
    }
    void cleanup()
    {
        // The session is stopped only while still connected; then the connection is closed and the
        // objects released in reverse order of creation.
        if (m_session->TGL.Connected)
            m_session->stop(QString());
        FirebirdConnection::close();
        m_messages.reset();
        m_session.reset();
        m_db.reset();
    }

    // ---------------------------------------------------------------- new goods

    void createWithBarcodesAndPrices()
    {
        const int result = createGoods(QStringLiteral("Ботинки"), [](TfrmNewTovar *card) {
            QCOMPARE(card->windowTitle(), QStringLiteral("Новая запись"));
            QCOMPARE(FIND_CHILD(QLineEdit, card, "edNAME")->text(), QStringLiteral("Ботинки")); // the short name fills the name
            type(card, QStringLiteral("edNAME"), QStringLiteral("Ботинки зимние"));
            // Prices go in with a decimal comma, a dot and a space between thousands; all are
            // taken and stored with two decimals, as 100.50, 140.50 and 1200.00.
            type(card, QStringLiteral("edCENA_UCH"), QStringLiteral("100,50"));
            type(card, QStringLiteral("edPROD_CENA1"), QStringLiteral("150"));
            type(card, QStringLiteral("edPROD_CENA2"), QStringLiteral("140.5"));
            type(card, QStringLiteral("edPROD_CENA8"), QStringLiteral("1 200"));
            addBarcode(card, QStringLiteral("2000000000015"));
            addBarcode(card, QStringLiteral("2000000000022"));
            QCOMPARE(FIND_CHILD(QTableView, card, "dbgBarcode")->model()->rowCount(), 2);
        });
        // No message at all may appear on the way to the save.
        QCOMPARE(m_messages->texts().join(QLatin1Char('|')), QString());
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(count("SELECT COUNT(*) FROM TOVAR"), 1);
        // PROD_CENA3 was never typed and must be NULL, shown through COALESCE as 'нет'; GR_ID 1
        // comes from the opened group and DEF_EDIZM_ID 1 from the default unit setting.
        QCOMPARE(m_db->scalar("SELECT NAME || '|' || KRNAME || '|' || GR_ID || '|' || DEF_EDIZM_ID || '|' || CENA_UCH || '|' || PROD_CENA1 || '|' "
                              "|| PROD_CENA2 || '|' || PROD_CENA8 || '|' || COALESCE(PROD_CENA3, 'нет') FROM TOVAR")
                     .toString(),
                 QStringLiteral("Ботинки зимние|Ботинки|1|1|100.50|150.00|140.50|1200.00|нет"));
        QCOMPARE(m_db->scalar("SELECT LIST(BARCODE, ',') FROM (SELECT BARCODE FROM TBARCODE B JOIN TOVAR T ON T.ID=B.TOVAR_ID ORDER BY BARCODE)").toString(),
                 QStringLiteral("2000000000015,2000000000022"));
        // Barcodes added on the card are stored with -1 in PARAM1_ID, PARAM2_ID and PARAM4_ID.
        QCOMPARE(count("SELECT COUNT(*) FROM TBARCODE WHERE PARAM1_ID=-1 AND PARAM2_ID=-1 AND PARAM4_ID=-1"), 2);
    }

    void requiredValuesAndNumbersAreReported_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Each row breaks one value; the card must stay open, name the field in its message and
        // store nothing.
        QTest::newRow("not a number") << "edPROD_CENA2" << "сто" << "Значение «сто» не является числом. (поле «Продажная цена 2»)";
        // The accounting price allows 13 digits before the point, so this 14-digit value is
        // refused.
        QTest::newRow("too large a price") << "edCENA_UCH" << "12345678901234"
                                           << "Число 12345678901234.00 вне допустимого диапазона: не более 13 цифр до запятой (поле «Учетная цена»)";
        // The stock level allows 12 digits before the point, one fewer than a price, so 13 digits
        // are refused; its message shows three decimals.
        QTest::newRow("too large a stock level") << "edNZOSTATOK" << "1000000000000"
                                                 << "Число 1000000000000.000 вне допустимого диапазона: не более 12 цифр до запятой (поле «Неснижаемый остаток»)";
        // Blanking the article leaves it and the untyped price both missing, listed together in
        // one message with the tab each sits on.
        QTest::newRow("blank article and price") << "edARTIKUL" << ""
                                                 << "Заполните поля:\n\nАртикул (закладка Основное)\nУчетная цена (закладка Цены)\n";
    }
    void requiredValuesAndNumbersAreReported()
    {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(QString, message);
        GoodsRecord record(*m_session);
        record.openGoods(kShoes);
        const int result = runCard(record, true, [&](TfrmNewTovar *card) {
            type(card, QStringLiteral("edKRNAME"), QStringLiteral("Сапоги"));
            type(card, edit, text);
            click(card, "btnOk"); // the price is still blank
            QVERIFY(card->isVisible());
            click(card, "btnCancel");
        });
        QCOMPARE(result, int(QDialog::Rejected));
        // Checked with contains, since the recorder holds every message the card showed in this
        // run.
        QVERIFY2(m_messages->texts().contains(message), qPrintable(m_messages->texts().join(QLatin1Char('|'))));
        QCOMPARE(count("SELECT COUNT(*) FROM TOVAR"), 0);
    }

    void articleAndBarcodeRules_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("eanRule");
        QTest::addColumn<bool>("eanCheck");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("ean");
        // With form 2 the article is the group's first two letters upper-cased, a dash and the id
        // padded to the length: group 'Обувь', id 7 and length 5 give ОБ-00007.
        QTest::newRow("group letters") << 2 << 5 << 0 << false << int(kShoes) << 7 << "ОБ-00007" << "";
        // The lower-case one-letter group 'я' gives just Я before the dash.
        QTest::newRow("one-letter group") << 2 << 5 << 0 << false << int(kLetter) << 7 << "Я-00007" << "";
        // For the root group 0 the expected prefix is ТТ, and id 12 pads to 012 for length 3.
        QTest::newRow("root group") << 2 << 3 << 0 << false << 0 << 12 << "ТТ-012" << "";
        // Form 3 is the id alone: id 7 pads to 0007 for length 4, and the longer id 123456 is cut
        // to its first four digits, 1234.
        QTest::newRow("padded id cut") << 3 << 4 << 0 << false << int(kShoes) << 123456 << "1234" << "";
        QTest::newRow("padded id") << 3 << 4 << 0 << false << int(kShoes) << 7 << "0007" << "";
        // Form 1 and the unknown form 9 both leave the article empty.
        QTest::newRow("no article") << 1 << 4 << 0 << false << int(kShoes) << 7 << "" << "";
        QTest::newRow("unknown form") << 9 << 4 << 0 << false << int(kShoes) << 7 << "" << "";
        // Barcode rule 1 pads the id to 13 digits: 123456 becomes 0000000123456.
        QTest::newRow("barcode of the id") << 3 << 4 << 1 << false << int(kShoes) << 123456 << "1234" << "0000000123456";
        // With the check digit on, the id pads to 12 digits and gets the EAN-13 check digit:
        // 000000123456 weighted 1,3,1,3… sums to 1+6+3+12+5+18 = 45, and 10 − 5 gives 5, so
        // 0000001234565.
        QTest::newRow("checked barcode of the id") << 3 << 4 << 1 << true << int(kShoes) << 123456 << "1234" << "0000001234565";
    }
    void articleAndBarcodeRules()
    {
        QFETCH(int, form);
        QFETCH(int, length);
        QFETCH(int, eanRule);
        QFETCH(bool, eanCheck);
        QFETCH(int, group);
        QFETCH(int, id);
        QFETCH(QString, article);
        QFETCH(QString, ean);
        TMyUchetOptions &settings = m_session->UchetOptions;
        settings.ARTL_FORM = form;
        settings.ARTL_DLINA = length;
        settings.TOVAR_EAN_AFVAR = eanRule;
        settings.TOVAR_EANCHECK = eanCheck;
        settings.TOVAR_EANLEN = 13;
        // The generator is set one below the expected id, so the card's new record draws exactly
        // id.
        m_db->exec(QStringLiteral("SET GENERATOR GEN_TOVAR_ID TO %1").arg(id - 1));
        GoodsRecord record(*m_session);
        record.openGoods(group);
        const int result = runCard(record, true, [&](TfrmNewTovar *card) {
            QCOMPARE(FIND_CHILD(QLineEdit, card, "edID")->text(), QString::number(id));
            QCOMPARE(FIND_CHILD(QLineEdit, card, "edARTIKUL")->text(), article);
            QCOMPARE(FIND_CHILD(QLineEdit, card, "edEAN13")->text(), ean);
            // The group combo shows the group's full path, read from P_FULLPATH to compare.
            QCOMPARE(FIND_CHILD(QComboBox, card, "cbGR_ID")->currentText(),
                     m_db->scalar(QStringLiteral("SELECT FP FROM P_FULLPATH(%1)").arg(group)).toString());
            click(card, "btnCancel");
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(count("SELECT COUNT(*) FROM TOVAR"), 0);
    }

    void newGoodsTakeTheGroupDefaults()
    {
        // Sets the shoes group's defaults for new goods: service flag, unit 2 (кг), selling price
        // 1 of 99.90 and parameter mask 4352, which is 0x1100.
        m_db->exec(QStringLiteral("UPDATE TOVARGD SET KRNAME='Услуга', NAME='Ремонт обуви', USLUGAF='T', DEF_EDIZM_ID=2, "
                                  "PROD_CENA1=99.90, PARAM_USEPOS=4352 WHERE GR_ID=%1").arg(kShoes));
        // CELYEROUND turns on rounding prices to whole numbers.
        m_session->UchetOptions.CELYEROUND = true;
        GoodsRecord record(*m_session);
        record.openGoods(kShoes);
        const int result = runCard(record, true, [&](TfrmNewTovar *card) {
            QCOMPARE(FIND_CHILD(QLineEdit, card, "edKRNAME")->text(), QStringLiteral("Услуга"));
            QCOMPARE(FIND_CHILD(QLineEdit, card, "edNAME")->text(), QStringLiteral("Ремонт обуви"));
            QCOMPARE(FIND_CHILD(QComboBox, card, "cbDEF_EDIZM_ID")->currentText(), QStringLiteral("кг"));
            // A service has no accounting price to enter.
            QVERIFY(FIND_CHILD(QCheckBox, card, "chbUSLUGAF")->isChecked());
            QVERIFY(FIND_CHILD(QLineEdit, card, "edCENA_UCH")->isReadOnly());
            QCOMPARE(FIND_CHILD(QLineEdit, card, "edCENA_UCH")->text(), QStringLiteral("0,00"));
            // 0x1100: parameters 3 and 4.
            QVERIFY(FIND_CHILD(QCheckBox, card, "chbUseParams")->isChecked());
            QVERIFY(!FIND_CHILD(QCheckBox, card, "chbParam1")->isChecked());
            QVERIFY(!FIND_CHILD(QCheckBox, card, "chbParam2")->isChecked());
            QVERIFY(FIND_CHILD(QCheckBox, card, "chbParam3")->isChecked());
            QVERIFY(FIND_CHILD(QCheckBox, card, "chbParam4")->isChecked());
            // Unticking parameter 4 clears 0x1000 from the mask, leaving 0x100, stored as 256;
            // unticking the service flag makes the accounting price editable again.
            toggle(card, "chbParam4");
            toggle(card, "chbUSLUGAF");
            QVERIFY(!FIND_CHILD(QLineEdit, card, "edCENA_UCH")->isReadOnly());
            // With whole-price rounding, half to even, 10.50 is stored as 10.00, 11.50 as 12.00
            // and the default 99.90 as 100.00; the accounting price stays 0.00 as nothing is typed
            // into it.
            type(card, QStringLiteral("edPROD_CENA2"), QStringLiteral("10.50"));
            type(card, QStringLiteral("edPROD_CENA3"), QStringLiteral("11.50"));
            click(card, "btnOk");
        });
        // The save must go through without any message.
        QCOMPARE(m_messages->texts().join(QLatin1Char('|')), QString());
        QCOMPARE(result, int(QDialog::Accepted));
        // Whole prices, half to even.
        QCOMPARE(m_db->scalar("SELECT USLUGAF || '|' || CENA_UCH || '|' || PROD_CENA1 || '|' || PROD_CENA2 || '|' || PROD_CENA3 || '|' || PARAM_USEPOS "
                              "FROM TOVAR").toString(),
                 QStringLiteral("F|0.00|100.00|10.00|12.00|256"));
    }

    // ---------------------------------------------------------------- barcodes

    void wrongBarcodesAreRefused_data()
    {
        QTest::addColumn<bool>("main");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("message");
        // Main rows type into the card's own barcode edit; additional rows go through the barcode
        // dialog.
        QTest::newRow("main, short") << true << "46000" << "Штрих-код 46000 должен состоять из 13 цифр.";
        QTest::newRow("main, letters") << true << "460000000000A" << "Штрих-код 460000000000A должен состоять из 13 цифр.";
        // For 460000000000 the weighted sum is 4×1 + 6×3 = 22, so the check digit must be 8 and a
        // final 1 is refused.
        QTest::newRow("main, check digit") << true << "4600000000001" << "У штрих-кода 4600000000001 неверная контрольная цифра: последней должна быть 8.";
        QTest::newRow("additional, check digit") << false << "4600000000001"
                                                 << "У штрих-кода 4600000000001 неверная контрольная цифра: последней должна быть 8.";
        QTest::newRow("additional, short") << false << "123" << "Штрих-код 123 должен состоять из 13 цифр.";
    }
    void wrongBarcodesAreRefused()
    {
        QFETCH(bool, main);
        QFETCH(QString, barcode);
        QFETCH(QString, message);
        // Checking is on with 13 digits required, and the card's barcode edit then takes at most
        // 13 characters.
        m_session->UchetOptions.TOVAR_EANCHECK = true;
        m_session->UchetOptions.TOVAR_EANLEN = 13;
        createGoods(QStringLiteral("Туфли"), [&](TfrmNewTovar *card) {
            QCOMPARE(FIND_CHILD(QLineEdit, card, "edEAN13")->maxLength(), 13);
            if (main) {
                type(card, QStringLiteral("edEAN13"), barcode);
                click(card, "btnOk");
            } else {
                // The dialog stays open after the refusal, so the same handler corrects the code
                // to the valid 4600000000008 and confirms.
                TestUi::whenModalShown([&](QWidget *dialog) {
                    type(dialog, QStringLiteral("edBARCODE"), barcode);
                    click(dialog, "btnOk");
                    QVERIFY(dialog->isVisible());
                    QCOMPARE(m_messages->lastText(), message);
                    type(dialog, QStringLiteral("edBARCODE"), QStringLiteral("4600000000008"));
                    click(dialog, "btnOk");
                });
                click(card, "btnAddBarcode");
                // A correct barcode then goes through, and so does the card.
                QCOMPARE(FIND_CHILD(QTableView, card, "dbgBarcode")->model()->rowCount(), 1);
                // The card is left open, so createGoods saves it with the one corrected barcode.
                return;
            }
            // A refused main barcode keeps the card open; createGoods then cancels it.
            QVERIFY(card->isVisible());
        });
        QVERIFY2(m_messages->texts().contains(message), qPrintable(m_messages->texts().join(QLatin1Char('|'))));
        // A refused main barcode stores nothing; the corrected additional one stores the goods and
        // its barcode.
        QCOMPARE(count("SELECT COUNT(*) FROM TOVAR"), main ? 0 : 1);
        QCOMPARE(count("SELECT COUNT(*) FROM TBARCODE"), main ? 0 : 1);
    }

    void barcodeOfOtherGoodsIsAskedAbout_data()
    {
        QTest::addColumn<bool>("main");
        QTest::addColumn<bool>("otherAsAdditional");
        QTest::addColumn<int>("answer");
        QTest::newRow("main barcode, no") << true << false << int(QMessageBox::No);
        QTest::newRow("main barcode, yes") << true << false << int(QMessageBox::Yes);
        QTest::newRow("additional barcode of another's additional, no") << false << true << int(QMessageBox::No);
        QTest::newRow("additional barcode of another's main, yes") << false << false << int(QMessageBox::Yes);
    }
    void barcodeOfOtherGoodsIsAskedAbout()
    {
        QFETCH(bool, main);
        QFETCH(bool, otherAsAdditional);
        QFETCH(int, answer);
        const QString code = QStringLiteral("4600000000008");
        // Goods 50 holds the code either as its main barcode or, with a NULL main one, in an
        // additional barcode row.
        addGoods(50, QStringLiteral("Кроссовки"), QStringLiteral("20"), otherAsAdditional ? QString() : code);
        if (otherAsAdditional)
            m_db->exec(QStringLiteral("INSERT INTO TBARCODE (TOVAR_ID, BARCODE) VALUES (50, '%1')").arg(code));
        const int goodsBefore = count("SELECT COUNT(*) FROM TOVAR");
        const int barcodesBefore = count("SELECT COUNT(*) FROM TBARCODE");
        // The recorder answers the next question with this row's button.
        m_messages->answerNext(QMessageBox::StandardButton(answer));
        const int result = createGoods(QStringLiteral("Кеды"), [&](TfrmNewTovar *card) {
            if (main)
                type(card, QStringLiteral("edEAN13"), code);
            else
                addBarcode(card, code);
            click(card, "btnOk");
            // Answering No keeps the card open for another barcode; Yes lets the save go on.
            QCOMPARE(card->isVisible(), answer == QMessageBox::No);
            QCOMPARE(m_messages->count(), 1);
            if (card->isVisible())
                click(card, "btnCancel");
        });
        // Exactly one question, naming the other goods and its id, however the code is held there.
        QCOMPARE(m_messages->count(), 1);
        QCOMPARE(m_messages->messages().first().text,
                 QStringLiteral("Штрих-код 4600000000008 уже есть у товара «Кроссовки» (внутр.код 50).\n\nСохранить товар с этим штрих-кодом?"));
        QCOMPARE(result, answer == QMessageBox::Yes ? int(QDialog::Accepted) : int(QDialog::Rejected));
        const int stored = answer == QMessageBox::Yes ? 1 : 0;
        QCOMPARE(count("SELECT COUNT(*) FROM TOVAR"), goodsBefore + stored);
        // TBARCODE grows only when an additional barcode is saved; a main barcode adds no row
        // there.
        QCOMPARE(count("SELECT COUNT(*) FROM TBARCODE"), barcodesBefore + (main ? 0 : stored));
    }

    // ---------------------------------------------------------------- assemblies

    void assembledItemWithComponents()
    {
        addGoods(50, QStringLiteral("Шнурки"), QStringLiteral("10"));
        addGoods(51, QStringLiteral("Стельки"), QStringLiteral("2.50"));
        const int result = createGoods(QStringLiteral("Набор по уходу"), [&](TfrmNewTovar *card) {
            // Components can be added only once the assembly box is ticked.
            QVERIFY(!FIND_CHILD(QPushButton, card, "btnAddComp")->isEnabled());
            toggle(card, "chbSBORKA");
            QVERIFY(FIND_CHILD(QPushButton, card, "btnAddComp")->isEnabled());
            addComponent(card, QStringLiteral("Шнурки"), QStringLiteral("2"));
            // The quantity 1,5 is typed with a decimal comma.
            addComponent(card, QStringLiteral("Стельки"), QStringLiteral("1,5"));
            // The same goods again is refused, and the list stands on the one there.
            TestUi::whenModalShown([](QWidget *dialog) {
                choose(FIND_CHILD(QComboBox, dialog, "cbTOVAR_NAME"), QStringLiteral("Шнурки"));
                // The chosen component comes up with unit шт, the default unit addGoods gave it.
                QCOMPARE(FIND_CHILD(QComboBox, dialog, "cbEDIZM_ID")->currentText(), QStringLiteral("шт"));
                type(dialog, QStringLiteral("edKOLVO"), QStringLiteral("5"));
                click(dialog, "btnOk");
            });
            click(card, "btnAddComp");
            QCOMPARE(m_messages->lastText(), QStringLiteral("Такое комплектующее уже присутствует в сборке."));
            QCOMPARE(card->record().components.rowCount(), 2);
            QCOMPARE(card->record().components.field(QStringLiteral("TOVAR_ID"))->asInteger(), 50);
            QCOMPARE(FIND_CHILD(QLineEdit, card, "edCompCount")->text(), QStringLiteral("2"));
            // Totals: 2 components, quantity 2 + 1.5 = 3.5, and sum 2×10 + 1.5×2.50 = 23.75, shown
            // with a decimal comma.
            QCOMPARE(FIND_CHILD(QLineEdit, card, "edCompKolvo")->text(), QStringLiteral("3,5"));
            QCOMPARE(FIND_CHILD(QLineEdit, card, "edCompSumma")->text(), QStringLiteral("23,75"));
        });
        QCOMPARE(result, int(QDialog::Accepted));
        // Each component row keeps the goods id, the quantity with three decimals and unit 1.
        QCOMPARE(m_db->scalar("SELECT LIST(TOVAR_ID || ':' || KOLVO || ':' || EDIZM_ID, ',') FROM (SELECT * FROM SBORKA S JOIN TOVAR T ON T.ID=S.SBORKA_ID "
                              "WHERE T.SBORKA='T' ORDER BY TOVAR_ID)").toString(),
                 QStringLiteral("50:2.000:1,51:1.500:1"));
    }

    void refusedSaveStoresNothing()
    {
        addGoods(50, QStringLiteral("Шнурки"), QStringLiteral("10"));
        const int result = createGoods(QStringLiteral("Набор"), [&](TfrmNewTovar *card) {
            toggle(card, "chbSBORKA");
            addComponent(card, QStringLiteral("Шнурки"), QStringLiteral("2"));
            addBarcode(card, QStringLiteral("2000000000015"));
            // Another workstation deletes the component meanwhile.
            m_db->exec("DELETE FROM TOVAR WHERE ID=50");
            // The save fails on the deleted component and must store nothing, neither the goods
            // row nor its barcode.
            click(card, "btnOk");
            QVERIFY(card->isVisible());
            QCOMPARE(count("SELECT COUNT(*) FROM TOVAR"), 0);
            QCOMPARE(count("SELECT COUNT(*) FROM TBARCODE"), 0);
            // Without the component everything is stored together.
            click(card, "btnDelComp");
            click(card, "btnOk");
            QVERIFY(!card->isVisible());
        });
        // The failed save gave the only message, a database error naming the SBORKA table.
        QCOMPARE(m_messages->count(), 1);
        QVERIFY2(m_messages->lastText().contains(QStringLiteral("SBORKA")), qPrintable(m_messages->lastText()));
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(count("SELECT COUNT(*) FROM TOVAR"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM TBARCODE"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM SBORKA"), 0);
    }

    // ---------------------------------------------------------------- pictures

    void picturesAreTakenByTheirContent_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("type");    // stored when taken
        QTest::addColumn<QString>("message"); // when refused
        // The type comes from the file's content: a BMP named .jpg is stored as BMP, while PNG and
        // text are refused whatever their name.
        QTest::newRow("jpeg") << "photo.jpg" << "JPG" << "";
        QTest::newRow("bitmap named jpg") << "photo-bmp.jpg" << "BMP" << "";
        QTest::newRow("text named jpg") << "notes.jpg" << "" << "Файл notes.jpg не является изображением в формате JPEG или BMP.";
        QTest::newRow("png") << "photo.png" << "" << "Файл photo.png не является изображением в формате JPEG или BMP.";
        QTest::newRow("damaged jpeg") << "broken.jpg" << ""
                                      << "Изображение в файле broken.jpg повреждено и не может быть показано.";
        // The file is one byte over GoodsPicture::MaxBytes: "BM" followed by MaxBytes − 1 zero
        // bytes.
        QTest::newRow("too large") << "huge.bmp" << "" << "Файл huge.bmp слишком велик (4097 КБ): изображение товара должно занимать не более 4096 КБ.";
    }
    void picturesAreTakenByTheirContent()
    {
        QFETCH(QString, file);
        QFETCH(QString, type);
        QFETCH(QString, message);
        // A valid BMP is loaded first, so a refused file must leave that one shown and stored.
        const QString first = imageFile(QStringLiteral("first.bmp"), "BMP");
        QString path;
        if (file == QLatin1String("photo.jpg"))
            path = imageFile(file, "JPEG");
        else if (file == QLatin1String("photo-bmp.jpg"))
            path = imageFile(file, "BMP");
        else if (file == QLatin1String("photo.png"))
            path = imageFile(file, "PNG");
        else if (file == QLatin1String("notes.jpg"))
            path = pictureFile(file, "not a picture at all");
        else if (file == QLatin1String("broken.jpg"))
            path = pictureFile(file, QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(100, 'x'));
        else
            path = pictureFile(file, "BM" + QByteArray(GoodsPicture::MaxBytes - 1, '\0'));

        createGoods(QStringLiteral("Сандалии"), [&](TfrmNewTovar *card) {
            QVERIFY(card->loadPicture(first));
            QVERIFY(!card->shownPicture().isNull());
            // loadPicture returns true exactly for the rows where no message is expected.
            QCOMPARE(card->loadPicture(path), message.isEmpty());
            QVERIFY(!card->shownPicture().isNull()); // the old one, or the new one
        });
        QCOMPARE(m_messages->texts().join(QLatin1Char('|')), message);
        // After a refusal, the first picture's type BMP and its bytes stay stored.
        QCOMPARE(m_db->scalar("SELECT IMGTYPE FROM TOVAR").toString(), message.isEmpty() ? type : QStringLiteral("BMP"));
        QFile stored(message.isEmpty() ? path : first);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // The stored image is the chosen file's bytes, unchanged.
        QCOMPARE(m_db->scalar("SELECT IMAGE FROM TOVAR").toByteArray(), stored.readAll());
    }

    void damagedStoredPictureShowsAsNone()
    {
        addGoods(50, QStringLiteral("Тапочки"), QStringLiteral("5"));
        // A stored picture whose data can't be shown must open the card with no picture and no
        // message.
        m_db->exec("UPDATE TOVAR SET IMGTYPE='JPG', IMAGE=x'FFD8FFE000104A464946' WHERE ID=50");
        GoodsRecord record(*m_session);
        record.openGoods(kShoes);
        // Editing acts on the record's current row, so it is first moved to goods 50.
        QVERIFY(record.goods.locate(QStringLiteral("ID"), 50));
        runCard(record, false, [](TfrmNewTovar *card) {
            QVERIFY(card->shownPicture().isNull());
            click(card, "btnCancel");
        });
        QCOMPARE(m_messages->texts().join(QLatin1Char('|')), QString());
    }

    // ---------------------------------------------------------------- stock

    void stockPageShowsTheStockOfTheWarehouse()
    {
        addGoods(50, QStringLiteral("Валенки"), QStringLiteral("10"));
        // A receipt of 10 and an issue of 3 at warehouse 1, a receipt of 4 elsewhere.
        const auto document = [&](int id, int kind, int sklad, const QString &kolvo, const QString &summa) {
            m_db->exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID) "
                                      "VALUES (%1, %2, (SELECT MAX(ID) FROM RPERIOD), CURRENT_DATE, %1, %3, %4)")
                           .arg(id).arg(kind).arg(summa).arg(sklad));
            m_db->exec(QStringLiteral("INSERT INTO MOVES (ID, DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, DIR_FLAG) "
                                      "VALUES (%1, %1, 50, %2, 1, 10, %3, 1, 1)").arg(id).arg(kolvo, summa));
        };
        // A second warehouse, 2, whose receipt of 4 must not count at warehouse 1.
        m_db->exec("INSERT INTO SLOCAT (ID, LID, NAME, PARENT_ID, LEVELI, SLUG, SKLADFLAG) VALUES (2, 2, 'Склад 2', 0, 1, '1', 'T')");
        document(900, 1, 1, QStringLiteral("10"), QStringLiteral("100"));
        document(901, 3, 1, QStringLiteral("3"), QStringLiteral("30"));
        document(902, 1, 2, QStringLiteral("4"), QStringLiteral("40"));
        // The stock page reads the session's warehouse 1: 10 received less 3 issued leaves 7,
        // worth 100 − 30 = 70, while warehouse 2 keeps its 4.
        m_session->TGL.SkladId = 1;
        m_session->TGL.SkladName = QStringLiteral("Основной склад");

        GoodsRecord record(*m_session);
        record.openGoods(-1);
        QVERIFY(record.goods.locate(QStringLiteral("ID"), 50));
        runCard(record, false, [](TfrmNewTovar *card) {
            QCOMPARE(card->windowTitle(), QStringLiteral("Редактирование записи"));
            card->pages()->setCurrentWidget(FIND_CHILD(QWidget, card, "tsNalich"));
            QCOMPARE(FIND_CHILD(QLineEdit, card, "edSklad")->text(), QStringLiteral("Основной склад"));
            DataSet &stock = card->record().stock;
            QCOMPARE(stock.rowCount(), 1);
            QCOMPARE(stock.field(QStringLiteral("KOLVO"))->asDecimal(), Decimal(7));
            QCOMPARE(stock.field(QStringLiteral("SUMMA"))->asDecimal(), Decimal(70));
            QCOMPARE(stock.field(QStringLiteral("EDIZM_NAME"))->asString(), QStringLiteral("шт"));
            QCOMPARE(FIND_CHILD(QTableView, card, "dbgNalich")->model()->rowCount(), 1);
            click(card, "btnCancel");
        });
        QCOMPARE(m_messages->texts().join(QLatin1Char('|')), QString());
        // All warehouses, one row per storage place and serial.
        QCOMPARE(m_db->scalar("SELECT LIST(SLOCAT_ID || ':' || KOLVO || ':' || PARAM3_ID, ',') FROM "
                              "(SELECT * FROM P_REPNALICH1(CURRENT_DATE, -2) ORDER BY SLOCAT_ID)").toString(),
                 QStringLiteral("1:7.000:-1,2:4.000:-1"));
    }

    void serialsAreStockRowsOfTheirOwn()
    {
        addGoods(50, QStringLiteral("Часы"), QStringLiteral("10"));
        m_db->exec("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID) "
                   "VALUES (900, 1, (SELECT MAX(ID) FROM RPERIOD), CURRENT_DATE, 1, 30, 1)");
        for (int line = 1; line <= 3; ++line)
            m_db->exec(QStringLiteral("INSERT INTO MOVES (ID, DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, DIR_FLAG, SERIAL) "
                                      "VALUES (%1, 900, 50, 1, 1, 10, 10, %1, 1, '%2')").arg(line).arg(line == 3 ? QStringLiteral("A1") : QStringLiteral("B%1").arg(line)));
        // The stock report gives one row per serial, sorted by serial.
        QCOMPARE(m_db->scalar("SELECT LIST(SERIAL || ':' || KOLVO, ',') FROM (SELECT * FROM P_REPNALICH1(CURRENT_DATE, 1) ORDER BY SERIAL)").toString(),
                 QStringLiteral("A1:1.000,B1:1.000,B2:1.000"));
        // The goods pickers' list counts the serials of a batch together.
        QCOMPARE(m_db->scalar("SELECT SUM(KOLVO) || ':' || COUNT(*) FROM P_NALICHD(CURRENT_DATE, 1)").toString(), QStringLiteral("3.000:3"));
    }

    // ---------------------------------------------------------------- copying details

    void copyPartsCopiesBarcodesAndComponents()
    {
        addGoods(50, QStringLiteral("Шнурки"), QStringLiteral("10"));
        addGoods(51, QStringLiteral("Набор"), QStringLiteral("30"));
        addGoods(52, QStringLiteral("Набор 2"), QStringLiteral("30"));
        // Goods 51 gets goods 50 as a component with quantity 2, and two barcodes: '111' with
        // PARAM3_ID NULL and '222' with its parameters left to the table.
        m_db->exec("INSERT INTO SBORKA (SBORKA_ID, TOVAR_ID, EDIZM_ID, KOLVO) VALUES (51, 50, 1, 2)");
        m_db->exec("INSERT INTO TBARCODE (TOVAR_ID, PARAM1_ID, PARAM2_ID, PARAM3_ID, PARAM4_ID, BARCODE) VALUES (51, -1, -1, NULL, -1, '111')");
        m_db->exec("INSERT INTO TBARCODE (TOVAR_ID, BARCODE) VALUES (51, '222')");
        // P_COPYPARTS copies the second goods' barcodes and components to the first, here from 51
        // to 52, as the checks below show.
        m_db->exec("EXECUTE PROCEDURE P_COPYPARTS 52,51");
        // The NULL PARAM3_ID of '111' stays NULL (shown as 0), while '222' carries -1.
        QCOMPARE(m_db->scalar("SELECT LIST(BARCODE || ':' || COALESCE(PARAM3_ID, 0), ',') FROM (SELECT * FROM TBARCODE WHERE TOVAR_ID=52 ORDER BY BARCODE)").toString(),
                 QStringLiteral("111:0,222:-1"));
        QCOMPARE(m_db->scalar("SELECT TOVAR_ID || ':' || KOLVO FROM SBORKA WHERE SBORKA_ID=52").toString(), QStringLiteral("50:2.000"));
        // Copied twice, the components are not doubled.
        m_db->exec("EXECUTE PROCEDURE P_COPYPARTS 52,51");
        // A second copy leaves one component row for 52.
        QCOMPARE(count("SELECT COUNT(*) FROM SBORKA WHERE SBORKA_ID=52"), 1);
        // The source keeps its two barcodes; copying doesn't move them.
        QCOMPARE(count("SELECT COUNT(*) FROM TBARCODE WHERE TOVAR_ID=51"), 2);
    }

    // ---------------------------------------------------------------- groups

    void groupParentIsChecked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("parent");
        QTest::addColumn<QStringList>("problems");
        const QString own = QStringLiteral("Родительской группой не может быть сама группа.\n Выберите другую родительскую группу.");
        const QString below = QStringLiteral("Родительской группой не может быть группа, входящая в данную группу.\n"
                                             " Выберите другую родительскую группу.");
        QTest::newRow("fine") << "Сапоги" << 3 << 1 << QStringList();
        QTest::newRow("to the top") << "Сапоги" << 3 << 0 << QStringList();
        // A name of spaces only counts as blank, reported by the field's name.
        QTest::newRow("no name") << " " << 3 << 1 << QStringList{"Наименование группы"};
        QTest::newRow("own parent") << "Сапоги" << 3 << 3 << QStringList{own};
        QTest::newRow("child as parent") << "Сапоги" << 3 << 4 << QStringList{below};
        // Both problems are reported, the missing name first.
        QTest::newRow("grandchild, no name") << "" << 3 << 5 << QStringList{"Наименование группы", below};
    }
    void groupParentIsChecked()
    {
        QFETCH(QString, name);
        QFETCH(int, id);
        QFETCH(int, parent);
        QFETCH(QStringList, problems);
        // 0 root, 1 and 3 below it, 4 below 3, 5 below 4.
        const QHash<int, int> parents{{0, -1}, {1, 0}, {3, 0}, {4, 3}, {5, 4}};
        // GoodsGroupProblems gets each group's parent through the lambda: from parent 5 the chain
        // runs 4, 3, reaching the edited group 3, so 5 and 4 are refused as lying below it, while
        // 1 and 0 end at the root's -1.
        QCOMPARE(GoodsGroupProblems(name, id, parent, [&](int group) { return parents.value(group, -1); }), problems);
    }

    void groupDialogKeepsTheTreeWhole()
    {
        // Group 3, Сапоги, sits under shoes, so shoes may not take it as its parent.
        m_db->exec("INSERT INTO TOVARGR (ID, PARENT_ID, NAME) VALUES (3, 1, 'Сапоги')");
        DataSet groups;
        groups.query().setSql(QStringLiteral("SELECT ID, PARENT_ID, NAME, LEVELI FROM TOVARGR\nORDER BY LEVELI, NAME"));
        groups.setUpdateTable(QStringLiteral("TOVARGR"));
        groups.open();
        // The session's group lookup is reopened so the list handed to the dialog includes group
        // 3.
        DataSet &list = m_session->DM().cdsTovarGrLU;
        Reopen(list);
        QVERIFY(groups.locate(QStringLiteral("ID"), kShoes));
        // The dialog works on the current row of groups, put into edit mode first.
        groups.edit();
        TfrmNewGroup dialog(groups, list);
        TestUi::whenModalShown([&](QWidget *shown) {
            QVERIFY(FIND_CHILD(QLineEdit, shown, "edNAME")->isEnabled());
            choose(FIND_CHILD(QComboBox, shown, "cbPARENT_ID"), m_db->scalar("SELECT FP FROM P_FULLPATH(3)").toString());
            click(shown, "btnOk");
            // Choosing the child group is refused with a message, and the dialog stays open.
            QVERIFY(shown->isVisible());
            choose(FIND_CHILD(QComboBox, shown, "cbPARENT_ID"), m_db->scalar("SELECT FP FROM P_FULLPATH(0)").toString());
            type(shown, QStringLiteral("edNAME"), QStringLiteral("Обувь и аксессуары"));
            click(shown, "btnOk");
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(m_messages->count(), 1);
        QVERIFY(m_messages->lastText().contains(QStringLiteral("входящая в данную группу")));
        // The new name sits in the edited row only and is dropped by the cancel that follows.
        QCOMPARE(groups.field(QStringLiteral("NAME"))->asString(), QStringLiteral("Обувь и аксессуары"));
        groups.cancel();

        // The root keeps its name and place.
        QVERIFY(groups.locate(QStringLiteral("ID"), 0));
        // The same dialog runs again on the root row, whose name and parent are both locked.
        groups.edit();
        TestUi::whenModalShown([](QWidget *shown) {
            QVERIFY(!FIND_CHILD(QLineEdit, shown, "edNAME")->isEnabled());
            QVERIFY(!FIND_CHILD(QComboBox, shown, "cbPARENT_ID")->isEnabled());
            click(shown, "btnCancel");
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        groups.cancel();
    }
};

// QTEST_MAIN, since the cards are widgets and need a QApplication.
QTEST_MAIN(TestGoodsCard)
#include "tst_goodscard.moc"
