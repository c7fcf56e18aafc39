/*
 * Shows one tip at a time from AssistantTips() in a tool window that does not take the focus, with
 * previous and next buttons that wrap around the list. The show-on-run box writes
 * OptionsNV.ShowOnRun and saves the options at once; showEvent copies the stored value back into
 * the box before showing. Placement is worked out in the static placement() from the main window's
 * frame, the height of its visible status bar and the focused control's screen rectangle.
 * placeBy() gathers these facts, and both toggle() and showEvent() call it, so the window follows
 * the main window each time it appears.
 */
#include "TfrmAssistant.h"

#include "TipOfDay.h"
#include "common/Language.h"
#include "shell/ApplicationOptions.h"
#include "platform/settings/Registry.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Distance kept from the main window's left, right and bottom edges.
constexpr int kCornerMargin = 30;
constexpr int kTopMargin = 80; // below the menu and the tool bar
}

// Qt::Tool keeps the window above its parent only, and WindowDoesNotAcceptFocus with
// WA_ShowWithoutActivating below keeps the keyboard in the window the user works in.
TfrmAssistant::TfrmAssistant(Session &session, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowDoesNotAcceptFocus)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmAssistant"));
    setWindowTitle(QStringLiteral("Помощник"));
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgAssistant"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto *heading = new QLabel(QStringLiteral("Совет дня"), this);
    heading->setObjectName(QStringLiteral("lbHeading"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
    heading->setFont(headingFont);
    m_number = new QLabel(this);
    m_number->setObjectName(QStringLiteral("lbNumber"));
    m_number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    m_memo->setFrameShape(QFrame::NoFrame);
    m_memo->setFocusPolicy(Qt::NoFocus);
    auto *memoFrame = new QFrame(this);
    memoFrame->setObjectName(QStringLiteral("pnlTip"));
    memoFrame->setFrameShape(QFrame::StyledPanel);
    auto *memoLayout = new QVBoxLayout(memoFrame);
    memoLayout->setContentsMargins(4, 4, 4, 4);
    memoLayout->addWidget(m_memo);

    auto *previous = new QPushButton(QStringLiteral("Предыдущий совет"), this);
    previous->setObjectName(QStringLiteral("btnPrevious"));
    auto *next = new QPushButton(QStringLiteral("Следующий совет"), this);
    next->setObjectName(QStringLiteral("btnNext"));
    m_close = new QPushButton(QStringLiteral("Закрыть"), this);
    m_close->setObjectName(QStringLiteral("btnClose"));
    m_showOnRun = new QCheckBox(QStringLiteral("Показывать при запуске"), this);
    m_showOnRun->setObjectName(QStringLiteral("chbShowOnRun"));

    auto *headLine = new QHBoxLayout;
    headLine->addWidget(heading);
    headLine->addStretch();
    headLine->addWidget(m_number);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(previous);
    buttons->addWidget(next);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *right = new QVBoxLayout;
    right->addLayout(headLine);
    right->addWidget(memoFrame, 1);
    right->addLayout(buttons);
    right->addWidget(m_showOnRun);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(right, 1);
    resize(432, 261);

    connect(previous, &QPushButton::clicked, this, &TfrmAssistant::showPrevious);
    connect(next, &QPushButton::clicked, this, &TfrmAssistant::showNext);
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
    // clicked, not toggled: filling the box on show must not save anything.
    connect(m_showOnRun, &QCheckBox::clicked, this, &TfrmAssistant::showOnRunClicked);
    // Translation runs after every widget exists, and the first tip is filled only after that, so
    // its text comes from GetText and is not overwritten.
    TranslateForm(this);
    showTip();
}

void TfrmAssistant::setTipIndex(int index)
{
    // The requested index goes through TipIndexInRange with the tip count before showTip reads the
    // list with it.
    m_tipIndex = TipIndexInRange(index, int(AssistantTips().size()));
    showTip();
}

QString TfrmAssistant::tipText() const
{
    return m_memo->toPlainText();
}

QString TfrmAssistant::tipNumberText() const
{
    return m_number->text();
}

void TfrmAssistant::showNext()
{
    // Wraps forward: with 10 tips, index 9 becomes 10, which is not below the size, so it returns
    // to 0.
    ++m_tipIndex;
    if (m_tipIndex >= AssistantTips().size())
        m_tipIndex = 0;
    showTip();
}

void TfrmAssistant::showPrevious()
{
    // Wraps backward: index 0 becomes -1 and is set to the last tip, 9 when there are 10.
    --m_tipIndex;
    if (m_tipIndex < 0)
        m_tipIndex = int(AssistantTips().size()) - 1;
    showTip();
}

void TfrmAssistant::showTip()
{
    // The text holds CR LF pairs (the English one "\n" pairs of characters);
    // the memo wants plain line breaks.
    QString text = GetText(QStringLiteral("MLMSG_tip_%1").arg(m_tipIndex + 1), AssistantTips().at(m_tipIndex));
    // GetText looks up the key MLMSG_tip_N, numbered from 1, so index 0 uses MLMSG_tip_1, and the
    // built-in tip is passed as its second argument.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    m_memo->setPlainText(text);
    // The label shows the 1-based number, so index 4 reads "№ 5".
    m_number->setText(QStringLiteral("№ ") + QString::number(m_tipIndex + 1));
}

void TfrmAssistant::showEvent(QShowEvent *event)
{
    // setChecked emits toggled but not clicked, so this refresh does not write the options.
    m_showOnRun->setChecked(m_session.OptionsNV.ShowOnRun);
    showTip();
    // Only a QMainWindow parent gives a place; with any other parent the window keeps its
    // position.
    if (auto *mainWindow = qobject_cast<const QMainWindow *>(parentWidget()))
        placeBy(mainWindow);
    QWidget::showEvent(event);
    m_close->setFocus();
}

void TfrmAssistant::showOnRunClicked(bool checked)
{
    m_session.OptionsNV.ShowOnRun = checked;
    // Saved at once: the choice holds even when the program does not end normally.
    if (!SaveOptionsNV(m_session, m_session.TGL.DebugFlag))
        MessageBoxApp(QStringLiteral("Не удалось записать настройки в файл %1.").arg(Registry::defaultFilePath()),
                      QMessageBox::Ok, QMessageBox::Warning);
}

void TfrmAssistant::toggle(QMainWindow *mainWindow)
{
    if (isVisible()) {
        // Hiding returns before any placement.
        hide();
        return;
    }
    // A null main window leaves the position as it is, although a shown window with a QMainWindow
    // parent is placed again in showEvent.
    if (mainWindow)
        placeBy(mainWindow);
    show();
}

QPoint TfrmAssistant::placement(const QRect &mainFrame, int statusBarHeight, const QSize &assistantFrame, const QRect &avoid)
{
    // Example: main frame at (0,0) 1000x800, status bar 20, assistant frame 440x290 gives left 30,
    // right 1000-440-30=530, top 80, bottom 800-290-20-30=460.
    const int left = mainFrame.left() + kCornerMargin;
    const int right = mainFrame.left() + mainFrame.width() - assistantFrame.width() - kCornerMargin;
    const int top = mainFrame.top() + kTopMargin;
    const int bottom = mainFrame.top() + mainFrame.height() - assistantFrame.height() - statusBarHeight - kCornerMargin;
    // The lower right corner, unless the window would cover the control the
    // user works in: then the first other corner that leaves it free.
    const QList<QPoint> corners{{right, bottom}, {left, bottom}, {right, top}, {left, top}};
    // Without a focused rectangle the loop is skipped and the lower right corner is used.
    if (avoid.isValid()) {
        for (const QPoint &corner : corners) {
            if (!QRect(corner, assistantFrame).intersects(avoid))
                return corner;
        }
    }
    // When every corner overlaps the focused control, the lower right corner is still used.
    return corners.first();
}

void TfrmAssistant::placeBy(const QMainWindow *mainWindow)
{
    const QStatusBar *bar = mainWindow->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly);
    // A hidden status bar takes no room, so the window can come down to 30 px above the frame's
    // bottom edge.
    const int barHeight = bar && bar->isVisible() ? bar->height() : 0;
    QRect focused;
    const QWidget *focus = QApplication::focusWidget();
    // A focus inside the assistant itself, or outside the main window, is ignored; the rectangle
    // is mapped to screen coordinates to match frameGeometry().
    if (focus && focus->window() != this && mainWindow->isAncestorOf(focus))
        focused = QRect(focus->mapToGlobal(QPoint(0, 0)), focus->size());
    // move() places the frame's top left; the frame's size counts in the rule.
    move(placement(mainWindow->frameGeometry(), barHeight, frameGeometry().size(), focused));
}
