/*
 * Notes SIGTERM, SIGINT and SIGHUP: the handler only stores the signal's number for Received to
 * read, and the destructor restores the default action for all three.
 */
#include "platform/export/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace ss {

namespace {

volatile std::sig_atomic_t g_received = 0;

extern "C" void OnStopSignal(int signal)
{
    g_received = signal;
}

void Install(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume instead of failing.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

}  // namespace

StopSignals::StopSignals()
{
    // Cleared, so that a signal left over from an earlier instance is not reported.
    g_received = 0;
    Install(OnStopSignal);
}

StopSignals::~StopSignals()
{
    Install(SIG_DFL);
}

int StopSignals::Received() const
{
    return g_received;
}

}  // namespace ss
