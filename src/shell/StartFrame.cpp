#include "StartFrame.h"

#include "LocalDatabase.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FirebirdConnection.h"
#include "platform/ui/MessageBoxApp.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTimer>

StartFrame::StartFrame(const QString &title, QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(title);
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("lbConnectionState"));
    m_state->setAlignment(Qt::AlignCenter);
    setCentralWidget(m_state);
    resize(900, 600);
}

void StartFrame::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    QTimer::singleShot(0, this, [this]() { connectLocal(LocalDatabase::defaultPath()); });
}

bool StartFrame::connectLocal(const QString &path)
{
    try {
        if (!QFileInfo::exists(path)) {
            const auto answer = MessageBoxApp(
                QStringLiteral("База данных %1 не найдена.\nСоздать учебную базу данных?").arg(path),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::Yes, this);
            if (answer != QMessageBox::Yes) {
                m_state->setText(QStringLiteral("Нет подключения к базе данных."));
                return false;
            }
            QApplication::setOverrideCursor(Qt::WaitCursor);
            struct CursorRestore { ~CursorRestore() { QApplication::restoreOverrideCursor(); } } restore;
            LocalDatabase::createSample(path);
        }
        ConnectionParams params;
        params.database = path;
        QSqlDatabase db = FirebirdConnection::open(params);
        QSqlQuery version(db);
        const QString versionText = version.exec(QStringLiteral("SELECT VER_NAME FROM P_VERSION")) && version.next()
                                        ? version.value(0).toString()
                                        : QStringLiteral("?");
        m_state->setText(QStringLiteral("Подключено к базе данных %1").arg(path));
        statusBar()->showMessage(QStringLiteral("Версия базы данных: %1").arg(versionText));
        return true;
    } catch (const DatabaseError &error) {
        m_state->setText(QStringLiteral("Нет подключения к базе данных."));
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, this);
        return false;
    }
}
