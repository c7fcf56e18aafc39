/*
 * Builds a right-aligned button row, placed after a leading stretch. Ok and Cancel relay their
 * clicks as the frame's signals, and the help button opens the set topic over the owning window.
 */
#include "TFrameOkCancel.h"

#include "Language.h"
#include "platform/ui/HelpTopic.h"

#include <QHBoxLayout>
#include <QPushButton>

TFrameOkCancel::TFrameOkCancel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameOkCancel"));
    MarkAsFrame(this);
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Отмена"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_help = new QPushButton(QStringLiteral("Справка"), this);
    m_help->setObjectName(QStringLiteral("btnHelp"));
    // Hidden until setHelpTopic gives a non-empty topic.
    m_help->setVisible(false);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(m_ok);
    layout->addWidget(m_cancel);
    layout->addWidget(m_help);

    connect(m_ok, &QPushButton::clicked, this, &TFrameOkCancel::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &TFrameOkCancel::cancelClicked);
    connect(m_help, &QPushButton::clicked, this, [this]() {
        if (!m_helpTopic.isEmpty())
            ShowHelpTopic(m_helpTopic, window());
    });
}

void TFrameOkCancel::setHelpTopic(const QString &topic)
{
    m_helpTopic = topic;
    // An empty topic hides the button again.
    m_help->setVisible(!topic.isEmpty());
}

void TFrameOkCancel::showEvent(QShowEvent *event)
{
    // m_translated limits TranslateFrame to the first show; later shows only pass the event on.
    if (!m_translated) {
        m_translated = true;
        TranslateFrame(this);
    }
    QWidget::showEvent(event);
}
