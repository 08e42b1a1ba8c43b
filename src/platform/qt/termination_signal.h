#pragma once
// SIGTERM, SIGINT and SIGHUP (the terminal or the session going) as an ordinary main-thread
// event. The handler only writes a byte into a pipe; a socket notifier on the other end runs the
// callback from the event loop, where the show may close itself as it does on any other exit.

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace ss {

class TerminationSignal {
public:
    // One instance per process; it restores the default handlers when destroyed.
    explicit TerminationSignal(std::function<void()> onSignal);
    ~TerminationSignal();
    TerminationSignal(const TerminationSignal&) = delete;
    TerminationSignal& operator=(const TerminationSignal&) = delete;

private:
    std::function<void()> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace ss
