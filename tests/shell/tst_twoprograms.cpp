// kalmanager and kalseller on one computer, on one local database file, at the
// same time. This program plays the manager: the manager's main window, logged
// in through its login dialog. It starts itself a second time to play the seller
// (KALMIRA_SELLER_DATABASE set): the seller's main window, logged in through its
// own dialog. Each process has its own embedded engine on the file, as the two
// programs have. They talk through the seller's standard streams ("kal: ..."
// lines out, commands in): a document saved in one shows in the other's journal
// after a refresh.

#include "LoginAnswer.h"
#include "MessageRecorder.h"
#include "TestDatabase.h"
#include "WidgetFinder.h"
#include "common/Language.h"
#include "common/WorkState.h"
#include "documents/DocumentDesk.h"
#include "documents/DocumentFactory.h"
#include "documents/TfrmDocument.h"
#include "documents/TfrmJournalDocs.h"
#include "platform/data/DataSet.h"
#include "seller/TfrmMain.h"
#include "shell/ApplicationOptions.h"
#include "shell/TDM.h"
#include "shell/TfrmMain.h"
#include "shell/Workstation.h"
#include "shell/Session.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

const char *const kSellerDatabase = "KALMIRA_SELLER_DATABASE";

// A new sale made in the journal and saved from its editor with a comment, as
// the user does it; its ID.
int saveSale(DocumentDesk &desk, TfrmJournalDocs *journal, MessageRecorder &messages, const QString &comment)
{
    int created = -1;
    const QMetaObject::Connection asked =
        QObject::connect(&desk, &DocumentDesk::editorRequested, [&created](int id, bool, bool) { created = id; });
    journal->action(QStringLiteral("acDocsNewRealiz"))->trigger();
    QObject::disconnect(asked);
    if (created < 0)
        return -1;
    TfrmDocument editor(desk.session(), created, true, false, &desk);
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    if (!editor.load())
        return -1;
    editor.show();
    auto *edit = editor.findChild<QLineEdit *>(QStringLiteral("edComment"));
    QTest::keyClicks(edit, comment);
    messages.answerNext(QMessageBox::Yes);
    QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
    return editor.isVisible() ? -1 : created;
}

// The comment of a document as the journal shows it after a refresh; a null
// string when the journal does not show the document.
QString shownComment(TfrmJournalDocs *journal, int id)
{
    journal->action(QStringLiteral("acDocsReload"))->trigger();
    DataSet &docs = journal->list().docs();
    for (int row = 0; row < docs.rowCount(); ++row)
        if (docs.valueAt(row, docs.field(QStringLiteral("ID"))).toInt() == id)
            return docs.valueAt(row, docs.field(QStringLiteral("COMMENT"))).toString();
    return QString();
}

void say(const QString &line)
{
    std::printf("kal: %s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString hear()
{
    std::string line;
    if (!std::getline(std::cin, line))
        return QString();
    return QString::fromStdString(line).trimmed();
}

} // namespace

// The seller's side, run in the second process.
class SellerSide : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Session> m_session;

private slots:
    void init() { m_session = std::make_unique<Session>(); }
    void cleanup() { m_session.reset(); }
    void sellerWorksBesideTheManager()
    {
        MessageRecorder messages;
        InitWorkstation(*m_session, QStringLiteral("kalseller"));
        LoadMessages();
        m_session->TMyApplicationOptions.DB_LocalDBName = qEnvironmentVariable(kSellerDatabase);
        m_session->TMyApplicationOptions.AutoConnect = false;
        BuildConnectParams(m_session->TMyApplicationOptions);
        seller::TfrmMain frame(*m_session);
        frame.show();
        TestUi::answerLogin(QStringLiteral("Продавец"), QStringLiteral("1"), 2);
        QVERIFY2(frame.connectToDatabase(), qPrintable(messages.texts().join(QLatin1Char('\n'))));
        QVERIFY(m_session->TGL.Connected);
        QCOMPARE(m_session->TGL.SkladId, 2);
        DocumentDesk desk(*m_session);
        auto journal = std::make_unique<TfrmJournalDocs>(desk);
        journal->show();
        say(QStringLiteral("ready"));

        // The manager's sale shows after a refresh.
        const QStringList check = hear().split(QLatin1Char(' '));
        QCOMPARE(check.value(0), QStringLiteral("check"));
        QCOMPARE(shownComment(journal.get(), check.value(1).toInt()), QStringLiteral("Sold by the manager"));
        say(QStringLiteral("seen"));

        // A sale of the seller's own, for the manager to see.
        const int id = saveSale(desk, journal.get(), messages, QStringLiteral("Sold by the cashier"));
        QVERIFY2(id > 0, qPrintable(messages.texts().join(QLatin1Char('\n'))));
        say(QStringLiteral("saved %1").arg(id));

        QCOMPARE(hear(), QStringLiteral("quit"));
        journal.reset();
        frame.close();
    }
};

class TestTwoPrograms : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Session> m_session;
    QTemporaryDir m_managerConfig;
    QTemporaryDir m_sellerConfig;
    QProcess m_seller;
    QStringList m_heard;

    // Waits for the seller's next "kal: " line (the test output around it is skipped).
    QString listen(int timeoutMs = 60000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            while (m_seller.canReadLine()) {
                const QString line = QString::fromUtf8(m_seller.readLine()).trimmed();
                m_heard << line;
                if (line.startsWith(QLatin1String("kal: ")))
                    return line.mid(5);
            }
            if (m_seller.state() == QProcess::NotRunning)
                break;
            m_seller.waitForReadyRead(100);
            QCoreApplication::processEvents();
        }
        m_heard << QString::fromUtf8(m_seller.readAll());
        return QString();
    }

    void tell(const QString &line) { m_seller.write((line + QLatin1Char('\n')).toUtf8()); }

    QString sellerOutput() const { return m_heard.join(QLatin1Char('\n')); }

private slots:
    void init() { m_session = std::make_unique<Session>(); }
    void cleanup() { m_session.reset(); }
    void documentsOfOneProgramShowInTheOther()
    {
        qputenv("KALMIRA_CONFIG_DIR", m_managerConfig.path().toUtf8());
        TestDatabase db(TestDatabase::Template::Sample, QStringLiteral("fixture"));
        MessageRecorder messages;

        // The manager logs in and works at the shop's warehouse.
        InitWorkstation(*m_session, QStringLiteral("kalmanager"));
        LoadMessages();
        m_session->TMyApplicationOptions.DB_LocalDBName = db.path();
        m_session->TMyApplicationOptions.AutoConnect = false;
        BuildConnectParams(m_session->TMyApplicationOptions);
        DocumentDesk desk(*m_session);
        TfrmMain window(*m_session);
        window.show();
        TestUi::answerLogin(QStringLiteral("Администратор"), QStringLiteral("123"), 2);
        QVERIFY2(window.connectToDatabase(), qPrintable(messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(m_session->TGL.SkladId, 2);
        auto *journal = qobject_cast<TfrmJournalDocs *>(
            window.openChild(QStringLiteral("journal"), [&desk]() { return new TfrmJournalDocs(desk); }));
        QVERIFY(journal);

        // The seller's program starts on the same file while the manager's is connected.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kSellerDatabase), db.path());
        environment.insert(QStringLiteral("KALMIRA_CONFIG_DIR"), m_sellerConfig.path());
        m_seller.setProcessEnvironment(environment);
        m_seller.setProcessChannelMode(QProcess::MergedChannels);
        m_seller.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(m_seller.waitForStarted());
        QVERIFY2(listen() == QLatin1String("ready"), qPrintable(sellerOutput()));
        QVERIFY(m_session->TGL.Connected); // the manager's attachment stays open all the while

        // The manager saves a sale; the seller sees it after refreshing his journal.
        const int managerSale = saveSale(desk, journal, messages, QStringLiteral("Sold by the manager"));
        QVERIFY2(managerSale > 0, qPrintable(messages.texts().join(QLatin1Char('\n'))));
        tell(QStringLiteral("check %1").arg(managerSale));
        QVERIFY2(listen() == QLatin1String("seen"), qPrintable(sellerOutput()));

        // The seller saves one; the manager sees it after refreshing his.
        const QString saved = listen();
        QVERIFY2(saved.startsWith(QLatin1String("saved ")), qPrintable(sellerOutput()));
        const int sellerSale = saved.mid(6).toInt();
        QCOMPARE(shownComment(journal, sellerSale), QStringLiteral("Sold by the cashier"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT CREATOR_ID FROM DOCS WHERE ID = %1").arg(sellerSale)).toInt(), 2);

        tell(QStringLiteral("quit"));
        QVERIFY(m_seller.waitForFinished(60000));
        listen(0);
        QVERIFY2(m_seller.exitCode() == 0, qPrintable(sellerOutput()));

        window.mdiArea()->closeAllSubWindows();
        window.close();
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    if (qEnvironmentVariableIsSet(kSellerDatabase)) {
        SellerSide seller;
        return QTest::qExec(&seller, argc, argv);
    }
    TestTwoPrograms test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_twoprograms.moc"
