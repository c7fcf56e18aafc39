/*
 * Shows HTML help topics from a configurable folder in one shared dialog. The dialog is made on
 * first use, held through a guarded pointer and deleted when closed, so the next call builds it
 * anew. While it exists it is reused, and only its page changes.
 */
#include "HelpTopic.h"

#include "BuiltWindows.h"

#include "MessageBoxApp.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
QString &folderSlot()
{
    static QString folder;
    return folder;
}

QPointer<QDialog> &windowSlot()
{
    static QPointer<QDialog> window;
    return window;
}

} // namespace

QString helpFolder()
{
    // Without a folder set, topics are looked for in "help" beside the executable.
    if (folderSlot().isEmpty())
        return QCoreApplication::applicationDirPath() + QStringLiteral("/help");
    return folderSlot();
}

void setHelpFolder(const QString &folder)
{
    folderSlot() = folder;
}

void ShowHelpTopic(const QString &topic, QWidget *parent)
{
    // Only plain topic names: a topic never leads out of the help folder.
    const QString name = QFileInfo(topic).fileName();
    // fileName() strips any directories, so "../x.htm" becomes "x.htm" inside the help folder.
    const QString path = QDir(helpFolder()).filePath(name);
    if (name.isEmpty() || !QFileInfo::exists(path)) {
        MessageBoxApp(QStringLiteral("Раздел справки «%1» не найден.").arg(topic), QMessageBox::Ok,
                      QMessageBox::Warning);
        return;
    }
    QPointer<QDialog> &window = windowSlot();
    if (!window) {
        // parent applies only when the dialog is created. A later call's parent is ignored while
        // the dialog is open.
        window = new QDialog(parent);
        window->setObjectName(QStringLiteral("frmHelp"));
        window->setWindowTitle(QStringLiteral("Справка KALMIRA"));
        window->setAttribute(Qt::WA_DeleteOnClose);
        auto *browser = new QTextBrowser(window);
        browser->setObjectName(QStringLiteral("tbHelp"));
        browser->setOpenExternalLinks(true);
        auto *layout = new QVBoxLayout(window);
        layout->addWidget(browser);
        window->resize(700, 550);
        BuiltWindows::instance().announce(window, BuiltWindows::Kind::Help);
    }
    auto *browser = window->findChild<QTextBrowser *>(QStringLiteral("tbHelp"));
    // The search path lets relative links and images in a topic resolve inside the help folder.
    browser->setSearchPaths({helpFolder()});
    browser->setSource(QUrl::fromLocalFile(path));
    window->show();
    window->raise();
}
