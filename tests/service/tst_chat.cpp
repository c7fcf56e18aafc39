/*
 * Tests the chat between two users of one database: the administrator works through SampleSession,
 * TfrmMain and ServiceWindows, and the seller works through a second Session on the "seller"
 * connection, reading and writing with ChatMessages. init builds the objects in a fixed order: the
 * second connection before the seller Session, the main window before ServiceWindows, and attach
 * and followMainWindow before show. cleanup destroys them in reverse order. Results are checked by
 * SQL on CHATMES, by child widgets looked up by object name, and by the message boxes answered
 * from the queue in m_session->messages().
 */
#include "SampleSession.h"
#include "WidgetFinder.h"
#include "service/ChatMessages.h"
#include "service/ServiceWindows.h"
#include "service/TfrmChat.h"
#include "service/TfrmChatRemind.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

// Two users of one database talk through the chat: the administrator in the
// manager's main window, the seller on a second connection. The reminder
// shows a new message once; texts are kept and shown exactly as typed.
class TestChat : public QObject
{
    Q_OBJECT

private:
    // Its path goes into KALMIRA_CONFIG_DIR in initTestCase, so every test of the run reads and
    // writes its configuration in this empty temporary folder.
    QTemporaryDir m_config;
    std::unique_ptr<SampleSession> m_session;
    // Second user, bound to the "seller" connection that init opens on the sample database;
    // cleanup destroys it before m_session.
    std::unique_ptr<Session> m_seller;
    std::unique_ptr<TfrmMain> m_main;
    std::unique_ptr<ServiceWindows> m_service;

    // Text of the newest message, taken from the CHATMES row with the highest ID.
    QString lastBody() const
    {
        return m_session->scalar(QStringLiteral("SELECT FIRST 1 BODY FROM CHATMES ORDER BY ID DESC")).toString();
    }
    int messageCount() const { return m_session->count(QStringLiteral("SELECT COUNT(*) FROM CHATMES")); }

    // Opens the chat through the main window's action and returns the active MDI subwindow's
    // widget only if it is a TfrmChat; otherwise nullptr, which callers check with QVERIFY.
    TfrmChat *openChat()
    {
        m_main->action(QStringLiteral("acDBChat"))->trigger();
        QMdiSubWindow *sub = m_main->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<TfrmChat *>(sub->widget()) : nullptr;
    }

    // Sets the memo text directly, without key events, so neither Enter nor Ctrl+Enter handling is
    // involved.
    static void type(TfrmChat *chat, const QString &text)
    {
        FIND_CHILD(QPlainTextEdit, chat, "meNewMessage")->setPlainText(text);
    }

private slots:
    void initTestCase() { qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8()); }

    void init()
    {
        m_session = std::make_unique<SampleSession>();
        m_session->db().openSecondConnection(QStringLiteral("seller"));
        m_seller = std::make_unique<Session>(1, QStringLiteral("seller"));
        // Marks the seller as logged in under its own login; the chat view checked later expects
        // its messages headed "] Продавец".
        m_seller->TGL.Connected = true;
        m_seller->TGL.UserLogin = QStringLiteral("Продавец");
        m_main = std::make_unique<TfrmMain>(*m_session);
        m_service = std::make_unique<ServiceWindows>(*m_session, *m_main);
        // attach comes before followMainWindow, which the reminder's position checks in the first
        // test depend on.
        m_service->attach();
        m_service->followMainWindow(*m_main);
        m_main->show();
    }

    void cleanup()
    {
        // Subwindows are closed first, then the objects are destroyed in reverse order of
        // creation, so the chat forms and service windows go before the session they were built
        // on.
        m_main->mdiArea()->closeAllSubWindows();
        m_service.reset();
        m_main.reset();
        m_seller.reset();
        m_session.reset();
    }

    void twoUsersExchangeMessagesAndTheReminderShowsOnce()
    {
        // Each emission stands for one reminder shown; the count is compared after each checkChat
        // to prove a message is announced only once.
        QSignalSpy waiting(m_main.get(), &TfrmMain::chatMessageWaiting);
        m_main->checkChat(); // an empty chat: nothing to show
        QCOMPARE(waiting.count(), 0);
        QVERIFY(!m_service->reminder() || !m_service->reminder()->isVisible());

        ChatMessages seller(*m_seller);
        seller.open();
        seller.send(QStringLiteral("Привет, привезли товар?"));
        QCOMPARE(m_session->OptionsNV.LastChatMesId, 0); // not seen until shown
        m_main->checkChat();
        QCOMPARE(waiting.count(), 1);
        TfrmChatRemind *reminder = m_service->reminder();
        QVERIFY(reminder && reminder->isVisible());
        QCOMPARE(FIND_CHILD(QLabel, reminder, "lbMessage")->text(), QStringLiteral("Новое сообщение в чате"));
        // LastChatMesId moves to the seller's newest ID only once the reminder has been shown;
        // that stored ID is what stops the next checkChat from showing the same message again.
        QCOMPARE(m_session->OptionsNV.LastChatMesId, seller.newestId());
        // In the main window's top right corner.
        QCOMPARE(reminder->x() + reminder->width() + 10, m_main->frameGeometry().right() + 1);
        // The reminder's top is 80 px below the top of the main window's frame.
        QCOMPARE(reminder->y(), m_main->frameGeometry().top() + 80);

        // Closed, and not shown again for the same message.
        QTest::mouseClick(FIND_CHILD(QPushButton, reminder, "btnClose"), Qt::LeftButton);
        QVERIFY(!reminder->isVisible());
        // The newest ID equals LastChatMesId, so no new signal is emitted and the count stays at
        // 1.
        m_main->checkChat();
        QCOMPARE(waiting.count(), 1);
        QVERIFY(!reminder->isVisible());

        // A second message: shown once more, and "Открыть чат" opens the chat.
        seller.send(QStringLiteral("Жду ответа"));
        // The seller's second message has a higher ID than LastChatMesId, so the reminder appears
        // again and the signal count becomes 2.
        m_main->checkChat();
        QVERIFY(reminder->isVisible());
        QTest::mouseClick(FIND_CHILD(QPushButton, reminder, "btnOpenChat"), Qt::LeftButton);
        QVERIFY(!reminder->isVisible());
        QMdiSubWindow *sub = m_main->mdiArea()->activeSubWindow();
        auto *chat = sub ? qobject_cast<TfrmChat *>(sub->widget()) : nullptr;
        QVERIFY(chat);
        const QString view = FIND_CHILD(QTextEdit, chat, "reChat")->toPlainText();
        // Each message is shown as a header ending in "] " plus the author, a line break, the body
        // and a blank line; the next check proves older messages come first.
        QVERIFY(view.contains(QStringLiteral("] Продавец\nПривет, привезли товар?\n\n")));
        QVERIFY(view.indexOf(QStringLiteral("Привет")) < view.indexOf(QStringLiteral("Жду ответа")));

        // The answer, sent with Ctrl+Enter, reaches the seller; no reminder for one's own message.
        auto *memo = FIND_CHILD(QPlainTextEdit, chat, "meNewMessage");
        memo->setPlainText(QStringLiteral("Да, <b>все</b> & сразу"));
        // Ctrl+Enter sends the message and empties the memo.
        QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(memo->toPlainText(), QString());
        // Markup and ampersands are stored as typed, neither escaped nor interpreted.
        QCOMPARE(lastBody(), QStringLiteral("Да, <b>все</b> & сразу"));
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT FIRST 1 AUTHOR FROM CHATMES ORDER BY ID DESC")).toString(),
                 QStringLiteral("Администратор"));
        QVERIFY(FIND_CHILD(QTextEdit, chat, "reChat")->toPlainText().contains(QStringLiteral("Да, <b>все</b> & сразу")));
        // The count stays at 2, the second emission coming from the seller's message: the
        // administrator's own answer is not announced to the administrator.
        m_main->checkChat();
        QCOMPARE(waiting.count(), 2);
        // Reopened to re-read CHATMES, so the list holds the answer as well: three rows, with the
        // answer last at index 2.
        seller.open();
        QCOMPARE(seller.list().rowCount(), 3);
        QCOMPARE(seller.list().valueAt(2, seller.list().field(QStringLiteral("BODY"))).toString(),
                 QStringLiteral("Да, <b>все</b> & сразу"));

        // Enter alone starts a new line.
        memo->setPlainText(QStringLiteral("строка"));
        memo->moveCursor(QTextCursor::End);
        // Return without Ctrl only inserts a line break; nothing is sent, so CHATMES still has 3
        // rows.
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(memo->toPlainText(), QStringLiteral("строка\n"));
        QCOMPARE(messageCount(), 3);
    }

    // Each row gives the typed text, the button the next message box is answered with, the
    // expected stored body and a fragment the message box must contain, or an empty string when no
    // message box may appear.
    void textsAreKeptAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("stored"); // null: nothing stored
        QTest::addColumn<QString>("told");
        const QString control = QStringLiteral("табуляция\tзвонок\x07 и\x01всё\nконец");
        QTest::newRow("control characters") << control << int(QMessageBox::Ok) << control << QString();
        QTest::newRow("line breaks") << QStringLiteral("раз\nдва\n\nтри") << int(QMessageBox::Ok)
                                     << QStringLiteral("раз\nдва\n\nтри") << QString();
        // 10000 characters answered with Yes are cut to the first 1000 and stored; answered with
        // No, nothing is stored and the memo keeps the full text.
        QTest::newRow("10000 characters, cut") << QString(10000, QChar(u'ж')) << int(QMessageBox::Yes) << QString(1000, QChar(u'ж'))
                                               << QStringLiteral("В сообщении 10000 знаков");
        QTest::newRow("10000 characters, kept back") << QString(10000, QChar(u'ж')) << int(QMessageBox::No) << QString()
                                                     << QStringLiteral("сохранить можно не более 1000");
        // A character outside the Basic Multilingual Plane: nothing is stored, and the message box
        // names that character.
        QTest::newRow("a character the code page lacks") << QStringLiteral("смайлик \U0001F600") << int(QMessageBox::Ok)
                                                         << QString() << QStringLiteral("\U0001F600");
    }
    void textsAreKeptAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QString, stored);
        QFETCH(QString, told);
        TfrmChat *chat = openChat();
        QVERIFY(chat);
        type(chat, typed);
        // The answer is queued before the click, since any message box appears while Send is being
        // handled.
        m_session->messages().answerNext(QMessageBox::StandardButton(answer));
        QTest::mouseClick(FIND_CHILD(QPushButton, chat, "btnSend"), Qt::LeftButton);
        // An empty told means the send must not show any message box at all.
        if (told.isEmpty())
            QCOMPARE(m_session->messages().count(), 0);
        else
            QVERIFY2(m_session->messages().lastText().contains(told), qPrintable(m_session->messages().lastText()));
        auto *memo = FIND_CHILD(QPlainTextEdit, chat, "meNewMessage");
        // A null stored means the text was refused; an empty but non-null string would be an
        // expected body.
        if (stored.isNull()) {
            QCOMPARE(messageCount(), 0);
            QCOMPARE(memo->toPlainText(), typed); // the memo keeps it
            return;
        }
        QCOMPARE(messageCount(), 1);
        QCOMPARE(lastBody(), stored);
        QCOMPARE(memo->toPlainText(), QString());
        // Read back by the other user exactly as stored.
        ChatMessages seller(*m_seller);
        seller.open();
        // The seller sees the single message at row 0 with the same body.
        QCOMPARE(seller.list().valueAt(0, seller.list().field(QStringLiteral("BODY"))).toString(), stored);
    }
};

QTEST_MAIN(TestChat)
#include "tst_chat.moc"
