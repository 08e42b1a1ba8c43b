#include "core/row_bands.h"

#include "core/processors.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace ss {

namespace {

// Below this a hand-over to the helper costs about what it saves.
constexpr int64_t kMinPixels = int64_t(1) << 18;
// Enough chunks that the two threads finish close together.
constexpr int kChunks = 16;

struct Job {
    const std::function<void(int, int)>* DrawRows;
    int Top, Bottom, ChunkRows;
    std::atomic<int> Next;  // first row of the next chunk not handed out

    void TakeChunks()
    {
        for (;;) {
            const int top = Next.fetch_add(ChunkRows);
            if (top >= Bottom)
                return;
            (*DrawRows)(top, std::min(top + ChunkRows, Bottom));
        }
    }
};

class Helper {
public:
    Helper() : thread_([this] { Serve(); }) {}

    ~Helper()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    // False when another caller has the helper.
    bool TryClaim() { return !claimed_.exchange(true, std::memory_order_acquire); }

    void Run(Job& job)
    {
        {
            std::lock_guard lock(mutex_);
            job_ = &job;
        }
        wake_.notify_one();
        job.TakeChunks();
        // The job lives on the caller's stack: the helper lets go of it before this returns.
        std::unique_lock lock(mutex_);
        job_ = nullptr;
        done_.wait(lock, [this] { return !working_; });
        lock.unlock();
        claimed_.store(false, std::memory_order_release);
    }

private:
    void Serve()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || job_; });
            if (stop_)
                return;
            Job* job = std::exchange(job_, nullptr);
            working_ = true;
            lock.unlock();
            job->TakeChunks();
            lock.lock();
            working_ = false;
            done_.notify_one();
        }
    }

    std::atomic<bool> claimed_{false};
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    Job* job_ = nullptr;
    bool working_ = false;
    bool stop_ = false;
    std::thread thread_;
};

Helper* TheHelper()
{
    static const bool several = UsableProcessors() >= 2;
    if (!several)
        return nullptr;
    static Helper helper;
    return &helper;
}

}  // namespace

void ForRowBands(int top, int bottom, int64_t rowPixels, const std::function<void(int top, int bottom)>& drawRows)
{
    if (bottom <= top)
        return;
    const int rows = bottom - top;
    Helper* helper = int64_t(rows) * rowPixels >= kMinPixels && rows >= 2 ? TheHelper() : nullptr;
    if (!helper || !helper->TryClaim()) {
        drawRows(top, bottom);
        return;
    }
    Job job{&drawRows, top, bottom, std::max(1, (rows + kChunks - 1) / kChunks), {top}};
    helper->Run(job);
}

}  // namespace ss
