#pragma once
// How a worker thread reaches the main thread. Every screen change happens on the main thread,
// so a worker hands its result over and waits; the platform layer implements this with a
// queued call into its event loop, tests and the offline export with QueueInvoker.

#include <functional>

namespace ss {

class MainThreadInvoker {
public:
    virtual ~MainThreadInvoker() = default;

    // Runs `call` on the main thread and returns once it has run.
    virtual void Invoke(const std::function<void()>& call) = 0;
    // Queues `call` for the main thread and returns at once.
    virtual void Post(std::function<void()> call) = 0;
};

}  // namespace ss
