/*
 * A frameless, always-on-top reminder of a new chat message that does not take the focus. Its open
 * button hides it and emits openChatRequested, and its close button only hides it. placeBy puts it
 * near the top right of a given window.
 */
#include "TfrmChatRemind.h"

#include "common/Language.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmChatRemind::TfrmChatRemind(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmChatRemind"));
    setWindowTitle(QStringLiteral("Напоминание"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imPicture"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto *label = new QLabel(QStringLiteral("Новое сообщение в чате"), this);
    label->setObjectName(QStringLiteral("lbMessage"));
    auto *open = new QPushButton(QStringLiteral("Открыть чат"), this);
    open->setObjectName(QStringLiteral("btnOpenChat"));
    open->setDefault(true);
    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    // Hiding comes before the signal, so the reminder is already gone when the chat is opened.
    connect(open, &QPushButton::clicked, this, [this]() {
        hide();
        emit openChatRequested();
    });
    connect(close, &QPushButton::clicked, this, &QWidget::hide);

    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(label, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    setStyleSheet(QStringLiteral("TfrmChatRemind { border: 1px solid palette(dark); }"));
    TranslateForm(this);
    adjustSize();
}

void TfrmChatRemind::placeBy(const QWidget *window)
{
    // A null window leaves the reminder where it is.
    if (!window)
        return;
    const QRect frame = window->frameGeometry();
    // Example: frame left 100, width 1000, reminder width 300 gives x = 100+1000-300-10 = 790, and
    // y is 80 px below the frame's top.
    move(frame.left() + frame.width() - width() - 10, frame.top() + 80);
}
