/*
 * Builds every window listed in windows() with the English interface and collects each
 * user-visible text it holds. The test fails with the full list of Cyrillic texts found outside
 * the data labels. initTestCase logs into a sample database, opens the session's shared lookups,
 * and prepares a help topic, an empty record and a designed report for the windows that need them.
 * The other slots check chosen English captions, check that the program title follows the
 * language, and check that under the Russian interface none of a section's English values appears
 * in its window. Each slot sets the interface language it needs itself.
 */
#include "MessageRecorder.h"
#include "TestDatabase.h"
#include "catalogue/TfrmSearchTovar.h"
#include "catalogue/TfrmSelectTGroup.h"
#include "catalogue/TfrmSelGroup.h"
#include "catalogue/TfrmSelOneTovar.h"
#include "catalogue/TfrmSelSklad.h"
#include "catalogue/TfrmSelTovar.h"
#include "catalogue/TfrmSelTovSet.h"
#include "catalogue/TfrmTovarSelect.h"
#include "common/Cp1251IniFile.h"
#include "common/Language.h"
#include "common/TDMMT.h"
#include "common/TFrameOkCancel.h"
#include "common/TfrmNewItem.h"
#include "common/WorkState.h"
#include "documents/DocumentDesk.h"
#include "documents/DocumentEditor.h"
#include "documents/TfrmDocument.h"
#include "documents/TfrmJournalDocs.h"
#include "documents/TfrmNewDoc.h"
#include "documents/TfrmPoiskTovar.h"
#include "documents/TfrmTovar.h"
#include "platform/data/DataSet.h"
#include "platform/data/FirebirdConnection.h"
#include "platform/reportui/ReportDesigner.h"
#include "platform/reportui/ReportPreview.h"
#include "platform/ui/HelpTopic.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportWindows.h"
#include "reports/TfrmRpSimple.h"
#include "reports/TfrmSelectRep.h"
#include "seller/TfrmMain.h"
#include "service/TfrmAssistant.h"
#include "shell/ApplicationOptions.h"
#include "shell/Login.h"
#include "shell/Program.h"
#include "shell/TDM.h"
#include "shell/TfrmChangePassword.h"
#include "shell/TfrmChoosePeriod.h"
#include "shell/TfrmChooseSklad.h"
#include "shell/TfrmConInfo.h"
#include "shell/TfrmConnectDB.h"
#include "shell/TfrmMain.h"
#include "shell/TfrmOptions.h"
#include "shell/TfrmOptionsUchet.h"
#include "shell/Session.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

// The common report window as a report that runs nothing.
class TranslatedReportWindow : public TfrmRpSimple
{
public:
    using TfrmRpSimple::TfrmRpSimple;

protected:
    // Every report this window is asked to run is refused at query preparation.
    bool prepareQuery(Query &) override { return false; }
};

// The windows built so far, shown with the English interface and the
// language files shipped beside the programs: none of their texts may be
// left in Russian.
class TestTranslation : public QObject
{
    Q_OBJECT

private:
    // Temporary folders, one for the configuration named by the environment variable set in
    // initTestCase and one for the help topic. Both are removed with the test object.
    QTemporaryDir m_config;
    QTemporaryDir m_help;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<DataSet> m_record;
    Report m_designed; // the designer's report: one band with one text
    std::unique_ptr<DocumentDesk> m_documents; // the journal's, without windows of its own

    using Maker = std::function<std::unique_ptr<QWidget>()>;

    // Returns true at the first character whose Unicode script is Cyrillic. Digits, punctuation
    // and Latin text alone never count.
    static bool isCyrillic(const QString &text)
    {
        for (const QChar c : text) {
            if (c.script() == QChar::Script_Cyrillic)
                return true;
        }
        return false;
    }

    // Every text a user can meet in the window, by the name of its owner: the
    // title, labels, buttons, group boxes, tab titles, menus and actions with
    // their hints (hidden ones too, since they may show later).
    static QList<std::pair<QString, QString>> texts(const QWidget *window)
    {
        // The window's own title comes first, under the name Form.
        QList<std::pair<QString, QString>> found{{QStringLiteral("Form"), window->windowTitle()}};
        const auto children = window->findChildren<QObject *>();
        for (const QObject *child : children) {
            const QString name = child->objectName();
            // Each child contributes through the first of these kinds it matches. An action adds
            // two entries: its text, and its tooltip under its name with .Hint appended.
            if (const auto *label = qobject_cast<const QLabel *>(child))
                found.append({name, label->text()});
            else if (const auto *button = qobject_cast<const QAbstractButton *>(child))
                found.append({name, button->text()});
            else if (const auto *group = qobject_cast<const QGroupBox *>(child))
                found.append({name, group->title()});
            else if (const auto *menu = qobject_cast<const QMenu *>(child))
                found.append({name, menu->title()});
            else if (const auto *action = qobject_cast<const QAction *>(child))
                found.append({{name, action->text()}, {name + QLatin1String(".Hint"), action->toolTip()}});
            // Tab titles are read both from tab widgets, named by each page's object name, and
            // from tab bars, named by index. A tab widget's own bar is also one of its children,
            // so the same titles can be collected under both names.
            if (const auto *tabs = qobject_cast<const QTabWidget *>(child)) {
                for (int i = 0; i < tabs->count(); ++i)
                    found.append({tabs->widget(i)->objectName(), tabs->tabText(i)});
            }
            if (const auto *bar = qobject_cast<const QTabBar *>(child)) {
                for (int i = 0; i < bar->count(); ++i)
                    found.append({name + QLatin1Char('.') + QString::number(i), bar->tabText(i)});
            }
            // Column titles of the grids shown (a grid gets its columns when it shows).
            if (const auto *grid = qobject_cast<const QTableView *>(child); grid && grid->model() && grid->isVisibleTo(window)) {
                for (int i = 0; i < grid->model()->columnCount(); ++i)
                    found.append({name + QLatin1Char('.') + QString::number(i),
                                  grid->model()->headerData(i, Qt::Horizontal).toString()});
            }
        }
        return found;
    }

    // Reduces texts() to its Cyrillic entries as name=text strings. The labels listed here are
    // skipped by object name in every window, whatever their text.
    static QStringList russianTexts(const QWidget *window)
    {
        // Labels that show the database's own names (the parameter groups,
        // storage places, the taxes named in the settings, the units of the
        // stock figures): data, shown as the users named it.
        static const QStringList dataLabels{QStringLiteral("lbParam1"),    QStringLiteral("lbParam2"),
                                            QStringLiteral("lbParam3"),    QStringLiteral("lbParam4"),
                                            QStringLiteral("lblSlocat"),   QStringLiteral("lblSlocatKor"),
                                            QStringLiteral("lbStavkaNds"), QStringLiteral("lbStavkaNds2"),
                                            QStringLiteral("lblNalich"),   QStringLiteral("lblZakazano"),
                                            QStringLiteral("lblBron"),     QStringLiteral("lblSvobodno")};
        QStringList found;
        for (const auto &[name, text] : texts(window)) {
            if (dataLabels.contains(name))
                continue;
            if (isCyrillic(text))
                found << name + QLatin1Char('=') + text;
        }
        return found;
    }

    // appKind 1 builds the manager's main window and any other value builds the seller's. The
    // Russian title set here is the one the English interface must replace.
    std::unique_ptr<QWidget> mainWindow(int appKind)
    {
        m_session->TGL.clearSession(); // not at work: the programs start so
        m_session->TGL.AppKind = appKind;
        m_session->TGL.AppTitle = appKind == 2 ? QStringLiteral("KALMIRA Продавец") : QStringLiteral("KALMIRA Менеджер");
        std::unique_ptr<QWidget> window;
        if (appKind == 1)
            window = std::make_unique<TfrmMain>(*m_session);
        else
            window = std::make_unique<seller::TfrmMain>(*m_session);
        window->show();
        return window;
    }

    // A user at work: the journal and the documents show their lists only then.
    void atWork()
    {
        // Fills the session as after a login with a warehouse and period chosen: connected user 1,
        // warehouse 1, and period 1 with its dates read from RPERIOD and marked open.
        m_session->TGL.AppKind = 1;
        m_session->TGL.Connected = true;
        m_session->TGL.UserId = 1;
        m_session->TGL.UserLogin = QStringLiteral("Администратор");
        m_session->TGL.SkladId = 1;
        m_session->TGL.SkladName = QStringLiteral("Main");
        m_session->TGL.RPeriodId = 1;
        m_session->TGL.RPeriodDate1 = m_db->scalar(QStringLiteral("SELECT DATE_1 FROM RPERIOD WHERE ID=1")).toDate();
        m_session->TGL.RPeriodDate2 = m_db->scalar(QStringLiteral("SELECT DATE_2 FROM RPERIOD WHERE ID=1")).toDate();
        m_session->TGL.RPeriodOpen = true;
        m_session->TDOSTUP.DostupId = 2;
    }

    // A line dialog over a line of an opened document, which goes with it.
    std::unique_ptr<QWidget> lineDialog(int docId, DocumentEditor::LineTarget target, bool adding)
    {
        // The editor is opened before the dialog is built over it.
        atWork();
        auto *editor = new DocumentEditor(*m_session, docId, false, false);
        editor->open();
        std::unique_ptr<TfrmTovar> dialog;
        // Component lines use the TfrmTovarComp subclass. The entries below open document 1 for
        // adding a component and document 4's line for editing.
        if (target == DocumentEditor::LineTarget::Component)
            dialog = std::make_unique<TfrmTovarComp>(*editor, adding);
        else
            dialog = std::make_unique<TfrmTovar>(*editor, target, adding);
        // Parenting the editor to the dialog ties its lifetime to the dialog's. It is deleted with
        // the dialog, after the dialog's own destructor body has run.
        editor->setParent(dialog.get());
        dialog->show();
        return dialog;
    }

    // Builds the window from the forwarded constructor arguments, shows it and returns it as a
    // plain QWidget owner, so every entry in windows() has the same Maker type.
    template<typename Window, typename... Args>
    static std::unique_ptr<QWidget> shown(Args &&...args)
    {
        auto window = std::make_unique<Window>(std::forward<Args>(args)...);
        window->show();
        return window;
    }

    // The windows by their section names, each made and shown as the programs do.
    QList<std::pair<QString, Maker>> windows()
    {
        // The section names are also the sections of the component language file that
        // russianInterfaceKeepsRussianTexts reads. A $CP suffix names a second variant of a
        // window, such as the seller's main window. Entries that need a user at work call atWork
        // first.
        return {
            {"frmMain", [this]() { return mainWindow(1); }},
            {"frmMain$CP", [this]() { return mainWindow(2); }},
            {"frmConnectDB", [this]() { return shown<TfrmConnectDB>(*m_session); }},
            {"frmConInfo", [this]() { return shown<TfrmConInfo>(*m_session); }},
            {"frmOptions", [this]() { return shown<TfrmOptions>(*m_session); }},
            {"frmChangePassword", []() { return shown<TfrmChangePassword>(); }},
            {"frmOptionsUchet", [this]() { return shown<TfrmOptionsUchet>(*m_session); }},
            {"frmChooseSklad", [this]() { return shown<TfrmChooseSklad>(*m_session); }},
            {"frmChoosePeriod", [this]() { return shown<TfrmChoosePeriod>(*m_session); }},
            {"frmNewItem", [this]() { return shown<TfrmNewItem>(*m_record, true); }},
            {"FrameOkCancel", []() {
                 // The frame is placed in a host widget with a help topic set, so its help button
                 // is shown the way a window using the frame would show it.
                 auto host = std::make_unique<QWidget>();
                 auto *frame = new TFrameOkCancel(host.get());
                 frame->setHelpTopic(QStringLiteral("topic.htm"));
                 (new QVBoxLayout(host.get()))->addWidget(frame);
                 host->show();
                 return host;
             }},
            {"frmTovarSelect", [this]() { return shown<TfrmTovarSelect>(*m_session); }},
            {"frmSelectTGroup", [this]() { return shown<TfrmSelectTGroup>(*m_session, nullptr, &m_session->DM().cdsTovarGrLU); }},
            {"frmSelGroup", [this]() { return shown<TfrmSelGroup>(*m_session); }},
            {"frmSearchTovar", [this]() { return shown<TfrmSearchTovar>(*m_session); }},
            {"frmSelOneTovar", [this]() { return shown<TfrmSelOneTovar>(&m_session->DM().cdsTovarLU); }},
            {"frmSelTovar", [this]() { return shown<TfrmSelTovar>(*m_session); }},
            {"frmSelTovSet", [this]() { return shown<TfrmSelTovSet>(*m_session, nullptr, &m_session->DM().cdsTovarLU); }},
            {"frmSelSklad", [this]() { return shown<TfrmSelSklad>(*m_session, nullptr, &m_session->DM().cdsSkladLU); }},
            {"frmHelp", []() {
                 // The help window is looked up afterwards among the top-level widgets by object
                 // name and must be visible. Returning it in a unique_ptr hands its deletion to
                 // the caller, and an empty pointer fails the caller's check for this section.
                 ShowHelpTopic(QStringLiteral("topic.htm"));
                 const auto topLevel = QApplication::topLevelWidgets();
                 for (QWidget *widget : topLevel) {
                     if (widget->objectName() == QLatin1String("frmHelp") && widget->isVisible())
                         return std::unique_ptr<QWidget>(widget);
                 }
                 return std::unique_ptr<QWidget>();
             }},
            {"frmSelectRep", [this]() { return shown<TfrmSelectRep>(*m_session); }},
            {"frmRpSimple", [this]() { return shown<TranslatedReportWindow>(*m_session, *ReportCatalog::find(1)); }},
            {"frmRpSimple$CP",
             [this]() { return shown<TranslatedReportWindow>(*m_session, *ReportCatalog::find(10), TfrmRpSimple::Variant::Modal); }},
            {"frmReportPreview", []() { return shown<ReportPreview>(nullptr, RenderedReport(), QString()); }},
            {"frmReportDesigner", [this]() { return shown<ReportDesigner>(m_designed, QStringLiteral("/tmp/RepDesigned.fr3")); }},
            {"frmJournalDocs", [this]() {
                 atWork();
                 return shown<TfrmJournalDocs>(*m_documents);
             }},
            {"frmDocument", [this]() {
                 atWork();
                 auto document = std::make_unique<TfrmDocument>(*m_session, 4, false, false); // a sale: every panel
                 // Delete-on-close is switched off because the returned unique_ptr owns the
                 // window.
                 document->setAttribute(Qt::WA_DeleteOnClose, false);
                 // A document that fails to load yields an empty pointer, which the caller reports
                 // under this section.
                 if (!document->load())
                     return std::unique_ptr<QWidget>();
                 document->show();
                 return std::unique_ptr<QWidget>(document.release());
             }},
            {"frmTovar", [this]() { return lineDialog(4, DocumentEditor::LineTarget::Line, false); }},
            {"frmTovarComp", [this]() { return lineDialog(1, DocumentEditor::LineTarget::Component, true); }},
            {"frmAssistant", [this]() { return shown<TfrmAssistant>(*m_session); }},
            {"frmNewDoc", []() {
                 JournalRules everyKind; // every button shows
                 for (int kind = 1; kind <= 31; ++kind)
                     everyKind.insertKinds << kind;
                 return shown<TfrmNewDoc>(everyKind);
             }},
            {"frmPoiskTovar", [this]() { return shown<TfrmPoiskTovar>(*m_session, nullptr, &m_session->DM().cdsTovarLU); }},
        };
    }

private slots:
    void initTestCase()
    {
        // Any configuration written during the test goes into the temporary folder.
        qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8());
        // A help topic file must exist in the help folder for the help window and the frame's help
        // button to have something to show.
        QFile topic(QDir(m_help.path()).filePath(QStringLiteral("topic.htm")));
        QVERIFY(topic.open(QIODevice::WriteOnly));
        topic.write("<html><body>Help</body></html>");
        topic.close();
        setHelpFolder(m_help.path());

        // The accounting settings bind their controls to the opened settings,
        // so the shared lookups are opened after a login.
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample, QStringLiteral("fixture"));
        m_session = std::make_unique<Session>();
        m_documents = std::make_unique<DocumentDesk>(*m_session);
        const Login::Result login = Login::run(*m_session, m_db->params(), m_db->path(), QStringLiteral("Администратор"), QStringLiteral("123"));
        // Every later slot depends on this login, so a failed connection stops the whole test case
        // here.
        QCOMPARE(login.outcome, Login::Outcome::Connected);
        // The documents read their lookups from the session's shared module.
        m_session->DM().openAll();
        m_session->DM().UpdateVariables();
        // An empty in-memory record with one NAME field, enough for the record dialog base to bind
        // against.
        m_record = std::make_unique<DataSet>();
        m_record->addField(QStringLiteral("NAME"), FieldType::String, 40);
        m_record->openEmpty();
        m_session->TMyApplicationOptions.AutoConnect = false;

        SetLanguageFolder(QString()); // the copies beside the test
        LoadMessages();
        ReportWindows::init();
        // A blank template gets one master band bound to MasterDS that holds a single 40 by 5
        // text, which the designer window then shows.
        ReportTemplate designed = ReportTemplate::blank();
        ReportBand band;
        band.name = QStringLiteral("MasterData1");
        band.dataSet = QStringLiteral("MasterDS");
        ReportObject text;
        text.name = QStringLiteral("Text1");
        text.rect = QRectF(0, 0, 40, 5);
        band.objects << text;
        designed.pages[0].bands << band;
        m_designed.setTemplate(designed);
    }
    void cleanupTestCase()
    {
        // Russian is restored, and the session's modules are cleared and closed before the desk
        // and session are released. The connection and database are released last.
        SetInterfaceLanguage(1);
        m_session->DMMT().Clear();
        m_session->DM().closeAll();
        m_documents.reset();
        m_session.reset();
        FirebirdConnection::close();
        m_db.reset();
    }

    void englishInterfaceLeavesNoRussianText()
    {
        SetInterfaceLanguage(2);
        m_session->DMMT().LoadMetadata(FirebirdConnection::database()); // the kinds' English names, as at login
        MessageRecorder messages;
        QStringList left; // all windows' leftovers at once
        for (const auto &[section, make] : windows()) {
            // Each window is built, checked and destroyed before the next one, and its leftovers
            // are prefixed with its section name. Any message box raised along the way is caught
            // by the recorder and must not occur at all.
            const std::unique_ptr<QWidget> window = make();
            QVERIFY2(window, qPrintable(section));
            QVERIFY2(window->isVisible(), qPrintable(section));
            for (const QString &text : russianTexts(window.get()))
                left << section + QLatin1Char(' ') + text;
        }
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
        QCOMPARE(messages.texts(), QStringList());
    }

    // Captions named by message keys and the seller's own section.
    void englishTextsComeFromTheirSections()
    {
        SetInterfaceLanguage(2);
        const auto windowList = windows();
        // Looks a section up in the same list the first slot walks. An unknown name returns an
        // empty pointer.
        const auto make = [&windowList](const QString &section) {
            for (const auto &[name, maker] : windowList) {
                if (name == section)
                    return maker();
            }
            return std::unique_ptr<QWidget>();
        };
        const auto manager = make(QStringLiteral("frmMain"));
        QCOMPARE(manager->windowTitle(), QStringLiteral("KALMIRA Manager"));
        QCOMPARE(manager->findChild<QAction *>(QStringLiteral("acDocsExit"))->text(), QStringLiteral("Exit"));
        QCOMPARE(manager->findChild<QMenu *>(QStringLiteral("mnuBooks"))->title(), QStringLiteral("&Reference books"));
        const auto seller = make(QStringLiteral("frmMain$CP"));
        QCOMPARE(seller->windowTitle(), QStringLiteral("KALMIRA Seller"));

        const auto login = make(QStringLiteral("frmConnectDB"));
        QCOMPARE(login->findChild<QLabel *>(QStringLiteral("lbUserName"))->text(), QStringLiteral("User:"));

        const auto uchet = make(QStringLiteral("frmOptionsUchet"));
        // The accounting settings window holds the tab widget, and the tsTovar page is located by
        // its index to read its tab title.
        const auto *pages = uchet->findChild<QTabWidget *>();
        QCOMPARE(pages->tabText(pages->indexOf(uchet->findChild<QWidget *>(QStringLiteral("tsTovar")))),
                 QStringLiteral("Products"));

        const auto options = make(QStringLiteral("frmOptions"));
        // The password dialog inside the settings keeps its own texts.
        const auto *password = options->findChild<TfrmChangePassword *>();
        QCOMPARE(password->windowTitle(), QStringLiteral("Change password"));
        QCOMPARE(password->findChild<QLabel *>(QStringLiteral("lbPassword"))->text(), QStringLiteral("Password"));
    }

    // The program's title follows the language: the main window's caption at
    // work, with its warehouse, and the name window frames add.
    void englishProgramTitle()
    {
        SetInterfaceLanguage(2);
        m_session->TGL.AppKind = 1;
        m_session->TGL.AppTitle = QStringLiteral("KALMIRA Менеджер");
        // SetProgramIdentity replaces the stored Russian title with the English one and sets the
        // application display name from it.
        SetProgramIdentity(*m_session);
        QCOMPARE(m_session->TGL.AppTitle, QStringLiteral("KALMIRA Manager"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("KALMIRA Manager"));
        TfrmMain window(*m_session);
        window.show();
        atWork();
        // At work, the caption puts the warehouse name in brackets before the title.
        window.UpdateStatusBar();
        QCOMPARE(window.windowTitle(), QStringLiteral("[Main] - KALMIRA Manager"));
        // Switching back to Russian and calling SetProgramIdentity again must give back the
        // Russian display name, so later slots do not inherit the English one.
        SetInterfaceLanguage(1);
        m_session->TGL.AppTitle = QStringLiteral("KALMIRA Менеджер");
        SetProgramIdentity(*m_session);
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("KALMIRA Менеджер"));
    }

    // Nothing of the English texts reaches a window of the Russian interface.
    void russianInterfaceKeepsRussianTexts()
    {
        SetInterfaceLanguage(1);
        m_session->DMMT().LoadMetadata(FirebirdConnection::database());
        // The component language file is read from the language folder as Windows-1251 text. Each
        // section's values, passed through LanguageValueText, are the English texts that window
        // may show.
        const Cp1251IniFile components(QDir(LanguageFolder()).filePath(QStringLiteral("cmpprops.lng")));
        MessageRecorder messages;
        for (const auto &[section, make] : windows()) {
            QStringList english;
            for (const auto &[key, value] : components.sectionValues(section))
                english << LanguageValueText(value);
            // A section without values would let the comparison below pass without checking
            // anything, so each window must have English entries.
            QVERIFY2(!english.isEmpty(), qPrintable(section));

            const std::unique_ptr<QWidget> window = make();
            QVERIFY2(window, qPrintable(section));
            // The window must still show some Russian text, which shows the Russian interface is
            // in effect.
            QVERIFY2(!russianTexts(window.get()).isEmpty(), qPrintable(section));
            // Every collected text, data labels included, must differ from all the English values
            // of the window's section.
            for (const auto &[name, text] : texts(window.get()))
                QVERIFY2(!english.contains(text), qPrintable(section + QLatin1Char('.') + name + QLatin1Char('=') + text));
        }
        QCOMPARE(messages.texts(), QStringList());
    }
};

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
