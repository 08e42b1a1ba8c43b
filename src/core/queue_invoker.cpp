/*
 * Queues calls from worker threads for the creating thread: Invoke waits on a per-call flag until
 * RunPending runs the call, Post does not wait, and the clock hears when a waiting worker blocks
 * and when it is released.
 */
#include "core/queue_invoker.h"

#include "core/clock.h"

namespace ss {

QueueInvoker::QueueInvoker(Clock& clock) : clock_(clock), mainThread_(std::this_thread::get_id())
{}

void QueueInvoker::Invoke(const std::function<void()>& call)
{
    if (std::this_thread::get_id() == mainThread_) {
        call();
        return;
    }
    bool done = false;
    std::unique_lock lock(mutex_);
    queue_.push_back({call, &done});
    // Queued before the clock hears of the wait, so a driver that finds the worker idle
    // also finds the call.
    lock.unlock();
    clock_.WorkerBlocked();
    lock.lock();
    done_.wait(lock, [&] { return done; });
}

void QueueInvoker::Post(std::function<void()> call)
{
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(call), nullptr});
}

int QueueInvoker::RunPending()
{
    int count = 0;
    for (;;) {
        Entry entry;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty())
                return count;
            entry = std::move(queue_.front());
            queue_.pop_front();
        }
        // The call runs outside the lock, so it may Post more calls, and those run in this same
        // pass.
        entry.Call();
        ++count;
        if (entry.Done) {
            // The clock hears of the release before the worker can see its flag set.
            clock_.WorkerReleased();
            std::lock_guard lock(mutex_);
            *entry.Done = true;
            done_.notify_all();
        }
    }
}

}  // namespace ss
