#pragma once
// SIGTERM, SIGINT and SIGHUP (the terminal or the session going) as an ordinary main-thread
// event. The handler only writes a byte into a pipe; a socket notifier on the other end runs the
// callback from the event loop, where the show may close itself as it does on any other exit.
//
// A program told to end must end even when its main thread is stuck (a display server that no
// longer answers, a library call that never returns): a watchdog thread, woken by the same
// signal, runs the last-resort action and ends the process when the program has not got
// through its exit within kExitGrace. The action must be safe to run beside a stuck main thread.

#include <QSocketNotifier>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace ss {

class TerminationSignal {
public:
    static constexpr std::chrono::milliseconds kExitGrace{2000};

    // One instance per process; it restores the default handlers when destroyed. `lastResort`
    // runs on the watchdog thread before it ends the process with 128 + the signal's number.
    TerminationSignal(std::function<void()> onSignal, std::function<void()> lastResort);
    ~TerminationSignal();
    TerminationSignal(const TerminationSignal&) = delete;
    TerminationSignal& operator=(const TerminationSignal&) = delete;

private:
    void Watch();

    std::function<void()> onSignal_;
    std::function<void()> lastResort_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::thread watchdog_;
};

}  // namespace ss
