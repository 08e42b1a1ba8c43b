#pragma once
// A video file encoded on a thread of its own (EncodeThread): while one frame is converted and
// encoded, the export composes the next. A video file shows the first monitor only, so only its
// pictures are handed over.

#include "platform/export/encode_thread.h"
#include "platform/export/frame_sink.h"

#include <memory>

namespace ss {

class ThreadedVideoSink final : public FrameSink {
public:
    explicit ThreadedVideoSink(std::unique_ptr<FrameSink> file);

    bool AddFrame(std::span<const Bitmap32* const> monitors, std::string& error) override;
    bool AddSound(std::span<const int16_t> stereo, std::string& error) override;
    bool Finish(bool heard, std::string& error) override;

private:
    std::unique_ptr<FrameSink> file_;
    EncodeThread thread_;  // hands pieces to file_: ends before it
};

}  // namespace ss
