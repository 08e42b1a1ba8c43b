/*
 * Keeps jobs in a deque in the order they were added. Workers take the earliest job not yet taken,
 * encode it outside the lock and mark it encoded. The adding thread writes finished jobs from the
 * front, in order, and moves them to `spare_` for reuse. Add waits in WriteFront until fewer than
 * limit_ jobs remain, which bounds the frame copies held. Once a write fails, failed_ stays set
 * and every later Add or Finish returns false.
 */
#include "platform/export/png_write_queue.h"

#include "platform/export/png_frame_writer.h"

#include <algorithm>

namespace ss {

PngWriteQueue::PngWriteQueue(int workers)
{
    // Zero or negative means one per hardware thread, clamped to 1 through 16; an unknown count
    // (0) gives 1.
    if (workers <= 0)
        workers = int(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
    // Enough frames in hand that no worker waits for the next one, few enough to bound memory.
    limit_ = size_t(2 * workers);
    for (int i = 0; i < workers; ++i)
        workers_.emplace_back([this] { Work(); });
}

PngWriteQueue::~PngWriteQueue()
{
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so a waiting worker cannot miss it; jobs not yet written are dropped.
        stop_ = true;
    }
    work_.notify_all();
    for (std::thread& t : workers_)
        t.join();
}

void PngWriteQueue::Work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        Job* job = nullptr;
        work_.wait(lock, [&] {
            if (stop_)
                return true;
            for (auto& j : jobs_)
                if (!j->Taken) {
                    job = j.get();
                    return true;
                }
            return false;
        });
        // Stop is checked before any job, so workers exit even when jobs remain.
        if (stop_)
            return;
        // Marked under the lock, so no other worker takes the same job.
        job->Taken = true;
        lock.unlock();
        const bool ok = EncodePngFrame(job->Frame, job->Png);
        lock.lock();
        job->Ok = ok;
        job->Encoded = true;
        encoded_.notify_all();
    }
}

bool PngWriteQueue::Add(const Bitmap32& frame, std::string path, std::string& error)
{
    std::unique_lock lock(mutex_);
    // Keeps at most limit_ - 1 jobs, so after this push there are at most limit_.
    if (!WriteFront(lock, limit_ - 1, error))
        return false;
    std::unique_ptr<Job> job;
    if (spare_.empty()) {
        job = std::make_unique<Job>();
    } else {
        job = std::move(spare_.back());
        spare_.pop_back();
    }
    // The copy is made outside the lock; the job is not yet in jobs_, so no worker can see it.
    lock.unlock();
    job->Frame.Assign(frame);
    job->Path = std::move(path);
    job->Taken = job->Encoded = job->Ok = false;
    lock.lock();
    jobs_.push_back(std::move(job));
    work_.notify_one();
    return true;
}

bool PngWriteQueue::Finish(std::string& error)
{
    std::unique_lock lock(mutex_);
    return WriteFront(lock, 0, error);
}

bool PngWriteQueue::WriteFront(std::unique_lock<std::mutex>& lock, size_t keep, std::string& error)
{
    // Writes fronts that are already encoded even within `keep`, and waits only while more than
    // `keep` remain: with keep 15 and 16 jobs, it waits for the front.
    while (!failed_ && !jobs_.empty() && (jobs_.size() > keep || jobs_.front()->Encoded)) {
        encoded_.wait(lock, [&] { return jobs_.front()->Encoded; });
        std::unique_ptr<Job> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        bool ok = job->Ok;
        if (ok)
            ok = WriteFrameFile(job->Png, job->Path, error);
        else
            error = "cannot encode " + job->Path;
        lock.lock();
        // A failure ends the loop and blocks every later write.
        failed_ = !ok;
        spare_.push_back(std::move(job));
    }
    // A call after an earlier failure still gets a message.
    if (failed_ && error.empty())
        error = "an earlier frame could not be written";
    return !failed_;
}

}  // namespace ss
