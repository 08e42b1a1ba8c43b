#pragma once
// The export's frames as PNG files, compressed on worker threads (one per processor): zlib is
// nearly all of an exported frame's cost, and the show composes the next frame meanwhile. The
// files are written by the thread that adds the frames, in the order it added them, so that
// whatever ends the export leaves the frames up to some number and none after.

#include "core/bitmap32.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ss {

class PngWriteQueue {
public:
    // `workers` 0: one per processor.
    explicit PngWriteQueue(int workers = 0);
    // Frames not written by then are dropped.
    ~PngWriteQueue();
    PngWriteQueue(const PngWriteQueue&) = delete;
    PngWriteQueue& operator=(const PngWriteQueue&) = delete;

    // Takes a copy of `frame`, to be written to `path` after every frame added before it.
    // Waits while the workers are a few frames behind. False, with `error`, when a frame
    // could not be encoded or written; nothing is written after it.
    bool Add(const Bitmap32& frame, std::string path, std::string& error);
    // Writes every frame added; false, with `error`, at the first that fails.
    bool Finish(std::string& error);

private:
    struct Job {
        Bitmap32 Frame;
        std::string Path;
        std::string Png;
        bool Taken = false;
        bool Encoded = false;
        bool Ok = false;
    };

    void Work();
    // With the lock held: writes the encoded frames at the front, and waits for the next one
    // while more than `keep` are left. The lock is let go while a file is written.
    bool WriteFront(std::unique_lock<std::mutex>& lock, size_t keep, std::string& error);

    std::mutex mutex_;
    std::condition_variable work_;             // a job to take, or stop
    std::condition_variable encoded_;          // a job is encoded
    std::deque<std::unique_ptr<Job>> jobs_;    // in the order added
    std::vector<std::unique_ptr<Job>> spare_;  // written; their pictures are reused
    size_t limit_;
    bool stop_ = false;
    bool failed_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace ss
