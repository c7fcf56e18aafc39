/*
 * A frameless, always-on-top note that does not take the focus, centred on the primary screen and
 * painted at once when its text is set.
 */
#include "TfrmBackupMes.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TfrmBackupMes::TfrmBackupMes(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("frmBackupMes"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_label->setObjectName(QStringLiteral("lbMessage"));
    m_label->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(m_label);
    setStyleSheet(QStringLiteral("TfrmBackupMes { border: 1px solid palette(dark); }"));
}

void TfrmBackupMes::showText(const QString &text)
{
    m_label->setText(text);
    adjustSize();
    // Without a primary screen the note is shown where it already is.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    repaint();
    // Painting now and handling only non-input events lets the note appear before the blocking
    // work starts.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString TfrmBackupMes::text() const
{
    return m_label->text();
}
