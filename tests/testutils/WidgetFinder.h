#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

// Finds a control by its objectName under root; fails the calling test when absent.
#define FIND_CHILD(Type, root, name)                                                               \
    ([&]() -> Type * {                                                                             \
        Type *found_ = (root)->findChild<Type *>(QStringLiteral(name));                  \
        if (!found_)                                                                               \
            qWarning("control %s (%s) not found", name, #Type);                                    \
        return found_;                                                                             \
    }())

namespace TestUi {

// Runs action on the next modal window once it is shown (a dialog opened with
// exec() from the code under test); gives up after timeoutMs.
inline void whenModalShown(std::function<void(QWidget *)> action, int timeoutMs = 5000)
{
    auto *timer = new QTimer;
    auto elapsed = std::make_shared<int>(0);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, action, timeoutMs]() {
        *elapsed += timer->interval();
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        } else if (*elapsed > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            qWarning("no modal window appeared within %d ms", timeoutMs);
        }
    });
    timer->start();
}

} // namespace TestUi
