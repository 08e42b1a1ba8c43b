#pragma once
// Runs work(0) … work(n - 1) on every core. work must be safe to run side by side; results go to
// slots the caller keeps by index, so the outcome does not depend on the order.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace ss {

// The first exception a call throws ends the run and is thrown again here.
template <class Work>
void ForEachIndex(size_t n, Work work)
{
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex mutex;
    const auto run = [&] {
        for (size_t i = next++; i < n; i = next++) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard lock(mutex);
                if (!failure)
                    failure = std::current_exception();
                next = n;
            }
        }
    };
    {
        const size_t cores = std::max<size_t>(1, std::thread::hardware_concurrency());
        std::vector<std::jthread> workers(std::min(cores, n));
        for (std::jthread& worker : workers)
            worker = std::jthread(run);
    }
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace ss
