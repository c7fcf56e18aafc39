/*
 * Builds and drives a frameless, always-on-top progress window: a raised panel that holds a bold
 * heading, a step label and a progress bar with no text. start sets the bar's range, clears the
 * step and centres the window. NewStep moves the bar and repaints at once. The three getters read
 * the label and the bar directly, so nothing is stored twice.
 */
#include "TfrmWelcome.h"

#include "common/Language.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TfrmWelcome::TfrmWelcome(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmWelcome"));
    setWindowTitle(QStringLiteral("Подключение к базе данных"));
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);

    m_heading = new QLabel(QStringLiteral("Подключение к базе данных"), panel);
    m_heading->setObjectName(QStringLiteral("lbHeading"));
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    m_heading->setFont(headingFont);
    m_heading->setAlignment(Qt::AlignCenter);
    m_step = new QLabel(panel);
    m_step->setObjectName(QStringLiteral("lbProgress"));
    m_bar = new QProgressBar(panel);
    m_bar->setObjectName(QStringLiteral("pbProgress"));
    m_bar->setTextVisible(false);
    // A valid range of 0 to 1 until start sets the real step count.
    m_bar->setRange(0, 1);

    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(m_heading);
    panelLayout->addWidget(m_step);
    panelLayout->addWidget(m_bar);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    setFixedSize(374, 104);
    TranslateForm(this);
}

void TfrmWelcome::start(int stepCount)
{
    // qMax keeps the range from collapsing to 0..0, which a QProgressBar shows as a busy
    // indicator, so start(0) gives the range 0..1 instead.
    m_bar->setRange(0, qMax(stepCount, 1));
    m_bar->setValue(0);
    m_step->clear();
    // Centre of the free screen area minus the window's own centre: on a 1920x1040 area whose
    // centre is (960,520), the 374x104 rect has centre (186,51), so the window moves to (774,469).
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    // repaint paints now, not when the event loop runs, so the window shows before the caller's
    // work begins.
    repaint();
}

void TfrmWelcome::NewStep(const QString &text, int position)
{
    m_bar->setValue(position);
    m_step->setText(text);
    m_step->repaint();
    m_heading->repaint();
    m_bar->repaint();
}

QString TfrmWelcome::stepText() const
{
    return m_step->text();
}

int TfrmWelcome::position() const
{
    return m_bar->value();
}

int TfrmWelcome::stepCount() const
{
    // This is the bar's maximum, so after start(0) it reports 1.
    return m_bar->maximum();
}
