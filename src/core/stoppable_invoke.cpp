#include "core/stoppable_invoke.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace ss {

namespace {

// Shared with the posted call, which may reach the main thread after the worker went on.
struct HandOver {
    std::mutex Mutex;
    std::condition_variable Changed;
    const std::function<void()>* Call = nullptr;  // the worker's; null once the worker gave up
    bool Running = false;
    bool Done = false;
};

}  // namespace

bool InvokeUnlessStopped(MainThreadInvoker& invoker, const std::function<void()>& call, std::stop_token stop)
{
    auto handOver = std::make_shared<HandOver>();
    handOver->Call = &call;
    invoker.Post([handOver] {
        const std::function<void()>* call;
        {
            std::lock_guard lock(handOver->Mutex);
            call = handOver->Call;
            handOver->Running = call != nullptr;
        }
        if (!call)
            return;
        (*call)();
        std::lock_guard lock(handOver->Mutex);
        handOver->Done = true;
        handOver->Changed.notify_all();
    });
    // Before the lock: a stop already requested runs the callback right here.
    std::stop_callback wake(stop, [&] {
        std::lock_guard inner(handOver->Mutex);
        handOver->Changed.notify_all();
    });
    std::unique_lock lock(handOver->Mutex);
    handOver->Changed.wait(lock, [&] { return handOver->Done || (stop.stop_requested() && !handOver->Running); });
    handOver->Call = nullptr;
    return handOver->Done;
}

}  // namespace ss
