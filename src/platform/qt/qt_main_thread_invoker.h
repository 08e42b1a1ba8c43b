#pragma once
// The transition worker's hand-over to the Qt event loop. A worker's call waits in a queue that
// a queued call on the main thread drains; the worker sleeps until its call has run.
//
// Close() is for shutdown: the main thread may join a worker that is waiting here, so after
// Close every waiting and every later Invoke returns without running its call, and posted calls
// are dropped. The worker then sees the abort flag and ends.

#include "core/main_thread_invoker.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class QObject;

namespace ss {

class QtMainThreadInvoker final : public MainThreadInvoker {
public:
    // Created on the main thread.
    QtMainThreadInvoker();
    ~QtMainThreadInvoker() override;

    void Invoke(const std::function<void()>& call) override;
    void Post(std::function<void()> call) override;

    void Close();

private:
    struct Entry {
        std::function<void()> Call;
        bool* Done;  // set when a waiting worker may go on; null for posted calls
    };

    void RunPending();
    void RequestDrain();

    // Carries the queued drain calls; destroying it cancels those still queued.
    std::unique_ptr<QObject> context_;
    const std::thread::id mainThread_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::deque<Entry> queue_;
    bool closed_ = false;
};

}  // namespace ss
