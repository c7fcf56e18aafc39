/*
 * Shows a progress window whose title bar has no close button, for work that runs on the GUI
 * thread. start sizes the bar and paints once; step advances it and now and then lets pending
 * paint events run.
 */
#include "TfrmProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TfrmProgress::TfrmProgress(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(QStringLiteral("KALMIRA"));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lbText"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    setMinimumWidth(360);
}

void TfrmProgress::start(const QString &text, int steps)
{
    m_text->setText(text);
    // At least one step: a range of 0 to 0 would turn the bar into a busy indicator.
    m_bar->setRange(0, qMax(steps, 1));
    m_bar->setValue(0);
    show();
    // User input is held back, so clicks and keys cannot reach the program while the work runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmProgress::step()
{
    m_bar->setValue(qMin(m_bar->value() + 1, m_bar->maximum()));
    // About fifty repaints per run: 1000 steps repaint every 20th step, while 30 steps give 30 /
    // 50 = 0 and so repaint at every step.
    const int every = qMax(1, m_bar->maximum() / 50);
    if (m_bar->value() % every == 0)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int TfrmProgress::position() const
{
    return m_bar->value();
}
