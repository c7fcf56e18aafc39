/*
 * An MDI form that shows the chat from ChatMessages and sends new messages through it. The first
 * show loads the list, refresh() opens it again and fillView() redraws the whole view, and closing
 * the form closes the messages. send() checks the typed text first and can refuse it or offer a
 * shortened version. A failure is reported through runGuarded, and after a successful send the
 * stored last chat id is raised so the own message raises no reminder.
 */
#include "TfrmChat.h"

#include "common/Language.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Program.h"
#include "shell/Session.h"

#include <QAction>
#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

TfrmChat::TfrmChat(Session &session, QWidget *parent)
    : TfrmRM_mdiform(session, parent)
    , m_messages(session)
{
    setObjectName(QStringLiteral("frmChat"));
    setWindowTitle(QStringLiteral("Чат"));

    m_view = new QTextEdit(this);
    m_view->setObjectName(QStringLiteral("reChat"));
    m_view->setReadOnly(true);
    m_view->setAcceptRichText(false);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *refreshItem = new QAction(QStringLiteral("Обновить чат"), m_view);
    refreshItem->setObjectName(QStringLiteral("miRefresh"));
    // The context menu refresh goes through runGuarded, so a database error is reported and does
    // not escape the slot.
    connect(refreshItem, &QAction::triggered, this, [this]() { runGuarded([this]() { refresh(); }); });
    m_view->addAction(refreshItem);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlNewMessage"));
    m_memo = new QPlainTextEdit(panel);
    m_memo->setObjectName(QStringLiteral("meNewMessage"));
    // The filter lets eventFilter catch Ctrl+Enter in the memo.
    m_memo->installEventFilter(this);
    m_send = new QPushButton(QStringLiteral("Отправить\nсообщение"), panel);
    m_send->setObjectName(QStringLiteral("btnSend"));
    connect(m_send, &QPushButton::clicked, this, &TfrmChat::send);
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(m_memo, 1);
    panelLayout->addWidget(m_send);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter"));
    splitter->addWidget(m_view);
    splitter->addWidget(panel);
    splitter->setStretchFactor(0, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(splitter);
    TranslateForm(this);
    setDefaultSize(QSize(520, 460));
    resize(defaultSize());
}

TfrmChat::~TfrmChat() = default;

// Only std::exception is caught; it is reported with the session and the form stays open.
void TfrmChat::runGuarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &error) {
        ReportProgramError(session(), error);
    }
}

void TfrmChat::showEvent(QShowEvent *event)
{
    TfrmRM_mdiform::showEvent(event);
    // Loads only on the first show; showing the form again later keeps the view and the memo as
    // they are.
    if (m_opened)
        return;
    m_opened = true;
    m_memo->clear();
    runGuarded([this]() { refresh(); });
    m_memo->setFocus();
}

void TfrmChat::closeEvent(QCloseEvent *event)
{
    // The messages are closed before the base class handles the close.
    m_messages.close();
    TfrmRM_mdiform::closeEvent(event);
}

void TfrmChat::refresh()
{
    m_messages.open();
    fillView();
}

void TfrmChat::fillView()
{
    m_view->clear();
    QTextCharFormat header;
    header.setForeground(Qt::red);
    header.setFontWeight(QFont::Bold);
    QTextCharFormat body;
    body.setForeground(Qt::black);
    body.setFontWeight(QFont::Normal);
    QTextCursor cursor(m_view->document());
    DataSet &list = m_messages.list();
    // Fields are looked up once by name, then read for each row by index.
    const Field *tm = list.field(QStringLiteral("TM"));
    const Field *author = list.field(QStringLiteral("AUTHOR"));
    const Field *text = list.field(QStringLiteral("BODY"));
    const QLocale locale;
    // The texts go in as plain text: a message is never read as markup.
    for (int row = 0; row < list.rowCount(); ++row) {
        cursor.insertText(QLatin1Char('[') + locale.toString(list.valueAt(row, tm).toDateTime(), QLocale::ShortFormat)
                              + QStringLiteral("] ") + list.valueAt(row, author).toString() + QLatin1Char('\n'),
                          header);
        cursor.insertText(list.valueAt(row, text).toString() + QStringLiteral("\n\n"), body);
    }
    // The extra line plus the scroll calls leave the view at its bottom, where the newest message
    // is.
    cursor.insertText(QStringLiteral("\n"), body);
    m_view->moveCursor(QTextCursor::End);
    m_view->moveCursor(QTextCursor::StartOfLine);
    m_view->ensureCursorVisible();
    m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->maximum());
}

void TfrmChat::send()
{
    const QString typed = m_memo->toPlainText();
    const ChatMessages::Check check = m_messages.check(typed);
    QString body = typed;
    switch (check.result) {
    case ChatMessages::Check::Result::Refused:
        MessageBoxApp(check.message, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, this);
        return;
    case ChatMessages::Check::Result::TooLong:
        // The shortened text is sent only when the user answers Yes; otherwise nothing is sent and
        // the memo keeps the text.
        if (MessageBoxApp(check.message, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::No, this)
            != QMessageBox::Yes)
            return;
        body = check.fitted;
        break;
    case ChatMessages::Check::Result::Fits:
        break;
    }
    bool sent = false;
    // sent becomes true only when send returns without throwing.
    runGuarded([&]() {
        m_messages.send(body);
        sent = true;
    });
    if (!sent)
        return; // the memo keeps the text
    // Redraws from the list as it stands after send, without calling open().
    fillView();
    m_memo->clear();
    // The own message raises no reminder.
    session().OptionsNV.LastChatMesId = qMax(session().OptionsNV.LastChatMesId, m_messages.newestId());
    m_memo->setFocus();
}

bool TfrmChat::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_memo && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only Ctrl with Return or Enter is taken; a plain Enter reaches the memo and starts a new
        // line.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
            send();
            return true;
        }
    }
    return TfrmRM_mdiform::eventFilter(watched, event);
}
