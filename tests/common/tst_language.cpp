/*
 * Checks the interface-language layer: messages from english.lng and russian.lng, window texts
 * from cmpprops.lng, the Windows-1251 ini reader beneath them, and the toolkit's own translations.
 * init points the language folder at a new temporary directory and selects language 1. Each test
 * writes just the files it needs there, calls LoadMessages, then switches language and reads texts
 * through GetText, GetMessage, LanguageValueText, TranslateForm and TranslateFrame. Language 2 is
 * the English interface; 1 and 0 behave as Russian. cleanup restores the default folder and
 * language and reloads, so shippedFiles and later tests read the program folder's files.
 */
#include "platform/data/Cp1251.h"
#include "common/Cp1251IniFile.h"
#include "common/Language.h"
#include "platform/data/DataSet.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

// Messages and window texts of the English interface, read from the language
// files (Windows-1251 ini files) in the program folder.
class TestLanguage : public QObject
{
    Q_OBJECT

private:
    // A new temporary directory for each test, so files written by one test never reach another.
    // Resetting it in cleanup deletes the directory.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Writes the lines as the shipped files are laid out: CR LF endings, a final CR LF and
    // Windows-1251 bytes. QVERIFY in a helper only returns from the helper, so a failure here is
    // reported while the test itself carries on.
    void writeFile(const QString &name, const QStringList &lines)
    {
        QFile file(QDir(m_dir->path()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        bool lossless = false;
        // lossless turns false if any character has no Windows-1251 byte and was written as a
        // substitute.
        file.write(UnicodeToCp1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), &lossless));
        QVERIFY(lossless);
    }

    // The MLMSG section holds the cases the getters must handle: MLMSG_name twice (the first
    // wins), a literal backslash-n, a trailing backslash and a TXTM_ key. The [Other] section
    // holds a key that GetText must not find.
    void writeEnglish()
    {
        writeFile(QStringLiteral("english.lng"), {
            QStringLiteral("; messages"),
            QStringLiteral("[MLMSG]"),
            QStringLiteral("MLMSG_TERM_products=Products"),
            QStringLiteral("MLMSG_name=Name"),
            QStringLiteral("MLMSG_message009=You have no right to do this.\\nAsk the administrator."),
            QStringLiteral("TXTM_folder=Reports\\"),
            QStringLiteral("MLMSG_name=Second name"),
            QStringLiteral("[Other]"),
            QStringLiteral("TXTM_version=Not a message"),
        });
    }
    // Holds a key english.lng lacks, and the same backslash-n escape that GetMessage turns into a
    // real line break.
    void writeRussian()
    {
        writeFile(QStringLiteral("russian.lng"), {
            QStringLiteral("[MLMSG]"),
            QStringLiteral("MLMSG_name=Наименование из файла"),
            QStringLiteral("MLMSG_message009=Нет права на эту операцию.\\nОбратитесь к администратору."),
            QStringLiteral("MLMSG_only_russian=Только в русском файле"),
        });
    }
    // Sections are named after the object name of the form or frame, and keys are the object name,
    // a dot and a property. Values that are message keys, optionally ending in _2d or _3d, are
    // resolved through the English messages. A value of "<empty>" keeps the original text, and
    // [frmTest$CP] is the variant selected by the $CP suffix.
    void writeComponents()
    {
        writeFile(QStringLiteral("cmpprops.lng"), {
            QStringLiteral("[frmTest]"),
            QStringLiteral("Form.Caption=Test window"),
            QStringLiteral("lbName.Caption=MLMSG_name_2d"),
            QStringLiteral("btnProducts.Caption=MLMSG_TERM_products_3d"),
            QStringLiteral("chbActive.Caption=Active"),
            QStringLiteral("rbAll.Caption=All"),
            QStringLiteral("gbFilter.Caption=Filter"),
            QStringLiteral("tsMain.Caption=Main"),
            QStringLiteral("acRefresh.Caption=Refresh"),
            QStringLiteral("acRefresh.Hint=Reload the list"),
            QStringLiteral("acPrint.Caption=&Print"),
            QStringLiteral("mnuFile.Caption=&File"),
            QStringLiteral("tbFind.Hint=Find a document"),
            QStringLiteral("tbFind.Caption=Find"),
            QStringLiteral("cdsDocs.SUMMA=Amount"),
            QStringLiteral("lbUnknownKey.Caption=MLMSG_no_such_key_2d"),
            QStringLiteral("lbKept.Caption=<empty>"),
            QStringLiteral("lbInner.Caption=Not for the frame"),
            QStringLiteral("[frmTest$CP]"),
            QStringLiteral("Form.Caption=Seller window"),
            QStringLiteral("[fraButtons]"),
            QStringLiteral("Form.Caption=Frames have no caption"),
            QStringLiteral("lbInner.Caption=Frame label"),
            QStringLiteral("btnOk.Caption=OK"),
        });
    }
    void writeAll()
    {
        writeEnglish();
        writeRussian();
        writeComponents();
    }

    // A small window as the programs build them: controls named by kind,
    // some inside a group box, an embedded frame with controls of its own.
    struct Window
    {
        // Owns the form; every other pointer below is a child destroyed with it.
        std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
        // lbMissing has no cmpprops entry, lbUnknownKey names a key that does not exist, lbKept's
        // entry is "<empty>", and lbInner sits in the frame.
        QLabel *lbName, *lbMissing, *lbUnknownKey, *lbKept, *lbInner;
        QPushButton *btnProducts, *btnOk;
        QCheckBox *chbActive;
        QRadioButton *rbAll;
        QGroupBox *gbFilter;
        QTabWidget *tabs;
        QAction *acRefresh, *acPrint;
        QMenu *mnuFile;
        QToolButton *tbFind;
        // A data set among the form's children. Its field display labels are translated from keys
        // named after the field.
        DataSet *cdsDocs;
        // Marked as a frame in the constructor, so TranslateForm leaves it and its children to
        // TranslateFrame.
        QWidget *fraButtons;

        Window()
        {
            QWidget *w = form.get();
            w->setObjectName(QStringLiteral("frmTest"));
            w->setWindowTitle(QStringLiteral("Тестовое окно"));
            auto *layout = new QVBoxLayout(w);
            auto label = [](QWidget *parent, const char *name, const QString &text) {
                auto *l = new QLabel(text, parent);
                l->setObjectName(QLatin1String(name));
                return l;
            };
            lbName = label(w, "lbName", QStringLiteral("Наименование:"));
            lbUnknownKey = label(w, "lbUnknownKey", QStringLiteral("Ключ"));
            lbKept = label(w, "lbKept", QStringLiteral("Как есть"));
            btnProducts = new QPushButton(QStringLiteral("Товары..."), w);
            btnProducts->setObjectName(QStringLiteral("btnProducts"));
            chbActive = new QCheckBox(QStringLiteral("Активен"), w);
            chbActive->setObjectName(QStringLiteral("chbActive"));
            gbFilter = new QGroupBox(QStringLiteral("Отбор"), w);
            gbFilter->setObjectName(QStringLiteral("gbFilter"));
            rbAll = new QRadioButton(QStringLiteral("Все"), gbFilter);
            rbAll->setObjectName(QStringLiteral("rbAll"));
            lbMissing = label(gbFilter, "lbMissing", QStringLiteral("Без перевода"));
            tabs = new QTabWidget(w);
            auto *page = new QWidget;
            page->setObjectName(QStringLiteral("tsMain"));
            tabs->addTab(page, QStringLiteral("Главная"));
            // This page has no object name, so its tab text has no entry to match and stays
            // Russian.
            tabs->addTab(new QWidget, QStringLiteral("Без имени"));
            acRefresh = new QAction(QStringLiteral("Обновить"), w);
            acRefresh->setObjectName(QStringLiteral("acRefresh"));
            acRefresh->setToolTip(QStringLiteral("Обновить список"));
            // acPrint has an ampersand in its caption; actionHintsFromCaptions relies on it being
            // dropped from the derived hint.
            acPrint = new QAction(QStringLiteral("&Печать"), w);
            acPrint->setObjectName(QStringLiteral("acPrint"));
            mnuFile = new QMenu(QStringLiteral("&Файл"), w);
            mnuFile->setObjectName(QStringLiteral("mnuFile"));
            mnuFile->addAction(acPrint);
            tbFind = new QToolButton(w);
            tbFind->setObjectName(QStringLiteral("tbFind"));
            tbFind->setText(QStringLiteral("Н"));
            tbFind->setToolTip(QStringLiteral("Найти документ"));
            cdsDocs = new DataSet(w);
            cdsDocs->setObjectName(QStringLiteral("cdsDocs"));
            // Only SUMMA has an entry in the form's section; NUMBERDOC keeps its Russian label.
            cdsDocs->addField(QStringLiteral("SUMMA"), FieldType::Decimal, 2)->setDisplayLabel(QStringLiteral("Сумма"));
            cdsDocs->addField(QStringLiteral("NUMBERDOC"), FieldType::String, 20)->setDisplayLabel(QStringLiteral("Номер"));
            fraButtons = new QWidget(w);
            fraButtons->setObjectName(QStringLiteral("fraButtons"));
            // After this call, lbInner and btnOk are translated only from the [fraButtons]
            // section, never from [frmTest], even though [frmTest] also has an lbInner entry.
            MarkAsFrame(fraButtons);
            lbInner = label(fraButtons, "lbInner", QStringLiteral("Внутри"));
            btnOk = new QPushButton(QStringLiteral("Ок"), fraButtons);
            btnOk->setObjectName(QStringLiteral("btnOk"));
            // Layout membership does not matter for translation. lbUnknownKey, lbKept, chbActive
            // and tbFind are children of the form without being in the layout, and they are still
            // translated.
            for (QWidget *child : {static_cast<QWidget *>(lbName), static_cast<QWidget *>(btnProducts),
                                   static_cast<QWidget *>(gbFilter), static_cast<QWidget *>(tabs),
                                   static_cast<QWidget *>(fraButtons)})
                layout->addWidget(child);
        }
    };

    // Spot-checks one text of each kind against the Russian it was built with: form title, label,
    // button, tab, action, field label and frame label.
    static void verifyUntranslated(const Window &w)
    {
        QCOMPARE(w.form->windowTitle(), QStringLiteral("Тестовое окно"));
        QCOMPARE(w.lbName->text(), QStringLiteral("Наименование:"));
        QCOMPARE(w.btnProducts->text(), QStringLiteral("Товары..."));
        QCOMPARE(w.tabs->tabText(0), QStringLiteral("Главная"));
        QCOMPARE(w.acRefresh->text(), QStringLiteral("Обновить"));
        QCOMPARE(w.cdsDocs->field(QStringLiteral("SUMMA"))->displayLabel(), QStringLiteral("Сумма"));
        QCOMPARE(w.lbInner->text(), QStringLiteral("Внутри"));
    }

private slots:
    // Each test starts in the Russian interface with the temporary folder selected, and must call
    // LoadMessages after writing its files.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        SetLanguageFolder(m_dir->path());
        SetInterfaceLanguage(1);
    }
    // LoadMessages with the default folder replaces the tables filled from this test's files
    // before the directory is deleted.
    void cleanup()
    {
        SetLanguageFolder(QString());
        SetInterfaceLanguage(1);
        LoadMessages();
        m_dir.reset();
    }

    // In the Russian interface, GetText returns its Russian argument unchanged, whatever either
    // file holds.
    void russianGetTextIgnoresRussianFile()
    {
        writeAll();
        LoadMessages();
        QVERIFY(!InterfaceIsEnglish());
        QCOMPARE(GetText(QStringLiteral("MLMSG_name"), QStringLiteral("Наименование")), QStringLiteral("Наименование"));
        QCOMPARE(GetText(QStringLiteral("MLMSG_only_russian"), QStringLiteral("Умолчание")), QStringLiteral("Умолчание"));
        QCOMPARE(GetText(QStringLiteral("MLMSG_TERM_products"), QStringLiteral("Товары")), QStringLiteral("Товары"));
    }

    // In English, GetText returns the English MLMSG value when the key is there: first occurrence,
    // key case ignored, and the value raw without escape processing. Otherwise it falls back to
    // the Russian argument, so keys in russian.lng or in other sections do not count.
    void englishGetText_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("text");
        QTest::newRow("found") << "MLMSG_TERM_products" << "Товары" << "Products";
        QTest::newRow("first occurrence wins") << "MLMSG_name" << "Наименование" << "Name";
        QTest::newRow("key case ignored") << "mlmsg_NAME" << "Наименование" << "Name";
        QTest::newRow("no line-break conversion") << "MLMSG_message009" << "Нет права"
                                                  << "You have no right to do this.\\nAsk the administrator.";
        QTest::newRow("backslash kept") << "TXTM_folder" << "Отчеты\\" << "Reports\\";
        QTest::newRow("only in russian.lng") << "MLMSG_only_russian" << "Умолчание" << "Умолчание";
        QTest::newRow("other section") << "TXTM_version" << "Версия" << "Версия";
        QTest::newRow("unknown") << "MLMSG_unknown" << "Нет такого" << "Нет такого";
    }
    void englishGetText()
    {
        QFETCH(QString, key);
        QFETCH(QString, russian);
        QFETCH(QString, text);
        writeAll();
        LoadMessages();
        // Switching language after LoadMessages is enough; no reload is needed.
        SetInterfaceLanguage(2);
        QVERIFY(InterfaceIsEnglish());
        QCOMPARE(GetText(key, russian), text);
    }

    // Unlike GetText, GetMessage reads the table of the current language, turns backslash-n into a
    // line break, and reports a missing key with a fixed English text instead of falling back.
    void getMessage_data()
    {
        QTest::addColumn<int>("languageId");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("russian from russian.lng") << 1 << "MLMSG_message009"
                                                  << "Нет права на эту операцию.\nОбратитесь к администратору.";
        QTest::newRow("english") << 2 << "MLMSG_message009" << "You have no right to do this.\nAsk the administrator.";
        QTest::newRow("russian lacks it") << 1 << "MLMSG_TERM_products" << "Message \"MLMSG_TERM_products\" not found.";
        QTest::newRow("english lacks it") << 2 << "MLMSG_only_russian" << "Message \"MLMSG_only_russian\" not found.";
        QTest::newRow("any other language is russian") << 0 << "MLMSG_name" << "Наименование из файла";
    }
    void getMessage()
    {
        QFETCH(int, languageId);
        QFETCH(QString, key);
        QFETCH(QString, text);
        writeAll();
        LoadMessages();
        SetInterfaceLanguage(languageId);
        QCOMPARE(GetMessage(key), text);
    }

    // LanguageValueText resolves a cmpprops value as an English message key. A trailing _2d adds
    // ':' and _3d adds '...'. A key that is not found, even after the suffix is stripped, returns
    // the value whole, and the Russian table is never consulted.
    void valueRule_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("key with _3d") << "MLMSG_TERM_products_3d" << "Products...";
        QTest::newRow("key with _2d") << "MLMSG_name_2d" << "Name:";
        QTest::newRow("bare key") << "MLMSG_name" << "Name";
        QTest::newRow("not a key") << "Plain caption" << "Plain caption";
        QTest::newRow("unknown key stays whole") << "MLMSG_no_such_key_2d" << "MLMSG_no_such_key_2d";
        QTest::newRow("russian table is no source") << "MLMSG_only_russian" << "MLMSG_only_russian";
        QTest::newRow("empty") << "" << "";
    }
    void valueRule()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        writeAll();
        LoadMessages();
        SetInterfaceLanguage(2);
        QCOMPARE(LanguageValueText(value), text);
    }

    // With english.lng absent, no message table is filled: even the Russian GetMessage reports the
    // key as not found, although russian.lng holds it. TranslateForm also leaves the window as
    // built, although cmpprops.lng is present.
    void withoutEnglishFileNothingIsFilled()
    {
        writeRussian();
        writeComponents();
        LoadMessages();
        QCOMPARE(GetMessage(QStringLiteral("MLMSG_message009")), QStringLiteral("Message \"MLMSG_message009\" not found."));
        SetInterfaceLanguage(2);
        QCOMPARE(GetMessage(QStringLiteral("MLMSG_name")), QStringLiteral("Message \"MLMSG_name\" not found."));
        QCOMPARE(GetText(QStringLiteral("MLMSG_name"), QStringLiteral("Наименование")), QStringLiteral("Наименование"));
        Window w;
        TranslateForm(w.form.get());
        verifyUntranslated(w);
    }

    // With no files at all, lookups fall back to their defaults and TranslateForm changes nothing.
    void noFilesAtAll()
    {
        LoadMessages();
        SetInterfaceLanguage(2);
        QCOMPARE(GetText(QStringLiteral("MLMSG_name"), QStringLiteral("Наименование")), QStringLiteral("Наименование"));
        QCOMPARE(GetMessage(QStringLiteral("MLMSG_name")), QStringLiteral("Message \"MLMSG_name\" not found."));
        Window w;
        TranslateForm(w.form.get());
        verifyUntranslated(w);
    }

    // Each control kind takes its Caption into its own text property: window title, label, button,
    // check box, radio button, group box title, tab text by page name, action text and hint, menu
    // title and field display label.
    void translateFormInEnglish()
    {
        writeAll();
        LoadMessages();
        SetInterfaceLanguage(2);
        Window w;
        TranslateForm(w.form.get());

        QCOMPARE(w.form->windowTitle(), QStringLiteral("Test window"));
        QCOMPARE(w.lbName->text(), QStringLiteral("Name:"));
        QCOMPARE(w.btnProducts->text(), QStringLiteral("Products..."));
        QCOMPARE(w.chbActive->text(), QStringLiteral("Active"));
        QCOMPARE(w.rbAll->text(), QStringLiteral("All"));
        QCOMPARE(w.gbFilter->title(), QStringLiteral("Filter"));
        QCOMPARE(w.tabs->tabText(0), QStringLiteral("Main"));
        QCOMPARE(w.tabs->tabText(1), QStringLiteral("Без имени"));
        QCOMPARE(w.acRefresh->text(), QStringLiteral("Refresh"));
        QCOMPARE(w.acRefresh->toolTip(), QStringLiteral("Reload the list"));
        QCOMPARE(w.acPrint->text(), QStringLiteral("&Print"));
        QCOMPARE(w.mnuFile->title(), QStringLiteral("&File"));
        QCOMPARE(w.tbFind->toolTip(), QStringLiteral("Find a document"));
        QCOMPARE(w.tbFind->text(), QStringLiteral("Н")); // a tool button takes its hint only
        QCOMPARE(w.cdsDocs->field(QStringLiteral("SUMMA"))->displayLabel(), QStringLiteral("Amount"));
        QCOMPARE(w.cdsDocs->field(QStringLiteral("NUMBERDOC"))->displayLabel(), QStringLiteral("Номер"));
        // Keys the section lacks or marks "<empty>" keep the Russian text;
        // a value that is not a message key is shown as it stands.
        QCOMPARE(w.lbMissing->text(), QStringLiteral("Без перевода"));
        QCOMPARE(w.lbKept->text(), QStringLiteral("Как есть"));
        QCOMPARE(w.lbUnknownKey->text(), QStringLiteral("MLMSG_no_such_key_2d"));
        // The frame is left to its own translation.
        QCOMPARE(w.lbInner->text(), QStringLiteral("Внутри"));
        QCOMPARE(w.btnOk->text(), QStringLiteral("Ок"));

        // TranslateFrame reads the section named after the frame. That section's Form.Caption is
        // not applied to the frame, and the enclosing form's title stays as TranslateForm set it.
        TranslateFrame(w.fraButtons);
        QCOMPARE(w.lbInner->text(), QStringLiteral("Frame label"));
        QCOMPARE(w.btnOk->text(), QStringLiteral("OK"));
        QCOMPARE(w.fraButtons->windowTitle(), QString());
        QCOMPARE(w.form->windowTitle(), QStringLiteral("Test window"));
    }

    // With the third argument true, each action's hint becomes its translated caption without the
    // ampersand, replacing acRefresh's own Hint entry.
    void actionHintsFromCaptions()
    {
        writeAll();
        LoadMessages();
        SetInterfaceLanguage(2);
        Window w;
        TranslateForm(w.form.get(), QString(), true);
        QCOMPARE(w.acRefresh->toolTip(), QStringLiteral("Refresh"));
        QCOMPARE(w.acPrint->toolTip(), QStringLiteral("Print"));
    }

    // The suffix selects [frmTest$CP] instead of [frmTest]. That section has only Form.Caption, so
    // the label staying Russian shows that the base section is not merged in.
    void sectionSuffix()
    {
        writeAll();
        LoadMessages();
        SetInterfaceLanguage(2);
        Window w;
        TranslateForm(w.form.get(), QStringLiteral("$CP"));
        QCOMPARE(w.form->windowTitle(), QStringLiteral("Seller window"));
        QCOMPARE(w.lbName->text(), QStringLiteral("Наименование:"));
    }

    // The toolkit's own texts follow the interface: a message box's standard
    // buttons read in Russian, and in English with the English interface.
    void toolkitTextsFollowTheInterface()
    {
        // A new message box on each call, so its buttons take their texts from the translators
        // loaded at that moment.
        const auto buttonTexts = []() {
            QMessageBox box(QMessageBox::Question, QStringLiteral("KALMIRA"), QStringLiteral("?"),
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            QStringList found;
            for (QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                found << box.button(button)->text().remove(QLatin1Char('&'));
            return found;
        };
        SetInterfaceLanguage(1);
        // Fails with this message when the toolkit's Russian translation files are not installed.
        QVERIFY2(LoadToolkitTranslations(), "the Russian translations of Qt are not installed");
        QCOMPARE(buttonTexts(), QStringList({QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Отмена")}));
        SetInterfaceLanguage(2);
        QVERIFY(LoadToolkitTranslations());
        QCOMPARE(buttonTexts(), QStringList({QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")}));
        // Returns to Russian and reloads, so later tests see the toolkit in the language init
        // selects.
        SetInterfaceLanguage(1);
        QVERIFY(LoadToolkitTranslations());
    }

    // The data layer's refusal of an empty required field is worded in the
    // interface language; its server text stays as the explanations know it.
    void requiredFieldRefusalInTheInterfaceLanguage()
    {
        // Only the message template is needed; %1 receives the field's display label.
        writeFile(QStringLiteral("english.lng"), {QStringLiteral("[MLMSG]"),
                                                  QStringLiteral("MLMSG_field_must_have_value=The field \"%1\" must not be empty.")});
        LoadMessages();
        DataSet docs;
        docs.addField(QStringLiteral("NUMBERDOC"), FieldType::String, 20)->setRequired(true);
        docs.field(QStringLiteral("NUMBERDOC"))->setDisplayLabel(QStringLiteral("Номер"));
        // Gives the data set its declared fields without a query, so post runs the required check
        // on data held in memory.
        docs.openEmpty();
        docs.append();
        // Called twice on the same appended row; the first refusal leaves the row in place for the
        // second call.
        const auto refusal = [&docs]() -> std::pair<QString, QString> {
            try {
                docs.post();
            } catch (const DatabaseError &error) {
                return {error.message(), error.serverText()};
            }
            // An empty pair makes the comparison fail if post ever accepts the row.
            return {};
        };
        QCOMPARE(refusal(), std::pair(QStringLiteral("Поле \"Номер\" не должно быть пустым."),
                                      QStringLiteral("Field 'Номер' must have a value")));
        SetInterfaceLanguage(2);
        // The English wording is looked up when post runs, after the language switch, not when the
        // data set was built.
        QCOMPARE(refusal().first, QStringLiteral("The field \"Номер\" must not be empty."));
    }

    // In the Russian interface, neither TranslateForm, even with hints from captions, nor
    // TranslateFrame changes any text.
    void russianInterfaceTranslatesNothing()
    {
        writeAll();
        LoadMessages();
        Window w;
        TranslateForm(w.form.get(), QString(), true);
        TranslateFrame(w.fraButtons);
        verifyUntranslated(w);
        QCOMPARE(w.acRefresh->toolTip(), QStringLiteral("Обновить список"));
        QCOMPARE(w.btnOk->text(), QStringLiteral("Ок"));
    }

    // english.lng alone gives English messages, but without cmpprops.lng the windows stay Russian.
    void withoutComponentFileWindowsStayRussian()
    {
        writeEnglish();
        writeRussian();
        LoadMessages();
        SetInterfaceLanguage(2);
        QCOMPARE(GetText(QStringLiteral("MLMSG_name"), QStringLiteral("Наименование")), QStringLiteral("Name"));
        Window w;
        TranslateForm(w.form.get());
        verifyUntranslated(w);
    }

    // Parses one text that covers the reader's rules. Section and key names ignore case, and a
    // later [MAIN] merges into the first-seen Main. Keys before any section, comment lines and
    // lines without '=' are dropped. Names and values are trimmed, the first '=' splits,
    // backslashes and quotes are kept, and a repeated key keeps its first value and position.
    void iniReader()
    {
        Cp1251IniFile ini;
        ini.parse(QStringLiteral("orphan=before any section\r\n"
                                 "[Main]\r\n"
                                 "; comment=not a key\r\n"
                                 "  Key = value with blanks around  \r\n"
                                 "path=C:\\new\\table\\\r\n"
                                 "quoted=\"kept\\t\"\r\n"
                                 "equals=a=b\r\n"
                                 "empty=\r\n"
                                 "no equals sign\r\n"
                                 "KEY=second\r\n"
                                 "[other]\r\n"
                                 "x=1\r\n"
                                 "[MAIN]\r\n"
                                 "key=third\r\n"
                                 "late=added\r\n"));
        QCOMPARE(ini.sectionNames(), (QStringList{QStringLiteral("Main"), QStringLiteral("other")}));
        QCOMPARE(ini.value(QStringLiteral("main"), QStringLiteral("key")), QStringLiteral("value with blanks around"));
        QCOMPARE(ini.value(QStringLiteral("Main"), QStringLiteral("path")), QStringLiteral("C:\\new\\table\\"));
        QCOMPARE(ini.value(QStringLiteral("Main"), QStringLiteral("quoted")), QStringLiteral("\"kept\\t\""));
        QCOMPARE(ini.value(QStringLiteral("Main"), QStringLiteral("equals")), QStringLiteral("a=b"));
        QVERIFY(ini.contains(QStringLiteral("Main"), QStringLiteral("empty")));
        // A key with an empty value returns the empty string, not the supplied default.
        QCOMPARE(ini.value(QStringLiteral("Main"), QStringLiteral("empty"), QStringLiteral("<empty>")), QString());
        QCOMPARE(ini.value(QStringLiteral("Main"), QStringLiteral("late")), QStringLiteral("added"));
        QVERIFY(!ini.contains(QStringLiteral("Main"), QStringLiteral("; comment")));
        QVERIFY(!ini.contains(QStringLiteral("Main"), QStringLiteral("orphan")));
        // An unknown section gives the supplied default.
        QCOMPARE(ini.value(QStringLiteral("none"), QStringLiteral("x"), QStringLiteral("dflt")), QStringLiteral("dflt"));
        const QList<Cp1251IniFile::Entry> entries = ini.sectionValues(QStringLiteral("Main"));
        QStringList keys;
        for (const auto &entry : entries)
            keys << entry.first;
        QCOMPARE(keys, (QStringList{QStringLiteral("Key"), QStringLiteral("path"), QStringLiteral("quoted"),
                                    QStringLiteral("equals"), QStringLiteral("empty"), QStringLiteral("late")}));

        // load on a missing file returns false and leaves the reader empty, clearing what parse
        // had filled.
        QVERIFY(!ini.load(QDir(m_dir->path()).filePath(QStringLiteral("missing.lng"))));
        QVERIFY(ini.isEmpty());
    }

    // Every byte from 1 to 255 except 0x98 must decode without a replacement character and encode
    // back to the same bytes losslessly.
    void cp1251()
    {
        QByteArray all;
        for (int b = 1; b < 256; ++b) {
            if (b != 0x98)
                all += char(b);
        }
        const QString text = Cp1251ToUnicode(all);
        QVERIFY(!text.contains(QChar(0xFFFD)));
        bool lossless = false;
        QCOMPARE(UnicodeToCp1251(text, &lossless), all);
        QVERIFY(lossless);

        // Spot checks of single bytes against the characters the decoder must produce.
        QCOMPARE(Cp1251ToUnicode("\xC0\xFF\xA8\xB8\xB9\x88\xA0"), QStringLiteral("АяЁё№€\u00A0"));
        // 0x98 is the byte the decoder maps to the replacement character, which is why the loop
        // above skips it.
        QCOMPARE(Cp1251ToUnicode("\x98"), QString(QChar(0xFFFD)));
        // A character with no Windows-1251 byte is written as '?' and clears lossless.
        QCOMPARE(UnicodeToCp1251(QStringLiteral("Склад 中"), &lossless), QByteArray("\xD1\xEA\xEB\xE0\xE4 ?"));
        QVERIFY(!lossless);
    }

    // The files shipped beside the programs: both message files carry the same
    // keys, English texts are English, window texts name keys that exist.
    void shippedFiles()
    {
        // Reads the real files beside the test binary, so they must be copied into the build
        // output.
        const QDir folder(QCoreApplication::applicationDirPath());
        QStringList keysOf[2];
        const QString names[2] = {QStringLiteral("english.lng"), QStringLiteral("russian.lng")};
        for (int i = 0; i < 2; ++i) {
            QFile file(folder.filePath(names[i]));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            const QByteArray bytes = file.readAll();
            QVERIFY(bytes.count('\n') > 0);
            // Every line ends in CR LF: the number of CR LF pairs equals the number of LF
            // characters.
            QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
            QVERIFY(!Cp1251ToUnicode(bytes).contains(QChar(0xFFFD)));
            const Cp1251IniFile ini(file.fileName());
            // Only the MLMSG section is checked. Its keys start with MLMSG_ or TXTM_, and no value
            // is empty.
            for (const auto &[key, text] : ini.sectionValues(QStringLiteral("MLMSG"))) {
                QVERIFY2(key.startsWith(QLatin1String("MLMSG_")) || key.startsWith(QLatin1String("TXTM_")), qPrintable(key));
                QVERIFY2(!text.isEmpty(), qPrintable(key));
                // i is 0 for english.lng, whose texts must be pure ASCII.
                if (i == 0) {
                    for (const QChar c : text)
                        QVERIFY2(c.unicode() < 0x80, qPrintable(key));
                }
                keysOf[i] << key;
            }
            QVERIFY(keysOf[i].contains(QStringLiteral("MLMSG_message009")));
        }
        // Sorted first, so the order of keys within the two files may differ.
        keysOf[0].sort();
        keysOf[1].sort();
        QCOMPARE(keysOf[0], keysOf[1]);

        // An empty folder means the program folder, so the shipped files are loaded for the checks
        // that follow.
        SetLanguageFolder(QString());
        LoadMessages();
        SetInterfaceLanguage(2);
        const Cp1251IniFile components(folder.filePath(QStringLiteral("cmpprops.lng")));
        QVERIFY(!components.isEmpty());
        for (const QString &section : components.sectionNames()) {
            for (const auto &[key, value] : components.sectionValues(section)) {
                // Each value that names a message key must resolve to something other than itself.
                // LanguageValueText does that only when the key, with any _2d or _3d suffix
                // stripped, exists in english.lng.
                if (value.startsWith(QLatin1String("MLMSG_")) || value.startsWith(QLatin1String("TXTM_")))
                    QVERIFY2(LanguageValueText(value) != value, qPrintable(section + QLatin1Char('.') + key));
            }
        }
        // Language 2 is in force, so this reads the English text and checks that its escape became
        // a real line break.
        QVERIFY(GetMessage(QStringLiteral("MLMSG_message009")).contains(QLatin1Char('\n')));
    }
};

// Runs each private slot as a test function. The moc include that follows is required because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
