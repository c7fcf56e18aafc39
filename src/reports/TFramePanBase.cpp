/*
 * Lays out a parameter panel as a mode label, a stack holding the one-line details label and an
 * optional word-wrapped static label, and the "..." button that calls the subclass's choose.
 * showTexts stores the texts, the width-test flag and the font, then fitText picks the stack page.
 * A resize of the stack reruns fitText through the event filter, so the page follows the panel's
 * width.
 */
#include "TFramePanBase.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>

TFramePanBase::TFramePanBase(const QString &caption, const QString &detailsName, const QString &staticName, QWidget *parent)
    : QGroupBox(caption, parent)
{
    m_mode = new QLabel(this);
    m_mode->setObjectName(QStringLiteral("PanelMode"));
    m_mode->setFrameShape(QFrame::Panel);
    m_mode->setFrameShadow(QFrame::Sunken);
    m_mode->setAlignment(Qt::AlignCenter);
    m_mode->setFixedWidth(110);
    m_stack = new QStackedWidget(this);
    m_details = new QLabel(m_stack);
    m_details->setObjectName(detailsName);
    m_details->setFrameShape(QFrame::Panel);
    m_details->setFrameShadow(QFrame::Sunken);
    m_details->setMinimumWidth(60);
    // The Ignored horizontal policy keeps a long text from widening the panel, so the stack's
    // width alone drives the fit test.
    m_details->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_stack->addWidget(m_details);
    if (!staticName.isEmpty()) {
        m_static = new QLabel(m_stack);
        m_static->setObjectName(staticName);
        m_static->setAlignment(Qt::AlignCenter);
        m_static->setWordWrap(true);
        m_static->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        m_stack->addWidget(m_static);
    }
    m_select = new QPushButton(QStringLiteral("..."), this);
    m_select->setObjectName(QStringLiteral("btnSel"));
    m_select->setFixedWidth(28);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_mode);
    layout->addWidget(m_stack, 1);
    layout->addWidget(m_select);
    setFocusPolicy(Qt::NoFocus);
    m_stack->installEventFilter(this);
    connect(m_select, &QPushButton::clicked, this, [this] { choose(); });
}

void TFramePanBase::showTexts(const QString &modeCaption, const QString &displayText, bool widthTest, const QFont &dialogFont)
{
    m_mode->setText(modeCaption);
    m_details->setText(displayText);
    // A panel without a static text has nothing to switch to: the details label shows the text,
    // clipped if long, and the flag and font are not stored.
    if (!m_static)
        return;
    m_static->setText(displayText);
    m_widthTest = widthTest;
    m_dialogFont = dialogFont;
    fitText();
}

void TFramePanBase::fitText()
{
    if (!m_static)
        return;
    // Compares the text's width in the dialog font with the stack's width minus the details frame
    // on both sides. Example: a 300-pixel text in a 250-pixel stack with a 1-pixel frame (248
    // inside) shows on the static page.
    const bool tooWide = m_widthTest && QFontMetrics(m_dialogFont).horizontalAdvance(m_details->text()) > m_stack->width() - 2 * m_details->frameWidth();
    m_stack->setCurrentWidget(tooWide ? m_static : m_details);
}

// The panel's width decides which of the two shows the text.
bool TFramePanBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_stack && event->type() == QEvent::Resize)
        fitText();
    return QGroupBox::eventFilter(watched, event);
}
