#include "platform/qt/termination_signal.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <poll.h>
#include <unistd.h>

namespace ss {

// Read ends: the event loop's and the watchdog's. The watchdog's second pipe tells it that the
// program got through its exit.
static int signalPipe[2] = {-1, -1};
static int watchdogPipe[2] = {-1, -1};
static int exitedPipe[2] = {-1, -1};
static std::atomic<int> lastSignal{0};  // lock-free: safe in a signal handler

extern "C" void OnTerminationSignal(int signal)
{
    const int saved = errno;
    lastSignal = signal;
    const char byte = 1;
    // A full pipe already holds a wake-up; losing this byte loses nothing.
    [[maybe_unused]] ssize_t ignored = ::write(signalPipe[1], &byte, 1);
    ignored = ::write(watchdogPipe[1], &byte, 1);
    errno = saved;
}

static void Install(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

static void ClosePipe(int (&pipe)[2])
{
    for (int& fd : pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

// Whether `fd` becomes readable within `timeoutMs` (-1: however long it takes).
static bool Readable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        const int n = ::poll(&p, 1, timeoutMs);
        if (n >= 0)
            return n > 0;
        if (errno != EINTR)
            return false;
    }
}

TerminationSignal::TerminationSignal(std::function<void()> onSignal, std::function<void()> lastResort)
    : onSignal_(std::move(onSignal)),
      lastResort_(std::move(lastResort))
{
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0 || ::pipe2(watchdogPipe, O_CLOEXEC | O_NONBLOCK) != 0 ||
        ::pipe2(exitedPipe, O_CLOEXEC) != 0) {
        ClosePipe(signalPipe);
        ClosePipe(watchdogPipe);
        ClosePipe(exitedPipe);
        return;  // then the signals keep their default action
    }
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        onSignal_();
    });
    watchdog_ = std::thread([this] { Watch(); });
    Install(OnTerminationSignal);
}

void TerminationSignal::Watch()
{
    // Woken by a signal or by the end of the program, whichever comes first.
    pollfd wake[2] = {{watchdogPipe[0], POLLIN, 0}, {exitedPipe[0], POLLIN, 0}};
    while (::poll(wake, 2, -1) < 0 && errno == EINTR) {
    }
    if (wake[1].revents != 0 || Readable(exitedPipe[0], int(kExitGrace.count())))
        return;
    if (lastResort_)
        lastResort_();
    ::_exit(128 + lastSignal.load());
}

TerminationSignal::~TerminationSignal()
{
    if (!notifier_)
        return;
    Install(SIG_DFL);
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(exitedPipe[1], &byte, 1);
    watchdog_.join();
    notifier_.reset();
    ClosePipe(signalPipe);
    ClosePipe(watchdogPipe);
    ClosePipe(exitedPipe);
}

}  // namespace ss
