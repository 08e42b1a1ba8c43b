#pragma once
// A main-thread hand-over without an event loop: calls wait in a queue until the thread that
// created the invoker runs them with RunPending. Together with VirtualClock it lets a driver
// step a worker one hand-over at a time.

#include "core/main_thread_invoker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace ss {

class Clock;

class QueueInvoker final : public MainThreadInvoker {
public:
    // The creating thread is the main thread. The clock learns when a worker waits here.
    explicit QueueInvoker(Clock& clock);

    // On the main thread itself the call runs at once.
    void Invoke(const std::function<void()>& call) override;
    void Post(std::function<void()> call) override;

    // Main thread: runs the queued calls in order, including those queued meanwhile;
    // returns how many ran.
    int RunPending();

private:
    struct Entry {
        std::function<void()> Call;
        bool* Done;  // set when a waiting worker may go on; null for posted calls
    };

    Clock& clock_;
    const std::thread::id mainThread_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::deque<Entry> queue_;
};

}  // namespace ss
