/*
 * Runs one worker thread that encodes pieces from a bounded queue through the given Encoder, while
 * producers block in Room as long as the queue is full. A producer gets a Piece, reused from
 * spare_ when one of the same kind is there, fills it and queues it. Work encodes the front piece
 * without holding the lock, then moves it to spare_ and signals done_. A failure sets failed_: the
 * worker takes no more pieces, and Room and Finish return the stored error.
 */
#include "platform/export/encode_thread.h"

#include <algorithm>

namespace ss {

EncodeThread::EncodeThread(Encoder encode, size_t limit)
    : encode_(std::move(encode)),
      limit_(std::max<size_t>(limit, 1))
{
    // The thread starts in the constructor body, once the mutex, queues and flags it uses at once
    // have all been constructed.
    thread_ = std::thread([this] { Work(); });
}

EncodeThread::~EncodeThread()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    work_.notify_all();
    thread_.join();
}

void EncodeThread::Work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        // After a failure the worker sleeps until stop, so the pieces still waiting are never
        // encoded.
        work_.wait(lock, [&] { return stop_ || (!failed_ && !pieces_.empty()); });
        if (stop_)
            return;
        // Only this thread takes pieces off the queue: the front one stays where it is.
        const Piece& piece = *pieces_.front();
        lock.unlock();
        std::string error;
        const bool ok = encode_(piece, error);
        lock.lock();
        // The piece leaves pieces_ only after it is encoded, so while it is being encoded it still
        // counts toward limit_ in Room.
        spare_.push_back(std::move(pieces_.front()));
        pieces_.pop_front();
        if (!ok) {
            failed_ = true;
            error_ = std::move(error);
        }
        done_.notify_all();
    }
}

std::unique_ptr<EncodeThread::Piece> EncodeThread::Room(bool picture, std::string& error)
{
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return failed_ || pieces_.size() < limit_; });
    if (failed_) {
        error = error_;
        return nullptr;
    }
    // Pictures get the memory of earlier pictures, and sound does not hold on to a picture's.
    const auto same = std::find_if(spare_.begin(), spare_.end(),
                                   [&](const std::unique_ptr<Piece>& p) { return p->IsPicture == picture; });
    // If no spare piece of that kind exists, a new one is allocated.
    if (same == spare_.end())
        return std::make_unique<Piece>();
    std::unique_ptr<Piece> piece = std::move(*same);
    spare_.erase(same);
    return piece;
}

void EncodeThread::Queue(std::unique_ptr<Piece> piece)
{
    {
        std::lock_guard lock(mutex_);
        pieces_.push_back(std::move(piece));
    }
    work_.notify_one();
}

bool EncodeThread::AddPicture(const Bitmap32& picture, std::string& error)
{
    std::unique_ptr<Piece> piece = Room(true, error);
    if (!piece)
        return false;
    piece->IsPicture = true;
    piece->Picture.Assign(picture);
    Queue(std::move(piece));
    return true;
}

bool EncodeThread::AddSound(std::span<const int16_t> stereo, std::string& error)
{
    std::unique_ptr<Piece> piece = Room(false, error);
    if (!piece)
        return false;
    piece->IsPicture = false;
    piece->Sound.assign(stereo.begin(), stereo.end());
    Queue(std::move(piece));
    return true;
}

bool EncodeThread::Finish(std::string& error)
{
    std::unique_lock lock(mutex_);
    // The wait ends on an empty queue or on a failure; the failure's error is reported even if
    // pieces are left.
    done_.wait(lock, [&] { return failed_ || pieces_.empty(); });
    if (failed_)
        error = error_;
    return !failed_;
}

}  // namespace ss
