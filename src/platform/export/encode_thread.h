#pragma once
// A video file's encoding on a thread of its own: while one frame is converted and encoded, the
// export composes the next. Pictures and sound are encoded one after another in the order they
// were added, all on that thread, so the file is the one that encoding them as they came would
// give. Only a few pieces wait, so memory does not grow when the encoder is slower than the show.

#include "core/bitmap32.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace ss {

class EncodeThread {
public:
    // A picture, or sound (interleaved stereo).
    struct Piece {
        bool IsPicture = false;
        Bitmap32 Picture;
        std::vector<int16_t> Sound;
    };
    // Encodes one piece; false with `error` set when it cannot.
    using Encoder = std::function<bool(const Piece& piece, std::string& error)>;

    // At most `limit` (at least 1) pieces wait or are being encoded.
    EncodeThread(Encoder encode, size_t limit);
    // Waits for the piece being encoded; those still waiting are dropped.
    ~EncodeThread();
    EncodeThread(const EncodeThread&) = delete;
    EncodeThread& operator=(const EncodeThread&) = delete;

    // Each takes a copy, to be encoded after everything added before it, and waits while the
    // thread is `limit` pieces behind. False, with the error of the piece that could not be
    // encoded, once one could not; nothing after that one is encoded.
    bool AddPicture(const Bitmap32& picture, std::string& error);
    bool AddSound(std::span<const int16_t> stereo, std::string& error);
    // Waits until everything added is encoded; false with the error as above.
    bool Finish(std::string& error);

private:
    // A piece to fill with a picture or sound, once there is room for it; null after a failure.
    std::unique_ptr<Piece> Room(bool picture, std::string& error);
    void Queue(std::unique_ptr<Piece> piece);
    void Work();

    const Encoder encode_;
    const size_t limit_;
    std::mutex mutex_;
    std::condition_variable work_;               // a piece to encode, or stop
    std::condition_variable done_;               // a piece is encoded
    std::deque<std::unique_ptr<Piece>> pieces_;  // in the order added; the front one while encoded
    std::vector<std::unique_ptr<Piece>> spare_;  // encoded; their memory is reused
    std::string error_;                          // of the piece that failed
    bool failed_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace ss
