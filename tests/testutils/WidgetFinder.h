#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <source_location>
#include <stdexcept>

namespace TestUi {

// Thrown by FIND_CHILD once the missing control is recorded as the test's
// failure: the test stops at the line that needed the control, also inside
// helpers and lambdas that return values. whenModalShown catches it from its
// action and closes the window; from the test function Qt Test 6.4 reports it
// as an unhandled exception and ends the program, a failed test for ctest.
class MissingControl : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// root: a pointer or smart pointer to the window.
template <typename T, typename Root>
T *findChildOrFail(const Root &window, const char *name, const char *type, const char *file, int line)
{
    const QObject *root = std::to_address(window);
    T *found = root ? root->findChild<T *>(QLatin1String(name)) : nullptr;
    if (found)
        return found;
    QByteArray message = QByteArray("control ") + name + " (" + type + ") not found";
    message += root ? " in " + root->objectName().toUtf8() + " (" + root->metaObject()->className() + ")"
                    : QByteArray(": no window to look in");
    QTest::qFail(message.constData(), file, line);
    throw MissingControl(message.toStdString());
}

} // namespace TestUi

// Finds a control by its objectName under root; fails the calling test at once when absent.
#define FIND_CHILD(Type, root, name) TestUi::findChildOrFail<Type>((root), name, #Type, __FILE__, __LINE__)

namespace TestUi {

// Whether the test needs the modal window to appear.
enum class Modal { Expected, Optional };

namespace Detail {

// The running test function and its data row, as the failures name them.
inline QByteArray currentTest()
{
    const QByteArray row = QTest::currentDataTag();
    return QByteArray(QTest::currentTestFunction()) + "()" + (row.isEmpty() ? QByteArray() : " [" + row + ']');
}

inline void closeModal(QWidget *modal)
{
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->done(QDialog::Rejected);
    else
        modal->close();
}

} // namespace Detail

// Runs action on the next modal window once it is shown (a dialog opened with
// exec() from the code under test). The calling test fails, rather than
// hanging in exec(), when no modal window appears within timeoutMs or when the
// window is still open timeoutMs after the action; from then on every modal
// window that opens during that test function is closed again. A control the
// action misses (FIND_CHILD) fails the test and closes the window as well.
inline void whenModalShown(std::function<void(QWidget *)> action, int timeoutMs = 5000,
                           Modal expected = Modal::Expected,
                           std::source_location where = std::source_location::current())
{
    enum class Phase { Waiting, Watching, Closing };
    struct State
    {
        Phase phase = Phase::Waiting;
        int elapsed = 0;
        QPointer<QWidget> before; // open already when called: an outer window, not the one awaited
        QPointer<QWidget> handled;
        QByteArray test = Detail::currentTest();
    };
    auto state = std::make_shared<State>();
    state->before = QApplication::activeModalWidget();
    auto *timer = new QTimer;
    timer->setInterval(20);
    const auto fail = [where, state](const QByteArray &what) {
        QByteArray message = what;
        if (Detail::currentTest() != state->test)
            message += " (waited for by " + state->test + ")";
        QTest::qFail(message.constData(), where.file_name(), int(where.line()));
        state->phase = Phase::Closing;
    };
    QObject::connect(timer, &QTimer::timeout, [timer, state, action, timeoutMs, expected, fail]() {
        state->elapsed += timer->interval();
        QWidget *modal = QApplication::activeModalWidget();
        const bool fresh = modal && modal->isVisible() && modal != state->before;
        const bool sameTest = Detail::currentTest() == state->test;
        const auto finish = [timer]() {
            timer->stop();
            timer->deleteLater();
        };
        if (state->phase == Phase::Waiting && fresh && sameTest) {
            timer->stop();
            state->handled = modal;
            try {
                action(modal);
            } catch (const MissingControl &) {
                // Recorded as the failure already; the window must not block the test.
            }
            if (!state->handled || !state->handled->isVisible()) {
                finish();
                return;
            }
            // A failed check inside the action leaves the window open: close it now.
            state->phase = QTest::currentTestFailed() ? Phase::Closing : Phase::Watching;
            state->elapsed = 0;
            timer->start();
            return;
        }
        if (state->phase == Phase::Waiting && (state->elapsed > timeoutMs || !sameTest)) {
            if (expected == Modal::Optional) {
                finish();
                return;
            }
            fail(sameTest ? QByteArray("no modal window appeared within ") + QByteArray::number(timeoutMs) + " ms"
                          : QByteArray("no modal window appeared before the test function ended"));
        }
        if (state->phase == Phase::Watching) {
            if (!state->handled || !state->handled->isVisible()) {
                finish();
                return;
            }
            if (state->elapsed > timeoutMs)
                fail("the modal window " + state->handled->objectName().toUtf8() + " ("
                     + state->handled->metaObject()->className() + ") was still open "
                     + QByteArray::number(timeoutMs) + " ms after its action");
        }
        if (state->phase == Phase::Closing) {
            // Until the failed test function is over, no modal window may block it.
            if (!sameTest) {
                finish();
                return;
            }
            if (fresh)
                Detail::closeModal(modal);
        }
    });
    timer->start();
}

} // namespace TestUi
