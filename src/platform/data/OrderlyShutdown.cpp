#include "OrderlyShutdown.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QSqlDatabase>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <ibase.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Seconds a shutdown may take before the watchdog ends the process.
constexpr unsigned kWatchdogSeconds = 10;
// Milliseconds the client library gets to detach.
constexpr unsigned kDetachTimeoutMs = 5000;

int g_pipe[2] = {-1, -1};
bool g_installed = false;

void onSignal(int signal)
{
    // Only async-signal-safe calls here: arm the watchdog and wake the main thread.
    alarm(kWatchdogSeconds);
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &number, 1);
}

void setHandlers()
{
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
}

void detachAll(int reason)
{
    fb_shutdown(kDetachTimeoutMs, reason);
}

void armWatchdog()
{
    alarm(kWatchdogSeconds);
}

void atExit()
{
    armWatchdog();
    detachAll(fb_shutrsn_exit_called);
}

void onSignalArrived(int fd)
{
    unsigned char number = 0;
    if (read(fd, &number, 1) != 1)
        return;
    // Qt's connections first, so that nothing of ours uses a handle the
    // client library is about to drop.
    for (const QString &name : QSqlDatabase::connectionNames())
        QSqlDatabase::database(name, false).close();
    detachAll(fb_shutrsn_signal);
    _exit(128 + number);
}

} // namespace

namespace OrderlyShutdown {

void install()
{
    if (g_installed)
        return;
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_installed = true;
    auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [](QSocketDescriptor socket) { onSignalArrived(int(socket)); });
    setHandlers();
    std::atexit(atExit);
}

void reclaimSignals()
{
    if (!g_installed)
        return;
    setHandlers();
    // Exit handlers run last registered first: this one arms the watchdog
    // before Qt's own teardown detaches the connections it still holds.
    static const bool watchdogAtExit = std::atexit(armWatchdog) == 0;
    Q_UNUSED(watchdogAtExit);
}

} // namespace OrderlyShutdown
